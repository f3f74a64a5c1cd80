// A report taken while other processes write the learner tables. First a writer stopped half-way
// under the locks a registration and a post hold: the report must wait and see the whole write.
// Then a run: two copies registering new learners and a third switching one learner's flags all
// at once; every report must see whole registrations (register and trajectory record together)
// and whole records (that learner's flags all alike), never a half-written state.
#include "progress_report.h"
#include "scratch_dir.h"

#include "child_process.h"
#include "learner_fixture.h"
#include "report_fixture.h"

#include "dbase/posix_file.h"
#include "dbase/table.h"
#include "learner/learner_register.h"
#include "learner/register_lock.h"
#include "learner/trajectory.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using report_fixture::classroomDir;

namespace {

// Records of this many units span memory pages, so a read that raced a post could see part of
// it.
constexpr int kUnits = 1500;
constexpr int kEach = 25;

bool running(pid_t pid) {
    return ::waitpid(pid, nullptr, WNOHANG) == 0;
}

// Checks what one report saw; returns the number of learners.
std::size_t checkReport(const report::ProgressReport& report) {
    for (const auto& learner : report.learners) {
        SCOPED_TRACE(learner.login);
        EXPECT_TRUE(learner.hasTrajectory) << "a registration seen by halves";
        if (learner.login == "toggler") {
            EXPECT_TRUE(learner.toStudy == kUnits || learner.studied == kUnits)
                << "a record seen by halves: " << learner.toStudy << " to study";
        } else {
            EXPECT_EQ(learner.name, "Learner " + learner.login);
            EXPECT_EQ(learner.toStudy, kUnits);
        }
    }
    return report.learners.size();
}

} // namespace

TEST(ConcurrentReport, SeesWholeRegistrationsAndWholeRecords) {
    ScratchDir folder;
    const auto dir = folder.path() / "course";
    report_fixture::writeCourse(dir, kUnits, content::Language::Russian);
    report_fixture::registerWithStudied(dir, coursedb::CourseDb(dir / "unit.mdb"), "toggler",
                                        "Toggler", {});

    const pid_t toggler = spawn([&dir] {
        auto record = learner::LearnerRecord::require(dir, "toggler");
        const auto keys = record.unitKeys();
        for (bool toStudy = false;; toStudy = !toStudy) {
            record.setUnitFlags(keys, toStudy);
            record.post();
        }
    });
    std::vector<pid_t> registering;
    for (const char* copy : {"a", "b"}) {
        registering.push_back(spawn([&dir, copy] {
            const coursedb::CourseDb course(dir / "unit.mdb");
            for (int i = 0; i < kEach; ++i) {
                const std::string login = copy + std::to_string(i);
                learner::registerLearner(dir, course, {true, "", "Learner " + login, login});
            }
        }));
    }

    int reports = 0;
    std::size_t seen = 0;
    while (running(registering[0]) || running(registering[1]) || reports < 3) {
        const std::size_t learners =
            checkReport(report::readProgressReport(coursedb::CourseDb(dir / "unit.mdb"), dir));
        EXPECT_GE(learners, seen) << "a learner disappeared";
        seen = learners;
        ++reports;
        if (testing::Test::HasFailure())
            break;
    }
    ::kill(toggler, SIGKILL);
    waitFor(toggler);
    for (const pid_t child : registering)
        EXPECT_EQ(waitFor(child), 0);
    EXPECT_EQ(checkReport(report::readProgressReport(coursedb::CourseDb(dir / "unit.mdb"), dir)),
              1u + 2 * kEach);
    RecordProperty("reports", reports);
}

namespace {

// A child's word to the parent through a pipe: "I hold the lock and have written half".
class Signal {
public:
    Signal() {
        if (::pipe(ends_) != 0)
            throw std::runtime_error("pipe");
    }
    ~Signal() {
        ::close(ends_[0]);
        ::close(ends_[1]);
    }
    void give() { (void)!::write(ends_[1], "x", 1); }
    void await() {
        char c;
        (void)!::read(ends_[0], &c, 1);
    }

private:
    int ends_[2];
};

constexpr auto kHalfway = std::chrono::milliseconds(400);

} // namespace

TEST(ConcurrentReport, WaitsForARegistrationHalfDone) {
    ScratchDir folder;
    const auto dir = folder.path() / "course";
    report_fixture::writeCourse(dir, 3, content::Language::Russian);
    Signal halfDone;
    // A registration's steps under its register lock: the trajectory record first, then, a
    // while later, the register record.
    const pid_t child = spawn([&] {
        const learner::RegisterLock lock(dir / "user.dbf");
        learner::createTrajectoryTable(dir, coursedb::CourseDb(dir / "unit.mdb"), 1251);
        learner::LearnerRecord::add(dir, "mid");
        halfDone.give();
        std::this_thread::sleep_for(kHalfway);
        report_fixture::appendToRegisterOnly(dir, "mid", "Learner mid");
    });
    halfDone.await();
    const auto report = report::readProgressReport(coursedb::CourseDb(dir / "unit.mdb"), dir);
    EXPECT_EQ(waitFor(child), 0);
    ASSERT_EQ(report.learners.size(), 1u) << "the report did not wait for the registration";
    EXPECT_TRUE(report.learners[0].hasTrajectory);
}

TEST(ConcurrentReport, WaitsForAPostHalfWritten) {
    constexpr int kPostUnits = 20; // a small course: the report reaches the tables quickly
    ScratchDir folder;
    const auto dir = folder.path() / "course";
    report_fixture::writeCourse(dir, kPostUnits, content::Language::Russian);
    report_fixture::registerWithStudied(dir, coursedb::CourseDb(dir / "unit.mdb"), "toggler",
                                        "Toggler", {});
    Signal halfDone;
    // A post of every flag False, stopped half-way under the record's lock as the table engine
    // takes it.
    const pid_t child = spawn([&] {
        dbase::PosixFile file(dir / "traektory.dbf", dbase::PosixFile::Mode::ReadWrite);
        const std::string header = file.readAt(0, 12);
        const auto le16 = [&](int at) {
            return static_cast<unsigned char>(header[at]) |
                   static_cast<unsigned char>(header[at + 1]) << 8;
        };
        const std::uint64_t record = le16(8), length = le16(10);
        const std::uint64_t flags = record + 1 + learner::kLoginWidth; // deletion flag, login
        const dbase::PosixFile::Lock lock(file, record, length);
        file.writeAt(flags, std::string(kPostUnits / 2, 'F'));
        halfDone.give();
        std::this_thread::sleep_for(kHalfway);
        file.writeAt(flags + kPostUnits / 2, std::string(kPostUnits - kPostUnits / 2, 'F'));
    });
    halfDone.await();
    const auto report = report::readProgressReport(coursedb::CourseDb(dir / "unit.mdb"), dir);
    EXPECT_EQ(waitFor(child), 0);
    ASSERT_EQ(report.learners.size(), 1u);
    EXPECT_EQ(report.learners[0].studied, kPostUnits) << "the report read a post half written";
}
