/*
 * Lays out the lesson screen: the header with the progress line to its right, a row of six
 * buttons, then the page view. Each activation disables the buttons and asks activateLesson for
 * the learner's lesson. A missing trajectory record or finished training is reported. Otherwise
 * the lesson's keys and names go into the session, its theory page is shown and the buttons it
 * allows are enabled. Closing journals the session end and returns to the work-mode screen.
 */
#include "lesson/lesson_screen.h"

#include "learner/journal.h"
#include "learner/learner_messages.h"
#include "learner/records_store.h"
#include "lesson/current_lesson.h"
#include "lesson/lesson_header.h"
#include "ui/navy_style.h"
#include "ui/page_view.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

// lesb, lesm, lesu and tekreg refer to the session's own fields, so the assignments in
// FormActivate change the session itself.
TForm1::TForm1(App& app)
    : Screen(app, "TForm1", QSize(1012, 729)), lesb(app.session.lesb), lesm(app.session.lesm),
      lesu(app.session.lesu), tekreg(app.session.tekreg) {
    header = new LessonHeader(this);
    header->bind({&Label4, &Label10, &Label2, &Label3, &Label5, &Label11});

    auto* buttons = new QHBoxLayout;
    // Each entry ties a member pointer to its objectName and design text; the array order is the
    // left-to-right order of the row, the same order rowButtons() returns.
    const struct {
        QPushButton** button;
        const char* name;
        const char* design;
    } row6[] = {
        {&SpeedButton2, "SpeedButton2", "Examples"},
        {&SpeedButton4, "SpeedButton4", "Exercises"},
        {&SpeedButton5, "SpeedButton5", "Questions"},
        {&SpeedButton3, "SpeedButton3", "Reference"},
        {&SpeedButton10, "SpeedButton10", "Dictionary"},
        {&SpeedButton1, "SpeedButton1", "Tests"},
    };
    for (const auto& b : row6) {
        *b.button = makeButton(b.name, QString::fromLatin1(b.design));
        (*b.button)->setFlat(false);
        (*b.button)->setStyleSheet(navyStyleSheet(QStringLiteral("QPushButton"),
                                                  QStringLiteral("bold 12pt 'Times New Roman'")));
        buttons->addWidget(*b.button);
    }

    WebBrowser1 = makePageView("WebBrowser1");
    WebBrowser1->setMinimumSize(987, 585);
    // At the right of the header, in the room its lines leave, so that the header, the buttons
    // and the page keep their places and sizes.
    LessonsStudied = makeLabel("LessonsStudied", QString());
    LessonsStudied->setStyleSheet(
        QStringLiteral("color: navy; font: bold 12pt 'Times New Roman';"));
    auto* top = new QHBoxLayout;
    top->addWidget(header, 1);
    top->addWidget(LessonsStudied, 0, Qt::AlignRight | Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(WebBrowser1, 1);

    onClick(SpeedButton1, [this] { openPage(ScreenRole::UnitTest); });
    onClick(SpeedButton2, [this] { openPage(ScreenRole::Examples); });
    onClick(SpeedButton3, [this] { SpeedButton3Click(); });
    onClick(SpeedButton4, [this] { openPage(ScreenRole::Exercises); });
    onClick(SpeedButton5, [this] { openPage(ScreenRole::Questions); });
    onClick(SpeedButton10, [this] { context.show(ScreenRole::Dictionary); });
}

void TForm1::FormActivate() {
    context.hide(ScreenRole::Title);
    // Disabling the buttons pushes the focus into the page; once the lesson is shown it is put
    // back on a button (without a lesson no button can be used).
    QWidget* focused = focusWidget();
    for (QPushButton* button : rowButtons()) {
        button->setEnabled(false);
    }
    const std::string& login = context.session.login;
    LessonsStudied->hide(); // stays hidden when the trajectory cannot be read
    const auto activation =
        lesson::activateLesson(context.courseDir, *context.records, context.db, login);
    // The progress line is shown before the result is checked, so it also appears when training is
    // finished or the record is missing.
    if (activation.progress)
        showLessonsStudied(*activation.progress);
    using Result = lesson::LessonActivation::Result;
    // On either early return every button stays disabled, and the previous lesson's names and page
    // stay as they were.
    if (activation.result == Result::NoTrajectoryRecord) {
        context.messages.show(
            QString::fromStdString(learner::noTrajectoryRecordMessage(context.lang, login)));
        return;
    }
    if (activation.result == Result::Finished) {
        context.messages.show(
            QString::fromStdString(learner::trainingCompletedMessage(context.lang)));
        return;
    }
    const auto& lesson = activation.lesson;
    lesb = lesson.lesb;
    lesm = lesson.lesm;
    lesu = lesson.lesu;
    tekreg = lesson.tekreg;
    Session& session = context.session;
    session.namebl = lesson.namebl;
    session.namemod = lesson.namemod;
    session.nameun = lesson.nameun;
    header->showLessonNames(session);
    WebBrowser1->showFile(lesson.theoryPage);
    // Each button follows the lesson's flag; one the lesson does not allow stays disabled from the
    // loop above.
    SpeedButton1->setEnabled(lesson.buttons.tests);
    SpeedButton2->setEnabled(lesson.buttons.examples);
    SpeedButton3->setEnabled(lesson.buttons.reference);
    SpeedButton4->setEnabled(lesson.buttons.exercises);
    SpeedButton5->setEnabled(lesson.buttons.questions);
    SpeedButton10->setEnabled(lesson.buttons.dictionary);
    focusButton(focused);
}

void TForm1::showLessonsStudied(const lesson::LessonsStudied& progress) {
    const QString text = QString::fromStdString(
        learner::lessonsStudiedText(context.lang, progress.studied, progress.total));
    LessonsStudied->setText(text);
    LessonsStudied->setAccessibleName(text);
    LessonsStudied->show();
}

std::array<QPushButton*, 6> TForm1::rowButtons() const {
    return {SpeedButton2, SpeedButton4, SpeedButton5, SpeedButton3, SpeedButton10, SpeedButton1};
}

void TForm1::focusButton(QWidget* previous) {
    const auto buttons = rowButtons();
    const auto usable = [](QPushButton* button) { return button->isEnabled(); };
    auto chosen = std::find(buttons.begin(), buttons.end(), previous);
    // Example: the focus was on Exercises and the new lesson has no exercises, so the first
    // enabled button in row order gets it; when `previous` is the page view it is not in the
    // array, and the same fallback applies.
    if (chosen == buttons.end() || !usable(*chosen)) {
        chosen = std::find_if(buttons.begin(), buttons.end(), usable);
    }
    // With no enabled button the focus stays where disabling put it.
    if (chosen != buttons.end()) {
        (*chosen)->setFocus(Qt::OtherFocusReason);
    }
}

void TForm1::FormClose() {
    // Closing the lesson screen ends the learner's session: back to the work-mode screen.
    guard([this] {
        // Inside guard, so the dictionary and work-mode steps below still run when the journal
        // write fails.
        learner::appendJournalEvent(*context.records, context.session.login,
                                    learner::JournalEvent::SessionEnd);
    });
    // The dictionary is opened from this screen without replacing it, so it is hidden together
    // with it.
    context.hide(ScreenRole::Dictionary);
    context.show(ScreenRole::WorkMode);
}

// Unlike the dictionary button, which shows its window beside this one, the other pages hide this
// screen first.
void TForm1::openPage(ScreenRole page) {
    hide();
    context.show(page);
}

void TForm1::SpeedButton3Click() {
    hide();
    // Set before showModal, so the help screen can read which page to open.
    context.session.helpPage = HelpPage::CourseReference;
    context.showModal(ScreenRole::Help);
}
