#pragma once
// The system catalogue MSysObjects, as a table. Its definition lives on page 2, where
// readers look for it. Columns (as Access has them): Id, ParentId, Name, Type, DateCreate,
// DateUpdate, Owner, Flags, Database, Connect, ForeignName, RmtInfoShort, RmtInfoLong, Lv,
// LvProp, LvModule, LvExtra. Rows:
//
//   Name            Id          ParentId    Type           Flags
//   Tables          0x0F000001  0x0F000000  3 (container)  0x80000000 (system)
//   Databases       0x0F000002  0x0F000000  3              0x80000000
//   Relationships   0x0F000003  0x0F000000  3              0x80000000
//   MSysObjects     2           0x0F000001  1 (table)      0x80000000
//   each user table its TDEF    0x0F000001  1              0
//                   page
#include "coursedb/jet_format.h"
#include "jet4_writer.h"

#include <cstdint>
#include <string>
#include <vector>

namespace jet4 {

using coursedb::jet::kCatalogPage;

struct CatalogEntry {
    std::string name;
    std::uint32_t definitionPage = 0;
};

Table systemCatalog(const std::vector<CatalogEntry>& userTables);

} // namespace jet4
