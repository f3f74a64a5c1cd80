#pragma once
// TableSource: where CourseDb gets whole tables from. JetFile is the real one; tests
// give CourseDb tables held in memory.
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
};

} // namespace coursedb
