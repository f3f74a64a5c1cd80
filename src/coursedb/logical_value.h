#pragma once
// A cell read as a logical value, the way the course record and the credit lines
// read their Yes/No fields: the field may have been made as Yes/No, as a number or
// as text, and an empty field is told apart from false.
#include "coursedb/table.h"

#include <optional>
#include <string_view>

namespace coursedb {

// Yes/No: "1" true, "0" false. Numbers: 0 false, any other value true. Text: "True"
// and "False" (any letter case), a number as text (0 false, other true); empty text,
// blanks only, or NULL of any type: std::nullopt (no value).
// Anything else throws DataError whose message begins with `where` (file, table and
// field) and quotes the value.
std::optional<bool> logicalValue(const Cell& cell, ColumnType type, std::string_view where);

} // namespace coursedb
