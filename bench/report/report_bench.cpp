// Benchmarks of coursebook-report on the large course: 1,000 units and 10,000 learners (every
// point of the trajectory), generated on first use into $REPORT_BENCH_DIR (default
// /tmp/coursebook-report-bench) and kept there.
//
// Goals: the CSV report - read the catalogue and both tables under their locks, sort, compose,
// write the file - in <= 1 s, and <= 3 x BM_ReadTablesOnce: the table engine opening user.dbf and
// traektory.dbf and reading every field of every record once (the least any report must do).
#include "csv_report.h"
#include "html_report.h"
#include "large_course.h"
#include "progress_report.h"
#include "report_file.h"

#include "dbase/table.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        const char* configured = std::getenv("REPORT_BENCH_DIR");
        std::filesystem::path path = configured ? configured : "/tmp/coursebook-report-bench";
        if (std::filesystem::exists(path / "traektory.dbf"))
            return path;
        large_course::Size size;
        size.questionsPerUnit = 0; // the report reads no question
        large_course::buildLargeCourse(size, path);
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

} // namespace

BENCHMARK_MAIN();
