// Start-up benchmarks on a fixture course:
//  - StartupInProcess: open the course, create the 21 screens, show the title screen (its whole
//    show sequence), inside one running QApplication;
//  - StartupProcess: a whole program run (coursebook-replay with a one-line scenario that
//    waits for the title screen), against
//  - ToolkitFloorProcess: a Qt Widgets + WebEngine program that shows one 1009 x 729 window and
//    ends as the replay ends (toolkit_floor.cpp; goal: StartupProcess at most 20 ms above it);
//  - MdbExportCatalogue: mdb-export reading the tables kb, blok, modul and unit of the same
//    unit.mdb (four runs, as the catalogue is four tables).
// Counters: peak resident memory of this process and of the largest child process, in MB.
#include "app/program.h"
#include "fixture_course.h"
#include "ui/app.h"
#include "ui/course_pages.h"
#include "ui/message_boxes.h"

#include <QApplication>
#include <QProcess>
#include <benchmark/benchmark.h>

#include <fstream>
#include <sys/resource.h>

namespace fs = std::filesystem;

namespace {

const fs::path& course() {
    static const fs::path folder = [] {
        const fs::path path = fs::temp_directory_path() / "shell_bench_course";
        fs::remove_all(path);
        writeFixtureCourse(path, {});
        std::ofstream(path / "title.scn") << "expect visible Tform7\n";
        return path;
    }();
    return folder;
}

double peakMegabytes(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

void run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    process.waitForFinished(60000);
    benchmark::DoNotOptimize(process.readAllStandardOutput());
}

void StartupInProcess(benchmark::State& state) {
    MessageBoxes messages;
    for (auto _ : state) {
        const auto app = openCourse(course(), messages);
        app->show(ScreenRole::Title);
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(app->lang);
    }
    state.counters["peak_self_MB"] = peakMegabytes(RUSAGE_SELF);
}
BENCHMARK(StartupInProcess)->Unit(benchmark::kMillisecond);

void StartupProcess(benchmark::State& state) {
    const QString folder = QString::fromStdString(course().string());
    for (auto _ : state) {
        run(QStringLiteral(REPLAY_PROGRAM), {folder, folder + "/title.scn"});
    }
    state.counters["peak_child_MB"] = peakMegabytes(RUSAGE_CHILDREN);
}
BENCHMARK(StartupProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void ToolkitFloorProcess(benchmark::State& state) {
    for (auto _ : state) {
        run(QStringLiteral(FLOOR_PROGRAM), {});
    }
}
BENCHMARK(ToolkitFloorProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

void MdbExportCatalogue(benchmark::State& state) {
    const QString database = QString::fromStdString((course() / "unit.mdb").string());
    for (auto _ : state) {
        for (const char* table : {"kb", "blok", "modul", "unit"}) {
            run(QStringLiteral("mdb-export"), {database, QString::fromLatin1(table)});
        }
    }
}
BENCHMARK(MdbExportCatalogue)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    CoursePages::registerUrlScheme();
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
