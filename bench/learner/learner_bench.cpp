// Benchmarks of the learner road on a large course: 1,000 units (10 blocks x 10 modules x 10
// units) and 10,000 learners, generated on first use into $LEARNER_BENCH_DIR (default
// /tmp/coursebook-learner-bench) and kept there.
//
// Goals: the lesson screen's activation without page rendering (open the video catalogue,
// locate, find next unit, names, file tests) <= 1.5 x a raw scan of traektory.dbf's bytes
// (BM_RawScan); a registration appends one record to each table and rewrites nothing (counter
// bytes_written_per_registration, from the kernel's count of bytes this process wrote); the
// editor's right list for a learner with 1,000 units to study builds in <= 50 ms.
//
// The same road on the server store, when COURSEBOOK_BENCH_PG_URI names a database (a throw-away
// one: tests/learner/pg_cluster.sh setup STATE makes one, STATE/uri names it): the course and
// its 10,000 learners are entered on first use and kept. Goals: the lesson screen's activation
// <= 1.2 x the same on files (BM_LessonActivation); a flag write <= 2 ms; 30 processes
// registering at once >= 200 registrations per second, none lost.
#include "learner/dbase_records_store.h"
#include "learner/learner_register.h"
#include "learner/postgres_connection.h"
#include "learner/postgres_records_store.h"
#include "learner/trajectory.h"
#include "learner/trajectory_lists.h"
#include "learner_fixture.h"
#include "lesson/current_lesson.h"

#include <benchmark/benchmark.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

#include <QCollator>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace {

constexpr int kLearners = 10000;

std::vector<coursedb::Unit> catalogueUnits() {
    std::vector<coursedb::Unit> units;
    char code[3][4];
    for (int b = 1; b <= 10; ++b)
        for (int m = 1; m <= 10; ++m)
            for (int u = 1; u <= 10; ++u) {
                std::snprintf(code[0], sizeof code[0], "%02d", b);
                std::snprintf(code[1], sizeof code[1], "%02d", m);
                std::snprintf(code[2], sizeof code[2], "%02d", u);
                units.push_back({code[0], code[1], code[2],
                                 "Unit " + std::string(code[0]) + "." + code[1] + "." + code[2]});
            }
    return units;
}

const coursedb::CourseDb& course() {
    static const auto db = learner_fixture::catalogue(catalogueUnits());
    return db;
}

std::string loginOf(int learner) {
    return "learner" + std::to_string(learner);
}

// The course folder: user.dbf and traektory.dbf with 10,000 learners; learner k has its first
// k % 1000 units studied. Written through handles made by create(), which are not flushed per
// post, so generating takes seconds.
const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        const char* configured = std::getenv("LEARNER_BENCH_DIR");
        std::filesystem::path path = configured ? configured : "/tmp/coursebook-learner-bench";
        if (std::filesystem::exists(path / "traektory.dbf"))
            return path;
        std::filesystem::create_directories(path);
        dbase::Table::create(path / "video.dbf", {dbase::characterField("name", 10)});
        auto learners = dbase::Table::create(path / "user.dbf", {dbase::characterField("login", 20),
                                                                 dbase::characterField("fio", 60)});
        std::vector<dbase::FieldDef> fields{dbase::characterField("login", learner::kLoginWidth)};
        for (const auto& key : learner::catalogueUnitKeys(course())) {
            fields.push_back(dbase::logicalField(key));
        }
        auto trajectories = dbase::Table::create(path / "traektory.dbf", fields);
        for (int k = 0; k < kLearners; ++k) {
            learners.append();
            learners.setText("login", loginOf(k));
            learners.setText("fio", "Learner " + std::to_string(k));
            trajectories.append();
            trajectories.setText(0, loginOf(k));
            for (int u = 1; u < trajectories.fieldCount(); ++u) {
                trajectories.setLogical(u, u - 1 >= k % 1000);
            }
        }
        learners.post();
        trajectories.post();
        return path;
    }();
    return dir;
}

// Bytes this process has handed to write() so far (the kernel's count in /proc/self/io).
long long bytesWrittenByProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "wchar:")
            return value;
    }
    return 0;
}

// The last learner's record is the last one of the file: every scan reads the whole table.
const int kLastLearner = kLearners - 1;

void BM_RawScan(benchmark::State& state) {
    const auto file = folder() / "traektory.dbf";
    const std::string login = loginOf(kLastLearner);
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::string bytes(std::filesystem::file_size(file), '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        const auto headerSize =
            static_cast<unsigned char>(bytes[8]) | (static_cast<unsigned char>(bytes[9]) << 8);
        const auto recordSize =
            static_cast<unsigned char>(bytes[10]) | (static_cast<unsigned char>(bytes[11]) << 8);
        std::size_t found = 0;
        for (std::size_t at = headerSize; at + recordSize <= bytes.size(); at += recordSize) {
            if (bytes.compare(at + 1, login.size(), login) == 0 &&
                bytes[at + 1 + login.size()] == ' ') {
                found = bytes.find('T', at + 1 + learner::kLoginWidth);
                break;
            }
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_RawScan)->Unit(benchmark::kMillisecond);

void BM_LessonActivation(benchmark::State& state) {
    learner::DbaseRecordsStore records(folder());
    for (auto _ : state) {
        auto activation = lesson::activateLesson(content::CourseDir(folder()), records, course(),
                                                 loginOf(kLastLearner));
        if (activation.result != lesson::LessonActivation::Result::Lesson)
            state.SkipWithError("no lesson");
        benchmark::DoNotOptimize(activation);
    }
}
BENCHMARK(BM_LessonActivation)->Unit(benchmark::kMillisecond);

void BM_RegisterNewLearner(benchmark::State& state) {
    static int next = 0;
    long long written = 0;
    const auto before = std::filesystem::file_size(folder() / "traektory.dbf");
    for (auto _ : state) {
        const std::string login =
            "bench" + std::to_string(::getpid()) + "x" + std::to_string(next++);
        const long long start = bytesWrittenByProcess();
        const auto outcome =
            learner::registerLearner(folder(), course(), {true, "", "Bench learner", login});
        written += bytesWrittenByProcess() - start;
        if (outcome.refusal)
            state.SkipWithError("refused");
    }
    const auto growth = std::filesystem::file_size(folder() / "traektory.dbf") - before;
    state.counters["bytes_written_per_registration"] =
        benchmark::Counter(static_cast<double>(written) / state.iterations());
    state.counters["trajectory_growth_per_registration"] =
        benchmark::Counter(static_cast<double>(growth) / state.iterations());
}
BENCHMARK(BM_RegisterNewLearner)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_EditorRightList(benchmark::State& state) {
    const auto record = learner::LearnerRecord::require(folder(), loginOf(0)); // 1,000 to study
    for (auto _ : state) {
        auto rows = learner::rightListRows(course(), learner::TrajectoryDraft(record));
        if (rows.size() != 1000)
            state.SkipWithError("not 1,000 units");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_EditorRightList)->Unit(benchmark::kMillisecond);

// The server store of the benchmark course, its 10,000 learners entered on first use; nullptr
// when no server is named.
learner::PostgresRecordsStore* serverStore() {
    static const std::unique_ptr<learner::PostgresRecordsStore> store =
        []() -> std::unique_ptr<learner::PostgresRecordsStore> {
        const char* uri = std::getenv("COURSEBOOK_BENCH_PG_URI");
        if (uri == nullptr)
            return nullptr;
        const learner::CourseIdentity identity{"learner bench",
                                               learner::catalogueUnitKeys(course())};
        auto store = std::make_unique<learner::PostgresRecordsStore>(uri, identity,
                                                                     content::Language::English);
        if (store->locate(loginOf(kLastLearner)))
            return store;
        // Learner k has its first k % 1000 units studied, as on files; entered by the server
        // in two statements.
        learner::pg::Connection connection(uri, content::Language::English);
        const std::string courseId =
            connection
                .exec("SELECT id FROM courses WHERE title = $1 AND fingerprint = $2",
                      {identity.title, learner::catalogueFingerprint(identity.unitKeys)})
                .text(0, 0);
        connection.inTransaction([&] {
            connection.exec("INSERT INTO learners (course_id, login, fio)"
                            " SELECT $1, 'learner' || k, 'Learner ' || k"
                            " FROM generate_series(0, $2::int - 1) AS k",
                            {courseId, std::to_string(kLearners)});
            connection.exec("INSERT INTO trajectory_flags (learner_id, unit_key, to_study)"
                            " SELECT l.id, u.unit_key,"
                            " u.position - 1 >= substring(l.login from 8)::int % 1000"
                            " FROM learners l JOIN course_units u ON u.course_id = l.course_id"
                            " WHERE l.course_id = $1 AND l.login LIKE 'learner%'",
                            {courseId});
        });
        connection.exec("ANALYZE");
        return store;
    }();
    return store.get();
}

void BM_ServerLessonActivation(benchmark::State& state) {
    learner::PostgresRecordsStore* store = serverStore();
    if (!store) {
        state.SkipWithError("COURSEBOOK_BENCH_PG_URI names no server");
        return;
    }
    for (auto _ : state) {
        auto activation = lesson::activateLesson(content::CourseDir(folder()), *store, course(),
                                                 loginOf(kLastLearner));
        if (activation.result != lesson::LessonActivation::Result::Lesson)
            state.SkipWithError("no lesson");
        benchmark::DoNotOptimize(activation);
    }
}
BENCHMARK(BM_ServerLessonActivation)->Unit(benchmark::kMillisecond);

void BM_ServerFlagWrite(benchmark::State& state) {
    learner::PostgresRecordsStore* store = serverStore();
    if (!store) {
        state.SkipWithError("COURSEBOOK_BENCH_PG_URI names no server");
        return;
    }
    auto record = store->locate(loginOf(kLastLearner - 1));
    const std::string key = record->unitKeys().back();
    bool toStudy = false;
    for (auto _ : state) {
        record->setUnitFlag(key, toStudy);
        record->post();
        toStudy = !toStudy;
    }
    record->setUnitFlag(key, true);
    record->post();
}
BENCHMARK(BM_ServerFlagWrite)->Unit(benchmark::kMillisecond);

// 30 processes registering 20 learners each at once. Counters: registrations per second while
// they register (from the moment every process has connected to the last one's end), the same
// over the whole run (forking and connecting included), and those lost (the course's learners
// that should be there and are not).
void BM_ServerRegistrations30Processes(benchmark::State& state) {
    if (!serverStore()) {
        state.SkipWithError("COURSEBOOK_BENCH_PG_URI names no server");
        return;
    }
    const std::string uri = std::getenv("COURSEBOOK_BENCH_PG_URI");
    constexpr int kProcesses = 30, kEach = 20;
    static int run = 0;
    double registrations = 0, seconds = 0, wholeSeconds = 0, lost = 0;
    for (auto _ : state) {
        const learner::CourseIdentity identity{"registration bench " + std::to_string(::getpid()) +
                                                   "." + std::to_string(++run),
                                               learner::catalogueUnitKeys(course())};
        auto counted = learner::PostgresRecordsStore(uri, identity, content::Language::English);
        // Each process says on `ready` that it has connected, and starts when `go` closes.
        int ready[2], go[2];
        if (::pipe(ready) != 0 || ::pipe(go) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const auto forked = std::chrono::steady_clock::now();
        std::vector<pid_t> children;
        for (int process = 0; process < kProcesses; ++process) {
            const pid_t child = ::fork();
            if (child == 0) {
                ::close(ready[0]);
                ::close(go[1]);
                int refused = 0;
                try {
                    learner::PostgresRecordsStore store(uri, identity, content::Language::English);
                    char byte = 0;
                    if (::write(ready[1], &byte, 1) != 1 || ::read(go[0], &byte, 1) != 0)
                        ::_exit(3);
                    for (int i = 0; i < kEach; ++i) {
                        const std::string login =
                            "p" + std::to_string(process) + "n" + std::to_string(i);
                        refused +=
                            store.registerLearner(course(), {true, "", "L " + login, login}).refusal
                                ? 1
                                : 0;
                    }
                } catch (const DataError&) {
                    ::_exit(2);
                }
                ::_exit(refused == 0 ? 0 : 1);
            }
            children.push_back(child);
        }
        ::close(ready[1]);
        ::close(go[0]);
        char byte = 0;
        for (int connected = 0; connected < kProcesses && ::read(ready[0], &byte, 1) == 1;)
            ++connected;
        const auto start = std::chrono::steady_clock::now();
        ::close(go[1]);
        ::close(ready[0]);
        for (const pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
            if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
                state.SkipWithError("a process failed");
        }
        const auto end = std::chrono::steady_clock::now();
        seconds += std::chrono::duration<double>(end - start).count();
        wholeSeconds += std::chrono::duration<double>(end - forked).count();
        registrations += kProcesses * kEach;
        lost +=
            kProcesses * kEach - static_cast<double>(counted.registeredNames(QCollator()).size());
    }
    state.counters["registrations_per_second"] = benchmark::Counter(registrations / seconds);
    state.counters["with_connecting_per_second"] = benchmark::Counter(registrations / wholeSeconds);
    state.counters["lost"] = benchmark::Counter(lost);
}
BENCHMARK(BM_ServerRegistrations30Processes)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
