#include "exam/answer_mark.h"

AnswerMark::AnswerMark(QWidget* parent) : QCheckBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
    // The box is sized in pixels, as the mark is: a screen scaled down to fit the display scales
    // both, so the box is drawn whole inside the mark (the style's own box size does not scale).
    setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 14px; height: 14px; }"));
}

void AnswerMark::mousePressEvent(QMouseEvent* event) {
    emit mousePressed();
    QCheckBox::mousePressEvent(event);
}
