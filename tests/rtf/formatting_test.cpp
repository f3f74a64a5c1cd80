// Character and paragraph formatting, from control words and from the style sheet.

#include "rtf_test_support.h"

#include <QTextBlock>

#include <gtest/gtest.h>

namespace rtf::test {
namespace {

TEST(RtfFormatting, CharacterProperties) {
    const auto document = read(
        "{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 Courier New;}}"
        "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;\\red255\\green255\\blue0;}"
        "\\f0\\fs20 plain {\\b bold}{\\i italic}{\\ul under}{\\strike struck}{\\super sup}"
        "{\\sub sub}{\\cf1 red}{\\highlight3 marked}{\\cb2 blueback}{\\f1\\fs36 big}"
        "{\\b\\b0 notbold}{\\caps upper}{\\up6 raised} after}");
    const QTextDocument& d = *document;

    const QTextCharFormat plain = formatOf(d, "plain");
    EXPECT_EQ(plain.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_DOUBLE_EQ(plain.fontPointSize(), 10.0);
    EXPECT_FALSE(plain.font().bold());

    EXPECT_TRUE(formatOf(d, "bold").font().bold());
    EXPECT_TRUE(formatOf(d, "italic").fontItalic());
    EXPECT_TRUE(formatOf(d, "under").fontUnderline());
    EXPECT_TRUE(formatOf(d, "struck").fontStrikeOut());
    EXPECT_EQ(formatOf(d, "sup").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(d, "sub").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(d, "red").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(formatOf(d, "marked").background().color(), QColor(255, 255, 0));
    EXPECT_EQ(formatOf(d, "blueback").background().color(), QColor(0, 0, 255));
    const QTextCharFormat big = formatOf(d, "big");
    EXPECT_EQ(big.fontFamilies().toStringList(), QStringList{"Courier New"});
    EXPECT_DOUBLE_EQ(big.fontPointSize(), 18.0);
    EXPECT_FALSE(formatOf(d, "notbold").font().bold());
    EXPECT_EQ(formatOf(d, "upper").fontCapitalization(), QFont::AllUppercase);
    EXPECT_EQ(formatOf(d, "raised").verticalAlignment(), QTextCharFormat::AlignSuperScript);

    // Closing a group restores what was in force before it.
    const QTextCharFormat after = formatOf(d, "after");
    EXPECT_FALSE(after.font().bold());
    EXPECT_EQ(after.foreground().style(), Qt::NoBrush);
    EXPECT_DOUBLE_EQ(after.fontPointSize(), 10.0);
}

TEST(RtfFormatting, SymbolFontTextTakesTheDocumentsFont) {
    // Its letters became standard Greek, which a "Symbol" font on Linux may not draw.
    const auto document =
        read("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1\\fcharset2 Symbol;}{\\f2\\fcharset2 Wingdings;}}"
             "\\f1 a\\f2 J}");
    EXPECT_TRUE(formatOf(*document, QString::fromUtf16(u"α")).fontFamilies().isNull());
    EXPECT_EQ(formatOf(*document, "J").fontFamilies().toStringList(), QStringList{"Wingdings"});
}

TEST(RtfFormatting, PlainAndPardReset) {
    const auto document = read("{\\rtf1\\b\\i\\fs40\\qc one\\par\\plain\\pard two\\par}");
    EXPECT_TRUE(formatOf(*document, "one").font().bold());
    EXPECT_EQ(blockFormatOf(*document, "one").alignment(), Qt::AlignHCenter);
    const QTextCharFormat two = formatOf(*document, "two");
    EXPECT_FALSE(two.font().bold());
    EXPECT_FALSE(two.fontItalic());
    EXPECT_DOUBLE_EQ(two.fontPointSize(), 12.0);
    EXPECT_EQ(blockFormatOf(*document, "two").alignment(), Qt::AlignLeft);
}

TEST(RtfFormatting, ParagraphProperties) {
    const auto document =
        read("{\\rtf1\\qr right\\par\\pard\\qj\\li1440\\ri720\\fi-360\\sb240\\sa120 block\\par"
             "\\pard\\sl-480 exact\\par\\pard\\sl360\\slmult1 oneandhalf\\par"
             "\\pard\\tqr\\tx2880\\tx4320 tabs\\par}");
    const QTextDocument& d = *document;
    EXPECT_EQ(blockFormatOf(d, "right").alignment(), Qt::AlignRight);
    const QTextBlockFormat block = blockFormatOf(d, "block");
    EXPECT_EQ(block.alignment(), Qt::AlignJustify);
    EXPECT_DOUBLE_EQ(block.leftMargin(), 96);
    EXPECT_DOUBLE_EQ(block.rightMargin(), 48);
    EXPECT_DOUBLE_EQ(block.textIndent(), -24);
    EXPECT_DOUBLE_EQ(block.topMargin(), 16);
    EXPECT_DOUBLE_EQ(block.bottomMargin(), 8);
    const QTextBlockFormat exact = blockFormatOf(d, "exact");
    EXPECT_EQ(exact.lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_DOUBLE_EQ(exact.lineHeight(), 32);
    const QTextBlockFormat oneAndHalf = blockFormatOf(d, "oneandhalf");
    EXPECT_EQ(oneAndHalf.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(oneAndHalf.lineHeight(), 150);
    const QList<QTextOption::Tab> tabs = blockFormatOf(d, "tabs").tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_EQ(tabs[0].type, QTextOption::RightTab);
    EXPECT_DOUBLE_EQ(tabs[0].position, 192);
    EXPECT_EQ(tabs[1].type, QTextOption::LeftTab);
}

TEST(RtfFormatting, StylesFromTheStyleSheet) {
    const auto document =
        read("{\\rtf1{\\stylesheet{\\s0\\fs20 Normal;}{\\s1\\sbasedon0\\qc\\b Heading;}"
             "{\\*\\cs10\\i\\ul Emphasis;}}"
             "\\pard\\s1 title\\par\\pard\\s0 {\\cs10 stressed} body\\par}");
    const QTextDocument& d = *document;
    const QTextCharFormat title = formatOf(d, "title");
    EXPECT_TRUE(title.font().bold());
    EXPECT_DOUBLE_EQ(title.fontPointSize(), 10.0); // from the style it is based on
    EXPECT_EQ(blockFormatOf(d, "title").alignment(), Qt::AlignHCenter);
    const QTextCharFormat stressed = formatOf(d, "stressed");
    EXPECT_TRUE(stressed.fontItalic());
    EXPECT_TRUE(stressed.fontUnderline());
    EXPECT_FALSE(formatOf(d, "body").fontItalic());
    EXPECT_FALSE(d.toPlainText().contains("Normal")); // style names are not text
}

} // namespace
} // namespace rtf::test
