// Benchmarks of the dBASE engine on a large trajectory table (10,000 learners x 1,000 units) and
// a question bank (10,000 questions with 8 KB BLOBs), generated on first use into
// $DBASE_BENCH_DIR (default /tmp/coursebook-dbase-bench) and kept there, so that
// dbfread_read_all.py can read the same files.
//
// Goals: locate + find first "True" <= 1.5 x a raw in-memory scan of the file's bytes; a post of
// one flag writes one record (counter bytes_per_post); reading every record >= 30 x faster than
// python3-dbfread (compare BM_ReadAll* with the script's times).
#include "dbase/table.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

using namespace dbase;

namespace {

constexpr int kLearners = 10000;
constexpr int kUnits = 1000;
constexpr int kQuestions = 10000;
constexpr std::size_t kBlobSize = 8 * 1024;
constexpr int kLoginWidth = 50;

std::filesystem::path benchDirectory() {
    const char* configured = std::getenv("DBASE_BENCH_DIR");
    std::filesystem::path directory =
        configured != nullptr ? configured : "/tmp/coursebook-dbase-bench";
    std::filesystem::create_directories(directory);
    return directory;
}

std::string loginOf(int learner) {
    return "learner" + std::to_string(learner);
}

// Learner k has units 0 .. k % kUnits - 1 passed (False) and the rest to study (True).
int firstTrueUnit(int learner) {
    return learner % kUnits;
}

std::filesystem::path trajectoryTable() {
    const auto path = benchDirectory() / "traektory.dbf";
    if (std::filesystem::exists(path))
        return path;
    std::vector<FieldDef> fields{characterField("login", kLoginWidth)};
    for (int u = 0; u < kUnits; ++u) {
        char key[16];
        std::snprintf(key, sizeof key, "%02dx%02dx%02d", u / 100 + 1, u / 10 % 10 + 1, u % 10 + 1);
        fields.push_back(logicalField(key));
    }
    Table table = Table::create(path, fields);
    for (int k = 0; k < kLearners; ++k) {
        table.append();
        table.setText(0, loginOf(k));
        for (int u = 0; u < kUnits; ++u)
            table.setLogical(u + 1, u >= firstTrueUnit(k));
        table.post();
    }
    return path;
}

std::filesystem::path questionBank() {
    const auto path = benchDirectory() / "test1.dbf";
    if (std::filesystem::exists(path))
        return path;
    Table table =
        Table::create(path, {characterField("kodbl", 2), characterField("kodmod", 2),
                             characterField("kodun", 2), blobField("vopr"), logicalField("ot1ch")});
    std::string blob(kBlobSize, 'r');
    for (int q = 0; q < kQuestions; ++q) {
        std::snprintf(blob.data(), blob.size(), "{\\rtf1 question %d", q);
        table.append();
        table.setText("kodbl", "01");
        table.setText("kodmod", "02");
        table.setText("kodun", std::to_string(q % 100));
        table.setBytes("vopr", blob);
        table.setLogical("ot1ch", q % 5 == 0);
        table.post();
    }
    return path;
}

// The learner whose record is last and whose first "True" unit is the last one: the longest
// search of both kinds.
constexpr int kSoughtLearner = kLearners - 1;

void BM_LocateAndFindFirstTrue(benchmark::State& state) {
    Table table = Table::open(trajectoryTable());
    const std::string login = loginOf(kSoughtLearner);
    for (auto _ : state) {
        if (!table.locate({{"login", login}}))
            state.SkipWithError("learner not found");
        benchmark::DoNotOptimize(table.firstTrueLogical(1));
    }
}
BENCHMARK(BM_LocateAndFindFirstTrue)->Unit(benchmark::kMicrosecond);

// The same search reading each flag as text, the way the screens' logic was first written.
void BM_LocateAndFindFirstTrueByText(benchmark::State& state) {
    Table table = Table::open(trajectoryTable());
    const std::string login = loginOf(kSoughtLearner);
    for (auto _ : state) {
        if (!table.locate({{"login", login}}))
            state.SkipWithError("learner not found");
        int found = -1;
        for (int i = 1; i < table.fieldCount() && found < 0; ++i)
            if (table.text(i) == "True")
                found = i;
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_LocateAndFindFirstTrueByText)->Unit(benchmark::kMicrosecond);

// The baseline: the whole file in memory, scanned for the login and then for the first 'T'.
void BM_RawScanBaseline(benchmark::State& state) {
    std::ifstream in(trajectoryTable(), std::ios::binary);
    const std::string file{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t headerLength = 32 + 32 * (kUnits + 1) + 1;
    const std::size_t recordLength = 1 + kLoginWidth + kUnits;
    std::string login = loginOf(kSoughtLearner);
    login.resize(kLoginWidth, ' ');
    for (auto _ : state) {
        const char* found = nullptr;
        for (std::size_t at = headerLength; at + recordLength <= file.size(); at += recordLength)
            if (std::memcmp(file.data() + at + 1, login.data(), kLoginWidth) == 0) {
                found = file.data() + at;
                break;
            }
        const void* flag = found ? std::memchr(found + 1 + kLoginWidth, 'T', kUnits) : nullptr;
        benchmark::DoNotOptimize(flag);
    }
}
BENCHMARK(BM_RawScanBaseline)->Unit(benchmark::kMicrosecond);

void BM_PostOneFlag(benchmark::State& state) {
    const auto source = trajectoryTable();
    const auto path = benchDirectory() / "traektory_post.dbf";
    std::filesystem::copy_file(source, path, std::filesystem::copy_options::overwrite_existing);
    Table table = Table::open(path, Access::ReadWrite);
    if (!table.locate({{"login", loginOf(kLearners / 2)}}))
        state.SkipWithError("learner not found");
    bool flag = false;
    const std::uint64_t before = table.bytesWritten();
    for (auto _ : state) {
        table.edit();
        table.setLogical(1, flag = !flag);
        table.post();
    }
    state.counters["bytes_per_post"] =
        benchmark::Counter(static_cast<double>(table.bytesWritten() - before) /
                           static_cast<double>(state.iterations()));
}
BENCHMARK(BM_PostOneFlag)->Unit(benchmark::kMicrosecond);

void BM_ReadAllTrajectory(benchmark::State& state) {
    const auto path = trajectoryTable();
    for (auto _ : state) {
        Table table = Table::open(path);
        std::size_t trues = 0;
        for (table.first(); !table.eof(); table.next())
            for (int i = 0; i < table.fieldCount(); ++i)
                trues += table.text(i) == "True";
        benchmark::DoNotOptimize(trues);
    }
}
BENCHMARK(BM_ReadAllTrajectory)->Unit(benchmark::kMillisecond);

void BM_ReadAllQuestionBank(benchmark::State& state) {
    const auto path = questionBank();
    for (auto _ : state) {
        Table table = Table::open(path);
        std::size_t bytes = 0;
        for (table.first(); !table.eof(); table.next())
            for (int i = 0; i < table.fieldCount(); ++i)
                bytes += table.bytes(i).size();
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ReadAllQuestionBank)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
