// coursebook-replay [--records DIR|URI] COURSE_DIR SCENARIO: runs coursebook headless on
// COURSE_DIR, its learners' records where --records says (as coursebook's own option), and plays
// the scenario file SCENARIO against it (docs/replay.md). Exit status: 0 when every expectation
// was met, 1 at the first unmet one, 2 for a bad command line or scenario.
#include "app/program.h"
#include "core/records_choice.h"
#include "replay_driver.h"
#include "scenario.h"
#include "ui/app.h"
#include "ui/course_pages.h"
#include "ui/message_boxes.h"

#include <QApplication>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

namespace {

constexpr const char* kUsage =
    "usage: coursebook-replay [--records DIR|URI] COURSE_DIR SCENARIO\n"
    "Runs coursebook headless on COURSE_DIR and plays the scenario file SCENARIO against it.\n"
    "--records keeps the learners' records in DIR or on the PostgreSQL server URI.\n";

} // namespace

int main(int argc, char* argv[]) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    char** const programArguments = argv; // Qt reads the program's name from the first
    RecordsChoice records;
    if (argc == 5 && std::string_view(argv[1]) == "--records") {
        records = recordsChoiceOf(argv[2]);
        argv += 2;
        argc -= 2;
    }
    if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::ifstream file(argv[2], std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "coursebook-replay: cannot read %s\n", argv[2]);
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::vector<ScenarioStep> steps;
    try {
        steps = parseScenario(text.str());
    } catch (const ScenarioError& error) {
        std::fprintf(stderr, "coursebook-replay: %s: %s\n", argv[2], error.what());
        return 2;
    }

    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    if (!qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    CoursePages::registerUrlScheme();
    int qtArgc = 1;
    QApplication application(qtArgc, programArguments);
    QApplication::setApplicationName(QStringLiteral("coursebook"));
    QApplication::setQuitOnLastWindowClosed(false);

    MessageBoxes messages;
    messages.setObserver([&messages](const QString& text) {
        std::printf("message: %s\n", text.toStdString().c_str());
        messages.dismiss();
    });
    const std::unique_ptr<App> app =
        openCourse(std::filesystem::absolute(argv[1]), messages, records);
    if (!app) {
        return 1;
    }
    ReplayDriver driver(*app, std::move(steps));
    app->start();
    driver.start();
    application.exec();
    return driver.finish();
}
