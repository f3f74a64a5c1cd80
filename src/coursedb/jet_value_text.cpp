#include "coursedb/jet_value_text.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace coursedb {
namespace {

std::string generalText(double value, int precision) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, precision);
    return std::string(buffer, result.ptr);
}

double doubleAt(JetBytes value) {
    const std::uint64_t bits = u64(value, 0);
    double number;
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

std::string currencyText(std::int64_t tenThousandths) {
    const bool negative = tenThousandths < 0;
    // Negated in unsigned arithmetic, so that the most negative value has a magnitude too.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(tenThousandths)
                                             : static_cast<std::uint64_t>(tenThousandths);
    char fraction[8];
    std::snprintf(fraction, sizeof fraction, "%04u", static_cast<unsigned>(magnitude % 10000));
    return (negative ? "-" : "") + std::to_string(magnitude / 10000) + "." + fraction;
}

// Days since 1899-12-30, Access's way: the whole part counts days (towards zero), the fraction
// is the time of day whatever the sign.
std::string dateTimeText(double days) {
    constexpr double firstDay = -657434;    // 0100-01-01
    constexpr double pastLastDay = 2958466; // 10000-01-01
    if (!std::isfinite(days) || days < firstDay || days >= pastLastDay)
        return generalText(days, 16);
    auto day = static_cast<long>(days);
    long seconds = std::lround(std::fabs(days - static_cast<double>(day)) * 86400.0);
    if (seconds == 86400) {
        ++day;
        seconds = 0;
    }
    using namespace std::chrono;
    const year_month_day date(sys_days(year(1899) / December / 30) + std::chrono::days(day));
    char text[64];
    std::snprintf(text, sizeof text, "%02u/%02u/%02d %02ld:%02ld:%02ld",
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(date.year()) % 100, seconds / 3600, seconds / 60 % 60,
                  seconds % 60);
    return text;
}

std::string guidText(JetBytes value) {
    char text[40];
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X%02X%02X%02X%02X%02X%02X}",
                  u32(value, 0), u16(value, 4), u16(value, 6), value[8], value[9], value[10],
                  value[11], value[12], value[13], value[14], value[15]);
    return text;
}

// Byte 0: sign (0x80 = negative); bytes 1..16: the magnitude as four little-endian 32-bit
// words, the most significant first; `scale` of its digits are decimals.
std::string numericText(JetBytes value, unsigned scale) {
    unsigned __int128 magnitude = 0;
    for (std::size_t word = 0; word < 4; ++word)
        magnitude = magnitude << 32 | u32(value, 1 + 4 * word);
    std::string digits;
    do {
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    } while (magnitude != 0);
    if (scale > 0) {
        if (digits.size() <= scale)
            digits.insert(0, scale - digits.size() + 1, '0');
        digits.insert(digits.size() - scale, ".");
    }
    return (value[0] & 0x80 ? "-" : "") + digits;
}

} // namespace

std::optional<std::size_t> fixedValueSize(std::uint8_t type) {
    switch (type) {
    case jet::kBooleanType:
        return 0;
    case jet::kByteType:
        return 1;
    case jet::kIntegerType:
        return 2;
    case jet::kLongIntegerType:
    case jet::kSingleType:
        return 4;
    case jet::kCurrencyType:
    case jet::kDoubleType:
    case jet::kDateTimeType:
        return 8;
    case jet::kGuidType:
        return 16;
    case jet::kNumericType:
        return 17;
    default:
        return std::nullopt;
    }
}

std::string fixedValueText(const JetColumn& column, JetBytes value) {
    switch (column.type) {
    case jet::kByteType:
        return std::to_string(u8(value, 0));
    case jet::kIntegerType:
        return std::to_string(static_cast<std::int16_t>(u16(value, 0)));
    case jet::kLongIntegerType:
        return std::to_string(static_cast<std::int32_t>(u32(value, 0)));
    case jet::kCurrencyType:
        return currencyText(static_cast<std::int64_t>(u64(value, 0)));
    case jet::kSingleType: {
        const std::uint32_t bits = u32(value, 0);
        float number;
        std::memcpy(&number, &bits, sizeof number);
        return generalText(number, 8);
    }
    case jet::kDoubleType:
        return generalText(doubleAt(value), 16);
    case jet::kDateTimeType:
        return dateTimeText(doubleAt(value));
    case jet::kGuidType:
        return guidText(value);
    case jet::kNumericType:
        return numericText(value, column.scale);
    default:
        return {};
    }
}

} // namespace coursedb
