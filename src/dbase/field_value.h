#pragma once
// Conversions of single field values between their bytes in a record and their meaning, shared by
// Table (text reads and writes) and the JSON dump.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dbase {

enum class LogicalByte { True, False, Empty, Invalid };
// T t Y y: true; F f N n: false; blank, '?' or NUL: empty; anything else invalid.
LogicalByte classifyLogical(char byte);

// "0x8B"
std::string hexByte(std::uint8_t value);

std::string_view trimRight(std::string_view text, std::string_view chars = " ");
std::string_view trim(std::string_view text, std::string_view chars = " ");

// The block number a memo field holds: 10 ASCII digits (blank padded) or, in 4-byte fields, a
// uint32 LE. 0 when the field is blank (no memo); nullopt when it holds anything else.
std::optional<std::uint64_t> memoBlockNumber(std::string_view raw);
// The field bytes pointing to `block` (0: no memo) for a memo field of `length` bytes.
std::string memoPointerBytes(std::uint32_t block, int length);

std::int32_t int32LE(std::string_view raw); // raw holds at least 4 bytes
std::int64_t int64LE(std::string_view raw); // raw holds at least 8 bytes
double doubleLE(std::string_view raw);      // raw holds at least 8 bytes

// Visual FoxPro date-time (int32 LE Julian day, int32 LE milliseconds since midnight) as ISO 8601
// "YYYY-MM-DDTHH:MM:SS[.ffffff]"; nullopt when empty (day 0 or blank bytes).
std::optional<std::string> julianDateTimeIso(std::string_view raw8);
// dBASE level 7 integers (I, +): big-endian with the sign bit flipped.
std::int32_t int32Level7(std::string_view raw);
// dBASE level 7 timestamp (@): big-endian double of milliseconds since 0000-12-31, so that day 1
// is 0001-01-01; nullopt when zero or out of range.
std::optional<std::string> level7TimestampIso(std::string_view raw8);
// An I or + field of 4 bytes: little-endian, or the level 7 form.
std::int32_t storedInteger(std::string_view raw4, bool level7);
// A T (Visual FoxPro) or @ (level 7) field of 8 bytes as ISO 8601; nullopt when empty.
std::optional<std::string> storedDateTimeIso(char type, std::string_view raw8);
// Currency (int64 LE, four implied decimals) as decimal text without trailing zeros: "1.23", "18".
std::string currencyText(std::int64_t tenThousandths);

} // namespace dbase
