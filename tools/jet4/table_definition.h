#pragma once
// Writes a table definition (TDEF, page type 0x02). A definition longer than one page
// continues on further TDEF pages, each with the same 8-byte header; the definition's
// bytes go on from offset 8 of each continuation page.
//
//   off  size      content
//   0    2         02 01
//   2    2         free bytes: 4096 - (bytes of the definition on this page) - 8, at least 0
//   4    4         next TDEF page of this definition, 0 on the last
//   8    4         tdef_len: length of the definition, first page header included
//   12   4         0x00000659
//   16   4         number of rows
//   20   4         next autonumber value (0)
//   24   1         0x01
//   40   1         'N' user table, 'S' system table
//   41   2         max_cols (= number of columns)
//   43   2         number of variable columns
//   45   2         number of columns
//   47   4         number of logical indexes (0)
//   51   4         number of real indexes (0)
//   55   4         page/row pointer of the owned-pages usage map (the table's data pages)
//   59   4         page/row pointer of the pages-with-free-space usage map (empty)
//   63   25*ncols  column descriptors, in col_num order:
//                    0 type  1 u32 0x659  5 u16 col_num  7 u16 variable slot  9 u16 col_num
//                    11 u16 0x0409 sort order  13 u16 0  15 flags (0x03 fixed, 0x02 variable)
//                    16 0x01 when compression is allowed (Text, Memo)  17 u32 0
//                    21 u16 offset in the fixed area  23 u16 length
//   ...            column names: u16 byte length + UTF-16LE, in col_num order
//   ...            10 bytes per Memo/OLE column: u16 col_num, u32 pointer to the usage map
//                  of its LVAL pages, u32 pointer to its (empty) free-space map
//   ...            FF FF; tdef_len ends here
#include "page_store.h"
#include "table_layout.h"

#include <cstdint>
#include <vector>

namespace jet4 {

struct LongValueMaps {
    std::uint16_t columnNumber = 0;
    std::uint32_t ownedPages = 0; // page/row pointers of usage-map rows
    std::uint32_t freePages = 0;
};

struct TableDefinition {
    const TableLayout& layout;
    bool system = false;
    std::uint32_t rowCount = 0;
    std::uint32_t ownedPages = 0; // page/row pointers of usage-map rows
    std::uint32_t freePages = 0;
    std::vector<LongValueMaps> longValueMaps; // one per Memo/OLE column, in col_num order
};

// Writes `definition` starting on `firstPage` (already allocated), allocating
// continuation pages from `store` as needed.
void writeTableDefinition(PageStore& store, std::uint32_t firstPage,
                          const TableDefinition& definition);

} // namespace jet4
