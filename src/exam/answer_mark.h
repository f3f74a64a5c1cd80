#pragma once
// AnswerMark: one of the five answer marks of a test screen, a check box without a visible
// caption (its accessible name says which answer it marks). A press of any mouse button
// announces itself through mousePressed() before the box reacts, so the screen can clear the
// other marks first (the exclusive, mouse path); a left click then toggles the box as usual.
// Space toggles it without that announcement (the keyboard path). Its box is drawn at the size
// of the mark, whatever the scale of its screen.
#include <QCheckBox>

class AnswerMark : public QCheckBox {
    Q_OBJECT
public:
    explicit AnswerMark(QWidget* parent);

signals:
    void mousePressed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
};
