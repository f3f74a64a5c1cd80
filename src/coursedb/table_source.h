#pragma once
// TableSource: where CourseDb gets tables from, whole or a few columns and a row at a time.
// JetFile is the real one; tests give CourseDb tables held in memory.
#include "coursedb/table.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace coursedb {

class TableSource {
public:
    virtual ~TableSource() = default;
    // The file named in error messages.
    virtual const std::filesystem::path& path() const = 0;
    // The names of the user tables, as stored.
    virtual std::vector<std::string> tableNames() const = 0;
    // The table called `name`, ignoring ASCII letter case, read in full; throws
    // DataError naming the file and the table when there is none.
    virtual Table readTable(std::string_view name) const = 0;

    // The table called `name` with the cells of `columns` (names, ASCII letter case ignored)
    // and every other cell NULL and unread: for a table whose other columns are large and read
    // a row at a time with readRow. This one reads the whole table.
    virtual Table readColumns(std::string_view name, const std::vector<std::string>& columns) const;

    // Row `row` (from 0, in stored order) of the table called `name`, every cell; throws
    // DataError naming the file and the table when it has no such row. This one reads the
    // whole table.
    virtual std::vector<Cell> readRow(std::string_view name, std::size_t row) const;
};

} // namespace coursedb
