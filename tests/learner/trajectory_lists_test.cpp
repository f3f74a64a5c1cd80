// The editor's lists and draft: rows with the catalogue's exact names, the right list in column
// order whatever was added when, keys the catalogue does not know; the learner's record changes
// only at commit, in one post; two editors at once in two processes, and an editor killed
// between Delete and OK.
#include "learner/trajectory_lists.h"
#include "scratch_dir.h"

#include "child_process.h"
#include "learner/trajectory.h"
#include "learner_fixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace learner;
using learner_fixture::catalogue;
using learner_fixture::records;

namespace {

const coursedb::CourseDb& course() {
    static const auto db = catalogue({{"01", "01", "01", "Алгебра"},
                                      {"01", "01", "02", "Әліпби"},
                                      {"01", "02", "01", std::string(300, 'n')}});
    return db;
}

const std::vector<std::string> kAllKeys{"01x01x01", "01x01x02", "01x02x01"};

std::vector<std::string> lessons(const std::vector<TrajectoryListRow>& rows) {
    std::vector<std::string> keys;
    for (const auto& row : rows)
        keys.push_back(row.lesson);
    return keys;
}

} // namespace

TEST(TrajectoryLists, LeftListHoldsTheModulesUnitsWithTheirExactNames) {
    const auto rows = leftListRows(course(), course().units("01", "01"));
    EXPECT_EQ(rows, (std::vector<TrajectoryListRow>{{"", {"01", "01", "01"}, "Алгебра"},
                                                    {"", {"01", "01", "02"}, "Әліпби"}}));
    EXPECT_TRUE(leftListRows(course(), {}).empty());
}

TEST(TrajectoryLists, DraftChangesShowInColumnOrderAndReachTheRecordOnlyAtCommit) {
    ScratchDir folder;
    createTrajectoryTable(folder.path(), course(), 1251);
    auto record = LearnerRecord::add(folder.path(), "ann");
    const auto before = records(trajectoryPath(folder.path()));

    TrajectoryDraft draft(record);
    draft.setUnitFlags(kAllKeys, false);
    EXPECT_TRUE(draft.isEmpty());
    // Added in reverse order, shown in column order.
    draft.setUnitFlags({"01x02x01"}, true);
    draft.setUnitFlags({"01x01x01"}, true);
    const auto rows = rightListRows(course(), draft);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (TrajectoryListRow{"01x01x01", {"01", "01", "01"}, "Алгебра"}));
    EXPECT_EQ(rows[1].lesson, "01x02x01");
    EXPECT_EQ(rows[1].name, std::string(300, 'n')); // the catalogue's whole name
    EXPECT_THROW(draft.setUnitFlags({"01x01x01", "09x09x09"}, false), MissingUnitColumn);
    EXPECT_EQ(lessons(rightListRows(course(), draft)),
              (std::vector<std::string>{"01x01x01", "01x02x01"}));
    EXPECT_EQ(records(trajectoryPath(folder.path())), before);

    draft.commit(record);
    EXPECT_EQ(records(trajectoryPath(folder.path())),
              std::vector<std::string>{"ann|True|False|True|"});
}

TEST(TrajectoryLists, CommitKeepsFlagsTheDraftDidNotChange) {
    ScratchDir folder;
    createTrajectoryTable(folder.path(), course(), 1251);
    auto record = LearnerRecord::add(folder.path(), "ann");
    TrajectoryDraft draft(record);
    draft.setUnitFlags({"01x01x01"}, false);
    {
        auto other = LearnerRecord::require(folder.path(), "ann");
        other.setUnitFlag("01x02x01", false);
        other.post();
    }
    draft.commit(record);
    EXPECT_EQ(records(trajectoryPath(folder.path())),
              std::vector<std::string>{"ann|False|True|False|"});
}

TEST(TrajectoryLists, UnknownKeyIsShownByItself) {
    ScratchDir folder;
    dbase::Table::create(folder.path() / "traektory.dbf",
                         {dbase::characterField("login", 50), dbase::logicalField("1x100x7")});
    const auto record = LearnerRecord::add(folder.path(), "ann");
    EXPECT_EQ(rightListRows(course(), TrajectoryDraft(record)),
              (std::vector<TrajectoryListRow>{{"1x100x7", {"1", "100", "7"}, "1x100x7"}}));
}

// Two editors used to share two work tables by fixed names: with copies editing at once, one
// failed with "already exists" or showed another learner's list. Each now edits alone.
TEST(TrajectoryLists, TwoEditorsInTwoProcessesEditTheirOwnLearnersWhole) {
    ScratchDir folder;
    createTrajectoryTable(folder.path(), course(), 1251);
    LearnerRecord::add(folder.path(), "ann");
    LearnerRecord::add(folder.path(), "bob");
    const auto spawn = [&](const char* login) {
        const pid_t pid = ::fork();
        if (pid != 0)
            return pid;
        int status = 0;
        try {
            for (int i = 0; i < 60; ++i) {
                auto record = LearnerRecord::require(folder.path(), login);
                TrajectoryDraft draft(record);
                // The list shown is this learner's own, as this editor's last OK left it.
                const auto shown = rightListRows(course(), draft).size();
                if (shown != (i % 2 == 0 ? 3u : 1u))
                    status = 2;
                draft.setUnitFlags(kAllKeys, i % 2 == 1);
                draft.setUnitFlags({"01x01x02"}, true);
                draft.commit(record);
            }
        } catch (const std::exception& error) {
            std::fprintf(stderr, "%s: %s\n", login, error.what());
            status = 1;
        }
        ::_exit(status);
    };
    const pid_t ann = spawn("ann");
    const pid_t bob = spawn("bob");
    EXPECT_EQ(waitFor(ann), 0);
    EXPECT_EQ(waitFor(bob), 0);
    EXPECT_EQ(records(trajectoryPath(folder.path())),
              (std::vector<std::string>{"ann|True|True|True|", "bob|True|True|True|"}));
}

// A kill after "select all, Delete" and before OK used to leave the learner with no unit to
// study; the record is now untouched until OK.
TEST(TrajectoryLists, EditorKilledBetweenDeleteAndOkLeavesTheRecordAsItWas) {
    ScratchDir folder;
    createTrajectoryTable(folder.path(), course(), 1251);
    LearnerRecord::add(folder.path(), "ann");
    const auto before = records(trajectoryPath(folder.path()));
    const pid_t editor = ::fork();
    if (editor == 0) {
        auto record = LearnerRecord::require(folder.path(), "ann");
        TrajectoryDraft draft(record);
        draft.setUnitFlags(kAllKeys, false);
        draft.setUnitFlags({"01x01x01"}, true);
        draft.setUnitFlags({"01x01x01"}, false);
        ::kill(::getpid(), SIGKILL);
    }
    const int status = waitFor(editor);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(records(trajectoryPath(folder.path())), before);
    EXPECT_TRUE(
        LearnerRecord::require(folder.path(), "ann", dbase::Access::ReadOnly).findNextUnit());
}

// Tables from other tools may spell the unit columns in capitals: keys match them as field
// names do, and commit writes those columns.
TEST(TrajectoryLists, DraftKeysMatchColumnsWhateverTheirLetterCase) {
    ScratchDir folder;
    dbase::Table::create(folder.path() / "traektory.dbf",
                         {dbase::characterField("LOGIN", 50), dbase::logicalField("01X01X01"),
                          dbase::logicalField("01X01X02")});
    auto record = LearnerRecord::add(folder.path(), "ann");
    TrajectoryDraft draft(record);
    EXPECT_TRUE(draft.hasUnitColumn("01x01x02"));
    draft.setUnitFlags({"01x01x02"}, false);
    draft.commit(record);
    EXPECT_EQ(records(trajectoryPath(folder.path())), std::vector<std::string>{"ann|True|False|"});
}
