// Codes, unit keys and lesson suffixes.
#include "content/codes.h"
#include "content/lesson_suffix.h"
#include "content/unit_key.h"

#include <gtest/gtest.h>

using namespace content;

namespace {

TEST(Codes, TwoDigitFormAndIntegers) {
    for (const char* code : {"00", "01", "10", "99"})
        EXPECT_TRUE(isTwoDigitCode(code)) << code;
    for (const char* code : {"", "1", "001", "1a", " 1", "-1", "x1"})
        EXPECT_FALSE(isTwoDigitCode(code)) << code;

    const std::pair<int, const char*> fromInteger[] = {
        {0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {99, "99"}, {100, "100"}, {-1, "0-1"}};
    for (const auto& [n, code] : fromInteger)
        EXPECT_EQ(codeFromInteger(n), code) << n;

    EXPECT_EQ(codeAsInteger("01"), 1);
    EXPECT_EQ(codeAsInteger("1"), 1);
    EXPECT_EQ(codeAsInteger(" 12 "), 12);
    EXPECT_EQ(codeAsInteger("+3"), 3);
    for (const char* code : {"", " ", "1a", "0x1", "99999999999", "+"})
        EXPECT_EQ(codeAsInteger(code), std::nullopt) << code;
}

TEST(UnitKey, BuiltFromCodesAndSplitAtLowercaseX) {
    EXPECT_EQ(unitKey({"01", "02", "03"}), "01x02x03");
    const std::pair<const char*, UnitCodes> keys[] = {
        {"01x02x03", {"01", "02", "03"}},   {"1x2x3", {"1", "2", "3"}},
        {" 01x02x03 ", {"01", "02", "03"}}, {"01x02x03x04", {"01", "02", "03"}},
        {"0102", {"0102", "", ""}},         {"01X02x03", {"01X02", "03", ""}},
        {"x02x", {"", "02", ""}},           {"", {"", "", ""}},
    };
    for (const auto& [key, codes] : keys)
        EXPECT_EQ(splitUnitKey(key), codes) << key;
}

// A code stored as "1" instead of "01": the lesson screen uses it as it stands, the
// content browser reads it as an integer and writes it back with two digits.
TEST(LessonSuffix, LessonScreenKeepsCodesBrowserWidensThem) {
    EXPECT_EQ(lessonSuffix({"01", "02", "03"}), ".01.02.03");
    const UnitCodes stored{"1", "02", "03"};
    EXPECT_EQ(lessonSuffix(stored), ".1.02.03");
    EXPECT_EQ(lessonSuffixFromIntegers(*codeAsInteger(stored.kodbl), *codeAsInteger(stored.kodmod),
                                       *codeAsInteger(stored.kodun)),
              ".01.02.03");
    EXPECT_EQ(lessonSuffixFromIntegers(0, 0, 0), ".00.00.00");
    EXPECT_EQ(lessonSuffixFromIntegers(100, 1, 10), ".100.01.10");
}

} // namespace
