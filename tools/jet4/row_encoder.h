#pragma once
// Encodes one table row in the Jet 4 row format:
//
//   u16 ncols | fixed area | variable data | u16 eod | u16 off[n-1] ... u16 off[0] | u16 n
//   | null mask
//
//  * fixed area: TableLayout::fixedAreaSize bytes; each fixed column (not Yes/No) at its
//    offset; a NULL value keeps its bytes, zeroed.
//  * variable data: the values of the n variable columns, in slot order. off[k] is where
//    slot k starts, eod where the data ends, both counted from the row start. NULL and
//    empty values have zero length. Memo/OLE slots hold what LongValueWriter returned.
//  * the offset table, eod and n are left out when the table has no variable column.
//  * null mask: ceil(ncols/8) bytes, bit col_num (LSB first) set when the column has a
//    value. Yes/No lives only here: bit set = true.
#include "table_layout.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace jet4 {

// Stores a memo/OLE value of the column with the given index and returns its slot bytes.
using LongValueStore =
    std::function<std::vector<std::uint8_t>(std::size_t column, std::span<const std::uint8_t>)>;

// Checks every value against its column and returns the row's bytes (at most
// DataPageWriter::kMaxRowLength). Throws DataError whose message starts with `where`
// and names the column: wrong value type, NULL Yes/No, text too long or not UTF-8,
// Integer out of range, Binary over 255 bytes, long value too long, row too wide.
std::vector<std::uint8_t> encodeRow(const TableLayout& layout, const std::vector<Value>& values,
                                    const LongValueStore& storeLongValue, const std::string& where);

} // namespace jet4
