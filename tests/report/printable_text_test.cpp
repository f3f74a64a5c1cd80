// printableText: which characters a report shows as U+FFFD.
#include "printable_text.h"

#include <gtest/gtest.h>

TEST(PrintableText, ControlCharactersBecomeTheReplacementCharacterAndNothingElseChanges) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Иванов Иван", "Иванов Иван"},
        {std::string("a\0b", 3), "a\uFFFDb"},
        {"\x1b[2J\x07", "\uFFFD[2J\uFFFD"},
        {"tab\there\r\nline", "tab\uFFFDhere\uFFFD\uFFFDline"},
        {"del\x7f", "del\uFFFD"},
        {"c1 \u0080 \u0085 \u009f", "c1 \uFFFD \uFFFD \uFFFD"},
        {"kept \u00a0 \u00c2 \u2028", "kept \u00a0 \u00c2 \u2028"},
        {"\xC2", "\xC2"},         // a lead byte cut off at the end stays for the format to judge
        {"\xFF\xFE", "\xFF\xFE"}, // bytes that are not UTF-8 are not this function's concern
        {"", ""},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(report::printableText(text), shown) << testing::PrintToString(text);
}
