/*
 * Plays parsed scenario steps against the running App and writes a transcript line to standard
 * output for each step, message, screen shown or hidden and page load. runNext drives the steps
 * from single-shot timers and schedules the next step before it runs the current one. finish runs
 * whatever is left once the event loop has returned, then checks that no message is still open.
 * run dispatches each step by its kind to an input or expectation function, which finds its screen
 * and control through screenOf and controlOf. Any unmet expectation goes through fail, which
 * prints the step's line and ends the process with status 1.
 */
#include "replay_driver.h"

#include "content/content_files.h"
#include "exam/exam_screen.h"
#include "learner/trajectory.h"
#include "ui/app.h"
#include "ui/course_pages.h"
#include "ui/message_boxes.h"
#include "ui/page_view.h"
#include "ui/rtf_view.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {

// Types the text as key presses, one a character. ASCII goes through QTest's key mapping, which
// asserts on anything else; any other character (Cyrillic, Kazakh, a letter beyond the 16-bit
// range) is the press of a key without a code carrying that character as its text, as a
// keyboard layout delivers it.
void typeText(QWidget* control, const QString& text) {
    // toUcs4 joins surrogate pairs, so each pass is one code point, and a character beyond the
    // 16-bit range is sent as one key press rather than as two halves.
    for (const char32_t character : text.toUcs4()) {
        if (character < 0x80) {
            QTest::keyClick(control, static_cast<char>(character));
        } else {
            QTest::sendKeyEvent(QTest::Click, control, Qt::Key_unknown,
                                QString::fromUcs4(&character, 1), Qt::NoModifier);
        }
    }
}

using Kind = ScenarioStep::Kind;
// Each step is a single-shot timer of this length, which lets the events queued by the previous
// step run before the next step starts.
constexpr int kStepDelayMs = 10;
// The longest a page may take to load for "expect page-text".
constexpr int kPageLoadLimitMs = 20000;

// Flushes at once, so every transcript line is written even when the process ends through _exit,
// which skips the flushing of stdio at exit.
void say(const std::string& text) {
    std::fputs((text + "\n").c_str(), stdout);
    std::fflush(stdout);
}

// A text shown in the transcript as a scenario writes it: carriage returns as \r, line breaks
// as \n.
std::string printable(const QString& text) {
    // For example, the text A, carriage return, line break, B prints as A\r\nB with literal
    // backslashes, which keeps each transcript entry on one line.
    QString shown = text;
    shown.replace(QChar('\r'), QStringLiteral("\\r"));
    shown.replace(QChar('\n'), QStringLiteral("\\n"));
    return shown.toStdString();
}

// Reads the text that a check compares against, taking the first widget type that matches in this
// order. Any other widget falls back to its window title. An item view gives the text of its
// current item, or an empty string when no item is current.
QString textOf(QWidget* control) {
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        return button->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        return edit->text();
    }
    if (auto* edit = qobject_cast<QTextEdit*>(control)) {
        return edit->toPlainText();
    }
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        return combo->currentText();
    }
    if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        return view->currentIndex().data().toString();
    }
    if (auto* rtf = qobject_cast<RtfView*>(control)) {
        return rtf->plainText();
    }
    return control->windowTitle();
}

// Searches column 0 depth-first for the first item whose display text equals the text exactly.
// Each row is checked before its children, so a match on a parent wins over one in its subtree. An
// invalid index means nothing matched.
QModelIndex findItem(QAbstractItemModel* model, const QString& text, const QModelIndex& parent) {
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        if (index.data().toString() == text) {
            return index;
        }
        const QModelIndex inside = findItem(model, text, index);
        if (inside.isValid()) {
            return inside;
        }
    }
    return {};
}

} // namespace

ReplayDriver::ReplayDriver(App& app, std::vector<ScenarioStep> steps)
    : app_(app), steps_(std::move(steps)) {
    // This observer prints each message but does not dismiss it, so the message stays open for an
    // "expect message" step, and run fails any other step while it is open.
    app_.messages.setObserver([](const QString& text) { say("message: " + printable(text)); });
    // The application-wide filter sees Show and Hide for every widget, and eventFilter narrows
    // them down to the screens.
    qApp->installEventFilter(this);
    // Screens are made at their first use: each one's pages are followed once it is made.
    for (std::size_t role = 0; role < kScreenCount; ++role) {
        if (Screen* screen = app_.madeScreen(static_cast<ScreenRole>(role))) {
            followPages(*screen);
        }
    }
    // Screens made after this point get their page views followed through this callback, so the
    // pages of every screen are reported whenever the screen is made.
    app_.whenScreenMade([this](Screen& screen, ScreenRole) { followPages(screen); });
}

// Connects the page views that are children of the screen when this is called. Each load then
// prints whether it succeeded, along with the file the view shows.
void ReplayDriver::followPages(QWidget& screen) {
    for (PageView* view : screen.findChildren<PageView*>()) {
        connect(view, &PageView::loadFinished, this, [view](bool ok) {
            say((ok ? "page loaded " : "page failed ") + view->shownFile().string());
        });
    }
}

void ReplayDriver::start() {
    // A single-shot timer fires only from the event loop, so the first step runs once
    // application.exec() has started.
    QTimer::singleShot(kStepDelayMs, this, [this] { runNext(); });
}

int ReplayDriver::finish() {
    // Each remaining step runs directly after pending events are processed. Here a wait goes
    // through run and blocks in qWait, and a page-text step fails there.
    while (next_ < steps_.size()) {
        QCoreApplication::processEvents();
        // The events may have run the remaining steps themselves (a queued runNext).
        if (next_ < steps_.size()) {
            run(steps_[next_++]);
        }
    }
    // A message left open at the end counts as a failure even when every step passed.
    if (const auto open = app_.messages.openText()) {
        say("FAILED at the end: a message is still open: " + printable(*open));
        return 1;
    }
    say("passed: " + std::to_string(steps_.size()) + " steps");
    return 0;
}

// Reaching the end of the list from a timer means the scenario ran inside the event loop. finish
// then checks the end state, and the process exits with its status without going back to the loop.
void ReplayDriver::runNext() {
    if (next_ >= steps_.size()) {
        const int status = finish();
        std::fflush(stdout);
        ::_exit(status);
    }
    const ScenarioStep& step = steps_[next_++];
    if (step.kind == Kind::ExpectPageText) {
        // The page loads while the program runs on; the next step comes after the check.
        say("> " + step.source);
        checkPageText(step, QDeadlineTimer(kPageLoadLimitMs));
        return;
    }
    if (step.kind == Kind::Wait) {
        // The program runs on in the event loop; the next step comes when the time is up.
        say("> " + step.source);
        // The parser has already checked the argument as digits; for example, "wait 500" resumes
        // the steps 500 ms later while the program's events keep running.
        QTimer::singleShot(std::stoi(step.argument), this, [this] { runNext(); });
        return;
    }
    // The next step is scheduled first: if this one opens a modal window, it runs inside it.
    QTimer::singleShot(kStepDelayMs, this, [this] { runNext(); });
    run(step);
}

// Polls every kStepDelayMs until the view's page has loaded the shown file's URL, or until the
// deadline passes. The same deadline is carried into each retry, so the 20000 ms limit counts from
// the first check.
void ReplayDriver::checkPageText(const ScenarioStep& step, QDeadlineTimer deadline) {
    auto* view = qobject_cast<PageView*>(controlOf(step));
    if (!view) {
        fail(step, "the control is no page view");
    }
    // Loaded: the page of the file shown (not the one before it) has finished loading.
    QWebEnginePage* page = view->view() ? view->view()->page() : nullptr;
    // An empty URL from urlOf skips the URL comparison, so only the loading state and the page's
    // presence are checked.
    const QUrl shown = app_.pages.urlOf(view->shownFile());
    if (!page || page->isLoading() || (!shown.isEmpty() && page->url() != shown)) {
        if (deadline.hasExpired()) {
            fail(step, "the page did not finish loading");
        }
        QTimer::singleShot(kStepDelayMs, this,
                           [this, &step, deadline] { checkPageText(step, deadline); });
        return;
    }
    // The text arrives in a callback, and the next step is scheduled only there, so no step runs
    // while the text is pending. The check is containment rather than equality, and a failure
    // shows at most the first 400 characters.
    page->toPlainText([this, &step](const QString& text) {
        if (!text.contains(QString::fromStdString(step.argument))) {
            fail(step, "the page reads \"" + printable(text.left(400)) + "\"");
        }
        QTimer::singleShot(kStepDelayMs, this, [this] { runNext(); });
    });
}

// Reports shows and hides of the screens only, and skips spontaneous ones, which come from outside
// the application. It always returns false, so every event goes on to its widget unchanged.
bool ReplayDriver::eventFilter(QObject* watched, QEvent* event) {
    const bool showOrHide = event->type() == QEvent::Show || event->type() == QEvent::Hide;
    if (showOrHide && !event->spontaneous() && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        bool isScreen = false;
        // A widget counts as a screen when it equals one of the screens made so far; roles whose
        // screen is not made give null, which matches no widget.
        for (std::size_t role = 0; role < kScreenCount; ++role) {
            isScreen = isScreen || app_.madeScreen(static_cast<ScreenRole>(role)) == widget;
        }
        if (isScreen) {
            say((event->type() == QEvent::Show ? "shown " : "hidden ") +
                widget->objectName().toStdString());
        }
    }
    return false;
}

// Ends the process with status 1 without unwinding, so no later step, no finish and no destructors
// run. say has already flushed the lines written before.
void ReplayDriver::fail(const ScenarioStep& step, const std::string& reason) {
    say("FAILED at line " + std::to_string(step.line) + ": " + step.source);
    say("  " + reason);
    ::_exit(1);
}

// An unknown screen name ends the run here, so callers always get a screen.
QWidget* ReplayDriver::screenOf(const ScenarioStep& step) {
    QWidget* screen = app_.screen(step.screen);
    if (!screen) {
        fail(step, "no screen named " + step.screen);
    }
    return screen;
}

// findChild searches the whole tree below the screen by object name; if several controls share a
// name, it returns one of them.
QWidget* ReplayDriver::controlOf(const ScenarioStep& step) {
    QWidget* screen = screenOf(step);
    auto* control = screen->findChild<QWidget*>(QString::fromStdString(step.control));
    if (!control) {
        fail(step, step.screen + " has no control named " + step.control);
    }
    return control;
}

// Called by runNext inside the event loop and by finish after the loop has returned.
void ReplayDriver::run(const ScenarioStep& step) {
    // What earlier steps set in motion (queued calls, posted events) happens first.
    QCoreApplication::sendPostedEvents();
    say("> " + step.source);
    // The open message is read before the step runs, so every message must be met by an "expect
    // message" step before any other step can pass.
    const auto open = app_.messages.openText();
    if (open && step.kind != Kind::ExpectMessage) {
        fail(step, "a message is open: " + printable(*open));
    }
    switch (step.kind) {
    case Kind::Click:
        clickControl(step);
        break;
    case Kind::Type:
        typeInto(step);
        break;
    case Kind::Choose:
        chooseItem(step);
        break;
    case Kind::Mark:
    case Kind::Unmark:
        markOrUnmark(step);
        break;
    case Kind::Key:
        pressKey(step);
        break;
    case Kind::Close:
        screenOf(step)->close();
        break;
    case Kind::Activate:
        activateScreen(step);
        break;
    case Kind::Save:
        saveImage(step);
        break;
    case Kind::Wait:
        // Reached only from finish, because runNext handles waits itself; qWait processes events
        // for the given time.
        QTest::qWait(std::stoi(step.argument));
        break;
    case Kind::Answer:
        answerQuestion(step);
        break;
    case Kind::ExpectVisible:
    case Kind::ExpectHidden:
        expectVisibility(step);
        break;
    case Kind::ExpectText:
    case Kind::ExpectHint:
    case Kind::ExpectTitle:
        expectText(step);
        break;
    case Kind::ExpectEnabled:
    case Kind::ExpectDisabled:
        if (controlOf(step)->isEnabled() != (step.kind == Kind::ExpectEnabled)) {
            fail(step, step.kind == Kind::ExpectEnabled ? "it is disabled" : "it is enabled");
        }
        break;
    case Kind::ExpectMessage:
        expectMessage(step, open);
        break;
    case Kind::ExpectFile:
    case Kind::ExpectNoFile:
        expectFile(step);
        break;
    case Kind::ExpectPage:
        expectPage(step);
        break;
    case Kind::ExpectPageText:
        // Reached only from finish, because runNext sends this kind to checkPageText; fail does
        // not return, so control never falls into the next case.
        fail(step, "a page's text can be read only while the program runs");
    case Kind::ExpectOnTop:
    case Kind::ExpectNotOnTop: {
        // Only the window flag is tested, not the stacking that the window system actually gives.
        const bool onTop = screenOf(step)->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        if (onTop != (step.kind == Kind::ExpectOnTop)) {
            fail(step, onTop ? "it stays on top" : "it does not stay on top");
        }
        break;
    }
    case Kind::ExpectInside: {
        // Laid out within the window's client area, not cut off by its edge.
        const QWidget* control = controlOf(step);
        // Places the control's top-left corner in window coordinates and adds its size. For
        // example, a 100x20 control at 250,10 in a 300x200 window reaches x 350 and fails.
        const QRect placed(control->mapTo(control->window(), QPoint()), control->size());
        const QRect window = control->window()->rect();
        if (!window.contains(placed)) {
            fail(step, QStringLiteral("it lies at %1,%2 %3x%4 in a window of %5x%6")
                           .arg(placed.x())
                           .arg(placed.y())
                           .arg(placed.width())
                           .arg(placed.height())
                           .arg(window.width())
                           .arg(window.height())
                           .toStdString());
        }
        break;
    }
    case Kind::ExpectTrajectory:
        expectTrajectory(step);
        break;
    case Kind::ExpectEnded:
        if (!app_.runEnded()) {
            fail(step, "the run goes on");
        }
        break;
    }
}

// ---- Input steps ------------------------------------------------------------------------

void ReplayDriver::clickControl(const ScenarioStep& step) {
    // A disabled control fails the step rather than silently ignoring the click.
    QWidget* control = controlOf(step);
    if (!control->isEnabled()) {
        fail(step, "the control is disabled");
    }
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        // A check box is pressed with the mouse on its box, as a learner does: the press
        // reaches the control before the click toggles it.
        QStyleOptionButton option;
        option.initFrom(box);
        const QRect indicator =
            box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        QTest::mouseClick(box, Qt::LeftButton, {}, indicator.center());
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // click() emits pressed, released and clicked as a user's click would, without any mouse
        // event.
        button->click();
    } else {
        // With no position given, QTest presses and releases the left button at the widget's
        // centre.
        QTest::mouseClick(control, Qt::LeftButton);
    }
}

void ReplayDriver::typeInto(const ScenarioStep& step) {
    QWidget* control = controlOf(step);
    if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // The edit is emptied first, so "type" replaces its text; other controls keep what they
        // hold and receive the key presses as they are.
        edit->clear();
    } else if (auto* edit = qobject_cast<QTextEdit*>(control)) {
        edit->clear();
    }
    typeText(control, QString::fromStdString(step.argument));
}

void ReplayDriver::chooseItem(const ScenarioStep& step) {
    QWidget* control = controlOf(step);
    const QString argument = QString::fromStdString(step.argument);
    if (auto* combo = qobject_cast<QComboBox*>(control)) {
        // findText matches exactly and case-sensitively by default, so "Unit 2" does not find
        // "unit 2".
        const int index = combo->findText(argument);
        if (index < 0) {
            fail(step, "no item \"" + step.argument + "\"");
        }
        combo->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for user actions, so it is
        // emitted here for slots that listen to it.
        emit combo->activated(index);
    } else if (auto* view = qobject_cast<QAbstractItemView*>(control)) {
        // Searched from the view's root, nested items included; clicked is then emitted by hand
        // for the same reason as activated above.
        const QModelIndex index = findItem(view->model(), argument, view->rootIndex());
        if (!index.isValid()) {
            fail(step, "no item \"" + step.argument + "\"");
        }
        view->setCurrentIndex(index);
        emit view->clicked(index);
    } else {
        fail(step, "the control is no list");
    }
}

void ReplayDriver::markOrUnmark(const ScenarioStep& step) {
    auto* button = qobject_cast<QAbstractButton*>(controlOf(step));
    if (!button) {
        fail(step, "the control cannot be marked");
    }
    // Clicks only when the state differs, so marking a box that is already marked leaves it
    // marked.
    if (button->isChecked() != (step.kind == Kind::Mark)) {
        button->click();
    }
}

void ReplayDriver::pressKey(const ScenarioStep& step) {
    // Only the first key of the sequence is pressed; for example, "Ctrl+S" gives key S with the
    // Control modifier.
    const QKeySequence sequence = QKeySequence::fromString(QString::fromStdString(step.argument));
    if (sequence.isEmpty()) {
        fail(step, "unknown key \"" + step.argument + "\"");
    }
    // The key goes where a keyboard user would have put the focus first.
    QWidget* control = controlOf(step);
    // A control that cannot take tab focus leaves the focus where it is, but still receives the
    // key directly.
    if (control->focusPolicy() & Qt::TabFocus) {
        control->setFocus(Qt::TabFocusReason);
    }
    QTest::keyClick(control, sequence[0].key(), sequence[0].keyboardModifiers());
}

void ReplayDriver::activateScreen(const ScenarioStep& step) {
    // As when the learner clicks on the window: it becomes the active window.
    QWidget* screen = screenOf(step);
    if (!screen->isVisible()) {
        fail(step, "the screen is hidden");
    }
    screen->activateWindow();
    // Timers stay out: they would run the next step before the activation is through.
    QDeadlineTimer deadline(5000);
    // Polls every millisecond for up to 5000 ms until the window system reports the activation.
    while (QApplication::activeWindow() != screen && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::X11ExcludeTimers);
        QThread::msleep(1);
    }
    if (QApplication::activeWindow() != screen) {
        fail(step, "the screen did not become the active window");
    }
}

void ReplayDriver::saveImage(const ScenarioStep& step) {
    // With no control given, the whole screen is grabbed; the argument is the PNG file's path,
    // relative to the working directory unless it is absolute.
    QWidget* shown = step.control.empty() ? screenOf(step) : controlOf(step);
    if (!shown->grab().save(QString::fromStdString(step.argument), "PNG")) {
        fail(step, "cannot write " + step.argument);
    }
}

void ReplayDriver::answerQuestion(const ScenarioStep& step) {
    auto* screen = qobject_cast<TestScreen*>(screenOf(step));
    if (!screen) {
        fail(step, step.screen + " is no test screen");
    }
    // The marks are set from the keyboard (Space), which leaves the other marks alone, so a
    // question with two right answers can be answered right too.
    exam::AnswerFlags wanted = screen->rightAnswers();
    // "wrong" flips only the first mark, which makes the set of marks differ from the right set
    // whatever that set is.
    if (step.argument == "wrong") {
        wanted[0] = !wanted[0];
    }
    for (int k = 0; k < exam::kAnswerCount; ++k) {
        AnswerMark* answerMark = screen->DBCheckBox[k];
        // A disabled mark means no question is shown; the first such mark ends the run.
        if (!answerMark->isEnabled()) {
            fail(step, "the test has no question");
        }
        // Only marks that differ get a Space press, so marks that are already right stay as they
        // are.
        if (answerMark->isChecked() != wanted[k]) {
            QTest::keyClick(answerMark, Qt::Key_Space);
        }
    }
}

// ---- Expectations -----------------------------------------------------------------------

void ReplayDriver::expectVisibility(const ScenarioStep& step) {
    // A screen is visible when it is shown; a control when it is not hidden on its screen.
    QWidget* screen = screenOf(step);
    // isVisibleTo ignores whether the screen itself is shown, so a control can be checked on a
    // hidden screen.
    const bool visible =
        step.control.empty() ? screen->isVisible() : controlOf(step)->isVisibleTo(screen);
    if (visible != (step.kind == Kind::ExpectVisible)) {
        fail(step, visible ? "it is visible" : "it is hidden");
    }
}

void ReplayDriver::expectText(const ScenarioStep& step) {
    QWidget* target = step.control.empty() ? screenOf(step) : controlOf(step);
    // The kind picks the text: the tooltip for a hint, the window title for a title, otherwise
    // textOf. The comparison that follows is exact and case-sensitive.
    const QString actual = step.kind == Kind::ExpectHint    ? target->toolTip()
                           : step.kind == Kind::ExpectTitle ? target->windowTitle()
                                                            : textOf(target);
    if (actual != QString::fromStdString(step.argument)) {
        fail(step, "found \"" + printable(actual) + "\"");
    }
}

// open was read in run before this step. A matching message is then dismissed, so the next step
// finds none open.
void ReplayDriver::expectMessage(const ScenarioStep& step, const std::optional<QString>& open) {
    if (!open) {
        fail(step, "no message is open");
    }
    if (*open != QString::fromStdString(step.argument)) {
        fail(step, "the message is \"" + printable(*open) + "\"");
    }
    app_.messages.dismiss();
}

void ReplayDriver::expectFile(const ScenarioStep& step) {
    // The copy's own files (the scratch folder, the answer sheet) are in its private folder.
    const auto ownFile = [&step](std::string_view fragment) {
        // The first character of each fragment is left out of the prefix test on the argument.
        return std::string_view(step.argument).starts_with(fragment.substr(1));
    };
    const bool copysOwn = ownFile(content::scratchDirectory) || ownFile(content::answerSheetTable);
    const std::filesystem::path folder = copysOwn ? app_.copyFolder.path() : app_.courseDir.path();
    // exists with an error_code does not throw; an error reads as absent.
    std::error_code error;
    const bool present = std::filesystem::exists(folder / step.argument, error);
    if (present != (step.kind == Kind::ExpectFile)) {
        fail(step, present ? "the file is present" : "the file is absent");
    }
}

void ReplayDriver::expectPage(const ScenarioStep& step) {
    auto* view = qobject_cast<PageView*>(controlOf(step));
    if (!view) {
        fail(step, "the control is no page view");
    }
    // Compares whole paths lexically, so the argument must name the file just as the view stores
    // it below the course folder, with no normalising of . or .. parts.
    if (view->shownFile() != app_.courseDir / step.argument) {
        fail(step, "it shows \"" + view->shownFile().string() + "\"");
    }
}

// Reads the LOGIN KEY True|False argument that the parser already checked. The flag is true when
// the key is among the units the record lists to study.
void ReplayDriver::expectTrajectory(const ScenarioStep& step) {
    std::istringstream words(step.argument);
    std::string login, key, value;
    words >> login >> key >> value;
    std::unique_ptr<learner::TrajectoryRecord> record;
    // A DataError while locating the record ends the run with its message, and a null record means
    // the login has no record.
    try {
        record = app_.records->locate(login, learner::RecordAccess::Read);
    } catch (const DataError& error) {
        fail(step, error.what());
    }
    if (!record) {
        fail(step, "no trajectory record for " + login);
    }
    // An unknown column fails on its own, so a misspelt key is not read as False.
    if (!record->hasUnitColumn(key)) {
        fail(step, "no column " + key);
    }
    const auto toStudy = record->listUnitsToStudy();
    const bool flag =
        std::any_of(toStudy.begin(), toStudy.end(),
                    [&](const learner::UnitToStudy& unit) { return unit.key == key; });
    if (flag != (value == "True")) {
        fail(step, "the flag is " + std::string(flag ? "True" : "False"));
    }
}
