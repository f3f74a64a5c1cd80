#pragma once
// A question as the test screens show it, with their five answer marks drawn beside it: the
// question's picture (RtfView::render at the question view's width) on the right, the marks at
// their places on the left, and a dashed line through each mark's centre across the question,
// so an author sees which answer stands beside which mark.
#include <QImage>

// `question`: the question view's picture, its top at the view's top.
QImage withAnswerMarks(const QImage& question);
