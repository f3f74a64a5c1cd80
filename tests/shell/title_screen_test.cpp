#include "shell/title_screen.h"

#include "app/program.h"
#include "fixture_course.h"
#include "scratch_dir.h"
#include "shell/authors_screen.h"
#include "shell/help_page.h"
#include "ui/message_boxes.h"
#include "ui/page_view.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

// A fixture course written to a folder of the test's own (then changed by `change`, when given)
// and opened with its 21 screens.
struct OpenedCourse {
    explicit OpenedCourse(const FixtureCourse& course,
                          const std::function<void(const fs::path&)>& change = {}) {
        writeFixtureCourse(scratch / "course", course);
        if (change) {
            change(scratch / "course");
        }
        app = openCourse(scratch / "course", messages);
    }
    ScratchDir scratch;
    MessageBoxes messages;
    std::unique_ptr<App> app;
};

// Each return to the title screen runs the whole show sequence again: the title lines, the
// language and every interface text are set anew.
TEST(TitleScreen, EveryReturnRepeatsTheShowSequence) {
    FixtureCourse course;
    course.kaz = false;
    const OpenedCourse opened(course);
    App* const app = opened.app.get();
    ASSERT_NE(app, nullptr);
    auto& title = dynamic_cast<Tform7&>(app->screen(ScreenRole::Title));
    title.show();
    ASSERT_EQ(app->lang, content::Language::Russian);

    for (QPushButton* road : {title.SpeedButton1, title.SpeedButton2, title.SpeedButton5}) {
        app->lang = content::Language::Kazakh;
        title.Label2->setText("stale");
        title.SpeedButton4->setText("stale");
        road->click();
        ASSERT_FALSE(title.isVisible());
        QWidget* opened = QApplication::activeWindow();
        for (QWidget* screen : app->screens()) {
            if (screen->isVisible()) {
                opened = screen;
            }
        }
        opened->close();
        EXPECT_TRUE(title.isVisible());
        EXPECT_EQ(app->lang, content::Language::Russian);
        EXPECT_EQ(title.Label2->text(), "Fixture course");
        EXPECT_EQ(title.SpeedButton4->text(), "russian 3");
    }
    title.close();
    EXPECT_TRUE(app->runEnded());
    QCoreApplication::processEvents(); // the end of the run reaches no later test's event loop
}

// A course copied from a Windows disk may spell its own tables in capitals or mixed case: the
// title and the interface texts still come from them.
TEST(TitleScreen, TheCourseTablesOpenInAnyLetterCase) {
    FixtureCourse course;
    course.kaz = false;
    const OpenedCourse opened(course, [](const fs::path& folder) {
        fs::rename(folder / "unit.mdb", folder / "UNIT.MDB");
        fs::rename(folder / "language.dbf", folder / "Language.dbf");
    });
    App* const app = opened.app.get();
    ASSERT_NE(app, nullptr);
    auto& title = dynamic_cast<Tform7&>(app->screen(ScreenRole::Title));
    title.show();
    EXPECT_EQ(app->lang, content::Language::Russian);
    EXPECT_EQ(title.Label2->text(), "Fixture course");
    EXPECT_EQ(title.SpeedButton4->text(), "russian 3");
    title.close();
    QCoreApplication::processEvents();
}

// The emblem holds the whole word "coursebook" in whatever Times-like font the machine has
// (with plain Debian fonts the word is wider than the design's 175 pixels).
TEST(TitleScreen, TheEmblemIsAsWideAsItsWord) {
    const OpenedCourse opened(FixtureCourse{});
    App* const app = opened.app.get();
    ASSERT_NE(app, nullptr);
    auto& title = dynamic_cast<Tform7&>(app->screen(ScreenRole::Title));
    QFont font(QStringLiteral("Times New Roman"));
    font.setBold(true);
    font.setPixelSize(30);
    const int word = QFontMetrics(font).horizontalAdvance(QStringLiteral("coursebook"));
    EXPECT_GE(title.Image2->width(), 118 + word);
    EXPECT_EQ(title.Image2->pixmap().width(), title.Image2->width());
}

TEST(TitleScreen, HelpInEnglishShowsTheKazakhHelpFile) {
    const OpenedCourse opened(FixtureCourse{});
    App* const app = opened.app.get();
    ASSERT_NE(app, nullptr);
    auto& title = dynamic_cast<Tform7&>(app->screen(ScreenRole::Title));
    title.show();
    ASSERT_EQ(app->lang, content::Language::English);
    title.SpeedButton5->click();
    PageView* page = dynamic_cast<TtttForm&>(app->screen(ScreenRole::Help)).WebBrowser1;
    QSignalSpy finished(page, &PageView::loadFinished);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(page->shownFile(), app->path("\\kazakh\\help.htm"));
    app->close(ScreenRole::Help);
    EXPECT_TRUE(title.isVisible());
}

} // namespace

namespace {

QStringList warnings;

void keepWarning(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtWarningMsg && text.contains("unit.mdb")) {
        warnings << text;
    }
}

// A course whose record says base false ends the run after its title; standard error says
// why, naming the course database, so that a switched-off course is told from a damaged one.
TEST(TitleScreen, SwitchedOffCourseSaysWhyItEnds) {
    FixtureCourse course;
    course.base = false;
    const OpenedCourse opened(course);
    App* const app = opened.app.get();
    ASSERT_NE(app, nullptr);
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepWarning);
    app->show(ScreenRole::Title);
    QTest::qWait(50);
    qInstallMessageHandler(previous);
    EXPECT_TRUE(app->runEnded());
    ASSERT_EQ(warnings.size(), 1) << warnings.join('\n').toStdString();
    EXPECT_TRUE(warnings[0].contains("unit.mdb")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("switched off")) << warnings[0].toStdString();
    QCoreApplication::processEvents();
}

} // namespace
