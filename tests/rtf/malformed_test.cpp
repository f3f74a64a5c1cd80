// Damaged documents show what could be read and never crash or read past their bytes.
// (The fuzzer covers the rest; these pin the cases seen in real files.)

#include "rtf_test_support.h"

#include <gtest/gtest.h>

namespace rtf::test {
namespace {

TEST(RtfMalformed, ShowsWhatCouldBeRead) {
    const struct {
        const char* name;
        QByteArray rtf;
        QString expected;
    } cases[] = {
        {"empty", "", ""},
        {"not RTF", "foobar", ""},
        {"unclosed groups", "{\\rtf1 a{\\b b{\\i c", "abc"},
        {"extra closing brace", "{\\rtf1 a}}}b", "a"},
        {"text before the document", "}}{\\rtf1 a}", ""},
        {"cut inside a hex escape", "{\\rtf1 ab\\'e", "ab"},
        {"cut inside a control word", "{\\rtf1 ab\\pa", "ab"},
        {"\\bin longer than the data", "{\\rtf1 a\\bin999999 bcd}", "a"},
        {"negative \\bin", "{\\rtf1 a\\bin-5 b}", "ab"},
        {"huge numbers", "{\\rtf1\\fs99999999999\\li-99999999999\\uc999999999 \\u99999999999 x y}",
         ""},
        {"huge \\uc is bounded", "{\\rtf1\\uc99999 \\u1240 abcdefghijklmnopqrstuvwxyz}",
         QString::fromUtf16(u"Әqrstuvwxyz")},
        {"\\row without a table", "{\\rtf1 a\\row b\\nestrow c}", "abc"},
        {"\\cell without \\trowd", "{\\rtf1 a\\cell b}", "a\n\nb"}, // a, an empty cell, b
        {"picture without data", "{\\rtf1 a{\\pict}b}", "ab"},
        {"colour index out of range", "{\\rtf1{\\colortbl;}\\cf99\\highlight-3 x}", "x"},
        {"font never defined", "{\\rtf1\\f77 x}", "x"},
        {"style based on itself", "{\\rtf1{\\stylesheet{\\s1\\sbasedon1\\b S;}}\\s1 x}", "x"},
    };
    for (const auto& c : cases) {
        const auto document = readDocument(c.rtf);
        EXPECT_EQ(plainText(*document), c.expected) << c.name;
    }
}

TEST(RtfMalformed, SurvivesDeepNesting) {
    QByteArray deep = "{\\rtf1 a";
    deep += QByteArray(200000, '{') + "b" + QByteArray(200000, '}') + "c}";
    // Groups nested beyond any real document's depth are skipped whole.
    EXPECT_EQ(plainText(*readDocument(deep)), "ac");

    QByteArray tables = "{\\rtf1";
    for (int i = 0; i < 100; ++i)
        tables += "\\intbl\\itap" + QByteArray::number(i) + " x\\nestcell";
    tables += "}";
    EXPECT_FALSE(plainText(*readDocument(tables)).isEmpty());
}

} // namespace
} // namespace rtf::test
