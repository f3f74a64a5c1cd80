#include "app/program.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "core/copy_folder.h"
#include "core/records_folder.h"
#include "core/startup.h"
#include "coursedb/course_db.h"
#include "exam/block_test_screen.h"
#include "exam/final_test_screen.h"
#include "exam/free_testing.h"
#include "exam/module_test_screen.h"
#include "exam/placement_test_screen.h"
#include "exam/score_window.h"
#include "exam/unit_test_screen.h"
#include "learner/open_records_store.h"
#include "learner/registration.h"
#include "learner/trajectory_choice.h"
#include "learner/trajectory_editor.h"
#include "learner/work_mode.h"
#include "lesson/content_browser.h"
#include "lesson/dictionary.h"
#include "lesson/examples_page.h"
#include "lesson/exercise_page.h"
#include "lesson/lesson_screen.h"
#include "lesson/questions_page.h"
#include "shell/abstract_page.h"
#include "shell/apply_texts.h"
#include "shell/authors_screen.h"
#include "shell/help_page.h"
#include "shell/title_screen.h"
#include "ui/app.h"
#include "ui/guard.h"
#include "ui/message_boxes.h"

#include <cstdio>

namespace {

// Shows why the program cannot start on a folder, and copies it to the terminal.
void tellStartProblem(const std::string& text, MessageBoxes& messages) {
    const QString shown = QString::fromStdString(text);
    std::fprintf(stderr, "coursebook: %s\n",
                 MessageBoxes::displayText(shown).toLocal8Bit().constData());
    messages.show(shown);
}

// The screen that plays `role`, made at its first use.
std::unique_ptr<Screen> makeScreen(App& app, ScreenRole role) {
    switch (role) {
    case ScreenRole::Title:
        return std::make_unique<Tform7>(app);
    case ScreenRole::Authors:
        return std::make_unique<TForm2>(app);
    case ScreenRole::Lesson:
        return std::make_unique<TForm1>(app);
    case ScreenRole::Help:
        return std::make_unique<TtttForm>(app);
    case ScreenRole::Questions:
        return std::make_unique<TForm4>(app);
    case ScreenRole::TrajectoryChoice:
        return std::make_unique<TForm6>(app);
    case ScreenRole::Examples:
        return std::make_unique<TReport_vt>(app);
    case ScreenRole::Browser:
        return std::make_unique<TForm10>(app);
    case ScreenRole::Abstract:
        return std::make_unique<TForm8>(app);
    case ScreenRole::Dictionary:
        return std::make_unique<TForm13>(app);
    case ScreenRole::PlacementTest:
        return std::make_unique<Ttraekt>(app);
    case ScreenRole::Score:
        return std::make_unique<TForm15>(app);
    case ScreenRole::WorkMode:
        return std::make_unique<TForm16>(app);
    case ScreenRole::Exercises:
        return std::make_unique<TForm17>(app);
    case ScreenRole::FreeTesting:
        return std::make_unique<Tregim>(app);
    case ScreenRole::Registration:
        return std::make_unique<TForm5>(app);
    case ScreenRole::UnitTest:
        return std::make_unique<Ttestunit>(app);
    case ScreenRole::BlockTest:
        return std::make_unique<Ttestbl>(app);
    case ScreenRole::ModuleTest:
        return std::make_unique<Ttestmod>(app);
    case ScreenRole::FinalTest:
        return std::make_unique<Ttestitog>(app);
    case ScreenRole::ManualEditor:
        return std::make_unique<TForm12>(app);
    }
    throw std::logic_error("no screen plays the role " + std::to_string(int(role)));
}

} // namespace

std::unique_ptr<App> openCourse(const std::filesystem::path& courseDir, MessageBoxes& messages,
                                const RecordsChoice& records) {
    try {
        coursedb::CourseDb db(content::resolveCoursePath(courseDir, content::courseDatabase));
        content::RecordsDir folder =
            recordsFolder(content::CourseDir(courseDir), records.folder, userDataHome(),
                          [&db] { return recordsTitle(db); });
        auto store = learner::openRecordsStore(records, folder.path(), db);
        // Every running copy keeps its test files in a folder of its own: many copies share one
        // records folder on a classroom share.
        CopyFolder copy(folder.path());
        auto app =
            std::make_unique<App>(content::CourseDir(courseDir), std::move(folder), std::move(copy),
                                  std::move(store), std::move(db), messages);
        app->setScreenMaker(makeScreen);
        // A screen made after the title screen has put the texts on the screens made so far
        // takes its own at once.
        app->whenScreenMade([&app = *app](Screen& screen, ScreenRole role) {
            applyMadeScreenTexts(app, role, screen);
        });
        // The title screen is made here, so that a course it cannot show is told at once.
        app->screen(ScreenRole::Title);
        return app;
    } catch (const DataError& error) {
        messages.showError(error.what());
        return nullptr;
    }
}

std::unique_ptr<App> openStartingCourse(const std::filesystem::path& courseDir,
                                        MessageBoxes& messages, const RecordsChoice& records) {
    const std::string problem = courseFolderProblem(messages.language(), courseDir);
    if (!problem.empty()) {
        tellStartProblem(problem, messages);
        return nullptr;
    }
    std::unique_ptr<App> app = openCourse(courseDir, messages, records);
    if (!app) {
        return nullptr;
    }
    bool read = false;
    guarded(messages, [&] {
        messages.setLanguage(content::languageOfKazFlag(app->db.courseRecord().kaz));
        read = true;
    });
    if (!read) {
        return nullptr;
    }
    const std::vector<std::string> missing = missingCourseFiles(courseDir, messages.language());
    if (!missing.empty()) {
        tellStartProblem(incompleteCourseText(messages.language(), courseDir, missing), messages);
        return nullptr;
    }
    return app;
}
