#pragma once
// TestScreen: the frame the six test screens share, a thin view over one exam::TestRun.
// Controls: the heading `Label1`, the labels `Label2` to `Label4` (question number, count
// caption and question count, in an order that differs per screen), Back (`SpeedButton1`),
// Forward (`SpeedButton2`), OK (`SpeedButton3`), the question view `OleContainer1` (an RtfView
// of the current question file) and the five answer marks `DBCheckBox1` .. `DBCheckBox5`, bound
// to the current answer sheet record.
//
// Keyboard: Tab runs through the marks, Back, Forward and OK; Space toggles the focused mark
// (the other marks stay). Enter presses the focused button; on a mark it goes on to the next
// question while there is one, and only on the last question does it press OK (when OK can be
// used). A mouse press on a mark clears the other four first. There is no close box: OK is the
// way out. A button that cannot be used is drawn grey, not navy.
//
// A screen builds its test with build() and finishes it in finish(); everything else here is
// the same for every test.
#include "exam/answer_mark.h"
#include "exam/exam_kinds.h"
#include "exam/exam_run.h"
#include "exam/question_draw.h"
#include "ui/screen.h"

#include <array>
#include <filesystem>
#include <memory>

class QLabel;
class QPushButton;
class RtfView;

class TestScreen : public Screen {
    Q_OBJECT
public:
    // `labelTexts` are the design texts of Label1 to Label4.
    TestScreen(App& app, const char* className, exam::TestKind kind,
               const std::array<QString, 4>& labelTexts);

    // The right-answer flags of the current question (what a learner who knows it marks).
    exam::AnswerFlags rightAnswers() const { return run_.rightAnswers(); }

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    RtfView* OleContainer1;
    std::array<AnswerMark*, exam::kAnswerCount> DBCheckBox{};

protected:
    // Builds the test over the screen's scope and shows question 1. NoQuestions: the test has
    // no question; Failed: an error stopped the building and was shown.
    enum class Built { Ready, NoQuestions, Failed };
    // Builds the test; without one (no question, or an error) runs noTest(), at once or, when
    // `fromShow` (the screen is being shown), once the screen is up. A test screen has no
    // close box, so the learner is always taken away from a screen without a test.
    void startTest(bool fromShow);
    // Default: the message that the test has no questions (NoQuestions), then leaveUnscored().
    virtual void noTest(Built built);
    // Record results: locates the learner's trajectory record, scores the test and writes every
    // question's outcome into it. Returns the number of right answers; nullopt after the
    // missing record was reported and the test left.
    std::optional<long> recordOutcomes();
    // A group or final test's outcome: recordOutcomes(), then the test's end written to the
    // journal (after the outcomes, so that until then the test stays due). nullopt as above.
    struct GroupOutcome {
        long right = 0;
        bool passed = false;
    };
    std::optional<GroupOutcome> recordGroupOutcome();
    // What OK does; runs only while the test is being answered. When it stops at an error (shown
    // to the learner), the test is left with leaveUnscored().
    virtual void finish() = 0;
    // Takes the learner away from a test that has no result (no question, an error, no
    // trajectory record): nothing more is written.
    virtual void leaveUnscored() = 0;

    // Text row `row` in the interface language (the built-in Kazakh text in Kazakh).
    std::string textRow(int row);
    void showMessage(const std::string& text);
    // The result message of a test of `questions` questions.
    std::string resultMessage(long questions, long right, const std::string& percent,
                              const std::string& verdict, bool kazakhSecondLineTrimmed = false);
    // The scratch routine's reports, shown as messages.
    ScratchReport scratchReport();
    // The learner's trajectory record; nullopt after telling the learner it is missing.
    std::unique_ptr<learner::TrajectoryRecord> learnerRecord();

    // The window manager's close request (Alt+F4) is refused: the frame has no close box, and
    // closing would leave the learner without a screen. The tests close themselves.
    void closeEvent(QCloseEvent* event) override;

    exam::TestRun run_;
    const exam::TestKind kind_;

private:
    Built build();
    void buildTest();
    void showCurrent();
    void step(bool forward);
    void markPressed(int k);
    void markToggled(int k, bool checked);
    void placeControls();

    QLabel* numberLabel_;
    QLabel* countLabel_;
    exam::QuestionDraw draw_;
    std::filesystem::path shownFile_; // the question file in the view; empty when none
};
