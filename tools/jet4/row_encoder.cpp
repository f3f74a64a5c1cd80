#include "row_encoder.h"

#include "common/data_error.h"
#include "data_page_writer.h"
#include "little_endian.h"
#include "text_encoding.h"

#include <limits>
#include <span>

namespace jet4 {
namespace {

constexpr const char* kAlternativeNames[] = {"NULL",       "text",     "a Yes/No value",
                                             "an integer", "a number", "bytes"};

template <typename T> const T& expect(const Value& value, const char* wanted) {
    if (const auto* held = std::get_if<T>(&value))
        return *held;
    throw DataError(std::string("expects ") + wanted + ", got " + kAlternativeNames[value.index()]);
}

std::vector<std::uint8_t> textBytes(const ColumnLayout& layout, const std::string& text) {
    const auto units = utf16FromUtf8(text);
    if (layout.column.type == ColumnType::Text &&
        units.size() > static_cast<std::size_t>(layout.column.textLength))
        throw DataError("text of " + std::to_string(units.size()) +
                        " characters; the column holds " +
                        std::to_string(layout.column.textLength));
    constexpr std::size_t kLongestCompressedMemo = 1024; // as Access does
    const bool mayCompress =
        layout.column.type == ColumnType::Text || units.size() <= kLongestCompressedMemo;
    return storedText(units, mayCompress);
}

// The bytes of a variable column's value (before long-value storage).
std::vector<std::uint8_t> variableBytes(const ColumnLayout& layout, const Value& value) {
    switch (layout.column.type) {
    case ColumnType::Text:
    case ColumnType::Memo:
        return textBytes(layout, expect<std::string>(value, "text"));
    case ColumnType::Binary: {
        const auto& bytes = expect<std::vector<std::uint8_t>>(value, "bytes");
        if (bytes.size() > layout.declaredLength)
            throw DataError(std::to_string(bytes.size()) + " bytes; a Binary column holds 255");
        return bytes;
    }
    case ColumnType::OleObject:
        return expect<std::vector<std::uint8_t>>(value, "bytes");
    default:
        return {};
    }
}

void writeFixed(const ColumnLayout& layout, const Value& value, std::uint8_t* at) {
    switch (layout.column.type) {
    case ColumnType::Integer: {
        const auto number = expect<std::int32_t>(value, "an integer");
        if (number < std::numeric_limits<std::int16_t>::min() ||
            number > std::numeric_limits<std::int16_t>::max())
            throw DataError(std::to_string(number) + " is out of the Integer range");
        put16(at, static_cast<std::uint16_t>(number));
        break;
    }
    case ColumnType::LongInteger:
        put32(at, static_cast<std::uint32_t>(expect<std::int32_t>(value, "an integer")));
        break;
    case ColumnType::Double:
    case ColumnType::DateTime:
        putDouble(at, expect<double>(value, "a number"));
        break;
    default:
        break;
    }
}

} // namespace

std::vector<std::uint8_t> encodeRow(const TableLayout& layout, const std::vector<Value>& values,
                                    const LongValueStore& storeLongValue,
                                    const std::string& where) {
    const auto columnCount = layout.columns.size();
    if (values.size() != columnCount)
        throw DataError(where + ": " + std::to_string(values.size()) + " values for " +
                        std::to_string(columnCount) + " columns");
    std::vector<std::uint8_t> row(2 + layout.fixedAreaSize);
    put16(row.data(), static_cast<std::uint16_t>(columnCount));
    std::vector<std::uint8_t> nullMask((columnCount + 7) / 8);
    std::vector<std::uint16_t> slotStarts(layout.variableCount);
    for (std::size_t i = 0; i < columnCount; ++i) {
        const auto& column = layout.columns[i];
        const auto& value = values[i];
        try {
            bool present = !std::holds_alternative<std::monostate>(value);
            if (column.column.type == ColumnType::YesNo)
                present = expect<bool>(value, "a Yes/No value");
            else if (present && !column.variable)
                writeFixed(column, value, row.data() + 2 + column.fixedOffset);
            if (column.variable) {
                slotStarts[column.variableSlot] = static_cast<std::uint16_t>(row.size());
                if (present) {
                    auto bytes = variableBytes(column, value);
                    if (column.longValue)
                        bytes = storeLongValue(i, bytes);
                    row.insert(row.end(), bytes.begin(), bytes.end());
                }
            }
            if (present)
                nullMask[column.number / 8] |= static_cast<std::uint8_t>(1u << column.number % 8);
        } catch (const DataError& error) {
            throw DataError(where + ", column '" + column.column.name + "': " + error.what());
        }
        if (row.size() > DataPageWriter::kMaxRowLength)
            break; // reported below; no use storing further long values
    }
    if (layout.variableCount > 0) {
        const auto endOfData = static_cast<std::uint16_t>(row.size());
        append16(row, endOfData);
        for (std::size_t slot = layout.variableCount; slot-- > 0;)
            append16(row, slotStarts[slot]);
        append16(row, layout.variableCount);
    }
    row.insert(row.end(), nullMask.begin(), nullMask.end());
    if (row.size() > DataPageWriter::kMaxRowLength)
        throw DataError(where + ": the row needs " + std::to_string(row.size()) +
                        " bytes or more; a row holds at most " +
                        std::to_string(DataPageWriter::kMaxRowLength));
    return row;
}

} // namespace jet4
