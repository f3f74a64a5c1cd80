// Several processes on one records database at once: registrations neither lost nor doubled, one
// login given once, copies killed (kill -9) at random points of registrations, trajectory edits
// and journal appends leaving nothing half-written, and a new edition of a course entered once.
#include "learner/postgres_connection.h"
#include "learner/postgres_records_store.h"
#include "learner/trajectory.h"

#include "child_process.h"
#include "learner_fixture.h"
#include "pg_test_server.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <map>
#include <random>
#include <thread>

using namespace learner;

namespace {

// Keeps one identity per name for the process. Its title carries the process id so that runs
// sharing a cluster never meet. Its twenty unit keys run from 01x01x101 to 01x01x120.
const CourseIdentity& course(const std::string& name) {
    static std::map<std::string, CourseIdentity> courses;
    auto& identity = courses[name];
    // operator[] has just default-constructed a new entry when the title is empty, so the identity
    // is filled once per name.
    if (identity.title.empty()) {
        identity = {name + " " + std::to_string(::getpid()), {}};
        for (int unit = 1; unit <= 20; ++unit)
            identity.unitKeys.push_back("01x01x" + std::to_string(100 + unit));
    }
    return identity;
}

// The server store takes the catalogue from its course identity, not from this.
const coursedb::CourseDb& anyCourse() {
    static const auto db = learner_fixture::catalogue({{"01", "01", "101", "a"}});
    return db;
}

// Each learner is new and named "Learner " followed by the login.
RegistrationAttempt newLearner(const std::string& login) {
    return {true, "", "Learner " + login, login};
}

// The course's rows, for the checks after the copies ended.
struct Rows {
    // The rows the course holds, counted after the copies end.
    long learners = 0;
    // When this equals learners, no login was entered twice.
    long distinctLogins = 0;
    long learnersWithoutEveryFlag = 0; // a registration half-written
    long mixedTrajectories = 0;        // an edit half-written (the road sets all flags alike)
    long journalWithoutLearner = 0;
};

// Opens a separate connection to the "records" database and finds the course by its title. Every
// count is bound to that course id as $1.
Rows readRows(const std::string& title) {
    pg::Connection connection(pg_test::uri(), content::Language::English);
    const std::string courseId =
        connection.exec("SELECT id FROM courses WHERE title = $1", {title}).text(0, 0);
    // One number the server counts for the course.
    const auto count = [&](const char* query) {
        return std::stol(connection.exec(query, {courseId}).text(0, 0));
    };
    Rows rows;
    rows.learners = count("SELECT count(*) FROM learners WHERE course_id = $1");
    rows.distinctLogins = count("SELECT count(DISTINCT login) FROM learners WHERE course_id = $1");
    // Compares each learner's flag count with the course's unit count: with 20 units, a learner
    // holding 19 flags is counted.
    rows.learnersWithoutEveryFlag =
        count("SELECT count(*) FROM learners l WHERE l.course_id = $1 AND"
              " (SELECT count(*) FROM trajectory_flags f WHERE f.learner_id = l.id) <>"
              " (SELECT count(*) FROM course_units u WHERE u.course_id = $1)");
    // bool_and and bool_or differ only when a learner has some flags true and some false.
    rows.mixedTrajectories =
        count("SELECT count(*) FROM (SELECT f.learner_id FROM trajectory_flags f"
              " JOIN learners l ON l.id = f.learner_id WHERE l.course_id = $1"
              " GROUP BY f.learner_id HAVING bool_and(f.to_study) <> bool_or(f.to_study)) m");
    // Counts journal events whose login has no learner in the same course.
    rows.journalWithoutLearner =
        count("SELECT count(*) FROM journal_events j WHERE j.course_id = $1 AND NOT EXISTS"
              " (SELECT 1 FROM learners l WHERE l.course_id = $1 AND l.login = j.login)");
    return rows;
}

} // namespace

TEST(PostgresConcurrency, FourProcessesRegisteringTwoHundredEachLoseNothingAndShareNoLogin) {
    PG_TEST_SERVER_OR_SKIP();
    const CourseIdentity& identity = course("four copies");
    // The temporary store is destroyed at the end of the statement, after entering the course
    // before any copy starts.
    PostgresRecordsStore(pg_test::uri(), identity, content::Language::English); // enters it
    // 4 copies of 200 own logins make 800. The shared logins shared0 to shared190 (every tenth i)
    // add 20 more, for 820 in all.
    constexpr int kCopies = 4, kEach = 200;
    std::vector<pid_t> children;
    for (int copy = 0; copy < kCopies; ++copy) {
        // A refused own login throws inside the copy. The parent expects every copy's waitFor
        // result to be 0.
        children.push_back(spawn([&identity, copy] {
            PostgresRecordsStore store(pg_test::uri(), identity, content::Language::English);
            const coursedb::CourseDb& unused = anyCourse();
            for (int i = 0; i < kEach; ++i) {
                // Its own logins, and a shared one that only one copy may get.
                const auto own = store.registerLearner(
                    unused, newLearner("c" + std::to_string(copy) + "n" + std::to_string(i)));
                if (own.refusal)
                    throw DataError("own login refused");
                // The result is not checked, because every copy but the first to arrive is
                // expected to be refused.
                if (i % 10 == 0)
                    store.registerLearner(unused, newLearner("shared" + std::to_string(i)));
            }
        }));
    }
    for (const pid_t child : children)
        EXPECT_EQ(waitFor(child), 0);
    const Rows rows = readRows(identity.title);
    // 4 × 200 + 200 / 10 = 820.
    EXPECT_EQ(rows.learners, kCopies * kEach + kEach / 10);
    EXPECT_EQ(rows.distinctLogins, rows.learners);
    EXPECT_EQ(rows.learnersWithoutEveryFlag, 0);
}

TEST(PostgresConcurrency, KilledAtRandomPointsLeavesNothingHalfWritten) {
    PG_TEST_SERVER_OR_SKIP();
    const CourseIdentity& identity = course("killed copies");
    PostgresRecordsStore(pg_test::uri(), identity, content::Language::English);
    // Seeded afresh each run, so each run kills the copies at different points.
    std::mt19937 random(std::random_device{}());
    long registered = 0;
    for (int round = 0; round < 30; ++round) {
        const pid_t child = spawn([&identity, round] {
            PostgresRecordsStore store(pg_test::uri(), identity, content::Language::English);
            const coursedb::CourseDb& unused = anyCourse();
            // The loop never ends on its own: only the kill below stops it.
            for (int i = 0;; ++i) {
                const std::string login = "r" + std::to_string(round) + "n" + std::to_string(i);
                store.registerLearner(unused, newLearner(login));
                appendJournalEvent(store, login, JournalEvent::SessionStart);
                // An edit of every flag at once, back and forth.
                auto record = store.locate(login);
                for (int edit = 0; edit < 4; ++edit) {
                    record->setUnitFlags(record->unitKeys(), edit % 2 == 1);
                    record->post();
                }
            }
        });
        // The copy runs for 20 ms to just under 100 ms before SIGKILL.
        std::this_thread::sleep_for(std::chrono::microseconds(20000 + random() % 80000));
        ::kill(child, SIGKILL);
        waitFor(child);

        const Rows rows = readRows(identity.title);
        EXPECT_EQ(rows.distinctLogins, rows.learners) << "round " << round;
        EXPECT_EQ(rows.learnersWithoutEveryFlag, 0) << "round " << round;
        EXPECT_EQ(rows.mixedTrajectories, 0) << "round " << round;
        EXPECT_EQ(rows.journalWithoutLearner, 0) << "round " << round;
        // Learners counted after this round are never fewer than after the last.
        EXPECT_GE(rows.learners, registered) << "round " << round; // none lost
        registered = rows.learners;
    }
    // More than 30 learners over 30 rounds: the copies register more than one per round on
    // average.
    EXPECT_GT(registered, 30);
}

TEST(PostgresConcurrency, CopiesOpeningANewEditionAtOnceMakeItOnceAndRegistrationsGetItsUnits) {
    PG_TEST_SERVER_OR_SKIP();
    const CourseIdentity& identity = course("edition copies");
    {
        PostgresRecordsStore store(pg_test::uri(), identity, content::Language::English);
        for (int i = 0; i < 50; ++i)
            ASSERT_FALSE(
                store.registerLearner(anyCourse(), newLearner("e" + std::to_string(i))).refusal);
    }
    // The edition adds five units, 02x01x101 to 02x01x105, to the twenty of the first, for 25.
    CourseIdentity edition = identity;
    for (int unit = 1; unit <= 5; ++unit)
        edition.unitKeys.push_back("02x01x" + std::to_string(100 + unit));
    // Copies of the earlier edition register while the others open the new one: a learner they
    // enter gets a flag for every unit of the course, new ones included.
    constexpr int kRegistering = 2, kEach = 100, kOpening = 6;
    std::vector<pid_t> children;
    for (int copy = 0; copy < kRegistering; ++copy) {
        children.push_back(spawn([&identity, copy] {
            PostgresRecordsStore store(pg_test::uri(), identity, content::Language::English);
            for (int i = 0; i < kEach; ++i) {
                if (store
                        .registerLearner(anyCourse(), newLearner("r" + std::to_string(copy) + "n" +
                                                                 std::to_string(i)))
                        .refusal)
                    throw DataError("refused");
            }
        }));
    }
    // The registering copies get a 100 ms head start, so that opening the edition overlaps their
    // registrations.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    for (int copy = 0; copy < kOpening; ++copy) {
        children.push_back(spawn([&edition] {
            // Only constructing the store with the new edition is needed. Six copies do it at
            // once.
            PostgresRecordsStore store(pg_test::uri(), edition, content::Language::English);
        }));
    }
    for (const pid_t child : children)
        EXPECT_EQ(waitFor(child), 0);

    const Rows rows = readRows(identity.title);
    // The 50 learners made before, plus 2 × 100 made by the copies, give 250.
    EXPECT_EQ(rows.learners, 50 + kRegistering * kEach);
    EXPECT_EQ(rows.learnersWithoutEveryFlag, 0);
    pg::Connection connection(pg_test::uri(), content::Language::English);
    // Exactly two editions, the first and the new one, however many copies opened it.
    EXPECT_EQ(connection
                  .exec("SELECT count(*) FROM courses c JOIN course_editions e"
                        " ON e.course_id = c.id WHERE c.title = $1",
                        {identity.title})
                  .text(0, 0),
              "2");
    // 20 units + 5 = 25 unit rows, with none doubled by the six openings.
    EXPECT_EQ(connection
                  .exec("SELECT count(*) FROM courses c JOIN course_units u"
                        " ON u.course_id = c.id WHERE c.title = $1",
                        {identity.title})
                  .text(0, 0),
              "25");
}
