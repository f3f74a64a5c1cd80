#pragma once
// MdbFile: any Access (Jet 3 or Jet 4) file read through libmdb, table by table, in the calling
// process. libmdb does not check every pointer of the file, so a damaged file can crash or
// freeze the process that reads it: only IsolatedMdbFile's child processes (and coursedb's own
// tests) use it; everything else reads the course database through CourseDb. The header
// refuses to compile elsewhere.
//
// Owns the libmdb handle of one open file; closing happens in the destructor. A Table
// owns its cells and does not refer to the MdbFile it came from.
// Every call may throw DataError naming the file and what is wrong.
#ifndef COURSEBOOK_COURSEDB_INSIDE
#error "MdbFile runs libmdb in the calling process; read the course database through CourseDb"
#endif

#include "coursedb/table_source.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace coursedb {

class MdbFile : public TableSource {
public:
    // Opens `path`; throws DataError when it is missing or libmdb cannot open it.
    explicit MdbFile(const std::filesystem::path& path);
    ~MdbFile() override;
    MdbFile(MdbFile&&) noexcept;
    MdbFile& operator=(MdbFile&&) noexcept;

    const std::filesystem::path& path() const override { return path_; }

    // User tables in catalogue order.
    std::vector<std::string> tableNames() const override;

    // Reads the table called `name` (ignoring ASCII letter case) in full.
    Table readTable(std::string_view name) const override;

private:
    struct Handle;
    std::filesystem::path path_;
    std::unique_ptr<Handle> handle_;
};

} // namespace coursedb
