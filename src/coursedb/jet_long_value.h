#pragma once
// JetLongValues: the bytes of memo and OLE values. A row holds 12 bytes for one (see
// jet_format.h): the data follows inline, or lies in one row of an LVAL page, or in a chain of
// LVAL rows (u32 pointer to the next row, 0 at the end, then a chunk).
//
// One object serves one table read. Each LVAL row is read at most once in it: a chain that
// comes back to a row, or two values that share a row, is damage. So a table read costs at
// most the size of the file in long values.
#include "coursedb/jet_pages.h"

#include <cstdint>
#include <string>
#include <unordered_set>

namespace coursedb {

class JetLongValues {
public:
    explicit JetLongValues(const JetPages& pages) : pages_(pages) {}

    // The stored bytes of the value whose 12-byte header starts `slot` (the value's whole
    // variable-length slot in its row); an empty string when the slot is shorter than the
    // header. Throws DataError naming the file and `what` (the table and field) when a pointer
    // leads outside the file, the chain loops, or it holds more than the header's length.
    std::string read(JetBytes slot, const std::string& what);

private:
    JetBytes useRow(std::uint32_t pointer, const std::string& what);

    const JetPages& pages_;
    std::unordered_set<std::uint32_t> usedRows_;
};

} // namespace coursedb
