// The editor's work tables: real dBASE files with the fields and rows the lists show, made
// afresh on every build, the right list in column order whatever was added when, names the
// code page cannot hold, and keys the catalogue does not know.
#include "learner/trajectory_lists.h"

#include "learner/trajectory.h"
#include "learner_fixture.h"

#include <gtest/gtest.h>

using namespace learner;
using learner_fixture::catalogue;
using learner_fixture::CourseFolder;
using learner_fixture::records;

namespace {

const coursedb::CourseDb& course() {
    static const auto db = catalogue({{"01", "01", "01", "Алгебра"},
                                      {"01", "01", "02", "Әліпби"},
                                      {"01", "02", "01", std::string(300, 'n')}});
    return db;
}

} // namespace

TEST(TrajectoryLists, LeftListIsAFreshTableOfTheModulesUnits) {
    CourseFolder folder;
    const auto file = folder.path() / "~trac1~.dbf";
    buildLeftList(folder.path(), course(), course().units("01", "02"));
    const auto rows = buildLeftList(folder.path(), course(), course().units("01", "01"));
    EXPECT_EQ(rows, (std::vector<TrajectoryListRow>{{"", {"01", "01", "01"}, "Алгебра"},
                                                    {"", {"01", "01", "02"}, "Әліпби"}}));
    const auto table = dbase::Table::open(file);
    EXPECT_EQ(table.fields(), (std::vector<dbase::FieldDef>{dbase::characterField("kodbl", 2),
                                                            dbase::characterField("kodmod", 2),
                                                            dbase::characterField("kodun", 2),
                                                            dbase::characterField("nameun", 254)}));
    // Stored in RK1048, Kazakh letters and all.
    EXPECT_EQ(records(file), (std::vector<std::string>{"01|01|01|Алгебра|", "01|01|02|Әліпби|"}));
    EXPECT_TRUE(buildLeftList(folder.path(), course(), {}).empty());
    EXPECT_TRUE(records(file).empty());
}

TEST(TrajectoryLists, RightListFollowsTheTrajectoryInColumnOrder) {
    CourseFolder folder;
    createTrajectoryTable(folder.path(), course(), 1251);
    auto record = LearnerRecord::add(folder.path(), "ann");
    record.setUnitFlags({"01x01x01", "01x01x02", "01x02x01"}, false);
    record.post();
    // Added in reverse order, shown in column order.
    for (const char* key : {"01x02x01", "01x01x01"}) {
        record.setUnitFlag(key, true);
        record.post();
    }
    const auto rows = buildRightList(folder.path(), course(), record);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], (TrajectoryListRow{"01x01x01", {"01", "01", "01"}, "Алгебра"}));
    EXPECT_EQ(rows[1].lesson, "01x02x01");
    EXPECT_EQ(rows[1].name, std::string(300, 'n')); // the catalogue's whole name is shown
    const auto stored = records(folder.path() / "~trac2~.dbf");
    EXPECT_EQ(stored[0], "01x01x01|01|01|01|Алгебра|");
    EXPECT_EQ(stored[1], "01x02x01|01|02|01|" + std::string(254, 'n') + "|");
}

TEST(TrajectoryLists, UnknownKeyIsShownByItselfAndLongCodesWidenTheFields) {
    CourseFolder folder;
    dbase::Table::create(folder.path() / "traektory.dbf",
                         {dbase::characterField("login", 50), dbase::logicalField("1x100x7")});
    const auto record = LearnerRecord::add(folder.path(), "ann");
    const auto rows = buildRightList(folder.path(), course(), record);
    EXPECT_EQ(rows, (std::vector<TrajectoryListRow>{{"1x100x7", {"1", "100", "7"}, "1x100x7"}}));
    removeTrajectoryLists(folder.path());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "~trac2~.dbf"));
}
