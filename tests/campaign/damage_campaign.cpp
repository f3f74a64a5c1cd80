// Damage campaign: what a hostile world does to a course folder, run many times.
//   known    the bytes of unit.mdb that once crashed the reader, with --mdb above 0;
//   mdb      damaged copies of unit.mdb (bytes changed, pages zeroed, the file cut), each read
//            as start-up, the authors screen and registration read it;
//   user     damaged copies of user.dbf, each followed by a new and a returning registration;
//   traj     damaged copies of traektory.dbf, each followed by a registration and a learner
//            taking a unit off the trajectory;
//   kills    a copy registering learners and editing their trajectories, killed at random.
// Each damaged case runs in a process of its own, as the program would: a crash (a signal) or a
// hang (past 30 s) of that process is counted, and so is a refusal without a message. After
// each case the tables are read back: no record of a learner the case did not touch may
// change, every registered learner needs a trajectory record, and a kill must never leave an
// empty trajectory.
//
// Usage: damage_campaign [--mdb N] [--tables N] [--kills N] [--seed S]
//   --mdb: damaged copies of unit.mdb; --tables: of user.dbf and of traektory.dbf each;
//   --kills: kills (defaults 200 each); --seed: the seed of the damage drawn (default a new
//   one each run). The seed is printed first: --seed with it damages the same bytes again (the
//   moments of the kills depend on timing as well).
// Prints the counts; exits 1 when any case crashed, hung, was refused silently or changed an
// untouched learner's record, 2 on a bad command line.
#include "common/data_error.h"
#include "coursedb/course_db.h"
#include "dbase/table.h"
#include "jet4_writer.h"
#include "learner/learner_register.h"
#include "learner/trajectory.h"
#include "learner/trajectory_lists.h"
#include "scratch_dir.h"
#include "vocabulary_entries.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <limits>
#include <map>
#include <optional>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using enum jet4::ColumnType;

namespace {

enum Outcome {
    Read = 0,
    Refused = 3,
    Silent = 5,
    Violation = 6,
};

struct Counts {
    int cases = 0, read = 0, refused = 0, crashed = 0, hung = 0, silent = 0, violations = 0;
    void print(const char* name) const {
        std::printf("%-6s %6d cases: %6d read/written, %6d refused with a message, %d crashed, "
                    "%d hung, %d refused silently, %d untouched records changed or learners "
                    "half-made\n",
                    name, cases, read, refused, crashed, hung, silent, violations);
    }
    bool clean() const { return crashed + hung + silent + violations == 0; }
};

// Runs `body` in a child process with a time limit and files the outcome in `counts`.
template <class Body> void runCase(Counts& counts, Body body) {
    ++counts.cases;
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = Read;
        try {
            code = body();
        } catch (const DataError& error) {
            const std::string message = error.what();
            code = message.empty() ? Silent : Refused;
        } catch (...) {
            code = Silent;
        }
        ::_exit(code);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            ++counts.hung;
            return;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    if (WIFSIGNALED(status)) {
        ++counts.crashed;
        return;
    }
    switch (WEXITSTATUS(status)) {
    case Read:
        ++counts.read;
        break;
    case Refused:
        ++counts.refused;
        break;
    case Violation:
        ++counts.violations;
        break;
    default:
        ++counts.silent;
    }
}

jet4::Value text(const std::string& s) {
    return s;
}

// A catalogue of 3 blocks, 2 modules each, 9 units, the course record, authors and a
// dictionary.
void writeCatalogue(const fs::path& file) {
    std::vector<std::vector<jet4::Value>> blocks, modules, units, authors, words;
    int unitCount = 0;
    for (int b = 1; b <= 3; ++b) {
        const std::string kodbl = "0" + std::to_string(b);
        blocks.push_back({text(kodbl), text("Block " + kodbl)});
        for (int m = 1; m <= 2; ++m) {
            const std::string kodmod = "0" + std::to_string(m);
            modules.push_back({text(kodbl), text(kodmod), text("Module " + kodmod)});
            for (int u = 1; u <= (m == 1 ? 2 : 1) && unitCount < 9; ++u, ++unitCount)
                units.push_back({text(kodbl), text(kodmod), text("0" + std::to_string(u)),
                                 text("Unit " + std::to_string(unitCount))});
        }
    }
    for (int a = 0; a < 5; ++a)
        authors.push_back(
            {text("Author " + std::to_string(a)), text("work"), text("post"), a % 2 == 0});
    for (int w = 0; w < 20; ++w)
        words.push_back({text("word" + std::to_string(w)), std::string(300, 'm'),
                         std::vector<std::uint8_t>(2000, static_cast<std::uint8_t>(w))});
    jet4::writeDatabase(
        file,
        {{"kb",
          {{"zagolovok", Text}, {"zagolovok2", Text}, {"base", YesNo}, {"kaz", YesNo}},
          {{text("Course"), text("Sub"), true, false}}},
         {"blok", {{"kodbl", Text, 2}, {"namebl", Text}}, blocks},
         {"modul", {{"kodbl", Text, 2}, {"kodmod", Text, 2}, {"namemod", Text}}, modules},
         {"unit",
          {{"kodbl", Text, 2}, {"kodmod", Text, 2}, {"kodun", Text, 2}, {"nameun", Text}},
          units},
         {"avtor", {{"fio", Text}, {"rab", Text}, {"dol", Text}, {"predmet", YesNo}}, authors},
         {"vocab", {{"word", Text}, {"znach", Memo}, {"ozvuch", OleObject}}, words}});
}

// Every record of a table by its first field's text (empty when the table cannot be read).
std::map<std::string, std::string> recordsByLogin(const fs::path& file) {
    std::map<std::string, std::string> records;
    try {
        auto table = dbase::Table::open(file);
        table.first();
        for (long i = 0; i < table.recordCount(); ++i, table.next()) {
            std::string record;
            for (int f = 0; f < table.fieldCount(); ++f)
                record += table.text(f) + "|";
            records.emplace(table.text(0), record);
        }
    } catch (const DataError&) {
    }
    return records;
}

// Damages `bytes`: mostly the first `hot` bytes (headers), sometimes anywhere, sometimes cut.
void damage(std::string& bytes, std::size_t hot, std::mt19937& random) {
    const int mode = static_cast<int>(random() % 10);
    if (mode == 0 && !bytes.empty()) {
        bytes.resize(random() % bytes.size());
        return;
    }
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes && !bytes.empty(); ++i) {
        const std::size_t range = mode < 6 ? std::min(hot, bytes.size()) : bytes.size();
        bytes[random() % range] = static_cast<char>(random() % 4 == 0 ? 0 : random() % 256);
    }
}

// Reads a damaged unit.mdb in a case of its own, as start-up, the authors screen and the
// dictionary read it.
void readCourseCase(Counts& counts, const fs::path& file) {
    runCase(counts, [&] {
        const coursedb::CourseDb course(file);
        course.courseRecord();
        for (const auto& block : course.blocks())
            course.modules(block.kodbl);
        course.allUnitsSorted();
        course.requireWholeCatalogue();
        course.credits(true);
        vocabularyEntries(course);
        return int(Read);
    });
}

// The bytes that once crashed the program's reader at start-up: the usage-map pointer of a
// table-definition page (its row byte at 55, the low byte of its page at 56), each set to the
// values that sent it furthest astray, on every table-definition page.
void knownCrashBytes(const fs::path& work, const std::string& bytes, Counts& counts) {
    constexpr std::size_t kPageSize = 4096, kUsageMapPointer = 55;
    const fs::path file = work / "unit.mdb";
    for (std::size_t page = 0; page + kPageSize <= bytes.size(); page += kPageSize) {
        if (bytes[page] != 0x02) // a table-definition page
            continue;
        for (const std::size_t at : {kUsageMapPointer, kUsageMapPointer + 1})
            for (const int value : {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF}) {
                std::string damaged = bytes;
                damaged[page + at] = static_cast<char>(value);
                writeFile(file, damaged);
                readCourseCase(counts, file);
            }
    }
}

// Damaged copies of `bytes`, a good unit.mdb.
void mdbCampaign(const fs::path& work, const std::string& bytes, int copies, std::mt19937& random,
                 Counts& counts) {
    const fs::path file = work / "unit.mdb";
    for (int i = 0; i < copies; ++i) {
        std::string damaged = bytes;
        const int mode = static_cast<int>(random() % 4);
        if (mode == 0) { // a whole page zeroed or filled with one byte
            const std::size_t page = 4096 * (random() % (damaged.size() / 4096));
            std::fill_n(damaged.begin() + page, 4096, static_cast<char>(random() % 2 ? 0 : 0xFF));
        } else if (mode == 1) { // within one page's first 64 bytes (page headers, tdef fields)
            const std::size_t page = 4096 * (random() % (damaged.size() / 4096));
            for (int k = 1 + random() % 3; k > 0; --k)
                damaged[page + random() % 64] = static_cast<char>(random() % 256);
        } else {
            damage(damaged, damaged.size(), random);
        }
        writeFile(file, damaged);
        readCourseCase(counts, file);
    }
}

// A course folder with 20 registered learners, learner 3 with some units taken off.
void seedRecords(const fs::path& folder, const coursedb::CourseDb& course) {
    fs::create_directories(folder);
    {
        auto learners =
            dbase::Table::create(folder / "user.dbf", {dbase::characterField("login", 20),
                                                       dbase::characterField("fio", 60)});
    }
    for (int i = 0; i < 20; ++i)
        learner::registerLearner(
            folder, course, {true, "", "Learner " + std::to_string(i), "l" + std::to_string(i)});
    auto record = learner::LearnerRecord::require(folder, "l3");
    record.setUnitFlags({"01x01x01", "01x01x02"}, false);
    record.post();
}

// Runs a damaged-table case: `act` writes; afterwards every learner readable before, other
// than the `touched` ones, must read the same.
template <class Act>
void recordsCase(Counts& counts, const fs::path& folder, const fs::path& table,
                 const std::vector<std::string>& touched, Act act) {
    runCase(counts, [&] {
        const auto before = recordsByLogin(table);
        int outcome = Read;
        try {
            act();
        } catch (const DataError& error) {
            outcome = std::strlen(error.what()) > 0 ? Refused : Silent;
        }
        const auto after = recordsByLogin(table);
        for (const auto& [login, record] : before) {
            if (std::find(touched.begin(), touched.end(), login) != touched.end())
                continue;
            const auto found = after.find(login);
            if (found == after.end() || found->second != record)
                return int(Violation);
        }
        // A learner in the register has a trajectory record.
        const auto trajectories = recordsByLogin(learner::trajectoryPath(folder));
        if (!trajectories.empty()) {
            for (const auto& [login, record] : recordsByLogin(folder / "user.dbf"))
                if (!trajectories.count(login) && before.count(login) == 0 &&
                    table.filename() == "user.dbf")
                    return int(Violation);
        }
        return outcome;
    });
}

void tableCampaign(const fs::path& work, const coursedb::CourseDb& course, bool registerTable,
                   int copies, std::mt19937& random, Counts& counts) {
    const fs::path seed = work / (registerTable ? "seed-user" : "seed-traj");
    seedRecords(seed, course);
    const fs::path folder = work / "case";
    const std::string name = registerTable ? "user.dbf" : "traektory.dbf";
    const std::string bytes = readFile(seed / name);
    const std::size_t headerLength =
        static_cast<unsigned char>(bytes[8]) | static_cast<unsigned char>(bytes[9]) << 8;
    for (int i = 0; i < copies; ++i) {
        fs::remove_all(folder);
        fs::copy(seed, folder);
        std::string damaged = bytes;
        damage(damaged, headerLength + 64, random);
        writeFile(folder / name, damaged);
        if (registerTable) {
            recordsCase(counts, folder, folder / name, {}, [&] {
                learner::registerLearner(folder, course, {true, "", "New One", "new"});
                learner::registerLearner(folder, course, {false, "Learner 5", "", "l5"});
            });
        } else {
            recordsCase(counts, folder, folder / name, {"new", "l7"}, [&] {
                try {
                    learner::registerLearner(folder, course, {true, "", "New One", "new"});
                } catch (const DataError&) {
                }
                auto record = learner::LearnerRecord::require(folder, "l7");
                record.setUnitFlag("01x01x01", false);
                record.post();
            });
        }
    }
}

// Kills a copy registering and editing at random moments; after each kill the tables must read,
// every registered learner must have a trajectory record with a unit to study, and the records
// of earlier rounds must be as they were.
void killCampaign(const fs::path& work, const coursedb::CourseDb& course, int kills,
                  std::mt19937& random, Counts& counts) {
    const fs::path folder = work / "kills";
    fs::create_directories(folder);
    {
        auto learners =
            dbase::Table::create(folder / "user.dbf", {dbase::characterField("login", 20),
                                                       dbase::characterField("fio", 60)});
    }
    std::map<std::string, std::string> settled;
    for (int round = 0; round < kills; ++round) {
        ++counts.cases;
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                for (int i = 0;; ++i) {
                    const std::string login = "k" + std::to_string(round) + "n" + std::to_string(i);
                    learner::registerLearner(folder, course, {true, "", "K " + login, login});
                    auto record = learner::LearnerRecord::require(folder, login);
                    learner::TrajectoryDraft draft(record);
                    draft.setUnitFlags(record.unitKeys(), false); // select all, Delete
                    draft.setUnitFlags({"02x01x01"}, true);       // Add one
                    draft.commit(record);                         // OK
                }
            } catch (...) {
                ::_exit(Silent);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 40000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (WIFEXITED(status)) {
            ++counts.silent;
            continue;
        }
        const auto learners = recordsByLogin(folder / "user.dbf");
        const auto trajectories = recordsByLogin(learner::trajectoryPath(folder));
        bool whole = true;
        for (const auto& [login, record] : learners) {
            const auto found = trajectories.find(login);
            if (found == trajectories.end() || found->second.find("True") == std::string::npos)
                whole = false;
        }
        for (const auto& [login, record] : settled) {
            const auto found = trajectories.find(login);
            if (found == trajectories.end() || found->second != record)
                whole = false;
        }
        if (!whole) {
            ++counts.violations;
        } else {
            ++counts.read;
        }
        for (const auto& [login, record] : trajectories)
            if (learners.count(login))
                settled[login] = record;
    }
}

// The number `text` spells in full, at most `max`; nullopt for anything else.
std::optional<unsigned long> wholeNumber(const char* text, unsigned long max) {
    unsigned long value = 0;
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, value);
    if (error != std::errc{} || stop != end || text == end || value > max)
        return std::nullopt;
    return value;
}

} // namespace

int main(int argc, char** argv) {
    int mdbCopies = 200, tableCopies = 200, kills = 200;
    unsigned seed = std::random_device{}();
    const std::map<std::string, int*> counts{
        {"--mdb", &mdbCopies}, {"--tables", &tableCopies}, {"--kills", &kills}};
    for (int i = 1; i < argc; i += 2) {
        const std::string option = argv[i];
        const bool isSeed = option == "--seed";
        const auto count = counts.find(option);
        const auto value =
            i + 1 < argc ? wholeNumber(argv[i + 1], isSeed ? std::numeric_limits<unsigned>::max()
                                                           : std::numeric_limits<int>::max())
                         : std::nullopt;
        if ((!isSeed && count == counts.end()) || !value) {
            std::fprintf(stderr,
                         "usage: damage_campaign [--mdb N] [--tables N] [--kills N] [--seed S]\n"
                         "  (%s: %s)\n",
                         option.c_str(),
                         isSeed || count != counts.end() ? "needs a whole number"
                                                         : "unknown option");
            return 2;
        }
        if (isSeed)
            seed = static_cast<unsigned>(*value);
        else
            *count->second = static_cast<int>(*value);
    }
    std::printf("seed %u\n", seed);
    std::mt19937 random(seed);
    const fs::path work =
        fs::temp_directory_path() / ("damage_campaign_" + std::to_string(::getpid()));
    fs::create_directories(work);
    // What the damaged cases print goes to standard error by the thousand; CAMPAIGN_VERBOSE keeps
    // it.
    if (!std::getenv("CAMPAIGN_VERBOSE"))
        std::freopen("/dev/null", "w", stderr);

    Counts known, mdb, user, traj, killed;
    const auto started = std::chrono::steady_clock::now();
    const auto lap = [&](const char* part) {
        std::printf(
            "%s done after %.0f s\n", part,
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
        std::fflush(stdout);
    };
    writeCatalogue(work / "course.mdb");
    const std::string goodMdb = readFile(work / "course.mdb");
    if (mdbCopies > 0)
        knownCrashBytes(work, goodMdb, known);
    mdbCampaign(work, goodMdb, mdbCopies, random, mdb);
    lap("mdb");
    const coursedb::CourseDb course(work / "course.mdb");
    tableCampaign(work, course, true, tableCopies, random, user);
    lap("user");
    tableCampaign(work, course, false, tableCopies, random, traj);
    lap("traj");
    killCampaign(work, course, kills, random, killed);
    lap("kills");
    fs::remove_all(work);

    known.print("known");
    mdb.print("mdb");
    user.print("user");
    traj.print("traj");
    killed.print("kills");
    return known.clean() && mdb.clean() && user.clean() && traj.clean() && killed.clean() ? 0 : 1;
}
