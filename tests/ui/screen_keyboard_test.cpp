// The screens by keyboard and for screen readers: the registration form's order and keys, Enter
// and Escape, captions that name and select, and a name for every control a learner can reach.
#include "app/program.h"
#include "fixture_course.h"
#include "learner/learner_register.h"
#include "learner/registration.h"
#include "scratch_dir.h"
#include "shell/apply_texts.h"
#include "shell/title_screen.h"
#include "ui/app.h"
#include "ui/message_boxes.h"
#include "ui/page_view.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCollator>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QWebEngineView>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The fixture course with a learner register holding two learners, opened; every message is
// recorded and dismissed.
struct Course {
    ScratchDir scratch;
    fs::path folder;
    MessageBoxes messages;
    std::vector<QString> shown;
    std::unique_ptr<App> app;

    explicit Course(const std::string& name, std::optional<bool> kaz = false)
        : folder(scratch / name) {
        FixtureCourse course;
        course.kaz = kaz;
        writeFixtureCourse(folder, course);
        messages.setObserver([this](const QString& text) {
            shown.push_back(text);
            messages.dismiss();
        });
        app = openCourse(folder, messages);
        for (const auto& [login, name] : {std::pair{"anna", "Anna"}, std::pair{"boris", "Boris"}}) {
            const auto outcome = learner::registerLearner(folder, app->db, {true, "", name, login});
            EXPECT_FALSE(outcome.refusal);
        }
        app->show(ScreenRole::Title);
        QApplication::processEvents();
    }
    ~Course() { app.reset(); }

    TForm5& registration(bool beginning) {
        app->session.trainingStart =
            beginning ? TrainingStart::Beginning : TrainingStart::Continuation;
        app->hide(ScreenRole::Title);
        auto& screen = dynamic_cast<TForm5&>(app->screen(ScreenRole::Registration));
        screen.show();
        QApplication::setActiveWindow(&screen);
        QApplication::processEvents();
        return screen;
    }
};

// The controls that have the focus as Tab is pressed, starting from `from`, by name.
std::vector<std::string> tabbing(QWidget* from, std::size_t count) {
    from->setFocus(Qt::TabFocusReason);
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        QWidget* focus = QApplication::focusWidget();
        names.push_back(focus ? focus->objectName().toStdString() : "(none)");
        if (focus) {
            QTest::keyClick(focus, Qt::Key_Tab);
        }
    }
    return names;
}

TEST(RegistrationKeyboard, TabFollowsTheScreenFromTopToBottom) {
    Course course("tab");
    TForm5& form = course.registration(true);
    // The existing-learner option is chosen: the new name is disabled and skipped.
    EXPECT_EQ(tabbing(form.RadioButton1, 5),
              (std::vector<std::string>{"RadioButton1", "Edit1", "RadioButton2", "Edit3",
                                        "SpeedButton2"}));
    QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
    EXPECT_EQ(tabbing(form.RadioButton2, 4),
              (std::vector<std::string>{"RadioButton2", "Edit2", "Edit3", "SpeedButton2"}));
}

// Typing name, Tab, login, Enter registers the name as the name and the login as the login.
TEST(RegistrationKeyboard, NameTabLoginEnterRegistersTheLearnerAsTyped) {
    Course course("enter");
    TForm5& form = course.registration(true);
    QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
    // From the option: Tab, the name, Tab, the login.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "Vera");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), "vera");
    EXPECT_EQ(form.Edit2->text(), "Vera");
    EXPECT_EQ(form.Edit3->text(), "vera");
    // A new learner goes on to the trajectory choice, shown as a modal window: leave it.
    QTimer::singleShot(200, [&course] { course.app->hide(ScreenRole::TrajectoryChoice); });
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(course.app->session.login, "vera")
        << (course.shown.empty() ? "" : course.shown.back().toStdString());
    const auto names = learner::registeredNames(course.folder, QCollator());
    EXPECT_NE(std::find(names.begin(), names.end(), "Vera"), names.end());
}

TEST(RegistrationKeyboard, RefusalAndEscapeKeepTheFormAndWriteNothing) {
    Course course("refusal");
    const std::string register_ = readFile(course.folder / "user.dbf");
    TForm5& form = course.registration(true);
    QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
    QTest::keyClicks(form.Edit2, "Galina");
    QTest::keyClick(form.Edit2, Qt::Key_Return); // no login: refused
    ASSERT_EQ(course.shown.size(), 1u);
    EXPECT_EQ(course.shown[0], "Введите login");
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(course.app->screen(ScreenRole::WorkMode).isVisible());

    course.registration(true);
    EXPECT_TRUE(form.RadioButton2->isChecked());
    EXPECT_EQ(form.Edit2->text(), "Galina");
    QTest::keyClicks(form.Edit3, "gal");
    QTest::keyClick(form.Edit3, Qt::Key_Escape);
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(course.app->screen(ScreenRole::WorkMode).isVisible());
    EXPECT_EQ(course.shown.size(), 1u);
    EXPECT_EQ(readFile(course.folder / "user.dbf"), register_);

    // Continuing offers no new-learner option: the typed login stays, the new name does not.
    course.registration(false);
    EXPECT_TRUE(form.RadioButton1->isChecked());
    EXPECT_EQ(form.Edit2->text(), "");
    EXPECT_EQ(form.Edit3->text(), "gal");
}

TEST(RegistrationKeyboard, TheNameFieldChoosesByArrowsAndOpensTheListByClick) {
    Course course("names");
    TForm5& form = course.registration(true);
    QTest::mouseClick(form.RadioButton2, Qt::LeftButton);
    // A click on the existing-learner option's caption chooses that option.
    QTest::mouseClick(form.Label5, Qt::LeftButton);
    EXPECT_TRUE(form.RadioButton1->isChecked());
    EXPECT_FALSE(form.Edit2->isEnabled());

    form.Edit1->setFocus();
    QTest::keyClick(form.Edit1, Qt::Key_Down);
    EXPECT_EQ(form.Edit1->text(), "Anna");
    QTest::keyClick(form.Edit1, Qt::Key_Down);
    EXPECT_EQ(form.Edit1->text(), "Boris");
    QTest::keyClick(form.Edit1, Qt::Key_Down);
    EXPECT_EQ(form.Edit1->text(), "Boris");
    QTest::keyClick(form.Edit1, Qt::Key_Up);
    EXPECT_EQ(form.Edit1->text(), "Anna");

    QTest::mouseClick(form.Edit1, Qt::LeftButton);
    EXPECT_TRUE(form.DBLookupComboBox1->view()->isVisible());
    form.DBLookupComboBox1->hidePopup();
}

TEST(ScreenKeyboard, EscapeClosesAScreenWithACloseBoxAndEnterPressesTheFocusedButton) {
    Course course("escape");
    auto& title = dynamic_cast<Tform7&>(course.app->screen(ScreenRole::Title));
    title.show();
    QApplication::processEvents();
    title.SpeedButton1->setFocus();
    QTest::keyClick(title.SpeedButton1, Qt::Key_Return);
    Screen& authors = course.app->screen(ScreenRole::Authors);
    ASSERT_TRUE(authors.isVisible());
    EXPECT_FALSE(title.isVisible());
    QApplication::setActiveWindow(&authors); // the key goes to the active window
    QTest::keyClick(&authors, Qt::Key_Escape);
    EXPECT_FALSE(authors.isVisible());
    EXPECT_TRUE(title.isVisible());
}

// Escape means "back": it closes a page window from inside its page (where the web view takes
// the keys), and never ends the run: the title and work-mode screens stay.
TEST(ScreenKeyboard, EscapeClosesAPageWindowFromItsPageAndNeverEndsTheRun) {
    Course course("escape_pages");
    for (ScreenRole role : {ScreenRole::Title, ScreenRole::WorkMode}) {
        Screen& screen = course.app->screen(role);
        screen.show();
        QApplication::setActiveWindow(&screen);
        QTest::keyClick(&screen, Qt::Key_Escape);
        EXPECT_TRUE(screen.isVisible()) << screen.objectName().toStdString();
        EXPECT_FALSE(course.app->runEnded()) << screen.objectName().toStdString();
    }
    course.app->hide(ScreenRole::WorkMode);
    for (ScreenRole role : {ScreenRole::Abstract, ScreenRole::Help}) {
        Screen& screen = course.app->screen(role);
        screen.show();
        QApplication::setActiveWindow(&screen);
        auto* page = screen.findChild<PageView*>();
        ASSERT_TRUE(
            QTest::qWaitFor([page] { return page->view() && page->view()->focusProxy(); }, 20000))
            << screen.objectName().toStdString();
        QWidget* surface = page->view()->focusProxy();
        surface->setFocus();
        QTest::keyClick(surface, Qt::Key_Escape);
        EXPECT_FALSE(screen.isVisible()) << screen.objectName().toStdString();
        EXPECT_TRUE(course.app->screen(ScreenRole::Title).isVisible());
    }
}

TEST(ScreenKeyboard, TheTitleButtonsTakeTheKeyboardLeftToRight) {
    Course course("title_tabs");
    auto& title = dynamic_cast<Tform7&>(course.app->screen(ScreenRole::Title));
    QApplication::setActiveWindow(&title);
    const std::vector<QWidget*> order = {title.SpeedButton1, title.SpeedButton2, title.SpeedButton3,
                                         title.SpeedButton5, title.SpeedButton4};
    EXPECT_EQ(tabbing(title.SpeedButton1, 5),
              (std::vector<std::string>{"SpeedButton1", "SpeedButton2", "SpeedButton3",
                                        "SpeedButton5", "SpeedButton4"}));
    for (std::size_t i = 1; i < order.size(); ++i) {
        EXPECT_LT(order[i - 1]->x(), order[i]->x());
    }
}

// Every control the keyboard can reach on every screen, in every language, has a name a
// screen reader can say; every screen is named by its role.
TEST(ScreenReaders, EveryFocusableControlOnEveryScreenHasAName) {
    Course course("names_for_readers");
    for (content::Language language : content::kAllLanguages) {
        course.app->lang = language;
        applyAllTexts(*course.app);
        for (QWidget* screen : course.app->screens()) {
            EXPECT_FALSE(screen->accessibleName().isEmpty()) << screen->objectName().toStdString();
            for (QWidget* control : screen->findChildren<QWidget*>()) {
                if (!(control->focusPolicy() & Qt::TabFocus) || !control->isVisibleTo(screen)) {
                    continue;
                }
                // The inner parts of a control (a page view's drawing surface) go with it.
                bool part = false;
                for (QWidget* up = control->parentWidget(); up != screen && up;
                     up = up->parentWidget()) {
                    part = part || qobject_cast<PageView*>(up) ||
                           ((up->focusPolicy() & Qt::TabFocus) && !up->isWindow());
                }
                if (part) {
                    continue;
                }
                QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
                ASSERT_NE(accessible, nullptr);
                EXPECT_FALSE(accessible->text(QAccessible::Name).trimmed().isEmpty())
                    << content::languageName(language) << " " << screen->objectName().toStdString()
                    << "." << control->objectName().toStdString() << " ("
                    << control->metaObject()->className() << ")";
            }
        }
    }
}

} // namespace
