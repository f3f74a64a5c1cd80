#include "shell/app.h"

#include "content/course_path.h"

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
#include "testing/block_test.h"
#include "testing/final_test.h"
#include "testing/free_testing.h"
#include "testing/module_test.h"
#include "testing/placement_test.h"
#include "testing/score_window.h"
#include "testing/unit_test.h"

#include <QCoreApplication>
#include <QTimer>

App::App(const std::filesystem::path& appDirectory, MessageBoxes& messageBoxes)
    : appDir(appDirectory), messages(messageBoxes), db(appDirectory / "unit.mdb"),
      pages(appDirectory) {
    form7 = create<Tform7>();
    Form2 = create<TForm2>();
    Form1 = create<TForm1>();
    tttForm = create<TtttForm>();
    Form4 = create<TForm4>();
    Form6 = create<TForm6>();
    Report_vt = create<TReport_vt>();
    Form10 = create<TForm10>();
    Form8 = create<TForm8>();
    Form13 = create<TForm13>();
    traekt = create<Ttraekt>();
    Form15 = create<TForm15>();
    Form16 = create<TForm16>();
    Form17 = create<TForm17>();
    regim = create<Tregim>();
    Form5 = create<TForm5>();
    testunit = create<Ttestunit>();
    testbl = create<Ttestbl>();
    testmod = create<Ttestmod>();
    testitog = create<Ttestitog>();
    Form12 = create<TForm12>();
}

App::~App() {
    // Screens go first, while everything they use still exists.
    while (!owned_.empty()) {
        owned_.pop_back();
    }
}

template <class ScreenClass> ScreenClass* App::create() {
    auto screen = std::make_unique<ScreenClass>(*this);
    ScreenClass* raw = screen.get();
    screens_.push_back(raw);
    owned_.push_back(std::move(screen));
    return raw;
}

QString App::file(std::string_view fragment) const {
    return QString::fromStdString(content::resolveCoursePath(appDir, fragment).string());
}

void App::start() {
    QTimer::singleShot(0, form7, [this] { form7->show(); });
}

void App::endRun() {
    runEnded_ = true;
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
}

QWidget* App::screen(std::string_view className) const {
    for (QWidget* screen : screens_) {
        if (screen->objectName() == QLatin1String(className.data(), qsizetype(className.size()))) {
            return screen;
        }
    }
    return nullptr;
}
