#include "exam/answer_mark.h"

AnswerMark::AnswerMark(QWidget* parent) : QCheckBox(parent) {
    setFocusPolicy(Qt::StrongFocus);
}

void AnswerMark::mousePressEvent(QMouseEvent* event) {
    emit mousePressed();
    QCheckBox::mousePressEvent(event);
}
