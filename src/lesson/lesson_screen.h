#pragma once
// TForm1: the lesson screen. At every activation it takes the current learner's
// first unit still to study (lesson/current_lesson.h), shows its names and
// theory page, and enables the buttons of the unit's examples, exercises and
// questions, the reference page, the dictionary and the unit test as the course
// files allow. With nothing left it reports the end of training; a learner
// without a trajectory record is told so, and no lesson is shown. After every
// activation the keyboard is on a button: the one it was on when that one can
// still be used, else the first that can.
//
// `lesb`, `lesm`, `lesu` and `tekreg` are the session's current lesson, which the
// companion pages and the tests read.
#include "ui/screen.h"

#include <array>
#include <string>

class LessonHeader;
class PageView;
class QLabel;
class QPushButton;

class TForm1 : public Screen {
    Q_OBJECT
public:
    explicit TForm1(App& app);

    LessonHeader* header; // holds the six labels below
    QLabel* Label4;
    QLabel* Label10;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label11;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton4;
    QPushButton* SpeedButton5;
    QPushButton* SpeedButton10;
    PageView* WebBrowser1;

    std::string& lesb;
    std::string& lesm;
    std::string& lesu;
    std::string& tekreg;

protected:
    void FormActivate() override;
    void FormClose() override;

private:
    // The six buttons of the button row, left to right.
    std::array<QPushButton*, 6> rowButtons() const;
    // Gives the focus to `previous` when it is a button of the row that can be used, else to
    // the first button of the row that can.
    void focusButton(QWidget* previous);
    void openPage(ScreenRole page);
    void SpeedButton3Click();
};
