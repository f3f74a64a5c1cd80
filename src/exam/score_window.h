#pragma once
// TForm15: the score window of free testing: the number of questions and the right answers
// with their percentage. Its close box (or Escape, or Enter) closes it, and with it free
// testing.
#include "ui/screen.h"

class QLabel;

class TForm15 : public Screen {
    Q_OBJECT
public:
    explicit TForm15(App& app);

    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label1;
    QLabel* Label2;

protected:
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;
};
