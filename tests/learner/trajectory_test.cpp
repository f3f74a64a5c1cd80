// The trajectory operations on real dBASE files: the unit key, the columns of a new table, the
// learner's record (add, locate, flags, next unit, list), and the rule that no operation ever
// reads or writes another learner's record.
#include "learner/trajectory.h"
#include "scratch_dir.h"

#include "learner_fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/wait.h>
#include <unistd.h>

using namespace learner;
using learner_fixture::catalogue;
using learner_fixture::catalogueWithUnitRow;
using learner_fixture::records;

namespace {

// Keeps the order of the units given, so the tests compare the order the record's list returns as
// well as its keys.
std::vector<std::string> keysOf(const std::vector<UnitToStudy>& units) {
    std::vector<std::string> keys;
    for (const auto& unit : units)
        keys.push_back(unit.key);
    return keys;
}

// Lists the field names in the order the table stores them, which is the column order the tests
// expect.
std::vector<std::string> fieldNames(const std::filesystem::path& file) {
    const auto table = dbase::Table::open(file);
    std::vector<std::string> names;
    for (const auto& field : table.fields())
        names.push_back(field.name);
    return names;
}

// A folder with a trajectory table over three units and the learners given, each added.
struct Course {
    // Makes the table over three units with code page 1251, then adds each login in the order
    // given; the record lists in the tests follow that order, as the ann-then-bob expectations
    // show.
    explicit Course(const std::vector<std::string>& logins) {
        createTrajectoryTable(
            folder.path(),
            catalogue({{"01", "01", "01", "a"}, {"01", "01", "02", "b"}, {"01", "02", "01", "c"}}),
            1251);
        for (const auto& login : logins)
            LearnerRecord::add(folder.path(), login);
    }
    // The trajectory table's path inside this course's folder.
    std::filesystem::path table() const { return trajectoryPath(folder.path()); }
    // Declared as a member, so the folder exists before the constructor body writes into it and
    // lasts as long as the Course.
    ScratchDir folder;
};

} // namespace

// Only blanks at the end are dropped: leading and inner spaces stay, letter case stays, and all
// blanks give the empty string.
TEST(StoredForm, DropsOnlyTrailingBlanks) {
    EXPECT_EQ(storedForm("abc  "), "abc");
    EXPECT_EQ(storedForm("  a b"), "  a b");
    EXPECT_EQ(storedForm("   "), "");
    EXPECT_EQ(storedForm("Abc"), "Abc");
}

// Keys join block, module and unit codes with "x" and are sorted as text, so "10x01x01" comes
// before "2x01x01" because '1' sorts before '2'.
TEST(CatalogueUnitKeys, StandInCatalogueOrderComparedAsText) {
    const auto course = catalogue({{"2", "01", "01", ""},
                                   {"10", "01", "01", ""},
                                   {"01", "02", "01", ""},
                                   {"01", "01", "02", ""},
                                   {"01", "01", "01", ""}},
                                  {{"03", "01", "01", "module missing"}});
    // "10" before "2" (text order); the same unit code in two modules gives two keys; the unit
    // whose block and module are missing from blok and modul gets none.
    EXPECT_EQ(
        catalogueUnitKeys(course),
        (std::vector<std::string>{"01x01x01", "01x01x02", "01x02x01", "10x01x01", "2x01x01"}));
}

// Two catalogue rows with the same codes give one key, not two, whatever their names.
TEST(CatalogueUnitKeys, TakesAUnitListedTwiceOnce) {
    const auto course = catalogue({{"01", "01", "01", "a"}, {"01", "01", "01", "a again"}});
    EXPECT_EQ(catalogueUnitKeys(course), std::vector<std::string>{"01x01x01"});
}

// The table starts with no records: field 0 is the 50-wide login, then one logical field per key
// in key order.
TEST(CreateTrajectoryTable, WritesLoginAndOneLogicalColumnPerUnit) {
    ScratchDir folder;
    ASSERT_TRUE(createTrajectoryTable(
        folder.path(), catalogue({{"01", "02", "03", ""}, {"01", "02", "04", ""}}), 1251));
    const auto table = dbase::Table::open(trajectoryPath(folder.path()));
    ASSERT_EQ(table.fieldCount(), 3);
    EXPECT_EQ(table.fields()[0], dbase::characterField("login", 50));
    EXPECT_EQ(table.fields()[1], dbase::logicalField("01x02x03"));
    EXPECT_EQ(table.fields()[2], dbase::logicalField("01x02x04"));
    EXPECT_EQ(table.recordCount(), 0);
    // Only the table is left in the folder: no temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
}

// An existing table is not rebuilt from a different catalogue: the call returns false and the old
// columns and records stay as they were.
TEST(CreateTrajectoryTable, LeavesAnExistingTableAlone) {
    Course course({"ann"});
    const auto before = records(course.table());
    EXPECT_FALSE(
        createTrajectoryTable(course.folder.path(), catalogue({{"09", "09", "09", ""}}), 1251));
    EXPECT_EQ(fieldNames(course.table()),
              (std::vector<std::string>{"login", "01x01x01", "01x01x02", "01x02x01"}));
    EXPECT_EQ(records(course.table()), before);
}

// A catalogue row read without its codes (NULLs) once left its unit out of the table for good,
// without a word. A catalogue row without a code stops the table being made.
TEST(CreateTrajectoryTable, CatalogueRowWithoutACodeIsDamageAndMakesNoTable) {
    // Each bad row runs in the same folder, so the empty-folder check also covers what the earlier
    // row might have left.
    ScratchDir folder;
    for (const std::vector<coursedb::Cell>& row :
         {std::vector<coursedb::Cell>{std::nullopt, std::nullopt, std::nullopt, std::nullopt},
          std::vector<coursedb::Cell>{"01", "01", std::nullopt, "lost unit"}}) {
        try {
            createTrajectoryTable(folder.path(),
                                  catalogueWithUnitRow({{"01", "01", "01", "a"}}, row), 1251);
            ADD_FAILURE() << "made";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find("unit.mdb"), std::string::npos)
                << error.what();
        }
        // No table and no temporary file: the folder must hold nothing at all after the refusal.
        EXPECT_FALSE(std::filesystem::exists(trajectoryPath(folder.path())));
        EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    }
}

// A kill while the table was being made left `.~traektory.<pid>.dbf` for good.
TEST(CreateTrajectoryTable, RemovesTemporaryTablesOfProgramsThatAreGone) {
    // The child is reaped at once, so its pid names a process that is no longer running.
    ScratchDir folder;
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const auto stale = folder.path() / (".~traektory." + std::to_string(gone) + ".dbf");
    // The pid here is a different number from the gone one; this file is made recent below, so it
    // is kept because it is young.
    const auto young = folder.path() / (".~traektory.1" + std::to_string(gone) + ".dbf");
    // Pid 1 is init, which never ends, so this file is kept however old it is.
    const auto running = folder.path() / (".~traektory.1.dbf"); // init never ends
    for (const auto& file : {stale, young, running}) {
        dbase::Table::create(file, {dbase::logicalField("a")});
        // Every file is backdated ten minutes, so age alone does not keep any of them.
        std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() -
                                                   std::chrono::minutes(10));
    }
    std::filesystem::last_write_time(young, std::filesystem::file_time_type::clock::now());
    // Making the table clears the stale file along the way; the young and running files survive.
    EXPECT_TRUE(createTrajectoryTable(folder.path(), catalogue({{"01", "01", "01", "a"}}), 1251));
    EXPECT_FALSE(std::filesystem::exists(stale));
    EXPECT_TRUE(std::filesystem::exists(young));
    EXPECT_TRUE(std::filesystem::exists(running));
    // Nothing stale is left, so a second sweep removes zero files.
    EXPECT_EQ(removeStaleTrajectoryFiles(folder.path()), 0);
}

// With no units the table holds only login, and a new learner then has no next unit and an empty
// list.
TEST(CreateTrajectoryTable, CatalogueWithoutUnitsGivesOnlyLogin) {
    ScratchDir folder;
    createTrajectoryTable(folder.path(), catalogue({}), 1251);
    EXPECT_EQ(fieldNames(trajectoryPath(folder.path())), std::vector<std::string>{"login"});
    auto record = LearnerRecord::add(folder.path(), "ann");
    EXPECT_FALSE(record.findNextUnit());
    EXPECT_TRUE(record.listUnitsToStudy().empty());
}

// A new record has every flag True, so the next unit is the first unit column, 01x01x01.
TEST(LearnerRecord, NewLearnerHasEveryUnitToStudy) {
    Course course({"ann", "bob"});
    EXPECT_EQ(records(course.table()),
              (std::vector<std::string>{"ann|True|True|True|", "bob|True|True|True|"}));
    const auto bob = LearnerRecord::require(course.folder.path(), "bob");
    EXPECT_EQ(bob.findNextUnit(), (UnitToStudy{"01x01x01", {"01", "01", "01"}}));
    EXPECT_EQ(keysOf(bob.listUnitsToStudy()),
              (std::vector<std::string>{"01x01x01", "01x01x02", "01x02x01"}));
}

// Each case first sets all flags again and then clears the listed ones, so no case depends on the
// one before it.
TEST(LearnerRecord, FlagsDecideNextUnitAndListInColumnOrder) {
    Course course({"ann"});
    // The next unit is the first True flag in column order, and the list holds every True flag;
    // e.g. clearing only 01x01x02 gives next 01x01x01 and a list that skips the middle column.
    const struct {
        std::vector<std::string> cleared;
        std::optional<std::string> next;
        std::vector<std::string> list;
    } cases[] = {
        {{}, "01x01x01", {"01x01x01", "01x01x02", "01x02x01"}},
        {{"01x01x01"}, "01x01x02", {"01x01x02", "01x02x01"}},
        {{"01x01x01", "01x01x02"}, "01x02x01", {"01x02x01"}},
        {{"01x01x02"}, "01x01x01", {"01x01x01", "01x02x01"}},
        {{"01x01x01", "01x01x02", "01x02x01"}, std::nullopt, {}},
    };
    for (const auto& c : cases) {
        auto writer = LearnerRecord::require(course.folder.path(), "ann");
        writer.setAllUnitFlags();
        writer.setUnitFlags(c.cleared, false);
        writer.post();
        // A separate read-only handle reads what the writer posted, not the writer's own copy.
        const auto reader =
            LearnerRecord::require(course.folder.path(), "ann", dbase::Access::ReadOnly);
        const auto next = reader.findNextUnit();
        // Only the key is compared, so the case table needs no unit codes.
        EXPECT_EQ(next ? std::optional(next->key) : std::nullopt, c.next);
        EXPECT_EQ(keysOf(reader.listUnitsToStudy()), c.list);
    }
}

// The flag is set to empty directly through the table, a value that LearnerRecord calls are not
// used to write here.
TEST(LearnerRecord, EmptyFlagCountsAsNotToStudy) {
    Course course({"ann"});
    {
        auto table = dbase::Table::open(course.table(), dbase::Access::ReadWrite);
        table.edit();
        table.setLogical("01x01x01", std::nullopt);
        table.post();
    }
    const auto ann = LearnerRecord::require(course.folder.path(), "ann");
    EXPECT_EQ(ann.findNextUnit()->key, "01x01x02");
    EXPECT_EQ(keysOf(ann.listUnitsToStudy()), (std::vector<std::string>{"01x01x02", "01x02x01"}));
}

// "ann" and "Ann" are two records, and the flag change reaches only "Ann".
TEST(LearnerRecord, LoginsAreExactCaseSensitiveAndTrailingBlanksDoNotCount) {
    Course course({"ann", "Ann"});
    auto upper = LearnerRecord::require(course.folder.path(), "Ann");
    upper.setUnitFlag("01x01x01", false);
    upper.post();
    EXPECT_EQ(records(course.table()),
              (std::vector<std::string>{"ann|True|True|True|", "Ann|False|True|True|"}));
    // Trailing blanks match, as in storedForm, but a leading blank or a prefix does not.
    EXPECT_TRUE(LearnerRecord::locate(course.folder.path(), "ann  "));
    EXPECT_FALSE(LearnerRecord::locate(course.folder.path(), "an"));
    EXPECT_FALSE(LearnerRecord::locate(course.folder.path(), " ann"));
}

// ann has two flags cleared and posted; adding the same login again leaves one record with every
// flag True.
TEST(LearnerRecord, AddReusesTheRecordALoginAlreadyHas) {
    Course course({"ann"});
    auto ann = LearnerRecord::require(course.folder.path(), "ann");
    ann.setUnitFlags({"01x01x01", "01x02x01"}, false);
    ann.post();
    LearnerRecord::add(course.folder.path(), "ann");
    EXPECT_EQ(records(course.table()), std::vector<std::string>{"ann|True|True|True|"});
}

// 51 characters are one more than the 50-wide login field holds; the six-letter login fits in
// length but is refused too, and neither call adds a record.
TEST(LearnerRecord, AddRefusesALoginTheFieldCannotHoldAndWritesNothing) {
    Course course({"ann"});
    const auto before = records(course.table());
    EXPECT_THROW(LearnerRecord::add(course.folder.path(), std::string(51, 'a')), DataError);
    EXPECT_THROW(LearnerRecord::add(course.folder.path(), "әліпби"), DataError);
    EXPECT_EQ(records(course.table()), before);
}

// The old engine's failed locate left the cursor on the first record, so another learner's
// lesson was read and written. Here a missing record is reported and nothing is touched.
TEST(LearnerRecord, NoRecordIsNeverAnotherLearnersRecord) {
    // A login with no record is reported as missing and carries that login; neither call changes
    // ann's or bob's record.
    Course course({"ann", "bob"});
    const auto before = records(course.table());
    EXPECT_FALSE(LearnerRecord::locate(course.folder.path(), "carl"));
    try {
        LearnerRecord::require(course.folder.path(), "carl");
        FAIL() << "a missing record must throw";
    } catch (const MissingTrajectoryRecord& error) {
        EXPECT_EQ(error.login, "carl");
    }
    EXPECT_EQ(records(course.table()), before);
}

// bob's handle is opened before the table is replaced; afterwards each call on it throws instead
// of adding a record, and the new table holds only ann with its one unit column.
TEST(LearnerRecord, RecordGoneFromARecreatedTableIsReportedNotReplaced) {
    Course course({"ann", "bob"});
    auto bob = LearnerRecord::require(course.folder.path(), "bob");
    // The table is made afresh (course reinstalled) and only ann registers again.
    dbase::Table::remove(course.table());
    createTrajectoryTable(course.folder.path(), catalogue({{"01", "01", "01", "a"}}), 1251);
    LearnerRecord::add(course.folder.path(), "ann");
    EXPECT_THROW(bob.refresh(), MissingTrajectoryRecord);
    EXPECT_THROW(bob.findNextUnit(), MissingTrajectoryRecord);
    EXPECT_THROW(bob.setUnitFlag("01x01x01", false), MissingTrajectoryRecord);
    EXPECT_EQ(records(course.table()), std::vector<std::string>{"ann|True|"});
}

// Both handles hold bob's record; held sees the other handle's post only after refresh.
TEST(LearnerRecord, SeesWhatOtherHandlesPostedAfterRefresh) {
    Course course({"ann", "bob"});
    auto held = LearnerRecord::require(course.folder.path(), "bob");
    auto other = LearnerRecord::require(course.folder.path(), "bob");
    other.setUnitFlag("01x01x01", false);
    other.post();
    held.refresh();
    EXPECT_EQ(held.findNextUnit()->key, "01x01x02");
}

// The batch checks every key before changing any, so 01x01x01 stays True even though it came
// before the unknown key, and the post writes nothing new.
TEST(LearnerRecord, MissingUnitColumnChangesNothingOfThatCall) {
    Course course({"ann"});
    const auto before = records(course.table());
    auto ann = LearnerRecord::require(course.folder.path(), "ann");
    try {
        ann.setUnitFlags({"01x01x01", "07x07x07"}, false);
        FAIL() << "a missing column must throw";
    } catch (const MissingUnitColumn& error) {
        EXPECT_EQ(error.key, "07x07x07");
    }
    ann.post();
    EXPECT_EQ(records(course.table()), before);
    EXPECT_FALSE(ann.hasUnitColumn("login"));
    // login is not a unit column, while a key in capitals still finds its column.
    EXPECT_TRUE(ann.hasUnitColumn("01X01X01")); // columns are looked up without letter case
}

// All three flags come back True after all were cleared, and ann's record is not touched.
TEST(LearnerRecord, SetAllUnitFlagsPutsEveryUnitBack) {
    Course course({"ann", "bob"});
    auto bob = LearnerRecord::require(course.folder.path(), "bob");
    bob.setUnitFlags({"01x01x01", "01x01x02", "01x02x01"}, false);
    bob.post();
    bob.setAllUnitFlags();
    bob.post();
    EXPECT_EQ(records(course.table()),
              (std::vector<std::string>{"ann|True|True|True|", "bob|True|True|True|"}));
}
