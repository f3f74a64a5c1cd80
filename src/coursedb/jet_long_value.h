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
#include <string_view>
#include <vector>

namespace coursedb {

class JetLongValues {
public:
    explicit JetLongValues(const JetPages& pages) : pages_(pages) {}

    // The stored bytes of the value whose 12-byte header starts `slot` (the value's whole
    // variable-length slot in its row); empty when the slot is shorter than the header. A view
    // of the file's bytes, or of this object's copy of a chain's bytes: valid until the next
    // read. Throws DataError naming the file and `what` (the table and field) when a pointer
    // leads outside the file, the chain loops, or it holds more than the header's length.
    std::string_view read(JetBytes slot, const JetWhat& what);

private:
    JetBytes useRow(std::uint32_t pointer, const JetWhat& what);

    const JetPages& pages_;
    // A bit per row a row pointer can name (page * 256 + row) of the rows read so far; sized
    // when the first one is read.
    std::vector<bool> usedRows_;
    std::string chain_; // the bytes of the last value read from a chain
};

} // namespace coursedb
