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
// Under the page, a line "Lessons studied N of M" in the interface language counts the units off
// the learner's trajectory among all of its units; the rest of the screen stays as it was laid
// out. The line's text is its accessible name, so a screen reader says it.
//
// `lesb`, `lesm`, `lesu` and `tekreg` are the session's current lesson, which the
// companion pages and the tests read.
#include "ui/screen.h"

#include <array>
#include <string>

class LessonHeader;
class PageView;
class QLabel;
namespace lesson {
struct LessonsStudied;
}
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
    QLabel* LessonsStudied; // the progress line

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
    // Shows the progress line (hidden while the learner's trajectory cannot be read).
    void showLessonsStudied(const lesson::LessonsStudied& progress);
    void openPage(ScreenRole page);
    void SpeedButton3Click();
};
