#include "shell/title_screen.h"

#include "fixture_course.h"
#include "shell/authors_screen.h"
#include "shell/help_page.h"
#include "ui/message_boxes.h"
#include "ui/page_view.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Each return to the title screen runs the whole show sequence again: the title lines, the
// language and every interface text are set anew.
TEST(TitleScreen, EveryReturnRepeatsTheShowSequence) {
    const fs::path folder = fs::temp_directory_path() / "title_screen_test";
    fs::remove_all(folder);
    FixtureCourse course;
    course.kaz = false;
    writeFixtureCourse(folder, course);
    MessageBoxes messages;
    App app(folder, messages);
    app.form7->show();
    ASSERT_EQ(app.lang, "russian");

    for (QPushButton* road :
         {app.form7->SpeedButton1, app.form7->SpeedButton2, app.form7->SpeedButton5}) {
        app.lang.clear();
        app.form7->Label2->setText("stale");
        app.form7->SpeedButton4->setText("stale");
        road->click();
        ASSERT_FALSE(app.form7->isVisible());
        QWidget* opened = QApplication::activeWindow();
        for (QWidget* screen : app.screens()) {
            if (screen->isVisible()) {
                opened = screen;
            }
        }
        opened->close();
        EXPECT_TRUE(app.form7->isVisible());
        EXPECT_EQ(app.lang, "russian");
        EXPECT_EQ(app.form7->Label2->text(), "Fixture course");
        EXPECT_EQ(app.form7->SpeedButton4->text(), "russian 3");
    }
    app.form7->close();
    EXPECT_TRUE(app.runEnded());
    QCoreApplication::processEvents(); // the end of the run reaches no later test's event loop
}

} // namespace

namespace {

TEST(TitleScreen, HelpInEnglishShowsTheKazakhHelpFile) {
    const fs::path folder = fs::temp_directory_path() / "title_screen_help_test";
    fs::remove_all(folder);
    writeFixtureCourse(folder, {});
    MessageBoxes messages;
    App app(folder, messages);
    app.form7->show();
    ASSERT_EQ(app.lang, "english");
    app.form7->SpeedButton5->click();
    PageView* page = app.tttForm->WebBrowser1;
    QSignalSpy finished(page, &PageView::loadFinished);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(page->shownFile(), app.file("\\kazakh\\help.htm"));
    app.tttForm->close();
    EXPECT_TRUE(app.form7->isVisible());
}

} // namespace
