#pragma once
// Where the test screens put the question view and the five answer marks beside it, in pixels
// of a screen at scale 1, and the rule that a question document's answers stand beside the
// marks. The marks stand at fixed places whatever the document holds, so a question lines up
// only when its author set its answers at those heights. No widgets.
#include "exam/exam_kinds.h"

#include <QPoint>
#include <QSize>

#include <vector>

namespace exam {

inline constexpr QSize kQuestionViewSize(940, 610);
inline constexpr int kMarkLeft = 25;
inline constexpr int kFirstMarkTop = 176;
inline constexpr int kMarkSpacing = 102;
inline constexpr int kMarkSize = 24;

// The question view's top left corner on the test screen of `kind`.
QPoint questionViewOrigin(TestKind kind);

// The answers (1 to 5) that do not stand beside their marks on every test screen. The last five
// of `paragraphMiddles` (rtf::paragraphMiddles of the question as the view lays it out, from the
// top of the view) are the answers; an answer stands beside its mark when the middle of its
// first line is at most half a mark's height from the mark's centre. With fewer than five
// paragraphs the first answers have none and do not stand beside their marks.
std::vector<int> answersAwayFromMarks(const std::vector<double>& paragraphMiddles);

} // namespace exam
