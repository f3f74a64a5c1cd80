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

template <class ScreenClass> void create(App& app, ScreenRole role) {
    app.add(role, std::make_unique<ScreenClass>(app));
}

// The screens in their fixed order of creation.
void createScreens(App& app) {
    create<Tform7>(app, ScreenRole::Title);
    create<TForm2>(app, ScreenRole::Authors);
    create<TForm1>(app, ScreenRole::Lesson);
    create<TtttForm>(app, ScreenRole::Help);
    create<TForm4>(app, ScreenRole::Questions);
    create<TForm6>(app, ScreenRole::TrajectoryChoice);
    create<TReport_vt>(app, ScreenRole::Examples);
    create<TForm10>(app, ScreenRole::Browser);
    create<TForm8>(app, ScreenRole::Abstract);
    create<TForm13>(app, ScreenRole::Dictionary);
    create<Ttraekt>(app, ScreenRole::PlacementTest);
    create<TForm15>(app, ScreenRole::Score);
    create<TForm16>(app, ScreenRole::WorkMode);
    create<TForm17>(app, ScreenRole::Exercises);
    create<Tregim>(app, ScreenRole::FreeTesting);
    create<TForm5>(app, ScreenRole::Registration);
    create<Ttestunit>(app, ScreenRole::UnitTest);
    create<Ttestbl>(app, ScreenRole::BlockTest);
    create<Ttestmod>(app, ScreenRole::ModuleTest);
    create<Ttestitog>(app, ScreenRole::FinalTest);
    create<TForm12>(app, ScreenRole::ManualEditor);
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
        createScreens(*app);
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
