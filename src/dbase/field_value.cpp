#include "dbase/field_value.h"

#include <cstdio>
#include <cstring>

namespace dbase {

LogicalByte classifyLogical(char byte) {
    switch (byte) {
    case 'T':
    case 't':
    case 'Y':
    case 'y':
        return LogicalByte::True;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
        return LogicalByte::False;
    case ' ':
    case '?':
    case '\0':
        return LogicalByte::Empty;
    default:
        return LogicalByte::Invalid;
    }
}

std::string hexByte(std::uint8_t value) {
    static const char digits[] = "0123456789ABCDEF";
    return std::string("0x") + digits[value >> 4] + digits[value & 0x0F];
}

std::string_view trimRight(std::string_view text, std::string_view chars) {
    const auto end = text.find_last_not_of(chars);
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

std::string_view trim(std::string_view text, std::string_view chars) {
    text = trimRight(text, chars);
    const auto start = text.find_first_not_of(chars);
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::optional<std::uint64_t> memoBlockNumber(std::string_view raw) {
    if (raw.size() == 4)
        return static_cast<std::uint32_t>(int32LE(raw));
    const std::string_view digits = trim(raw, std::string_view(" \0", 2));
    if (digits.empty())
        return 0;
    if (digits.size() > 10)
        return std::nullopt;
    std::uint64_t block = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        block = block * 10 + static_cast<std::uint64_t>(c - '0');
    }
    return block;
}

std::string memoPointerBytes(std::uint32_t block, int length) {
    const auto width = static_cast<std::size_t>(length);
    if (width == 4) {
        std::string bytes(4, '\0');
        for (std::size_t i = 0; i < 4; ++i)
            bytes[i] = static_cast<char>((block >> (8 * i)) & 0xFF);
        return bytes;
    }
    if (block == 0)
        return std::string(width, ' ');
    const std::string digits = std::to_string(block);
    return std::string(width > digits.size() ? width - digits.size() : 0, ' ') + digits;
}

std::int32_t int32LE(std::string_view raw) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(raw[static_cast<std::size_t>(i)]);
    return static_cast<std::int32_t>(value);
}

std::int64_t int64LE(std::string_view raw) {
    std::uint64_t value = 0;
    for (int i = 7; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(raw[static_cast<std::size_t>(i)]);
    return static_cast<std::int64_t>(value);
}

double doubleLE(std::string_view raw) {
    const auto bits = static_cast<std::uint64_t>(int64LE(raw));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

namespace {

// A Julian day number and milliseconds since midnight as ISO 8601 (proleptic Gregorian).
std::string isoDateTime(std::int64_t jdn, std::uint64_t millis) {
    jdn += static_cast<std::int64_t>(millis / 86400000u); // milliseconds may run into later days
    millis %= 86400000u;
    const std::int64_t a = jdn + 32044;
    const std::int64_t b = (4 * a + 3) / 146097;
    const std::int64_t c = a - 146097 * b / 4;
    const std::int64_t d = (4 * c + 3) / 1461;
    const std::int64_t e = c - 1461 * d / 4;
    const std::int64_t m = (5 * e + 2) / 153;
    const std::int64_t dayOfMonth = e - (153 * m + 2) / 5 + 1;
    const std::int64_t month = m + 3 - 12 * (m / 10);
    const std::int64_t year = 100 * b + d - 4800 + m / 10;
    const auto seconds = static_cast<unsigned>(millis / 1000);
    const auto micros = static_cast<unsigned>(millis % 1000) * 1000;
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02u:%02u:%02u",
                  static_cast<long long>(year), static_cast<long long>(month),
                  static_cast<long long>(dayOfMonth), seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    std::string iso = text;
    if (micros != 0) {
        std::snprintf(text, sizeof text, ".%06u", micros);
        iso += text;
    }
    return iso;
}

std::uint64_t bigEndian(std::string_view raw, std::size_t bytes) {
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < bytes; ++i)
        value = value << 8 | static_cast<unsigned char>(raw[i]);
    return value;
}

constexpr std::int64_t kJulianDayOfOrdinalZero = 1721425; // 0001-01-01 is ordinal 1

} // namespace

std::optional<std::string> julianDateTimeIso(std::string_view raw8) {
    if (trim(raw8, " \t\r\n\v\f").empty())
        return std::nullopt;
    const auto day = static_cast<std::uint32_t>(int32LE(raw8));
    if (day == 0)
        return std::nullopt;
    return isoDateTime(day, static_cast<std::uint32_t>(int32LE(raw8.substr(4))));
}

std::int32_t int32Level7(std::string_view raw) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bigEndian(raw, 4)) ^ 0x80000000u);
}

std::optional<std::string> level7TimestampIso(std::string_view raw8) {
    const std::uint64_t bits = bigEndian(raw8, 8);
    double millis = 0;
    std::memcpy(&millis, &bits, sizeof millis);
    // Day 1 is 0001-01-01; anything outside years 1..9999 is not a timestamp.
    if (!(millis >= 86400000.0 && millis < 3652060.0 * 86400000.0))
        return std::nullopt;
    const auto total = static_cast<std::uint64_t>(millis);
    return isoDateTime(kJulianDayOfOrdinalZero + static_cast<std::int64_t>(total / 86400000u),
                       total % 86400000u);
}

std::int32_t storedInteger(std::string_view raw4, bool level7) {
    return level7 ? int32Level7(raw4) : int32LE(raw4);
}

std::optional<std::string> storedDateTimeIso(char type, std::string_view raw8) {
    return type == '@' ? level7TimestampIso(raw8) : julianDateTimeIso(raw8);
}

std::string currencyText(std::int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                             : static_cast<std::uint64_t>(tenThousandths);
    std::string text = std::to_string(magnitude / 10000);
    std::string fraction = std::to_string(magnitude % 10000);
    fraction = std::string(4 - fraction.size(), '0') + fraction;
    fraction = std::string(trimRight(fraction, "0"));
    if (!fraction.empty())
        text += "." + fraction;
    return (negative && magnitude != 0 ? "-" : "") + text;
}

} // namespace dbase
