#pragma once
// Table: one table of an Access file held in memory, cells as text or bytes.
#include <cstddef>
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
//   other types     the value's text (see jet_value_text.h).
using Cell = std::optional<std::string>;

struct Table {
    std::string name; // as stored in the file
    std::vector<Column> columns;
    std::vector<std::vector<Cell>> rows; // stored order; each row has columns.size() cells

    // Index of the column called `name`, ignoring ASCII letter case.
    std::optional<std::size_t> findColumn(std::string_view name) const;
};

} // namespace coursedb
