#pragma once
// JSON view of a table, in the shape python's dbfread gives (and the corpus's expected files
// hold): "fields" as [{"name", "type", "length", "decimal_count"}], "records" as one object per
// record that is not deleted, in file order, with values typed the dbfread way:
//   C, V      text without trailing blanks and NULs
//   N, F      JSON numbers (integers when the text is one), null when blank
//   D         "YYYY-MM-DD", null when blank or zeros
//   L         true / false / null
//   I, +      integers;  O, Visual FoxPro B: doubles;  Y: {"decimal": "1.23"}
//   T         "YYYY-MM-DDTHH:MM:SS[.ffffff]", null when empty
//   M         memo text, null when the field points to no memo
//   B, G, P, W memo bytes as {"base64": ...}, null when no memo
// Values that are not valid for their type (text the code page cannot decode, a date such as
// "NotAYear", a logical 'x', any other type) come as {"base64": <the raw bytes>}, and a value
// that cannot be read (a memo pointer past the end of the memo file, a missing memo file) as
// {"error": <message>}: one bad value never hides the rest of the table.
#include "dbase/table.h"

#include <nlohmann/json.hpp>

namespace dbase {

nlohmann::ordered_json fieldsJson(const Table& table);
// Walks the table from its first record; the cursor is left past the last record.
nlohmann::ordered_json recordsJson(Table& table);
// {"fields": ..., "records": ...}
nlohmann::ordered_json tableJson(Table& table);

std::string base64(std::string_view bytes);

} // namespace dbase
