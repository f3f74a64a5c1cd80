#include "rtf/document_builder.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextTable>
#include <QUrl>

#include <algorithm>

namespace rtf {

namespace {

constexpr int kMaxColumns = 64; // RTF allows 63 cells a row
constexpr double kTwipsPerPixel = 15.0;
constexpr char16_t kZeroWidthSpace = 0x200B;

QTextTableFormat initialTableFormat() {
    QTextTableFormat format;
    format.setBorder(0);
    format.setCellSpacing(0);
    format.setCellPadding(2);
    format.setBorderCollapse(true);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    format.setBorderBrush(Qt::black);
    return format;
}

} // namespace

DocumentBuilder::DocumentBuilder(QTextDocument& document)
    : document_(document), cursor_(&document) {
    // One edit for the whole document: outside an edit, every insertion lays out its
    // paragraph again to place the cursor, which makes a long paragraph cost the square of
    // its pieces.
    cursor_.beginEditBlock();
}

void DocumentBuilder::appendText(const QString& text, const QTextCharFormat& format,
                                 int tableDepth) {
    if (!placeAt(tableDepth))
        return;
    const QList<QStringView> pieces = budget_.takeText(text);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0) {
            QTextCharFormat added = format;
            added.setProperty(kAddedBreakProperty, true);
            cursor_.insertText(QString(QChar(kZeroWidthSpace)), added);
        }
        cursor_.insertText(pieces[i].toString(), format);
    }
}

void DocumentBuilder::appendImage(const QImage& image, QSize size, const QTextCharFormat& format,
                                  int tableDepth) {
    if (!placeAt(tableDepth) || !budget_.takePicture())
        return;
    const QUrl name(QStringLiteral("rtf-picture:%1").arg(++imageCount_));
    document_.addResource(QTextDocument::ImageResource, name, image);
    QTextImageFormat imageFormat;
    imageFormat.merge(format);
    imageFormat.setName(name.toString());
    imageFormat.setWidth(size.width());
    imageFormat.setHeight(size.height());
    cursor_.insertImage(imageFormat);
}

void DocumentBuilder::endParagraph(const QTextBlockFormat& format, int tableDepth) {
    if (!placeAt(tableDepth))
        return;
    setBlockFormat(format);
    cursor_.insertBlock(format);
    budget_.breakRun();
}

void DocumentBuilder::setBlockFormat(const QTextBlockFormat& format) {
    cursor_.setBlockFormat(format);
    // Qt lays the first paragraph after a table out without its space before; the table's
    // bottom margin keeps that space, as RTF readers show it.
    if (tableAbove_ && format.topMargin() > tableAbove_->format().bottomMargin() &&
        cursor_.block().position() == tableAbove_->lastPosition() + 1) {
        QTextTableFormat table = tableAbove_->format();
        table.setBottomMargin(format.topMargin());
        tableAbove_->setFormat(table);
    }
    tableAbove_ = nullptr;
}

void DocumentBuilder::endCell(const QTextBlockFormat& format, int tableDepth) {
    if (!placeAt(std::max(tableDepth, 1)))
        return;
    setBlockFormat(format);
    tables_.back().cellEnded = true;
    budget_.breakRun();
}

void DocumentBuilder::endRow(const RowDefinition& row, int tableDepth) {
    if (tableDepth > static_cast<int>(tables_.size()) || tableDepth < 1)
        return; // a \row with no open row: nothing to end
    while (static_cast<int>(tables_.size()) > tableDepth)
        closeTable();
    OpenTable& level = tables_.back();
    if (level.rowEnded)
        return;
    layOutRow(level, row);
    level.cellEnded = false;
    level.rowEnded = true;
}

void DocumentBuilder::finish(const QTextBlockFormat& format) {
    while (!tables_.empty())
        closeTable();
    setBlockFormat(format);
    if (budget_.cut()) {
        cursor_.insertBlock(QTextBlockFormat(), QTextCharFormat());
        cursor_.insertText(QString::fromUtf16(kCutNote));
    }
    cursor_.endEditBlock();
}

bool DocumentBuilder::placeAt(int tableDepth) {
    if (!budget_.takeBlocks(document_.blockCount()))
        return false;
    tableDepth = std::clamp(tableDepth, 0, kMaxTableDepth);
    while (static_cast<int>(tables_.size()) > tableDepth)
        closeTable();
    if (!tables_.empty())
        moveToNextCellIfEnded(tables_.back());
    while (static_cast<int>(tables_.size()) < tableDepth)
        openTable();
    return true;
}

void DocumentBuilder::openTable() {
    // Qt keeps a paragraph in front of each table; when nothing was written
    // into it, it takes no room, as RTF has no paragraph there.
    if (cursor_.block().length() <= 1) {
        QTextBlockFormat collapsed = cursor_.blockFormat();
        collapsed.setLineHeight(0, QTextBlockFormat::FixedHeight);
        collapsed.setTopMargin(0);
        collapsed.setBottomMargin(0);
        cursor_.setBlockFormat(collapsed);
    }
    OpenTable level;
    level.table = cursor_.insertTable(1, 1, initialTableFormat());
    level.verticalMergeStart.assign(1, -1);
    tables_.push_back(level);
    cursor_ = level.table->cellAt(0, 0).firstCursorPosition();
}

void DocumentBuilder::closeTable() {
    QTextTable* table = tables_.back().table;
    tables_.pop_back();
    cursor_ = table->lastCursorPosition();
    cursor_.movePosition(QTextCursor::NextBlock);
    tableAbove_ = table;
}

void DocumentBuilder::moveToNextCellIfEnded(OpenTable& level) {
    if (level.rowEnded) {
        level.table->appendRows(1);
        ++level.row;
        level.column = 0;
        level.rowEnded = false;
    } else if (level.cellEnded) {
        if (level.column + 1 >= kMaxColumns) {
            level.cellEnded = false;
            return; // further cells of an overlong row share the last one
        }
        ++level.column;
        if (level.column >= level.table->columns()) {
            level.table->appendColumns(1);
            level.verticalMergeStart.push_back(-1);
        }
    } else {
        return;
    }
    level.cellEnded = false;
    cursor_ = level.table->cellAt(level.row, level.column).firstCursorPosition();
}

void DocumentBuilder::layOutRow(OpenTable& level, const RowDefinition& row) {
    QTextTable& table = *level.table;
    const int cellCount = std::min<int>(row.cells.size(), table.columns());

    // Column widths follow the widest row that defines all its cells.
    QTextTableFormat format = table.format();
    if (cellCount == table.columns() && cellCount > 0) {
        QList<QTextLength> widths;
        int left = row.left;
        for (int i = 0; i < cellCount; ++i) {
            const int width = std::max(row.cells[i].rightEdge - left, 0);
            widths.append(QTextLength(QTextLength::FixedLength, width / kTwipsPerPixel));
            left = std::max(left, row.cells[i].rightEdge);
        }
        format.setColumnWidthConstraints(widths);
        format.setLeftMargin(std::max(row.left, 0) / kTwipsPerPixel);
        format.setAlignment(row.alignment);
    }
    const bool bordered =
        row.hasBorder || std::any_of(row.cells.begin(), row.cells.end(),
                                     [](const CellDefinition& c) { return c.hasBorder; });
    if (bordered)
        format.setBorder(std::max(1.0, row.borderWidth / kTwipsPerPixel));
    format.setCellPadding(std::clamp(row.gap / kTwipsPerPixel, 1.0, 20.0));
    table.setFormat(format);

    // Merges: horizontal within the row, vertical down from the row that starts them.
    for (int i = 0; i < cellCount; ++i) {
        const CellDefinition& cell = row.cells[i];
        if (cell.background.isValid()) {
            QTextTableCell tableCell = table.cellAt(level.row, i);
            QTextTableCellFormat cellFormat = tableCell.format().toTableCellFormat();
            cellFormat.setBackground(cell.background);
            tableCell.setFormat(cellFormat);
        }
        if (cell.mergeFirst) {
            int span = 1;
            while (i + span < cellCount && row.cells[i + span].mergedWithPrevious)
                ++span;
            if (span > 1)
                table.mergeCells(level.row, i, 1, span);
        }
        int& start = level.verticalMergeStart[i];
        if (cell.verticalMergeFirst) {
            start = level.row;
        } else if (cell.verticalMergedAbove && start >= 0) {
            table.mergeCells(start, i, level.row - start + 1, 1);
        } else {
            start = -1;
        }
    }
}

} // namespace rtf
