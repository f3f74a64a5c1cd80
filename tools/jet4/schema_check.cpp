#include "schema_check.h"

#include "common/data_error.h"
#include "text_encoding.h"

#include <algorithm>
#include <set>

namespace jet4 {
namespace {

constexpr std::size_t kMaxNameLength = 64;
constexpr std::size_t kMaxColumns = 255;
constexpr int kMaxTextLength = 255;

std::string foldedAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; });
    return text;
}

// Empty when `name` is acceptable, otherwise what is wrong with it.
std::string nameProblem(const std::string& name) {
    std::size_t length = 0;
    try {
        length = utf16FromUtf8(name).size();
    } catch (const DataError& error) {
        return error.what();
    }
    if (length == 0 || length > kMaxNameLength)
        return "a name needs 1 to 64 characters";
    const bool forbidden = std::any_of(name.begin(), name.end(), [](unsigned char c) {
        return c < 0x20 || c == 0x7F || c == '.' || c == '!' || c == '`' || c == '[' || c == ']';
    });
    if (forbidden)
        return "a name may not hold control characters or . ! ` [ ]";
    return {};
}

void checkColumns(const std::string& where, const Table& table) {
    if (table.columns.empty() || table.columns.size() > kMaxColumns)
        throw DataError(where + ": a table needs 1 to 255 columns");
    std::set<std::string> seen;
    for (const auto& column : table.columns) {
        const auto columnWhere = where + ", column '" + column.name + "'";
        if (const auto problem = nameProblem(column.name); !problem.empty())
            throw DataError(columnWhere + ": " + problem);
        if (!seen.insert(foldedAscii(column.name)).second)
            throw DataError(columnWhere + ": duplicate column name");
        if (column.type == ColumnType::Text &&
            (column.textLength < 1 || column.textLength > kMaxTextLength))
            throw DataError(columnWhere + ": a Text column holds 1 to 255 characters");
    }
}

} // namespace

void checkSchema(const std::filesystem::path& file, const std::vector<Table>& tables) {
    std::set<std::string> seen;
    for (const auto& table : tables) {
        const auto where = file.string() + ": table '" + table.name + "'";
        if (const auto problem = nameProblem(table.name); !problem.empty())
            throw DataError(where + ": " + problem);
        const auto folded = foldedAscii(table.name);
        if (folded.starts_with("msys"))
            throw DataError(where + ": names starting with MSys are reserved for the system");
        if (!seen.insert(folded).second)
            throw DataError(where + ": duplicate table name");
        checkColumns(where, table);
    }
}

} // namespace jet4
