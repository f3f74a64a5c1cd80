// Benchmarks of coursebook-report on the large course: 1,000 units and 10,000 learners (every
// point of the trajectory) with 20 journal events each (200,000), generated on first use into
// $REPORT_BENCH_DIR (default /tmp/coursebook-report-bench) and kept there.
//
// Goals: the CSV gradebook - read the catalogue and the three tables under their locks, sort,
// compose, write the file - in <= 2 s, and <= 3 x BM_ReadTablesOnce: the table engine opening
// user.dbf, traektory.dbf and journal.dbf and reading every field of every record once (the least
// any report must do). A journal append (BM_JournalAppend, on a copy of that journal) in <= 1 ms,
// adding one record and nothing else (the counters records_per_append and bytes_per_append).
#include "csv_report.h"
#include "html_report.h"
#include "large_course.h"
#include "progress_report.h"
#include "report_file.h"

#include "content/unit_key.h"
#include "coursedb/course_db.h"
#include "dbase/table.h"
#include "learner/journal.h"
#include "learner/trajectory.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <utility>

namespace {

namespace fs = std::filesystem;
using learner::JournalEvent;
using learner::JournalTest;

constexpr int kEventsPerLearner = 20;

std::string twoDigits(int n) {
    return (n < 10 ? "0" : "") + std::to_string(n);
}

// Writes journal.dbf into `dir`: for each learner of user.dbf, 20 events over one session (its
// start, 8 unit tests started and ended with their results, a block test made due, the
// trajectory edited, its end). The journal is made by the learner layer (its layout and .cpg);
// the records are then written as a work table, unflushed (a flush per record would take 15
// minutes), and moved into place.
void writeJournal(const fs::path& dir) {
    const fs::path model = dir / "journal-model";
    fs::create_directories(model);
    learner::JournalEntry first;
    first.login = "model";
    first.event = JournalEvent::SessionStart;
    learner::appendJournal(model, std::move(first));
    const auto fields = dbase::Table::open(learner::journalPath(model)).fields();
    const fs::path work = dir / "journal-work.dbf";
    dbase::Table::remove(work);
    const auto units = learner::catalogueUnitKeys(coursedb::CourseDb(dir / "unit.mdb"));
    {
        auto learners = dbase::Table::open(dir / "user.dbf");
        auto journal = dbase::Table::create(work, fields, dbase::kRecordsCodePage);
        const auto write = [&](const std::string& login, JournalEvent event, JournalTest test,
                               const content::UnitCodes& scope, int right, int minute) {
            journal.append();
            journal.setText("login", login);
            journal.setText("event", learner::journalEventName(event));
            journal.setText("test", learner::journalTestName(test));
            journal.setText("kodbl", scope.kodbl);
            journal.setText("kodmod", scope.kodmod);
            journal.setText("kodun", scope.kodun);
            const bool ended = event == JournalEvent::TestEnded;
            journal.setText("questions", ended ? "10" : "0");
            journal.setText("right", ended ? std::to_string(right) : "0");
            journal.setText("percent", ended ? std::to_string(right * 10) : "");
            journal.setLogical("passed", ended ? std::optional<bool>(right >= 7) : std::nullopt);
            journal.setText("stamp", "2026-03-01T" + twoDigits(8 + minute / 60) + ":" +
                                         twoDigits(minute % 60) + ":00Z");
            journal.post();
        };
        learners.first();
        for (long n = 0; n < learners.recordCount(); ++n, learners.next()) {
            const std::string login = learners.text("login");
            write(login, JournalEvent::SessionStart, JournalTest::None, {}, 0, 0);
            for (int test = 0; test < 8; ++test) {
                const auto& key = units[static_cast<std::size_t>(n + test) % units.size()];
                const auto scope = content::splitUnitKey(key);
                write(login, JournalEvent::TestStarted, JournalTest::Unit, scope, 0, 5 * test + 1);
                write(login, JournalEvent::TestEnded, JournalTest::Unit, scope,
                      static_cast<int>((n + test) % 11), 5 * test + 4);
            }
            const auto block =
                content::splitUnitKey(units[static_cast<std::size_t>(n) % units.size()]);
            write(login, JournalEvent::TestStarted, JournalTest::Block,
                  {block.kodbl, block.kodmod, ""}, 0, 45);
            write(login, JournalEvent::TrajectoryEdited, JournalTest::None, {}, 0, 50);
            write(login, JournalEvent::SessionEnd, JournalTest::None, {}, 0, 55);
        }
    }
    fs::rename(work, dir / "journal.dbf");
    dbase::Table::remove(work); // the work table's .cpg
    fs::copy_file(model / "journal.cpg", dir / "journal.cpg", fs::copy_options::overwrite_existing);
    fs::remove_all(model);
}

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        const char* configured = std::getenv("REPORT_BENCH_DIR");
        std::filesystem::path path = configured ? configured : "/tmp/coursebook-report-bench";
        if (!std::filesystem::exists(path / "traektory.dbf")) {
            large_course::Size size;
            size.questionsPerUnit = 0; // the report reads no question
            large_course::buildLargeCourse(size, path);
        }
        if (!std::filesystem::exists(path / "journal.dbf"))
            writeJournal(path);
        return path;
    }();
    return dir;
}

void BM_ReadTablesOnce(benchmark::State& state) {
    for (auto _ : state) {
        auto learners = dbase::Table::open(folder() / "user.dbf");
        std::size_t bytes = 0;
        learners.first();
        for (long i = 0; i < learners.recordCount(); ++i, learners.next())
            bytes += learners.text("login").size() + learners.text("fio").size();
        auto trajectories = dbase::Table::open(folder() / "traektory.dbf");
        long toStudy = 0;
        trajectories.first();
        for (long i = 0; i < trajectories.recordCount(); ++i, trajectories.next()) {
            bytes += trajectories.text(0).size();
            for (int field = 1; field < trajectories.fieldCount(); ++field)
                toStudy += trajectories.logical(field) == true;
        }
        auto journal = dbase::Table::open(folder() / "journal.dbf");
        journal.first();
        for (long i = 0; i < journal.recordCount(); ++i, journal.next()) {
            for (int field = 0; field < journal.fieldCount(); ++field)
                bytes += journal.text(field).size();
        }
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(toStudy);
    }
}
BENCHMARK(BM_ReadTablesOnce)->Unit(benchmark::kMillisecond);

void BM_ReadReport(benchmark::State& state) {
    for (auto _ : state) {
        auto report =
            report::readProgressReport(coursedb::CourseDb(folder() / "unit.mdb"), folder());
        benchmark::DoNotOptimize(report);
    }
}
BENCHMARK(BM_ReadReport)->Unit(benchmark::kMillisecond);

void BM_CsvReport(benchmark::State& state) {
    // Beside the course folder: the report is never written into it.
    const auto output = folder().parent_path() / "coursebook-report-bench.csv";
    std::size_t size = 0;
    for (auto _ : state) {
        const auto report =
            report::readProgressReport(coursedb::CourseDb(folder() / "unit.mdb"), folder());
        const std::string csv = report::csvReport(report, report.courseLanguage);
        report::writeReportFile(output, csv, {folder()});
        size = csv.size();
    }
    state.counters["csv_megabytes"] = static_cast<double>(size) / 1e6;
    std::filesystem::remove(output);
}
BENCHMARK(BM_CsvReport)->Unit(benchmark::kMillisecond);

void BM_HtmlReport(benchmark::State& state) {
    for (auto _ : state) {
        const auto report =
            report::readProgressReport(coursedb::CourseDb(folder() / "unit.mdb"), folder());
        auto html = report::htmlReport(report, report.courseLanguage, "2026-01-01 00:00");
        benchmark::DoNotOptimize(html);
    }
}
BENCHMARK(BM_HtmlReport)->Unit(benchmark::kMillisecond);

// One event appended to a copy of the 200,000-event journal, as the program appends it: the
// table opened for writing, one record written under the lock and flushed.
void BM_JournalAppend(benchmark::State& state) {
    const fs::path records = folder().parent_path() / "coursebook-report-bench-append";
    fs::remove_all(records);
    fs::create_directories(records);
    for (const char* file : {"journal.dbf", "journal.cpg"})
        fs::copy_file(folder() / file, records / file);
    const auto journalFile = records / "journal.dbf";
    const long recordsBefore = dbase::Table::open(journalFile).recordCount();
    const auto bytesBefore = fs::file_size(journalFile);
    learner::JournalEntry entry;
    entry.login = "learner1";
    entry.event = JournalEvent::TestEnded;
    entry.test = JournalTest::Unit;
    entry.scope = {"01", "01", "01"};
    entry.questions = 10;
    entry.right = 8;
    entry.percent = "80";
    entry.passed = true;
    for (auto _ : state)
        learner::appendJournal(records, entry);
    const double appends = static_cast<double>(state.iterations());
    state.counters["records_per_append"] =
        static_cast<double>(dbase::Table::open(journalFile).recordCount() - recordsBefore) /
        appends;
    state.counters["bytes_per_append"] =
        static_cast<double>(fs::file_size(journalFile) - bytesBefore) / appends;
    fs::remove_all(records);
}
BENCHMARK(BM_JournalAppend)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
