#pragma once
// Where the paragraphs of a document stand once laid out as the document view shows it: what
// decides whether a question's five answers stand beside the test screens' five marks.
#include <vector>

class QTextDocument;

namespace rtf {

// Lays `document` out as the document view `width` pixels wide shows it: in the view's default
// font (Times New Roman, 12 points) at that text width. Needs a QGuiApplication.
void layOutAsShown(QTextDocument& document, int width);

// For each paragraph with text (table cells included), in document order: the middle of its
// first line's capital letters (the baseline less half the cap height of the paragraph's font),
// in pixels from the top of the document. The document must be laid out (QTextEdit does it, or
// layOutAsShown()).
std::vector<double> paragraphMiddles(const QTextDocument& document);

} // namespace rtf
