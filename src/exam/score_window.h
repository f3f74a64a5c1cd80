#pragma once
// TForm15: the score window of free testing: the number of questions and the right answers
// with their percentage. Its close box (or Escape, or Enter) closes it, and with it free
// testing.
#include "exam/score.h"
#include "ui/screen.h"

class QLabel;

class TForm15 : public Screen {
    Q_OBJECT
public:
    explicit TForm15(App& app);

    // Shows the score of a test of `questions` questions: the count in Label4, the right
    // answers with their percentage ("1 ( 50%)") in Label2.
    void showScore(long questions, long right, const exam::Percentage& score);

    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label1;
    QLabel* Label2;

protected:
    void FormClose() override;
    void keyPressEvent(QKeyEvent* event) override;
};
