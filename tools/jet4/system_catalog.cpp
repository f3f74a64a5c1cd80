#include "system_catalog.h"

#include "database_page.h"

namespace jet4 {
namespace {

namespace jet = coursedb::jet;

constexpr std::int32_t kRootId = 0x0F000000;
constexpr std::int32_t kTablesId = 0x0F000001;
constexpr std::int32_t kContainerType = jet::kContainerObjectType;
constexpr std::int32_t kTableType = jet::kTableObjectType;
constexpr std::int32_t kSystemFlags = static_cast<std::int32_t>(jet::kSystemObjectFlag);

std::vector<Value> object(std::int32_t id, std::int32_t parentId, const std::string& name,
                          std::int32_t type, std::int32_t flags) {
    std::vector<Value> row(17);
    row[0] = id;
    row[1] = parentId;
    row[2] = name;
    row[3] = type;
    row[4] = kCreationDate;
    row[5] = kCreationDate;
    row[7] = flags;
    return row;
}

} // namespace

Table systemCatalog(const std::vector<CatalogEntry>& userTables) {
    using enum ColumnType;
    Table catalog{"MSysObjects",
                  {{"Id", LongInteger},
                   {"ParentId", LongInteger},
                   {"Name", Text},
                   {"Type", Integer},
                   {"DateCreate", DateTime},
                   {"DateUpdate", DateTime},
                   {"Owner", Binary},
                   {"Flags", LongInteger},
                   {"Database", Memo},
                   {"Connect", Memo},
                   {"ForeignName", Text},
                   {"RmtInfoShort", Binary},
                   {"RmtInfoLong", OleObject},
                   {"Lv", OleObject},
                   {"LvProp", OleObject},
                   {"LvModule", OleObject},
                   {"LvExtra", OleObject}},
                  {}};
    catalog.rows = {
        object(kTablesId, kRootId, "Tables", kContainerType, kSystemFlags),
        object(0x0F000002, kRootId, "Databases", kContainerType, kSystemFlags),
        object(0x0F000003, kRootId, "Relationships", kContainerType, kSystemFlags),
        object(kCatalogPage, kTablesId, "MSysObjects", kTableType, kSystemFlags),
    };
    for (const auto& table : userTables)
        catalog.rows.push_back(object(static_cast<std::int32_t>(table.definitionPage), kTablesId,
                                      table.name, kTableType, 0));
    return catalog;
}

} // namespace jet4
