/*
 * Implements the shared test screen as a view over TestRun. The constructor builds the labels, the
 * question view, the answer marks and three buttons, and each signal runs inside guard. buildTest
 * fills the run according to the screen's kind. showCurrent repaints buttons, labels, marks and
 * the question view from the run after each build or step. Which labels show the question number
 * and which the count depends on the kind, fixed once in numberLabel_ and countLabel_. OK runs the
 * subclass's finish() and falls back to leaveUnscored() when it does not complete.
 */
#include "exam/exam_screen.h"

#include "exam/answer_marks.h"
#include "exam/exam_journal.h"
#include "exam/score.h"
#include "learner/learner_messages.h"
#include "ui/navy_style.h"
#include "ui/rtf_view.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

namespace {

// Free testing gets a slightly larger client area than the other kinds.
constexpr QSize kClientSize(1009, 729);
constexpr QSize kFreeTestingClientSize(1018, 739);

// Placement and free testing put the count in Label3 and the number in Label4; every other kind
// puts the number in Label2 and the count in Label4.
bool countsInLabel3(exam::TestKind kind) {
    return kind == exam::TestKind::Placement || kind == exam::TestKind::Free;
}

// Navy lettering, grey on a button that cannot be used; the focused mark or button is framed, so
// the keyboard's place is always visible.
QString screenStyle() {
    return navyStyleSheet(QStringLiteral("QLabel, QPushButton"),
                          QStringLiteral("bold 16px \"Times New Roman\"")) +
           QStringLiteral("QPushButton, QCheckBox { border: 2px solid transparent; }"
                          "QPushButton:focus, QCheckBox:focus { border: 2px solid navy; }");
}

} // namespace

TestScreen::TestScreen(App& app, const char* className, exam::TestKind kind,
                       const std::array<QString, 4>& labelTexts)
    : Screen(app, className, kind == exam::TestKind::Free ? kFreeTestingClientSize : kClientSize),
      run_(app.courseDir, app.copyFolder.path(), exam::layoutOf(kind),
           exam::navigationRulesOf(kind)),
      kind_(kind) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setStyleSheet(screenStyle());
    Label1 = makeLabel("Label1", labelTexts[0]);
    Label2 = makeLabel("Label2", labelTexts[1]);
    Label3 = makeLabel("Label3", labelTexts[2]);
    Label4 = makeLabel("Label4", labelTexts[3]);
    numberLabel_ = countsInLabel3(kind) ? Label4 : Label2;
    countLabel_ = countsInLabel3(kind) ? Label3 : Label4;
    OleContainer1 = makeControl<RtfView>("OleContainer1");
    // The question view is display-only, and disabling it keeps Tab and focus on the marks and
    // buttons.
    OleContainer1->setEnabled(false);
    for (int k = 0; k < exam::kAnswerCount; ++k) {
        const QString name = QStringLiteral("DBCheckBox%1").arg(k + 1);
        DBCheckBox[k] = makeControl<AnswerMark>(name.toLatin1().constData());
        // The press handler runs before the button's click toggles mark k, so with the mouse the
        // other marks are cleared first. Space sends only the click, which changes one mark alone.
        connect(DBCheckBox[k], &AnswerMark::mousePressed, this,
                [this, k] { guard([this, k] { markPressed(k); }); });
        connect(DBCheckBox[k], &QAbstractButton::clicked, this, [this, k](bool checked) {
            guard([this, k, checked] { markToggled(k, checked); });
        });
    }
    SpeedButton1 = makeButton("SpeedButton1", QStringLiteral("Назад"));
    SpeedButton2 = makeButton("SpeedButton2", QStringLiteral("Вперед"));
    SpeedButton3 = makeButton("SpeedButton3", QStringLiteral("OK"));
    for (QPushButton* button : {SpeedButton1, SpeedButton2, SpeedButton3}) {
        button->setFocusPolicy(Qt::StrongFocus);
    }
    onClick(SpeedButton1, [this] { step(false); });
    onClick(SpeedButton2, [this] { step(true); });
    onClick(SpeedButton3, [this] {
        // OK can still be clicked after score() moved the run to Scoring or after end(); only a
        // run in Answering reaches finish().
        if (run_.state() != exam::TestState::Answering) {
            return;
        }
        // finished stays false when guard stops finish() with an error, and the learner is then
        // taken off the screen unscored.
        bool finished = false;
        guard([this, &finished] {
            finish();
            finished = true;
        });
        if (!finished) {
            leaveUnscored();
        }
    });
    placeControls();
    showCurrent();
}

void TestScreen::placeControls() {
    // The labels run along the top edge, the buttons below the question view.
    Label1->move(55, 4);
    OleContainer1->setGeometry(QRect(exam::questionViewOrigin(kind_), exam::kQuestionViewSize));
    for (int k = 0; k < exam::kAnswerCount; ++k) {
        DBCheckBox[k]->setGeometry(exam::kMarkLeft, exam::kFirstMarkTop + k * exam::kMarkSpacing,
                                   exam::kMarkSize, exam::kMarkSize);
    }
    // The buttons are placed relative to the bottom edge, so they follow the kind-dependent client
    // height.
    const int buttonTop = height() - 64;
    SpeedButton1->setGeometry(300, buttonTop, 130, 40);
    SpeedButton2->setGeometry(440, buttonTop, 130, 40);
    SpeedButton3->setGeometry(580, buttonTop, 130, 40);
    setTabOrder(DBCheckBox[0], DBCheckBox[1]);
    for (int k = 1; k + 1 < exam::kAnswerCount; ++k) {
        setTabOrder(DBCheckBox[k], DBCheckBox[k + 1]);
    }
    setTabOrder(DBCheckBox[exam::kAnswerCount - 1], SpeedButton1);
    setTabOrder(SpeedButton1, SpeedButton2);
    setTabOrder(SpeedButton2, SpeedButton3);
}

void TestScreen::startTest(bool fromShow) {
    const Built built = build();
    if (built == Built::Ready) {
        return;
    }
    // The run is ended before noTest, so whatever noTest does, nothing of the run stays open.
    const auto leave = [this, built] {
        run_.end();
        noTest(built);
    };
    if (!fromShow) {
        leave();
        return;
    }
    // When called while the screen is being shown, leaving is queued to the event loop so the
    // screen is up before it is left; the queued call also runs inside guard.
    QMetaObject::invokeMethod(
        this, [this, leave] { guard(leave); }, Qt::QueuedConnection);
}

void TestScreen::noTest(Built built) {
    // Failed goes straight to leaveUnscored; only an empty test gets the no-questions message.
    if (built == Built::NoQuestions) {
        // A group or final test without a question has no verdict; it is no longer due.
        if (kind_ == exam::TestKind::Block || kind_ == exam::TestKind::Module ||
            kind_ == exam::TestKind::Final) {
            exam::journalTestEnded(*context.records, context.session, kind_, std::nullopt);
        }
        showMessage(exam::testWithoutQuestionsMessage(context.lang));
    }
    leaveUnscored();
}

std::optional<long> TestScreen::recordOutcomes() {
    // The record is looked up before score(), so when it is missing the run stays Answering and
    // nothing is written.
    auto record = learnerRecord();
    if (!record) {
        leaveUnscored();
        return std::nullopt;
    }
    const auto outcomes = run_.score();
    exam::recordResults(outcomes, *record);
    return exam::rightCount(outcomes);
}

std::optional<TestScreen::GroupOutcome> TestScreen::recordGroupOutcome() {
    const auto right = recordOutcomes();
    if (!right) {
        return std::nullopt;
    }
    // The journal entry is written only after recordOutcomes has posted the trajectory; if that
    // throws, no end entry is written.
    const bool passed = exam::everyAnswerRight(*right, run_.count());
    exam::journalTestEnded(*context.records, context.session, kind_,
                           exam::TestResult{run_.count(), *right, passed});
    return GroupOutcome{*right, passed};
}

TestScreen::Built TestScreen::build() {
    // built becomes true only if buildTest returns normally inside guard; a thrown error leaves it
    // false, giving Failed.
    bool built = false;
    guard([this, &built] {
        buildTest();
        built = true;
    });
    if (!built) {
        return Built::Failed;
    }
    return run_.count() > 0 ? Built::Ready : Built::NoQuestions;
}

void TestScreen::buildTest() {
    // The view is cleared first so a failed build shows no question left over from the previous
    // test.
    OleContainer1->clear();
    shownFile_.clear();
    run_.beginBuilding(scratchReport());
    // Repaints over the empty sheet, so if filling throws, the controls show no stale question,
    // count or marks.
    showCurrent();
    const Session& session = context.session;
    switch (kind_) {
    case exam::TestKind::Unit:
        // A unit test copies every bank question of the session's unit, and free testing copies
        // the whole bank. Every other kind draws one question for each unit in the scope from
        // drawScope.
        run_.copyQuestions(run_.bank().unitQuestions({session.lesb, session.lesm, session.lesu}));
        break;
    case exam::TestKind::Free:
        run_.copyQuestions(run_.bank().allQuestions());
        break;
    default:
        run_.drawQuestions(exam::drawScope(kind_, context.db, session.lesb, session.lesm), draw_);
        break;
    }
    run_.finishBuilding();
    showCurrent();
    if (run_.count() > 0) {
        // Focus starts on the first mark only when there is a question, because the marks are
        // disabled otherwise.
        DBCheckBox[0]->setFocus();
    }
}

void TestScreen::showCurrent() {
    const exam::Navigation navigation = run_.navigation();
    SpeedButton1->setEnabled(navigation.back);
    SpeedButton2->setEnabled(navigation.forward);
    SpeedButton3->setEnabled(navigation.ok);
    // Enter on an answer mark goes on to the next question while there is one, so that a learner
    // used to quiz programs does not end the test at question 1. On the last question it presses
    // OK once OK can be used, else Forward (which makes OK usable under the one-question rule).
    const bool lastQuestion = run_.current() >= run_.count();
    // Example: with count 5, current 5 and OK enabled, Enter presses OK; on question 3, or on
    // question 5 before OK is enabled, it presses Forward.
    setMainButton(lastQuestion && navigation.ok ? SpeedButton3 : SpeedButton2);
    countLabel_->setText(QString::number(run_.count()));
    // Without a question current() is 0, but the label still reads 1.
    numberLabel_->setText(QString::number(std::max(run_.current(), 1L)));
    for (QLabel* label : {Label1, Label2, Label3, Label4}) {
        label->adjustSize();
    }
    // The number and count follow their captions along the top edge.
    QLabel* caption = countsInLabel3(kind_) ? Label2 : Label3;
    // Positions are recomputed after adjustSize because a label's width changes with its text, for
    // example from 9 to 10.
    numberLabel_->move(Label1->geometry().right() + 8, 4);
    caption->move(numberLabel_->geometry().right() + 60, 4);
    countLabel_->move(caption->geometry().right() + 8, 4);
    const exam::AnswerFlags marks = run_.marks();
    for (int k = 0; k < exam::kAnswerCount; ++k) {
        // Blocking signals keeps this programmatic update from reaching the connected handlers and
        // the run.
        const QSignalBlocker blocker(DBCheckBox[k]);
        DBCheckBox[k]->setChecked(marks[k]);
        DBCheckBox[k]->setEnabled(run_.count() > 0);
    }
    // Show question: the view loads the current question's file when it changes.
    const std::filesystem::path file = run_.currentQuestionFile();
    // The view reloads only when the path changes, so toggling marks does not reload the question;
    // an empty path clears it.
    if (file != shownFile_) {
        file.empty() ? OleContainer1->clear() : OleContainer1->showFile(file);
        shownFile_ = file;
    }
}

void TestScreen::step(bool forward) {
    // Ignored outside Answering, for example a click arriving after OK has scored the test.
    if (run_.state() != exam::TestState::Answering) {
        return;
    }
    forward ? run_.stepForward() : run_.stepBack();
    showCurrent();
}

void TestScreen::markPressed(int k) {
    // These checks mirror the run's own guards, so a press on an empty or finished test is dropped
    // instead of throwing.
    if (run_.state() != exam::TestState::Answering || run_.count() == 0) {
        return;
    }
    run_.exclusiveMark(k);
    // All marks are reread from the run and painted without signals, so the cleared boxes update
    // at once.
    const exam::AnswerFlags marks = run_.marks();
    for (int j = 0; j < exam::kAnswerCount; ++j) {
        const QSignalBlocker blocker(DBCheckBox[j]);
        DBCheckBox[j]->setChecked(marks[j]);
    }
}

void TestScreen::markToggled(int k, bool checked) {
    if (run_.state() != exam::TestState::Answering || run_.count() == 0) {
        return;
    }
    run_.setMark(k, checked);
}

void TestScreen::closeEvent(QCloseEvent* event) {
    // A window-manager close arrives as a spontaneous event and is refused; close() called from
    // the screen's own code is not spontaneous and goes through.
    if (event->spontaneous()) {
        event->ignore();
        return;
    }
    Screen::closeEvent(event);
}

std::string TestScreen::textRow(int row) {
    return context.texts.text(row, context.lang);
}

void TestScreen::showMessage(const std::string& text) {
    context.messages.show(QString::fromStdString(text));
}

std::string TestScreen::resultMessage(long questions, long right, const std::string& percent,
                                      const std::string& verdict, bool kazakhSecondLineTrimmed) {
    return exam::resultMessage(context.texts, context.lang,
                               {questions, right, percent, verdict, kazakhSecondLineTrimmed});
}

ScratchReport TestScreen::scratchReport() {
    // The callback captures this, so it must not be kept beyond the screen's lifetime.
    return [this](const std::string& message) {
        context.messages.show(QString::fromStdString(message), QCoreApplication::applicationName());
    };
}

std::unique_ptr<learner::TrajectoryRecord> TestScreen::learnerRecord() {
    auto record = context.records->locate(context.session.login);
    if (!record) {
        showMessage(learner::noTrajectoryRecordMessage(context.lang, context.session.login));
    }
    return record;
}
