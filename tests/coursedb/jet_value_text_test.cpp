// The text of each fixed-length value, as the course database has always handed it over
// (libmdb's forms in the C locale), from the stored bytes.
#include "coursedb/jet_value_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

using namespace coursedb;

std::vector<std::uint8_t> bytesOf(const void* value, std::size_t size) {
    const auto* p = static_cast<const std::uint8_t*>(value);
    return {p, p + size};
}

template <class T> std::vector<std::uint8_t> stored(T value) {
    return bytesOf(&value, sizeof value);
}

struct Case {
    std::uint8_t type;
    std::vector<std::uint8_t> bytes;
    std::string text;
};

TEST(JetValueText, EachTypeReadsInItsFixedForm) {
    const std::vector<Case> cases = {
        {jet::kByteType, {0xFF}, "255"},
        {jet::kIntegerType, stored<std::int16_t>(-32768), "-32768"},
        {jet::kLongIntegerType, stored<std::int32_t>(-2147483647 - 1), "-2147483648"},
        {jet::kCurrencyType, stored<std::int64_t>(62300), "6.2300"},
        {jet::kCurrencyType, stored<std::int64_t>(-5000), "-0.5000"},
        {jet::kCurrencyType, stored<std::int64_t>(INT64_MIN), "-922337203685477.5808"},
        {jet::kSingleType, stored(1.0f / 3), "0.33333334"},
        {jet::kSingleType, stored(1e-5f), "9.9999997e-06"},
        {jet::kDoubleType, stored(0.1), "0.1"},
        {jet::kDoubleType, stored(1.0 / 3), "0.3333333333333333"},
        {jet::kDoubleType, stored(12345678901234567.0), "1.234567890123457e+16"},
        {jet::kDoubleType, stored(-0.0), "-0"},
        {jet::kDateTimeType, stored(0.0), "12/30/99 00:00:00"},
        {jet::kDateTimeType, stored(36526.5), "01/01/00 12:00:00"},
        {jet::kDateTimeType, stored(1e-5), "12/30/99 00:00:01"},         // to the nearest second
        {jet::kDateTimeType, stored(99999.99999), "10/13/73 23:59:59"},  // 2173
        {jet::kDateTimeType, stored(0.9999999999), "12/31/99 00:00:00"}, // rounds to the next day
        {jet::kDateTimeType, stored(-1.25), "12/29/99 06:00:00"}, // time of day stays positive
        {jet::kDateTimeType, stored(-0.5), "12/30/99 12:00:00"},
        {jet::kDateTimeType, stored(2958465.5), "12/31/99 12:00:00"}, // 9999-12-31
        {jet::kDateTimeType, stored(1e20), "1e+20"},                  // no year: the number
        {jet::kGuidType,
         {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE,
          0xFF},
         "{00112233-4455-6677-8899AABBCCDDEEFF}"},
    };
    for (const Case& c : cases) {
        JetColumn column;
        column.type = c.type;
        ASSERT_EQ(fixedValueSize(c.type), c.bytes.size()) << c.text;
        EXPECT_EQ(fixedValueText(column, c.bytes), c.text);
    }
}

TEST(JetValueText, NumericKeepsItsScaleAndSign) {
    JetColumn column;
    column.type = jet::kNumericType;
    std::vector<std::uint8_t> value(17, 0);
    value[13] = 0xE2; // 1250 in the least significant word (bytes 13..16)
    value[14] = 0x04;
    column.scale = 2;
    EXPECT_EQ(fixedValueText(column, value), "12.50");
    value[0] = 0x80;
    column.scale = 5;
    EXPECT_EQ(fixedValueText(column, value), "-0.01250");
    value[1] = 0x01; // 2^96 in the most significant word
    column.scale = 0;
    EXPECT_EQ(fixedValueText(column, value), "-79228162514264337593543951586");
}

} // namespace
