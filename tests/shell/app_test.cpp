#include "ui/app.h"

#include "app/program.h"
#include "core/startup.h"
#include "core/texts.h"
#include "fixture_course.h"
#include "scratch_dir.h"
#include "shell/apply_texts.h"
#include "ui/message_boxes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// A fixture course in a folder of the test's own.
struct FixtureFolder {
    explicit FixtureFolder(const FixtureCourse& course) { writeFixtureCourse(path(), course); }
    fs::path path() const { return scratch / "course"; }
    ScratchDir scratch;
};

QString shownText(QWidget* control, TextTarget::Property property) {
    if (property == TextTarget::Property::Hint) {
        return control->toolTip();
    }
    if (auto* label = qobject_cast<QLabel*>(control)) {
        return label->text();
    }
    return qobject_cast<QAbstractButton*>(control)->text();
}

TEST(App, CreatesTheTwentyOneScreensInTheirFixedOrder) {
    MessageBoxes messages;
    const FixtureFolder folder(FixtureCourse{});
    const auto app = openCourse(folder.path(), messages);
    ASSERT_NE(app, nullptr);
    const std::vector<std::string> expected = {
        "Tform7",  "TForm2", "TForm1",    "TtttForm", "TForm4",   "TForm6",    "TReport_vt",
        "TForm10", "TForm8", "TForm13",   "Ttraekt",  "TForm15",  "TForm16",   "TForm17",
        "Tregim",  "TForm5", "Ttestunit", "Ttestbl",  "Ttestmod", "Ttestitog", "TForm12"};
    std::vector<std::string> actual;
    for (QWidget* screen : app->screens()) {
        actual.push_back(screen->objectName().toStdString());
        EXPECT_FALSE(screen->isVisible());
    }
    EXPECT_EQ(actual, expected);
}

TEST(App, EveryInterfaceTextLandsOnItsControl) {
    MessageBoxes messages;
    const FixtureFolder folder(FixtureCourse{});
    const auto app = openCourse(folder.path(), messages);
    ASSERT_NE(app, nullptr);
    app->texts.open(app->courseDir / "language.dbf");
    for (content::Language language : content::kAllLanguages) {
        app->lang = language;
        applyAllTexts(*app);
        for (const ComposedText& composed : composeAllTexts(app->texts, language)) {
            QWidget* screen = app->screen(composed.target.screen);
            ASSERT_NE(screen, nullptr) << composed.target.screen;
            auto* control = screen->findChild<QWidget*>(QString::fromLatin1(
                composed.target.control.data(), composed.target.control.size()));
            ASSERT_NE(control, nullptr) << composed.target.screen << "." << composed.target.control;
            EXPECT_EQ(shownText(control, composed.target.property).toStdString(), composed.text);
        }
    }
}

TEST(App, FailingApplyKeepsTheDesignCaptions) {
    MessageBoxes messages;
    FixtureCourse course;
    course.russianColumn = false;
    const FixtureFolder folder(course);
    const auto app = openCourse(folder.path(), messages);
    ASSERT_NE(app, nullptr);
    app->texts.open(app->courseDir / "language.dbf");
    app->lang = content::Language::Russian;
    EXPECT_THROW(applyAllTexts(*app), DataError);
    auto* authors = app->screen("Tform7")->findChild<QAbstractButton*>("SpeedButton1");
    EXPECT_EQ(authors->text(), "Authors");
}

TEST(Startup, UnopenableCourseDatabaseIsReportedByName) {
    MessageBoxes messages;
    std::vector<QString> shown;
    messages.setObserver([&](const QString& text) {
        shown.push_back(text);
        messages.dismiss();
    });
    const ScratchDir empty;
    EXPECT_EQ(openCourse(empty.path(), messages), nullptr);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].contains("unit.mdb")) << shown[0].toStdString();
}

// The folder the program starts on: what is wrong is shown once and copied to the terminal with
// real line breaks, and no course is opened; a whole course opens.
TEST(Startup, AStartingFolderThatIsNoCourseIsToldAndNotOpened) {
    MessageBoxes messages;
    messages.setLanguage(content::Language::English);
    std::vector<QString> shown;
    messages.setObserver([&](const QString& text) {
        shown.push_back(text);
        messages.dismiss();
    });
    const ScratchDir dir;
    std::ofstream(dir / "course.zip") << "zip";
    fs::create_directories(dir / "empty");
    const FixtureFolder lacking(FixtureCourse{});
    fs::remove(lacking.path() / "video.dbf");
    const struct {
        fs::path folder;
        std::string shown;
        std::string terminal;
    } cases[] = {
        {dir / "absent", "There is no such folder: ", "There is no such folder: "},
        {dir / "course.zip", "This is not a folder: ", "This is not a folder: "},
        {dir / "empty", "This folder is not a complete course: ",
         (dir / "empty").string() + "\nIt lacks these files:\n  unit.mdb\n"},
        {lacking.path(), "", "It lacks these files:\n  video.dbf\n"},
    };
    for (const auto& c : cases) {
        shown.clear();
        testing::internal::CaptureStderr();
        EXPECT_EQ(openStartingCourse(c.folder, messages, RecordsChoice{}), nullptr) << c.folder;
        const std::string terminal = testing::internal::GetCapturedStderr();
        ASSERT_EQ(shown.size(), 1u) << c.folder;
        EXPECT_TRUE(shown[0].startsWith(QString::fromStdString(c.shown))) << shown[0].toStdString();
        EXPECT_NE(terminal.find(c.terminal), std::string::npos) << terminal;
        EXPECT_EQ(terminal.find('\r'), std::string::npos) << terminal;
    }
    const FixtureFolder whole(FixtureCourse{});
    for (const std::string& fragment :
         missingCourseFiles(whole.path(), content::Language::English)) {
        fs::create_directories((whole.path() / fragment.substr(1)).parent_path());
        std::ofstream(whole.path() / fragment.substr(1)) << "<html></html>";
    }
    shown.clear();
    EXPECT_NE(openStartingCourse(whole.path(), messages, RecordsChoice{}), nullptr);
    EXPECT_TRUE(shown.empty());
}

TEST(Startup, ApplicationDirectoryIsTheGivenFolderOrTheOneHoldingTheDatabase) {
    const ScratchDir scratch;
    const fs::path& exeDir = scratch.path();
    EXPECT_EQ(applicationDirectory(std::string("/some/course"), exeDir), fs::path("/some/course"));
    EXPECT_EQ(applicationDirectory(std::nullopt, exeDir), std::nullopt);
    std::ofstream(exeDir / "unit.mdb") << "";
    EXPECT_EQ(applicationDirectory(std::nullopt, exeDir), exeDir);
}

} // namespace
