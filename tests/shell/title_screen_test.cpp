#include "shell/title_screen.h"

#include "fixture_course.h"
#include "shell/authors_screen.h"
#include "ui/message_boxes.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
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
}

} // namespace
