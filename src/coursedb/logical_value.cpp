#include "coursedb/logical_value.h"

#include "common/data_error.h"
#include "coursedb/plain_text.h"

#include <charconv>
#include <string>

namespace coursedb {
namespace {

std::optional<bool> numberAsLogical(std::string_view text) {
    double number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number != 0;
}

} // namespace

std::optional<bool> logicalValue(const Cell& cell, ColumnType type, std::string_view where) {
    if (!cell)
        return std::nullopt;
    const std::string_view text = withoutSurroundingBlanks(*cell);
    switch (type) {
    case ColumnType::Boolean:
    case ColumnType::Byte:
    case ColumnType::Integer:
    case ColumnType::LongInteger:
    case ColumnType::Currency:
    case ColumnType::Single:
    case ColumnType::Double:
    case ColumnType::Numeric:
        if (const auto value = numberAsLogical(text))
            return value;
        break;
    case ColumnType::Text:
    case ColumnType::Memo:
        if (text.empty())
            return std::nullopt;
        if (equalsIgnoringAsciiCase(text, "true"))
            return true;
        if (equalsIgnoringAsciiCase(text, "false"))
            return false;
        if (const auto value = numberAsLogical(text))
            return value;
        break;
    default:
        throw DataError(std::string(where) + " is of a type that holds no logical value");
    }
    throw DataError(std::string(where) + " holds \"" + *cell + "\", which is not a logical value");
}

} // namespace coursedb
