#pragma once

// DocumentBudget: what one RTF document may put into its QTextDocument, so that a document
// built to be slow (a word of millions of letters, a million paragraphs or line breaks) is read
// and laid out in about a second, not minutes, while the learner waits for a question or a
// dictionary meaning.
//
// Three bounds, each well beyond what real documents hold (a whole book of 2,600 paragraphs and
// 430,000 characters stays within them):
//  - lines: paragraphs, table cells and line breaks together, at most kMostLines; Qt keeps and
//    lays out each one, at a cost that a million of them turns into half a minute;
//  - characters: at most kMostCharacters in all;
//  - unbroken runs: Qt's line breaking looks for the end of a word again for every line it
//    fills, so a word of n letters costs n * n / (letters per line). After kLongestRun
//    characters without a line-break opportunity, the budget has one put in (a zero-width
//    space, not shown).
// Once the lines or the characters are spent, the document ends there: whatever follows is
// dropped, and the document shows kCutNote at its end so that the reader knows.

#include <QList>
#include <QStringView>
#include <QTextFormat>

namespace rtf {

class DocumentBudget {
public:
    static constexpr qsizetype kMostLines = 10'000;
    static constexpr qsizetype kMostCharacters = 500'000;
    static constexpr qsizetype kLongestRun = 200;

    // Charges `text`, which continues the current paragraph, and returns its pieces to insert:
    // `text` cut to the characters and lines left, split where a break opportunity has to go
    // in between two pieces. Empty once the budget is spent.
    QList<QStringView> takeText(QStringView text);
    // Charges one picture (one character that ends a run); false once the budget is spent.
    bool takePicture();
    // Whether a document of `blocks` blocks (paragraphs and table cells, as Qt counts them)
    // may take more content.
    bool takeBlocks(int blocks);
    // The current run ends: the next text starts a new paragraph or table cell.
    void breakRun() { run_ = 0; }

    // Whether content was refused: the document does not show all it holds.
    bool cut() const { return cut_; }

private:
    bool spent() const;

    qsizetype characters_ = 0;
    qsizetype lineBreaks_ = 0;
    qsizetype blocks_ = 1;
    qsizetype run_ = 0; // characters since the last break opportunity
    bool cut_ = false;
};

// Property set on the character format of the break opportunities the budget put in, so that
// the document's text can be told without them.
inline constexpr int kAddedBreakProperty = QTextFormat::UserProperty + 2;

// The note that ends a document cut short by its budget, the same in every language.
inline constexpr char16_t kCutNote[] = u"[\u2026]";

} // namespace rtf
