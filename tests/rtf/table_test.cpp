// Tables: rows and cells as QTextTable, widths, borders, merges, nesting.

#include "rtf_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextFrame>
#include <QTextTable>

#include <gtest/gtest.h>

#include <vector>

namespace rtf::test {
namespace {

std::vector<QTextTable*> tablesIn(QTextFrame* frame) {
    std::vector<QTextTable*> tables;
    for (QTextFrame* child : frame->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(child))
            tables.push_back(table);
        for (QTextTable* inner : tablesIn(child))
            tables.push_back(inner);
    }
    return tables;
}

QString cellText(QTextTable* table, int row, int column) {
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

TEST(RtfTable, BuildsRowsAndCellsWithWidthsAndBorders) {
    const auto document =
        read("{\\rtf1 before\\par"
             "\\trowd\\trgaph108\\clbrdrt\\brdrs\\brdrw15\\cellx1440\\clbrdrt\\brdrs\\cellx4320"
             "\\pard\\intbl A1\\cell B1\\cell\\row"
             "\\trowd\\trgaph108\\cellx1440\\cellx4320"
             "\\pard\\intbl A2\\cell\\pard\\intbl B2 line1\\par B2 line2\\cell\\row"
             "\\pard after\\par}");
    const auto tables = tablesIn(document->rootFrame());
    ASSERT_EQ(tables.size(), 1u);
    QTextTable* table = tables[0];
    ASSERT_EQ(table->rows(), 2);
    ASSERT_EQ(table->columns(), 2);
    EXPECT_EQ(cellText(table, 0, 0), "A1");
    EXPECT_EQ(cellText(table, 0, 1), "B1");
    EXPECT_EQ(cellText(table, 1, 0), "A2");
    EXPECT_EQ(cellText(table, 1, 1), QString("B2 line1") + QChar::ParagraphSeparator + "B2 line2");

    const QTextTableFormat format = table->format();
    EXPECT_GE(format.border(), 1.0);
    const QList<QTextLength> widths = format.columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), 96);
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), 192);

    // Qt keeps an empty paragraph in front of every table.
    EXPECT_EQ(plainText(*document), "before\n\nA1\nB1\nA2\nB2 line1\nB2 line2\nafter\n");
}

TEST(RtfTable, WithoutBordersTheTableHasNone) {
    const auto document = read("{\\rtf1\\trowd\\cellx1000\\intbl x\\cell\\row}");
    const auto tables = tablesIn(document->rootFrame());
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->format().border(), 0.0);
}

TEST(RtfTable, GrowsForRowsWithMoreCellsAndKeepsEmptyCells) {
    const auto document =
        read("{\\rtf1\\trowd\\cellx1000\\intbl a\\cell\\row"
             "\\trowd\\cellx1000\\cellx2000\\cellx3000\\intbl\\cell b\\cell\\cell\\row}");
    const auto tables = tablesIn(document->rootFrame());
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->rows(), 2);
    EXPECT_EQ(tables[0]->columns(), 3);
    EXPECT_EQ(cellText(tables[0], 1, 0), "");
    EXPECT_EQ(cellText(tables[0], 1, 1), "b");
}

// Where the paragraph "after" begins once laid out 300 pixels wide.
qreal topOfLastParagraph(QTextDocument& document) {
    document.setTextWidth(300);
    const QTextBlock last = document.lastBlock().previous();
    EXPECT_EQ(last.text(), "after");
    return document.documentLayout()->blockBoundingRect(last).top();
}

TEST(RtfTable, TheParagraphAfterATableKeepsItsSpaceBefore) {
    const auto spaced =
        read("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\row\\pard\\sb1500 after\\par}");
    const auto plain =
        read("{\\rtf1\\trowd\\cellx2000\\pard\\intbl a\\cell\\row\\pard after\\par}");
    EXPECT_NEAR(topOfLastParagraph(*spaced) - topOfLastParagraph(*plain), 100, 1); // 1500 twips
}

TEST(RtfTable, MergesCells) {
    const auto document =
        read("{\\rtf1\\trowd\\clmgf\\cellx1000\\clmrg\\cellx2000\\clvmgf\\cellx3000"
             "\\intbl wide\\cell\\cell tall\\cell\\row"
             "\\trowd\\cellx1000\\cellx2000\\clvmrg\\cellx3000\\intbl a\\cell b\\cell\\cell\\row}");
    const auto tables = tablesIn(document->rootFrame());
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0]->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(tables[0]->cellAt(0, 2).rowSpan(), 2);
    EXPECT_EQ(cellText(tables[0], 0, 0), "wide");
}

TEST(RtfTable, NestsTables) {
    const auto document = read("{\\rtf1\\trowd\\cellx3000\\cellx6000"
                               "\\pard\\intbl outer\\par"
                               "\\pard\\intbl\\itap2 in1\\nestcell in2\\nestcell"
                               "{\\*\\nesttableprops\\trowd\\cellx1000\\cellx2000\\nestrow}"
                               "\\pard\\intbl\\itap1\\cell right\\cell\\row\\pard end}");
    const auto tables = tablesIn(document->rootFrame());
    ASSERT_EQ(tables.size(), 2u);
    QTextTable* outer = tables[0];
    QTextTable* inner = tables[1];
    EXPECT_EQ(outer->columns(), 2);
    EXPECT_EQ(cellText(outer, 0, 1), "right");
    EXPECT_EQ(inner->rows(), 1);
    EXPECT_EQ(inner->columns(), 2);
    EXPECT_EQ(cellText(inner, 0, 1), "in2");
    EXPECT_EQ(outer->cellAt(inner->firstPosition()).column(), 0);
    EXPECT_TRUE(plainText(*document).endsWith("right\nend"));
}

} // namespace
} // namespace rtf::test

namespace rtf::test {
namespace {

// A fuzzed document nesting tables 16 deep took seconds to lay out.
TEST(RtfTable, NestingDeeperThanSixLevelsIsFlattened) {
    QByteArray rtf = "{\\rtf1";
    for (int depth = 1; depth <= 10; ++depth)
        rtf += "\\pard\\intbl\\itap" + QByteArray::number(depth) + " level" +
               QByteArray::number(depth) + "\\par";
    const auto document = readDocument(rtf + "}");
    EXPECT_EQ(tablesIn(document->rootFrame()).size(), 6u);
    EXPECT_TRUE(plainText(*document).contains("level10"));
}

} // namespace
} // namespace rtf::test
