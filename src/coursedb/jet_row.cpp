/*
 * Turns one table's raw row bytes into one Cell per defined column, using the definition's column
 * types, offsets and numbers. read finds the null mask at the end of the row and has
 * readVariableOffsets fill offsets_ from the table just before it. It checks those offsets, then
 * walks the columns: fixed values are sliced from the fixed area and variable values between
 * consecutive offsets. cell turns the bytes into text and passes memo and OLE slots to the one
 * JetLongValues this reader owns. All damage ends in damaged, which names the table and the row.
 */
#include "coursedb/jet_row.h"

#include "coursedb/jet_value_text.h"

namespace coursedb {

JetRowReader::JetRowReader(const JetPages& pages, const JetTableDefinition& definition,
                           const std::string& tableName, const JetTextDecoder& decodeText)
    : pages_(pages), definition_(definition), tableName_(tableName), decodeText_(decodeText),
      longValues_(pages) {}

void JetRowReader::damaged(std::size_t rowNumber, const std::string& what) const {
    pages_.fail("table \"" + tableName_ + "\", row " + std::to_string(rowNumber) + ": " + what +
                "; the file is damaged");
}

void JetRowReader::readVariableOffsets(JetBytes row, std::size_t maskSize,
                                       std::size_t& tableStart) {
    std::vector<std::size_t>& offsets = offsets_;
    offsets.clear();
    const std::size_t size = row.size();
    if (!pages_.jet3()) {
        // ... | off[n] (end) ... off[0] | u16 n | mask
        const std::size_t count = u16(row, size - maskSize - 2);
        if (maskSize + 2 + 2 * (count + 1) > size)
            throw JetOverrun();
        tableStart = size - maskSize - 2 - 2 * (count + 1);
        for (std::size_t i = 0; i <= count; ++i)
            offsets.push_back(u16(row, size - maskSize - 4 - 2 * i));
        return;
    }
    // ... | off[n] (end) ... off[0] | jumps | u8 n | mask. Each jump entry is the index of the
    // first offset past another 256 bytes; the last one may be a dummy.
    const std::size_t count = u8(row, size - maskSize - 1);
    // There is one jump byte per 256-byte boundary below the row's last byte: a 300-byte row has
    // one, a 256-byte row none.
    std::size_t jumps = (size - 1) / 256;
    if (maskSize + jumps + 2 > size)
        throw JetOverrun();
    const std::size_t offsetsEnd = size - maskSize - jumps - 2; // the byte of off[0]
    // When the start of the offset table lies in a lower 256-byte block than the jump count
    // implies, the last jump entry still takes its byte but is not consulted. For example, size
    // 260 with a 1-byte mask gives offsetsEnd 256; count 3 puts the table at 253, in block 0, so
    // jumps drops to 0.
    if (offsetsEnd >= count && (offsetsEnd - count) / 256 < jumps)
        --jumps;
    std::size_t jumpsUsed = 0;
    for (std::size_t i = 0; i <= count; ++i) {
        // Jump entries sit just below the count byte. Once i reaches an entry's value, that offset
        // and every later one gain another 256, so with an entry of 2, off[2] onward read as their
        // low byte + 256.
        while (jumpsUsed < jumps && i == u8(row, size - maskSize - jumpsUsed - 2))
            ++jumpsUsed;
        // Stops offsetsEnd - i from running below byte 0 of the row.
        if (i > offsetsEnd)
            throw JetOverrun();
        offsets.push_back(u8(row, offsetsEnd - i) + jumpsUsed * 256);
    }
    tableStart = offsetsEnd - count;
}

std::vector<Cell> JetRowReader::read(JetBytes row, std::size_t rowNumber,
                                     const std::vector<bool>* wanted) {
    const jet::Layout& layout = pages_.layout();
    // The column count comes first, in 1 or 2 bytes by layout. The mask needs one bit per column,
    // rounded up, so 10 columns take 2 bytes.
    const std::size_t rowColumns = layout.rowNumberSize == 1 ? u8(row, 0) : u16(row, 0);
    const std::size_t maskSize = (rowColumns + 7) / 8;
    if (layout.rowNumberSize + maskSize > row.size())
        damaged(rowNumber, "its null mask for " + std::to_string(rowColumns) +
                               " columns is longer than the row");
    const JetBytes mask = row.subspan(row.size() - maskSize);

    const std::vector<std::size_t>& offsets = offsets_;
    offsets_.clear();
    std::size_t dataEnd = row.size() - maskSize; // where the fixed or variable data must end
    std::size_t rowVariableCount = 0;
    if (definition_.variableColumnCount > 0) {
        if (layout.rowNumberSize + maskSize + (pages_.jet3() ? 1 : 2) > row.size())
            damaged(rowNumber, "it is too short for its variable-length columns");
        readVariableOffsets(row, maskSize, dataEnd);
        // The last offset is the end of the data, so n offsets describe n - 1 values.
        rowVariableCount = offsets.size() - 1;
        // Offsets must rise and lie between the column count and the offset table, so each slice
        // taken below stays in the row.
        for (std::size_t i = 0; i < offsets.size(); ++i)
            if (offsets[i] < layout.rowNumberSize || offsets[i] > dataEnd ||
                (i > 0 && offsets[i] < offsets[i - 1]))
                damaged(rowNumber, "a variable-length value lies outside its row");
    }
    const std::size_t fixedEnd = offsets.empty() ? dataEnd : offsets.front();
    // A row written before columns were added holds fewer of them; fixed columns past
    // rowFixedCount read as NULL.
    const std::size_t rowFixedCount =
        rowColumns > rowVariableCount ? rowColumns - rowVariableCount : 0;

    std::vector<Cell> cells(definition_.columns.size());
    std::size_t fixedFound = 0;
    for (std::size_t c = 0; c < definition_.columns.size(); ++c) {
        const JetColumn& column = definition_.columns[c];
        const bool hasBit =
            column.number < rowColumns && (mask[column.number / 8] & (1u << (column.number % 8)));
        if (column.fixed) {
            // fixedFound counts fixed columns in definition order, including unwanted ones, so the
            // first rowFixedCount fixed columns are the ones taken to be in the row.
            const bool inRow = fixedFound < rowFixedCount;
            ++fixedFound;
            if (wanted && !(*wanted)[c])
                continue;
            if (column.type == jet::kBooleanType) {
                // A Yes/No cell is filled even when the row has no bit for the column, so it reads
                // "0" rather than NULL.
                cells[c] = inRow && hasBit ? "1" : "0"; // the null bit holds the value
                continue;
            }
            if (!inRow || !hasBit)
                continue;
            // A fixed-length number or date, or text or bytes kept at a fixed length.
            const auto numberSize = fixedValueSize(column.type);
            const std::size_t size = numberSize ? *numberSize : column.length;
            const std::size_t start = layout.rowNumberSize + column.fixedOffset;
            // fixedEnd is where the variable data starts, or the mask's start when the table has
            // no variable columns.
            if (start + size > fixedEnd)
                damaged(rowNumber, "field \"" + column.name + "\" lies past the row's fixed area");
            const JetBytes value = row.subspan(start, size);
            cells[c] = numberSize ? fixedValueText(column, value) : cell(column, value, rowNumber);
            continue;
        }
        // A variable index at or beyond the row's own count belongs to a column the row does not
        // hold, so that cell stays NULL.
        if (column.variableIndex >= rowVariableCount || !hasBit || (wanted && !(*wanted)[c]))
            continue;
        const std::size_t start = offsets[column.variableIndex];
        const JetBytes value = row.subspan(start, offsets[column.variableIndex + 1] - start);
        cells[c] = cell(column, value, rowNumber);
    }
    return cells;
}

Cell JetRowReader::cell(const JetColumn& column, JetBytes value, std::size_t rowNumber) {
    const std::string_view bytes(reinterpret_cast<const char*>(value.data()), value.size());
    switch (column.type) {
    case jet::kTextType:
        return decodeText_(bytes);
    case jet::kMemoType:
    case jet::kOleType: {
        // The name used in errors is passed as a callable that builds the table, row and field
        // text.
        const std::string_view stored = longValues_.read(value, [&] {
            return "table \"" + tableName_ + "\", row " + std::to_string(rowNumber) + ", field \"" +
                   column.name + "\"";
        });
        // OLE bytes are copied into a string because the view from read stays valid only until the
        // next read.
        return column.type == jet::kMemoType ? decodeText_(stored) : std::string(stored);
    }
    default: // Binary, and variable-length types this reader does not know: the bytes
        return std::string(bytes);
    }
}

} // namespace coursedb
