#pragma once
// scaleDocument: every length of a document that readDocument made, multiplied by one factor:
// font sizes, paragraph margins and indents, fixed and minimum line heights, tab stops, picture
// sizes, and the widths, borders, margins and paddings of tables and frames, as well as the
// document's default font and margin. A screen shrunk to fit a small display shrinks the
// document it shows with it, so that a question keeps its lines beside the answer marks that
// were placed for them.
class QTextDocument;

namespace rtf {

void scaleDocument(QTextDocument& document, double factor);

} // namespace rtf
