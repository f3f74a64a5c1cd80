#pragma once

// Writes the content of an RTF document into a QTextDocument in reading
// order: runs of formatted text, pictures, paragraph ends and table cells.
//
// Tables are built as the content arrives, since RTF describes a row's cells
// partly before and partly after their text: the first content at table depth
// N opens the tables down to depth N, each \cell moves to the next cell
// (adding a column when a row has more cells than the table so far), each
// \row fixes the row's widths, borders and merges, and content at a smaller
// depth closes the inner tables.
//
// What the document may hold is bounded by a DocumentBudget: content beyond it is dropped, and
// finish() ends such a document with a note that it was cut short.
//
// The builder holds a pointer to the document, which must outlive it. It builds the document
// as one edit, from its construction to finish().

#include "rtf/document_budget.h"
#include "rtf/formatting.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

#include <vector>

class QImage;
class QTextDocument;
class QTextTable;

namespace rtf {

class DocumentBuilder {
public:
    explicit DocumentBuilder(QTextDocument& document);

    // Both place the content at `tableDepth` (0 = outside tables).
    void appendText(const QString& text, const QTextCharFormat& format, int tableDepth);
    void appendImage(const QImage& image, QSize size, const QTextCharFormat& format,
                     int tableDepth);

    // Ends the current paragraph, giving it `format`.
    void endParagraph(const QTextBlockFormat& format, int tableDepth);
    // Ends the current cell of the table at `tableDepth` (at least 1).
    void endCell(const QTextBlockFormat& format, int tableDepth);
    // Ends the current row of the table at `tableDepth`, laid out by `row`.
    void endRow(const RowDefinition& row, int tableDepth);
    // Gives the last paragraph its format and adds the note when content was dropped; call
    // once after the last content.
    void finish(const QTextBlockFormat& format);

    // Whether content was dropped: whatever follows is dropped too.
    bool cut() const { return budget_.cut(); }

private:
    struct OpenTable {
        QTextTable* table = nullptr;
        int row = 0;
        int column = 0;
        bool cellEnded = false;              // the next content goes to the next cell
        bool rowEnded = false;               // the next content starts a new row
        std::vector<int> verticalMergeStart; // per column: first row of a vertical merge, or -1
    };

    // Moves the cursor to the content at `tableDepth`; false, doing nothing, once the budget
    // is spent.
    bool placeAt(int tableDepth);
    void openTable();
    void closeTable();
    void moveToNextCellIfEnded(OpenTable& level);
    void layOutRow(OpenTable& level, const RowDefinition& row);
    void setBlockFormat(const QTextBlockFormat& format);

    QTextDocument& document_;
    QTextCursor cursor_;
    std::vector<OpenTable> tables_;
    QTextTable* tableAbove_ = nullptr; // the table just closed, while its next paragraph is open
    int imageCount_ = 0;
    DocumentBudget budget_;
};

} // namespace rtf
