#pragma once
// Jet 4 (Access 2000) database writer: builds a new .mdb file from plain tables.
//
// What the file holds: the system catalogue (MSysObjects) that readers need to find the
// tables, and one table per jet4::Table with its rows. No indexes, no relationships, no
// queries, no properties. mdbtools/libmdb read every value back exactly; the Access
// program itself is not a target (it expects system indexes and tables we do not write).
//
// Values are checked against their column before anything is written; every problem
// (unknown or duplicate name, wrong value type, text longer than its column, a row too
// wide for a page, a NULL Yes/No, a long value of 16 MiB or more, a file that cannot be
// written) throws DataError naming the file, table, row and column. The file is written
// to "<file>.tmp" beside it and renamed over `file` only when complete, so a failed
// write leaves any previous file untouched.
#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>
#include <vector>

namespace jet4 {

// Column types and the Value alternative each one takes (std::monostate = NULL):
//   Text        std::string, UTF-8, at most textLength UTF-16 code units (1..255)
//   Memo        std::string, UTF-8, any length below 16 MiB once stored as UTF-16
//   YesNo       bool; never NULL (Jet keeps Yes/No only in the row's null mask)
//   Integer     std::int32_t within -32768..32767 (stored as 16 bits)
//   LongInteger std::int32_t
//   Double      double
//   DateTime    double: days since 1899-12-30, time of day as the fraction
//   Binary      std::vector<std::uint8_t>, at most 255 bytes
//   OleObject   std::vector<std::uint8_t>, any length below 16 MiB
enum class ColumnType {
    Text,
    Memo,
    YesNo,
    Integer,
    LongInteger,
    Double,
    DateTime,
    Binary,
    OleObject
};

struct Column {
    std::string name; // 1..64 characters, unique within its table (case-insensitive)
    ColumnType type = ColumnType::Text;
    int textLength = 255; // Text only: maximum characters
};

using Value = std::variant<std::monostate, std::string, bool, std::int32_t, double,
                           std::vector<std::uint8_t>>;

struct Table {
    std::string name; // 1..64 characters, unique (case-insensitive), not starting with "MSys"
    std::vector<Column> columns;          // 1..255 columns
    std::vector<std::vector<Value>> rows; // each row has exactly one value per column
};

// Writes `tables`, in order, into a new Jet 4 database at `file`, replacing any file
// there. Throws DataError (src/common/data_error.h) as described above.
void writeDatabase(const std::filesystem::path& file, const std::vector<Table>& tables);

} // namespace jet4
