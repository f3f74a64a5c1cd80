#pragma once

// The formatting state an RTF group carries: character properties (\b, \fs,
// \cf ...), paragraph properties (\ql, \li, \intbl ...) and the properties of
// the table row being defined (\trowd, \cellx ...). Lengths are kept as the
// document writes them, in twips (1/1440 inch); sizes in half-points.

#include <QColor>
#include <QList>
#include <QTextOption>

namespace rtf {

// Tables nested deeper than this are flattened into the deepest one: real
// documents nest two or three, and Qt's layout slows down sharply with depth.
inline constexpr int kMaxTableDepth = 6;

struct CharacterState {
    int font = -1; // \fN; -1 until a font is chosen (the document's \deff applies)
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool hidden = false; // \v: text that is not shown
    bool allCaps = false;
    bool smallCaps = false;
    int underline = 0;  // QTextCharFormat::UnderlineStyle; 0 = none
    int vertical = 0;   // QTextCharFormat::VerticalAlignment; 0 = normal
    int foreground = 0; // \cfN, index in the colour table; 0 = automatic
    int background = 0; // \highlightN or \cbN / \chcbpatN; 0 = none
};

struct ParagraphState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstLineIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;              // \slN: > 0 at least, < 0 exactly, 0 single
    bool lineSpacingMultiple = false; // \slmult1: \sl counts in 240ths of a line
    bool pageBreakBefore = false;
    QList<QTextOption::Tab> tabs; // positions in twips
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    int tableDepth = 0; // 0 outside tables; \intbl makes it 1, \itapN sets N
};

struct CellDefinition {
    int rightEdge = 0;                // \cellxN, twips from the left margin
    bool mergeFirst = false;          // \clmgf
    bool mergedWithPrevious = false;  // \clmrg
    bool verticalMergeFirst = false;  // \clvmgf
    bool verticalMergedAbove = false; // \clvmrg
    bool hasBorder = false;           // a \clbrdrX with a line style
    QColor background;                // \clcbpatN from the colour table; invalid = none
};

struct RowDefinition {
    QList<CellDefinition> cells;
    CellDefinition pending; // properties given before the cell's \cellx
    int left = 0;           // \trleftN
    int gap = 0;            // \trgaphN: half the space between cells
    Qt::Alignment alignment = Qt::AlignLeft;
    bool hasBorder = false; // a row border (\trbrdrX) with a line style
    int borderWidth = 0;    // \brdrwN of the last border given, twips
};

} // namespace rtf
