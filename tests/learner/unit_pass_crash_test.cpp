// A passed unit test that makes a block, module or final test due, cut short at every write and
// flush it makes (as a power cut or a full disk would), and the program killed at every write it
// makes (before the write, and half-way through it): the next login finds either the lesson still
// to study or the group test due, never the lesson studied and the test skipped.
#include "exam/exam_journal.h"
#include "learner/dbase_records_store.h"
#include "learner/journal.h"
#include "learner/trajectory.h"

#include "dbase/posix_file.h"
#include "learner_fixture.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace learner;
using dbase::PosixFile;

namespace {

// The kill: in a child process, the nth pwrite from the moment it is armed kills the process with
// SIGKILL, before writing anything (kHalfWritten: after writing half of its bytes). Every write of
// the tables goes through pwrite (dbase/posix_file.h), which this test binary takes over.
std::atomic<int> writesUntilKill{0};
std::atomic<bool> killHalfWritten{false};

using PwriteFunction = ssize_t (*)(int, const void*, size_t, off_t);

ssize_t realPwrite(int fd, const void* data, size_t size, off_t offset) {
    static const auto real = reinterpret_cast<PwriteFunction>(::dlsym(RTLD_NEXT, "pwrite"));
    return real(fd, data, size, offset);
}

} // namespace

extern "C" ssize_t pwrite(int fd, const void* data, size_t size, off_t offset) {
    if (writesUntilKill.load() > 0 && --writesUntilKill == 0) {
        if (killHalfWritten.load())
            realPwrite(fd, data, size / 2, offset);
        ::raise(SIGKILL);
    }
    return realPwrite(fd, data, size, offset);
}

namespace {

// Block 01 has modules 01 (two units) and 02 (one unit); block 02 has one unit.
const coursedb::CourseDb& course() {
    static const auto db = learner_fixture::catalogue({{"01", "01", "01", "a"},
                                                       {"01", "01", "02", "b"},
                                                       {"01", "02", "01", "c"},
                                                       {"02", "01", "01", "d"}});
    return db;
}

// A learner who has studied every unit before `lesson`, `lesson` being the one to pass now.
void learnerAt(const std::filesystem::path& records, const content::UnitCodes& lesson) {
    createTrajectoryTable(records, course(), dbase::kRecordsCodePage);
    auto record = LearnerRecord::add(records, "ann");
    for (const auto& unit : record.listUnitsToStudy()) {
        if (unit.codes == lesson)
            break;
        record.setUnitFlag(unit.key, false);
    }
    record.post();
}

} // namespace

TEST(UnitPassCrash, EveryCutWriteLeavesTheLessonToStudyOrTheGroupTestDue) {
    const struct {
        content::UnitCodes lesson;
        exam::UnitFollowUp followUp;
        DueTest due;
    } cases[] = {
        {{"01", "01", "02"}, exam::UnitFollowUp::BlockTest, {JournalTest::Block, {"01", "01", ""}}},
        {{"01", "02", "01"}, exam::UnitFollowUp::ModuleTest, {JournalTest::Module, {"01", "", ""}}},
        {{"02", "01", "01"}, exam::UnitFollowUp::FinalTest, {JournalTest::Final, {}}},
    };
    for (const auto& c : cases) {
        for (const auto operation : {PosixFile::Operation::Write, PosixFile::Operation::Sync}) {
            int faultsFired = 0;
            for (int nth = 1;; ++nth) {
                ScratchDir records;
                DbaseRecordsStore store(records.path());
                learnerAt(records.path(), c.lesson);
                PosixFile::failNth(operation, nth);
                bool cut = false;
                try {
                    auto record = LearnerRecord::require(records.path(), "ann");
                    EXPECT_EQ(exam::passUnit(store, record, c.lesson, exam::TestResult{4, 4, true}),
                              c.followUp);
                } catch (const DataError&) {
                    cut = true;
                }
                PosixFile::failNth(operation, 0);

                // The next login.
                const auto next = LearnerRecord::require(records.path(), "ann").findNextUnit();
                const bool lessonStudied = !next || next->codes != c.lesson;
                const auto due = dueTest(store, "ann");
                if (lessonStudied)
                    EXPECT_EQ(due, c.due) << c.due.scope.kodbl << " cut at " << nth;
                else
                    EXPECT_TRUE(cut) << nth;
                if (!cut)
                    break; // every write or flush of the pass has been cut once
                ++faultsFired;
            }
            // Each cut: the journal made, the unit test's end, the test due, the lesson's flag.
            EXPECT_GE(faultsFired, 4) << static_cast<int>(operation);
        }
    }
}

TEST(UnitPassCrash, KilledAtEveryWriteTheNextLoginIsTakenToTheTestDue) {
    const struct {
        content::UnitCodes lesson;
        DueTest due;
    } cases[] = {
        {{"01", "01", "02"}, {JournalTest::Block, {"01", "01", ""}}},
        {{"01", "02", "01"}, {JournalTest::Module, {"01", "", ""}}},
        {{"02", "01", "01"}, {JournalTest::Final, {}}},
    };
    for (const auto& c : cases) {
        for (const bool halfWritten : {false, true}) {
            int kills = 0, dueAfterKill = 0;
            for (int nth = 1;; ++nth) {
                SCOPED_TRACE(c.due.scope.kodbl + " killed at write " + std::to_string(nth) +
                             (halfWritten ? ", half written" : ""));
                ScratchDir records;
                learnerAt(records.path(), c.lesson);
                const pid_t child = ::fork();
                if (child == 0) {
                    killHalfWritten = halfWritten;
                    writesUntilKill = nth;
                    try {
                        DbaseRecordsStore store(records.path());
                        auto record = LearnerRecord::require(records.path(), "ann");
                        exam::passUnit(store, record, c.lesson, exam::TestResult{4, 4, true});
                    } catch (...) {
                        ::_exit(1);
                    }
                    ::_exit(0);
                }
                int status = 0;
                ::waitpid(child, &status, 0);
                const bool killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
                ASSERT_TRUE(killed || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;

                // The next login: the test due before anything else, or the lesson again.
                const auto next = LearnerRecord::require(records.path(), "ann").findNextUnit();
                const bool lessonStudied = !next || next->codes != c.lesson;
                DbaseRecordsStore store(records.path());
                const auto due = dueTest(store, "ann");
                if (lessonStudied)
                    EXPECT_EQ(due, c.due);
                else
                    EXPECT_TRUE(killed) << "the pass ended without marking the lesson";
                if (!killed)
                    break; // every write of the pass has been killed once
                ++kills;
                dueAfterKill += due == c.due;
            }
            // Writes: the journal made and linked, the unit test's end, the test due, the
            // lesson's flag (each a record and the header's count).
            EXPECT_GE(kills, 4);
            EXPECT_GE(dueAfterKill, 1) << "no kill fell between the test due and the flag";
        }
    }
}

TEST(UnitPassCrash, ANextLessonMakesNoTestDue) {
    ScratchDir records;
    DbaseRecordsStore store(records.path());
    learnerAt(records.path(), {"01", "01", "01"});
    auto record = LearnerRecord::require(records.path(), "ann");
    EXPECT_EQ(exam::passUnit(store, record, {"01", "01", "01"}, std::nullopt),
              exam::UnitFollowUp::NextLesson);
    EXPECT_EQ(record.findNextUnit()->key, "01x01x02");
    EXPECT_FALSE(dueTest(store, "ann"));
    const auto entries = readJournal(records.path(), "ann");
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].event, JournalEvent::TestEnded);
    EXPECT_EQ(entries[0].passed, std::nullopt); // a lesson without questions has no verdict
}
