// The report read from a classroom: every learner in name order, each state counted and named
// right, learners without a trajectory record kept, damaged and missing tables refused with the
// file's name.
#include "progress_report.h"
#include "scratch_dir.h"

#include "learner_fixture.h"
#include "report_fixture.h"

#include "dbase/table.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace report;
using report_fixture::classroomDir;
using S = UnitState;

namespace {

// One learner's row as the report must give it, compared field by field. Units are listed in
// course order.
struct Expected {
    std::string login;
    std::string name;
    bool hasTrajectory;
    int toStudy, studied, perCent;
    std::string currentKey; // "" finished (or no trajectory)
    std::vector<S> units;
};

} // namespace

// The classroom fixture read as it is shipped. The course's title and language come from unit.mdb,
// and each unit's key splits into its three codes.
TEST(ProgressReport, ClassroomInKazakhNameOrderWithEveryState) {
    const auto report =
        readProgressReport(coursedb::CourseDb(classroomDir() / "unit.mdb"), classroomDir());
    EXPECT_EQ(report.courseTitle, "Математика");
    EXPECT_EQ(report.courseLanguage, content::Language::Kazakh);
    EXPECT_FALSE(report.trajectoryTableMissing);
    ASSERT_EQ(report.units.size(), 4u);
    // CourseUnit holds the key, its three codes and the unit's name, in that order.
    EXPECT_EQ(report.units[0], (CourseUnit{"01x01x01", {"01", "01", "01"}, "Кіріспе"}));
    EXPECT_EQ(report.units[3], (CourseUnit{"02x01x01", {"02", "01", "01"}, "Қорытынды"}));

    // Kazakh order: І stands after Ы, near the end of the alphabet (not first, as its code
    // point would put it, nor beside И, as Russian order would).
    const std::vector<Expected> expected = {
        {"jo",
         "=Smith \"Jo\", <b>& Co</b>",
         true,
         2,
         2,
         50,
         "01x02x01",
         {S::Studied, S::Studied, S::ToStudy, S::ToStudy}},
        {"bauyrzhan",
         "Ахметов Бауыржан",
         true,
         0,
         4,
         100,
         "",
         {S::Studied, S::Studied, S::Studied, S::Studied}},
        {"ivan",
         "Иванов Иван",
         true,
         4,
         0,
         0,
         "01x01x01",
         {S::ToStudy, S::ToStudy, S::ToStudy, S::ToStudy}},
        {"ivan2",
         "Иванов Иван",
         true,
         3,
         1,
         25,
         "01x01x02",
         {S::Studied, S::ToStudy, S::ToStudy, S::ToStudy}},
        {"anna", "Петрова Анна", false, 0, 0, 0, "", {}},
        {"ilyas",
         report_fixture::kKazakhName,
         true,
         2,
         2,
         50,
         "01x01x02",
         {S::Studied, S::ToStudy, S::Studied, S::ToStudy}},
    };
    // The expected vector is in report order, so the size check comes first and then positions are
    // compared one by one.
    ASSERT_EQ(report.learners.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& learner = report.learners[i];
        const auto& want = expected[i];
        SCOPED_TRACE(want.login);
        EXPECT_EQ(learner.login, want.login);
        EXPECT_EQ(learner.name, want.name);
        EXPECT_EQ(learner.hasTrajectory, want.hasTrajectory);
        EXPECT_EQ(learner.toStudy, want.toStudy);
        EXPECT_EQ(learner.studied, want.studied);
        EXPECT_EQ(learner.perCent, want.perCent);
        // A learner with no current lesson compares as "", the same as an empty currentKey.
        EXPECT_EQ(learner.currentLesson ? learner.currentLesson->key : "", want.currentKey);
        EXPECT_EQ(learner.units, want.units);
    }
    // The fourth learner is ivan2, whose current lesson is 01x01x02. Its name comes back with its
    // & and angle brackets as stored, not escaped.
    EXPECT_EQ(report.learners[3].currentLesson->name, "Units & <tags>");
}

// The register and the trajectory table are written for a two-unit course, then set beside a
// three-unit course.
TEST(ProgressReport, UnitAddedAfterTheTrajectoryTableIsNeitherStudiedNorToStudy) {
    ScratchDir folder;
    const auto dir = folder.path() / "course";
    report_fixture::writeCourse(dir, 2, content::Language::English);
    {
        const coursedb::CourseDb course(dir / "unit.mdb");
        // Unit indices 0 and 1 are marked studied, so Amy has studied the whole two-unit course.
        report_fixture::registerWithStudied(dir, course, "amy", "Amy", {0, 1});
    }
    // The course gains a third unit; the trajectory table keeps its two columns.
    const auto keep = folder.path() / "keep";
    std::filesystem::create_directories(keep);
    for (const char* table : {"user.dbf", "traektory.dbf"})
        std::filesystem::copy_file(dir / table, keep / table);
    std::filesystem::remove_all(dir);
    report_fixture::writeCourse(dir, 3, content::Language::English);
    // overwrite_existing lets the two kept tables replace any that writeCourse wrote into the new
    // folder.
    for (const char* table : {"user.dbf", "traektory.dbf"})
        std::filesystem::copy_file(keep / table, dir / table,
                                   std::filesystem::copy_options::overwrite_existing);

    const auto report = readProgressReport(coursedb::CourseDb(dir / "unit.mdb"), dir);
    ASSERT_EQ(report.learners.size(), 1u);
    const auto& amy = report.learners[0];
    EXPECT_EQ(amy.units, (std::vector<S>{S::Studied, S::Studied, S::NoColumn}));
    EXPECT_EQ(amy.studied, 2);
    EXPECT_EQ(amy.toStudy, 0);
    EXPECT_EQ(amy.perCent, 66); // of the whole course, rounded down: the new unit is not studied
    EXPECT_FALSE(amy.currentLesson); // the program has nothing left to open for her
}

// Only the register exists. The learners were appended b first, yet the report lists Алексеев
// before Борисов, so its order comes from the names, not from the file.
TEST(ProgressReport, NoTrajectoryTableYetListsEveryLearnerWithoutOne) {
    ScratchDir folder;
    const auto dir = folder.path() / "course";
    report_fixture::writeCourse(dir, 2, content::Language::Russian);
    report_fixture::appendToRegisterOnly(dir, "b", "Борисов");
    report_fixture::appendToRegisterOnly(dir, "a", "Алексеев");
    const auto report = readProgressReport(coursedb::CourseDb(dir / "unit.mdb"), dir);
    EXPECT_TRUE(report.trajectoryTableMissing);
    ASSERT_EQ(report.learners.size(), 2u);
    EXPECT_EQ(report.learners[0].login, "a");
    EXPECT_EQ(report.learners[1].login, "b");
    for (const auto& learner : report.learners) {
        EXPECT_FALSE(learner.hasTrajectory);
        EXPECT_TRUE(learner.units.empty());
    }
}

// The learner tables sit in one folder and the course in another. writeCourse uses the classroom's
// unit count so that the trajectory columns match the course units.
TEST(ProgressReport, RecordsFolderApartFromTheCourse) {
    ScratchDir folder;
    const auto records = folder.path() / "records";
    std::filesystem::create_directories(records);
    for (const char* table : {"user.dbf", "traektory.dbf"})
        std::filesystem::copy_file(classroomDir() / table, records / table);
    // The course folder without learners: the report must read the records folder's.
    const auto course = folder.path() / "course";
    report_fixture::writeCourse(course, report_fixture::kClassroomUnits, content::Language::Kazakh);
    const auto report = readProgressReport(coursedb::CourseDb(course / "unit.mdb"), records);
    EXPECT_EQ(report.learners.size(), 6u);
    // The report records which folder its learners came from.
    EXPECT_EQ(report.records, records.string());
}

namespace {

// Damage done to a copy of the classroom, and the file the message must name.
struct Damage {
    // The damage's label, the file its error must name, and the function that damages a fresh
    // copy.
    const char* what;
    const char* file;
    void (*apply)(const std::filesystem::path& dir);
};

// Cuts the file down to size bytes in place.
void truncate(const std::filesystem::path& file, std::uintmax_t size) {
    std::filesystem::resize_file(file, size);
}

// Opening for both in and out keeps the file's length and contents; only the bytes at offset are
// replaced.
void overwrite(const std::filesystem::path& file, std::uintmax_t offset, std::string bytes) {
    std::fstream stream(file, std::ios::binary | std::ios::in | std::ios::out);
    stream.seekp(static_cast<std::streamoff>(offset));
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Offset 8 of a table header holds the two 16-bit words the concurrent test reads as the first
// record's offset and the record length. Writing FF FF over both makes the header's layout
// impossible for the file's real size.
const Damage kDamages[] = {
    {"register missing", "user.dbf", [](auto& dir) { std::filesystem::remove(dir / "user.dbf"); }},
    {"register cut inside its header", "user.dbf",
     [](auto& dir) { truncate(dir / "user.dbf", 40); }},
    {"register records cut short", "user.dbf",
     [](auto& dir) {
         truncate(dir / "user.dbf", std::filesystem::file_size(dir / "user.dbf") - 50);
     }},
    {"register without fio", "user.dbf",
     [](auto& dir) {
         std::filesystem::remove(dir / "user.dbf");
         // The register is rebuilt as a valid table with only a login field, so only the missing
         // name field can cause the refusal.
         dbase::Table::create(dir / "user.dbf", {dbase::characterField("login", 20)});
     }},
    {"trajectory table header garbage", "traektory.dbf",
     [](auto& dir) { overwrite(dir / "traektory.dbf", 8, "\xFF\xFF\xFF\xFF"); }},
    {"trajectory table records cut short", "traektory.dbf",
     [](auto& dir) {
         truncate(dir / "traektory.dbf", std::filesystem::file_size(dir / "traektory.dbf") - 20);
     }},
    {"trajectory table without login", "traektory.dbf",
     [](auto& dir) {
         std::filesystem::remove(dir / "traektory.dbf");
         // A valid trajectory table whose only column is a unit flag, lacking the login column.
         dbase::Table::create(dir / "traektory.dbf", {dbase::logicalField("01x01x01")});
     }},
    {"course database missing", "unit.mdb",
     [](auto& dir) { std::filesystem::remove(dir / "unit.mdb"); }},
    {"course database garbage", "unit.mdb",
     [](auto& dir) { std::ofstream(dir / "unit.mdb", std::ios::binary) << "not a database"; }},
};

} // namespace

// Every case must throw DataError whose message contains the damaged file's name. A read that
// succeeds is reported with ADD_FAILURE.
TEST(ProgressReport, DamagedOrMissingTablesAreRefusedNamingTheFile) {
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.what);
        ScratchDir folder;
        const auto dir = folder.path() / "course";
        // Each case damages its own recursive copy, so the shared classroom stays whole for the
        // other tests.
        std::filesystem::copy(classroomDir(), dir, std::filesystem::copy_options::recursive);
        damage.apply(dir);
        try {
            // The CourseDb is built inside the try. A missing or garbage unit.mdb must therefore
            // raise DataError whether the error comes from opening the database or from the read.
            readProgressReport(coursedb::CourseDb(dir / "unit.mdb"), dir);
            ADD_FAILURE() << "no error";
        } catch (const DataError& error) {
            EXPECT_NE(std::string(error.what()).find(damage.file), std::string::npos)
                << error.what();
        }
    }
}
