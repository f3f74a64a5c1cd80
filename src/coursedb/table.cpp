#include "coursedb/table.h"

#include "common/data_error.h"
#include "coursedb/table_source.h"

#include "coursedb/plain_text.h"

#include <algorithm>

namespace coursedb {

std::optional<std::size_t> Table::findColumn(std::string_view wanted) const {
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (equalsIgnoringAsciiCase(columns[i].name, wanted))
            return i;
    return std::nullopt;
}

Table TableSource::readColumns(std::string_view name,
                               const std::vector<std::string>& columns) const {
    Table table = readTable(name);
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
        const bool wanted = std::any_of(columns.begin(), columns.end(), [&](const auto& column) {
            return equalsIgnoringAsciiCase(table.columns[c].name, column);
        });
        if (!wanted)
            for (auto& row : table.rows)
                row[c].reset();
    }
    return table;
}

std::vector<Cell> TableSource::readRow(std::string_view name, std::size_t row) const {
    Table table = readTable(name);
    if (row >= table.rows.size())
        throw DataError(path().string() + ": table \"" + table.name + "\" has no row " +
                        std::to_string(row + 1));
    return std::move(table.rows[row]);
}

} // namespace coursedb
