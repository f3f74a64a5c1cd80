// What text a document shows: code pages, Unicode escapes, destinations.

#include "rtf_test_support.h"

#include <gtest/gtest.h>

namespace rtf::test {
namespace {

struct TextCase {
    const char* name;
    const char* rtf;
    const char16_t* expected;
};

void expectTexts(std::initializer_list<TextCase> cases) {
    for (const TextCase& c : cases)
        EXPECT_EQ(textOf(c.rtf), QString::fromUtf16(c.expected)) << c.name;
}

TEST(RtfText, DecodesBytesThroughTheFontsCodePage) {
    expectTexts({
        {"document code page", "{\\rtf1\\ansi\\ansicpg1251 \\'cf\\'f0\\'e8\\'e2\\'e5\\'f2}",
         u"Привет"},
        {"no code page means 1252", "{\\rtf1 caf\\'e9}", u"café"},
        {"Cyrillic font in a Western document",
         "{\\rtf1\\ansi\\ansicpg1252{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset204 Times CYR;}}"
         "\\f0 \\'e9 \\f1 \\'e9}",
         u"é й"},
        {"Central European", "{\\rtf1{\\fonttbl{\\f0\\fcharset238 Arial CE;}}\\f0 \\'9a\\'e8}",
         u"šč"},
        {"Greek", "{\\rtf1{\\fonttbl{\\f0\\fcharset161 Arial Greek;}}\\f0 \\'e1\\'e2}", u"αβ"},
        {"Turkish", "{\\rtf1{\\fonttbl{\\f0\\fcharset162 Arial Tur;}}\\f0 \\'fe\\'f0}", u"şğ"},
        {"Baltic", "{\\rtf1{\\fonttbl{\\f0\\fcharset186 Arial Baltic;}}\\f0 \\'e0\\'eb}", u"ąė"},
        {"Western charset in a Cyrillic document",
         "{\\rtf1\\ansicpg1251{\\fonttbl{\\f0\\fcharset0 Arial;}}\\f0 \\'e9}", u"é"},
        {"default font from \\deff",
         "{\\rtf1\\deff1{\\fonttbl{\\f0 A;}{\\f1\\fcharset204 B;}}\\'e9\\plain\\'e9}", u"йй"},
        {"flat font table", "{\\rtf1{\\fonttbl\\f0\\fcharset204 A;\\f1\\fcharset0 B;}\\f0\\'e9}",
         u"й"},
        {"double-byte Japanese", "{\\rtf1\\ansicpg932 \\'82\\'a0\\'83e}", u"あテ"},
        {"Symbol font shows Greek and maths signs",
         "{\\rtf1{\\fonttbl{\\f0 Times;}{\\f1\\fcharset2 Symbol;}}\\f1 a\\'b1b\\f0 a}", u"α±βa"},
        {"other symbol fonts keep the byte, also when given as \\uN",
         "{\\rtf1{\\fonttbl{\\f1\\fcharset2 Wingdings;}}\\f1 J\\u-4022?}", u"JJ"},
    });
}

TEST(RtfText, ReadsUnicodeEscapesAndSkipsTheirFallback) {
    expectTexts({
        {"one fallback character", "{\\rtf1 \\u1240?\\u1241?}", u"Әә"},
        {"fallback as hex byte", "{\\rtf1 \\u1178\\'3f x}", u"Қ x"},
        {"\\uc2", "{\\rtf1\\uc2 \\u12354\\'82\\'a0!}", u"あ!"},
        {"\\uc0", "{\\rtf1\\uc0 \\u1186 \\u1187 ok}", u"Ңңok"},
        {"negative values", "{\\rtf1 \\u-3988?}", u"\uF06C"},
        {"\\uc is kept per group", "{\\rtf1 {\\uc3 \\u1200abc}\\u1201?d}", u"Ұұd"},
        {"fallback cut short by a group", "{\\rtf1\\uc4 \\u1256{x}}", u"Өx"},
        {"fallback skips a control word", "{\\rtf1 \\u1198\\tab x}", u"Үx"},
        {"surrogate pair", "{\\rtf1 \\u-10179?\\u-8704?}", u"\U0001F600"},
        {"lone surrogates", "{\\rtf1\\uc0 a\\u-10179 b\\u-8704 c}", u"a?b?c"},
        {"Kazakh letters",
         "{\\rtf1 \\u1241?\\u1171?\\u1179?\\u1187?\\u1257?\\u1201?\\u1199?\\u1211?\\u1110?}",
         u"әғқңөұүһі"},
    });
}

TEST(RtfText, ShowsOnlyTheDestinationsOfThePage) {
    expectTexts({
        {"unknown \\* destination", "{\\rtf1 a{\\*\\unknownthing b{c}}d}", u"ad"},
        {"info and header", "{\\rtf1{\\info{\\title T}}{\\header H}body}", u"body"},
        {"SYMBOL field without a result",
         "{\\rtf1 x{\\field{\\*\\fldinst SYMBOL 97 \\\\f \"Symbol\" \\\\s 12}{\\fldrslt }}y}",
         u"xαy"},
        {"SYMBOL field with its result keeps the result",
         "{\\rtf1{\\field{\\*\\fldinst SYMBOL 97 \\\\f \"Symbol\"}{\\fldrslt b}}}", u"b"},
        {"SYMBOL field in a text font, Unicode",
         "{\\rtf1{\\field{\\*\\fldinst SYMBOL 1241 \\\\u}{\\fldrslt }}}", u"ә"},
        {"field shows its result",
         "{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}} end}", u"link end"},
        {"object shows its result",
         "{\\rtf1{\\object\\objemb{\\*\\objclass Equation.3}{\\*\\objdata 0102}"
         "{\\result result text}}}",
         u"result text"},
        {"shape picture but not its fallback", "{\\rtf1{\\*\\shppict new}{\\nonshppict old}}",
         u"new"},
        {"\\upr shows the Unicode part", "{\\rtf1{\\upr{ansi}{\\*\\ud{\\u1240?}}}}", u"Ә"},
        {"\\bin data is not text", "{\\rtf1 a{\\*\\blob\\bin3 }}{}b}", u"ab"},
        {"hidden text", "{\\rtf1 a{\\v hidden}b}", u"ab"},
        {"escaped braces and backslash", "{\\rtf1 \\{x\\}\\\\}", u"{x}\\"},
        {"special characters",
         "{\\rtf1 a\\~b\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote\\_}",
         u"a\u00A0b\u2014\u2013\u2022\u2018\u2019\u201C\u201D\u2011"},
        {"paragraphs, line breaks and tabs", "{\\rtf1 a\\par b\\line c\\tab d\\\ne}",
         u"a\nb\nc\td\ne"},
        {"nothing after the document's group", "{\\rtf1 a}b", u"a"},
        {"white space before it", "\xEF\xBB\xBF \r\n{\\rtf1 a}", u"a"},
        {"anything else before it is not RTF", "garbage{\\rtf1 a}", u""},
    });
}

TEST(RtfText, ListLabelsWithoutAListTableAreNotShown) {
    EXPECT_EQ(textOf("{\\rtf1{\\listtext 10.\\tab}\\ls23 Item\\par}"), "Item\n");
}

TEST(RtfText, MarksListLabelsSoTheyCanBeOmitted) {
    const auto document = read("{\\rtf1{\\*\\listtable{\\list\\listid1}}"
                               "{\\listtext 1.\\tab}First\\par{\\pntext\\'b7\\tab}Second\\par}");
    EXPECT_EQ(plainText(*document), u"1.\tFirst\n\u00B7\tSecond\n");
    EXPECT_EQ(plainText(*document, ListLabels::Omit), u"First\nSecond\n");
}

} // namespace
} // namespace rtf::test
