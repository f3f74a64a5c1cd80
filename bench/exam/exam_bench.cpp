// Benchmarks of the tests on the large course (1,000 units, 10,000 questions of about 8 KB),
// generated on first use into $TESTING_BENCH_DIR (default /tmp/coursebook-testing-bench) and
// kept there. Only one learner is written: learners play no part in building a test.
//
// Goals:
//  - building the final test (1,000 draws, 1,000 question files; BM_BuildFinalTest) <= 2 x
//    copying the drawn documents' bytes into a fresh scratch folder (BM_CopyDrawnDocuments);
//  - building free testing (10,000 questions and files; BM_BuildFreeTesting) <= 2 x copying
//    every document's bytes (BM_CopyAllDocuments);
//  - the next question with the question view's layout (BM_NextQuestion) <= 16 ms for the
//    largest question of the corpus;
//  - peak memory of free testing on the large bank (counter peak_rss_mb of
//    BM_FreeTestingToTheScore, the process's high-water mark; run it alone with
//    --benchmark_filter=FreeTestingToTheScore for the figure of free testing by itself)
//    <= 200 MB.
//  - starting a unit test while 3 other copies (processes, each with its private folder) start
//    unit tests on the same course folder (BM_StartUnitTest/4) <= 1.2 x starting it alone
//    (BM_StartUnitTest/1).
// BM_OpenQuestionBank shows the part of every build spent opening the bank and indexing it.
#include "large_course.h"

#include "core/copy_folder.h"
#include "coursedb/course_db.h"
#include "exam/exam_kinds.h"
#include "exam/exam_run.h"
#include "exam/question_bank.h"
#include "ui/rtf_view.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const std::filesystem::path& courseDir() {
    static const std::filesystem::path dir = [] {
        const char* configured = std::getenv("TESTING_BENCH_DIR");
        std::filesystem::path path = configured ? configured : "/tmp/coursebook-testing-bench";
        if (!std::filesystem::exists(path / "test1.dbf")) {
            large_course::Size size;
            size.learners = 1;
            large_course::buildLargeCourse(size, path);
        }
        return path;
    }();
    return dir;
}

const ScratchReport ignoreReport = [](const std::string&) {};

// The baseline: a fresh scratch folder and every document written into it from memory.
void copyDocuments(benchmark::State& state, const std::vector<std::string>& documents) {
    const auto files = exam::testFiles(courseDir());
    prepareScratch(courseDir(), ignoreReport); // what another benchmark left is not timed
    for (auto _ : state) {
        prepareScratch(courseDir(), ignoreReport);
        long n = 0;
        for (const auto& document : documents) {
            exam::writeQuestionFile(files, ++n, document);
        }
    }
    std::size_t bytes = 0;
    for (const auto& document : documents) {
        bytes += document.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

std::vector<content::UnitCodes> finalScope() {
    const coursedb::CourseDb course(courseDir() / "unit.mdb");
    return exam::drawScope(exam::TestKind::Final, course, "", "");
}

void BM_BuildFinalTest(benchmark::State& state) {
    const auto scope = finalScope();
    exam::QuestionDraw draw;
    prepareScratch(courseDir(), ignoreReport); // what another benchmark left is not timed
    for (auto _ : state) {
        exam::TestRun run(content::CourseDir{courseDir()}, courseDir(), exam::Layout::Long, {});
        run.beginBuilding(ignoreReport);
        run.drawQuestions(scope, draw);
        run.finishBuilding();
        benchmark::DoNotOptimize(run.count());
    }
}
BENCHMARK(BM_BuildFinalTest)->Unit(benchmark::kMillisecond);

// A unit test started as its screen starts it, in `copy`'s private folder: scratch folder
// prepared, bank opened, answer sheet made, the unit's questions and their files written.
long startUnitTest(const CopyFolder& copy, const content::UnitCodes& unit) {
    exam::TestRun run(content::CourseDir{courseDir()}, copy.path(),
                      exam::layoutOf(exam::TestKind::Unit),
                      exam::navigationRulesOf(exam::TestKind::Unit));
    run.beginBuilding(ignoreReport);
    run.copyQuestions(run.bank().unitQuestions(unit));
    run.finishBuilding();
    return run.count();
}

volatile std::sig_atomic_t otherCopyStops = 0;

// Arg: the number of copies on the course folder; all but this one start unit tests (of other
// units) in a loop until the benchmark ends, then remove their folders as a copy ends.
void BM_StartUnitTest(benchmark::State& state) {
    const auto units = finalScope();
    std::vector<pid_t> others;
    for (long other = 1; other < state.range(0); ++other) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            std::signal(SIGTERM, [](int) { otherCopyStops = 1; });
            {
                const CopyFolder copy(courseDir());
                for (std::size_t n = 0; !otherCopyStops; ++n)
                    startUnitTest(copy,
                                  units[(static_cast<std::size_t>(other) * 97 + n) % units.size()]);
            }
            ::_exit(0);
        }
        others.push_back(pid);
    }
    {
        const CopyFolder copy(courseDir());
        std::size_t n = 0;
        for (auto _ : state)
            benchmark::DoNotOptimize(startUnitTest(copy, units[n++ % units.size()]));
    }
    for (const pid_t pid : others) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
    }
}
BENCHMARK(BM_StartUnitTest)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseRealTime();

// Opening the question bank with its index of the units' questions, part of every build.
void BM_OpenQuestionBank(benchmark::State& state) {
    for (auto _ : state) {
        const exam::QuestionBank bank(courseDir());
        benchmark::DoNotOptimize(bank.count());
    }
}
BENCHMARK(BM_OpenQuestionBank)->Unit(benchmark::kMillisecond);

void BM_CopyDrawnDocuments(benchmark::State& state) {
    // One question per unit, as a draw gives; their documents read beforehand.
    const exam::QuestionBank bank(courseDir());
    std::vector<std::string> documents;
    for (const auto& unit : finalScope()) {
        documents.push_back(bank.question(bank.unitQuestions(unit).front()).vopr);
    }
    copyDocuments(state, documents);
}
BENCHMARK(BM_CopyDrawnDocuments)->Unit(benchmark::kMillisecond);

long peakRssKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::atol(line.c_str() + 6);
        }
    }
    return 0;
}

// Free testing built over the whole bank, as its screen builds it.
exam::TestRun freeTesting() {
    exam::TestRun run(content::CourseDir{courseDir()}, courseDir(), exam::Layout::Short,
                      exam::navigationRulesOf(exam::TestKind::Free));
    run.beginBuilding(ignoreReport);
    run.copyQuestions(run.bank().allQuestions());
    run.finishBuilding();
    return run;
}

void BM_BuildFreeTesting(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(freeTesting().count());
    }
}
BENCHMARK(BM_BuildFreeTesting)->Unit(benchmark::kMillisecond)->Iterations(3);

// Free testing from building to the score: every question visited, as a learner would, then
// counted against the bank. Its counter peak_rss_mb is the process's high-water mark.
void BM_FreeTestingToTheScore(benchmark::State& state) {
    for (auto _ : state) {
        exam::TestRun run = freeTesting();
        for (long n = 1; n < run.count(); ++n) {
            run.stepForward();
        }
        benchmark::DoNotOptimize(exam::rightCount(run.score()));
    }
    state.counters["peak_rss_mb"] = static_cast<double>(peakRssKb()) / 1024.0;
}
BENCHMARK(BM_FreeTestingToTheScore)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_CopyAllDocuments(benchmark::State& state) {
    const exam::QuestionBank bank(courseDir());
    std::vector<std::string> documents;
    for (long n = 1; n <= bank.count(); ++n) {
        documents.push_back(bank.question(n).vopr);
    }
    copyDocuments(state, documents);
}
BENCHMARK(BM_CopyAllDocuments)->Unit(benchmark::kMillisecond)->Iterations(3);

// Forward to the next question as the question view sees it: loading the question file,
// reading it and laying it out at the view's size and drawing it. First arg 0: a typical question
// (8.6 KB of Word RTF); 1: the corpus's largest document (1.8 MB with WMF and EMF pictures).
// Second arg: the screen's scale in per cent (95: a test screen fitted to a 1366 x 768 display
// with a panel, which scales every question it shows).
void BM_NextQuestion(benchmark::State& state) {
    const auto dir = courseDir() / "next-question";
    std::filesystem::create_directories(dir);
    const char* names[] = {"tika-testRTFWithCurlyBraces-cp1251.rtf", "rtfjs-wmf-and-emf.rtf"};
    std::vector<std::filesystem::path> files;
    for (const char* name : names) {
        QFile::remove(QString::fromStdString((dir / name).string()));
        if (QStringLiteral(COURSEBOOK_CORPUS).isEmpty() ||
            !QFile::copy(QStringLiteral(COURSEBOOK_CORPUS "/rtf/") + QLatin1String(name),
                         QString::fromStdString((dir / name).string()))) {
            state.SkipWithError("corpus file not found (COURSEBOOK_CORPUS_DIR)");
            return;
        }
        files.push_back(dir / name);
    }
    const auto largest = files[state.range(0)];
    RtfView view;
    view.resize(940, 610);
    view.setScale(state.range(1) / 100.0);
    view.show();
    int shown = 0;
    for (auto _ : state) {
        view.clear(); // every iteration loads the document afresh
        view.showFile(largest);
        view.grab(); // lays out and draws the view
        ++shown;
    }
    benchmark::DoNotOptimize(shown);
}
BENCHMARK(BM_NextQuestion)->ArgsProduct({{0, 1}, {100, 95}})->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
