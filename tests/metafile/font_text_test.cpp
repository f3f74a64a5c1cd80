#include "metafile/font_text.h"

#include <gtest/gtest.h>

namespace metafile {
namespace {

TEST(FontText, DecodesByCharsetAndSymbolFace) {
    const struct {
        const char* name;
        QByteArray bytes;
        uint8_t charset;
        const char* face;
        QString expected;
    } cases[] = {
        {"Western", "caf\xE9", 0, "Times New Roman", QString::fromUtf8("café")},
        {"Cyrillic 204", "\xCF\xF0\xE8", 204, "Arial", QString::fromUtf8("При")},
        {"Greek 161", "\xE1", 161, "Arial", QString::fromUtf8("α")},
        {"Central European 238", "\x9A", 238, "Arial", QString::fromUtf8("š")},
        {"Shift-JIS 128", "\x82\xA0", 128, "MS Mincho", QString::fromUtf8("あ")},
        {"unknown charset as 1252", "\x80", 99, "Arial", QString::fromUtf8("€")},
        {"Symbol Greek", "abDS", 2, "Symbol", QString::fromUtf8("αβΔΣ")},
        {"Symbol math", "\xB9\xA3\xE5\xF2\xD6\xB4", 2, "symbol", QString::fromUtf8("≠≤∑∫√×")},
        {"Symbol digits stay", "2+3=", 2, "Symbol", QStringLiteral("2+3=")},
        {"other symbol fonts as 1252", "a", 2, "Wingdings", QStringLiteral("a")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decodeFontText(c.bytes, c.charset, QString::fromLatin1(c.face)), c.expected);
    }
}

TEST(FontText, MapsUtf16SymbolText) {
    EXPECT_EQ(mapSymbolFontText(QString::fromUtf8("a\uF062p"), QStringLiteral("Symbol")),
              QString::fromUtf8("αβπ"));
    EXPECT_EQ(mapSymbolFontText(QStringLiteral("ab"), QStringLiteral("Arial")),
              QStringLiteral("ab"));
}

TEST(FontText, DrawingFamilyDropsScriptAliasesAndReplacesSymbol) {
    EXPECT_NE(drawingFamily(QStringLiteral("Symbol")), QStringLiteral("Symbol"));
    EXPECT_EQ(drawingFamily(QStringLiteral("Arial")), QStringLiteral("Arial"));
    EXPECT_EQ(drawingFamily(QStringLiteral("Times New Roman Cyr")),
              QStringLiteral("Times New Roman"));
    EXPECT_EQ(drawingFamily(QStringLiteral("Arial CE")), QStringLiteral("Arial"));
    EXPECT_EQ(drawingFamily(QStringLiteral("Cyrano")), QStringLiteral("Cyrano"));
}

} // namespace
} // namespace metafile
