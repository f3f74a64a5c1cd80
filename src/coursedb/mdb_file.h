#pragma once
// MdbFile: any Access (Jet 3 or Jet 4) file read through libmdb, table by table.
//
// Owns the libmdb handle of one open file; closing happens in the destructor. A Table
// owns its cells and does not refer to the MdbFile it came from.
// Every call may throw DataError naming the file and what is wrong.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace coursedb {

enum class ColumnType {
    Boolean,
    Byte,
    Integer,
    LongInteger,
    Currency,
    Single,
    Double,
    DateTime,
    Binary,
    Text,
    Ole,
    Memo,
    ReplicationId,
    Numeric,
    Other,
};

struct Column {
    std::string name;
    ColumnType type = ColumnType::Other;
};

// One cell: std::nullopt for NULL. Otherwise
//   Text, Memo      the stored text in UTF-8, in full (long memos are not cut, and
//                   characters beyond the Basic Multilingual Plane are kept in Jet 4);
//   Boolean         "1" or "0" (Jet stores Yes/No in the null mask: never NULL);
//   Binary, Ole     the stored bytes exactly;
//   other types     libmdb's text for the value.
using Cell = std::optional<std::string>;

struct Table {
    std::string name; // as stored in the file
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows; // stored order; each row has columns.size() cells

    // Index of the column called `name`, ignoring ASCII letter case.
    std::optional<std::size_t> findColumn(std::string_view name) const;
};

class MdbFile {
public:
    // Opens `path`; throws DataError when it is missing or libmdb cannot open it.
    explicit MdbFile(const std::filesystem::path& path);
    ~MdbFile();
    MdbFile(MdbFile&&) noexcept;
    MdbFile& operator=(MdbFile&&) noexcept;

    const std::filesystem::path& path() const { return path_; }

    // User tables in catalogue order.
    std::vector<std::string> tableNames() const;

    // Reads the table called `name` (ignoring ASCII letter case) in full.
    Table readTable(std::string_view name) const;

private:
    struct Handle;
    std::filesystem::path path_;
    std::unique_ptr<Handle> handle_;
};

} // namespace coursedb
