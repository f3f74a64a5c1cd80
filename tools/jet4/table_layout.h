#pragma once
// TableLayout: where each column of a table lives in a row and how its TDEF column
// descriptor reads. Columns are numbered in the order given (col_num 0, 1, ...); fixed
// columns get consecutive offsets in the row's fixed area, variable columns consecutive
// slots in the row's variable-offset table.
#include "jet4_writer.h"

#include <cstdint>
#include <vector>

namespace jet4 {

struct ColumnLayout {
    Column column;
    std::uint8_t typeCode = 0;        // Jet type byte: 1 Yes/No, 3 Integer, 4 Long, ...
    std::uint16_t number = 0;         // col_num, also the bit in the null mask
    std::uint16_t variableSlot = 0;   // variable columns only
    std::uint16_t fixedOffset = 0;    // fixed columns only, inside the fixed area
    std::uint16_t fixedSize = 0;      // bytes in the fixed area (0 for Yes/No and variable)
    std::uint16_t declaredLength = 0; // the descriptor's length field
    bool variable = false;            // Text, Memo, Binary, OLE
    bool longValue = false;           // Memo, OLE: stored through a 12-byte long-value header
    bool compressible = false;        // Text, Memo: Unicode compression allowed
};

struct TableLayout {
    std::vector<ColumnLayout> columns;
    std::uint16_t fixedAreaSize = 0;
    std::uint16_t variableCount = 0;
};

// Assumes the columns were already checked (1..255 columns, Text lengths 1..255).
TableLayout layOutTable(const std::vector<Column>& columns);

} // namespace jet4
