// Registration by several processes on one course folder: two copies registering at the same
// time lose no learner and give no login twice; a copy killed at any point of a registration
// leaves every table readable and every registration it completed whole.
#include "learner/learner_register.h"
#include "learner/trajectory.h"

#include "child_process.h"
#include "learner_fixture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace learner;
using learner_fixture::catalogue;
using learner_fixture::writeRegister;

namespace {

const coursedb::CourseDb& course() {
    static const auto db = catalogue({{"01", "01", "01", "a"},
                                      {"01", "01", "02", "b"},
                                      {"01", "02", "01", "c"},
                                      {"02", "01", "01", "d"}});
    return db;
}

struct Tables {
    std::map<std::string, int> registered;    // login -> register records
    std::map<std::string, std::string> flags; // login -> trajectory flags of its first record
};

// Reads both tables in full: throws DataError when one is not readable.
Tables readTables(const std::filesystem::path& dir) {
    Tables tables;
    auto learners = dbase::Table::open(dir / "user.dbf");
    learners.first();
    for (long i = 0; i < learners.recordCount(); ++i, learners.next()) {
        ++tables.registered[learners.text("login")];
    }
    if (!std::filesystem::exists(trajectoryPath(dir)))
        return tables;
    auto trajectories = dbase::Table::open(trajectoryPath(dir));
    trajectories.first();
    for (long i = 0; i < trajectories.recordCount(); ++i, trajectories.next()) {
        std::string flags;
        for (int field = 1; field < trajectories.fieldCount(); ++field) {
            flags += trajectories.text(field) == "True" ? 'T' : '-';
        }
        tables.flags.emplace(trajectories.text("login"), flags);
    }
    return tables;
}

RegistrationAttempt newLearner(const std::string& login) {
    return {true, "", "Learner " + login, login};
}

} // namespace

TEST(ConcurrentRegistration, TwoProcessesLoseNothingAndShareNoLogin) {
    ScratchDir folder;
    writeRegister(folder.path(), {});
    constexpr int kEach = 40;
    std::vector<pid_t> children;
    for (const char* copy : {"a", "b"}) {
        children.push_back(spawn([&folder, copy] {
            for (int i = 0; i < kEach; ++i) {
                // Its own logins, and a shared one that only one copy may get.
                registerLearner(folder.path(), course(), newLearner(copy + std::to_string(i)));
                registerLearner(folder.path(), course(), newLearner("shared" + std::to_string(i)));
            }
        }));
    }
    for (pid_t child : children)
        EXPECT_EQ(waitFor(child), 0);

    const auto tables = readTables(folder.path());
    EXPECT_EQ(tables.registered.size(), 3u * kEach);
    for (const auto& [login, count] : tables.registered) {
        EXPECT_EQ(count, 1) << login;
        ASSERT_TRUE(tables.flags.count(login)) << login;
        EXPECT_EQ(tables.flags.at(login), "TTTT") << login;
    }
    EXPECT_EQ(tables.flags.size(), tables.registered.size());
}

TEST(ConcurrentRegistration, KilledAtAnyPointLeavesReadableTablesAndWholeRegistrations) {
    ScratchDir folder;
    writeRegister(folder.path(), {});
    std::mt19937 random(std::random_device{}());
    std::set<std::string> seen;
    for (int round = 0; round < 40; ++round) {
        const pid_t child = spawn([&folder, round] {
            for (int i = 0;; ++i) {
                registerLearner(folder.path(), course(),
                                newLearner("r" + std::to_string(round) + "n" + std::to_string(i)));
            }
        });
        // Up to 60 ms: the first registration makes the trajectory table and flushes it and the
        // folder to the disk, which takes tens of milliseconds.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 60000));
        ::kill(child, SIGKILL);
        waitFor(child);

        Tables tables;
        ASSERT_NO_THROW(tables = readTables(folder.path())) << "round " << round;
        for (const auto& [login, count] : tables.registered) {
            EXPECT_EQ(count, 1) << login;
            // A completed registration: register record and a trajectory record to study.
            ASSERT_TRUE(tables.flags.count(login)) << "round " << round << ": " << login;
            EXPECT_EQ(tables.flags.at(login), "TTTT") << login;
            seen.insert(login);
        }
        // No learner registered earlier was lost.
        EXPECT_EQ(tables.registered.size(), seen.size());
    }
    EXPECT_GT(seen.size(), 0u);
}
