#pragma once
// JetTableDefinition: what a table definition (TDEF) says about a table: its row count, its
// columns in null-mask order and the usage map of the pages it owns. A definition may span a
// chain of pages; the chain is followed once, each page at most once.
//
// Definition layout (offsets in jet::Layout; a continuation page's bytes from offset 8 are
// appended to the first page's):
//   header | real-index counters (nreal entries) | column descriptors (ncols) |
//   column names (length + bytes, in descriptor order) | index definitions ...
#include "coursedb/jet_pages.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace coursedb {

// Stored text (a name, a Text or Memo value) to UTF-8: Jet 4's UTF-16, Jet 3's code page.
using JetTextDecoder = std::function<std::string(std::string_view)>;

struct JetColumn {
    std::string name;
    std::uint8_t type = 0;       // jet::k...Type
    unsigned number = 0;         // its bit in a row's null mask
    unsigned variableIndex = 0;  // its slot among a row's variable-length values
    std::size_t fixedOffset = 0; // its place in a row's fixed area (after the column count)
    std::size_t length = 0;      // stored length (Text: bytes; fixed types: their size)
    bool fixed = false;          // fixed-length (numbers, dates, Yes/No) or variable
    std::uint8_t scale = 0;      // Numeric only
};

struct JetTableDefinition {
    std::uint32_t rowCount = 0;
    std::size_t variableColumnCount = 0;
    std::vector<JetColumn> columns; // ordered by number
    std::uint32_t usedPagesMap = 0; // row pointer to the usage map of the table's data pages
};

// Reads the definition starting at page `firstPage`; `decodeName` turns stored name bytes into
// UTF-8. Throws DataError naming the file and `what` when a page of the chain is missing, not a
// table definition or met twice, or when the counts overrun the definition.
JetTableDefinition readTableDefinition(const JetPages& pages, std::uint32_t firstPage,
                                       const std::string& what, const JetTextDecoder& decodeName);

} // namespace coursedb
