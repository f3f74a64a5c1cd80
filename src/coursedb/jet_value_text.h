#pragma once
// The text of a fixed-length Jet value, in the forms the course database has always handed
// its users (those of mdbtools' libmdb in the C locale):
//   Byte, Integer, Long Integer   decimal ("-32768")
//   Currency                      the value with four decimals ("6.2300", "-0.5000")
//   Single                        the shortest of "%.8g" ("0.33333334", "1e+20")
//   Double                        "%.16g" ("0.1", "444.555", "1.234567890123457e+16")
//   Date/Time                     "MM/DD/YY hh:mm:ss" to the nearest second ("12/30/99
//                                 00:00:00" is day 0, 1899-12-30); a day before it keeps its
//                                 time of day as a positive fraction (-1.25 is 12/29/99
//                                 06:00:00); a value outside years 100..9999 (which libmdb
//                                 printed as garbage) reads as its number, as a Double
//   Replication ID (GUID)         "{XXXXXXXX-XXXX-XXXX-XXXXXXXXXXXXXXXX}"
//   Numeric                       decimal with `scale` decimals ("-12.50")
// Numbers never depend on the locale.
#include "coursedb/jet_bytes.h"
#include "coursedb/jet_table_definition.h"

#include <optional>
#include <string>

namespace coursedb {

// The stored size of a fixed-length value of `type` (Yes/No: 0, kept in the null mask), or
// std::nullopt for a type that is not fixed-length or not known.
std::optional<std::size_t> fixedValueSize(std::uint8_t type);

// The text of `value` (fixedValueSize(column.type) bytes) of `column`.
std::string fixedValueText(const JetColumn& column, JetBytes value);

} // namespace coursedb
