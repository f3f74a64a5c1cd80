#pragma once
// The gradebook of every learner of a course: read from the learner register `user.dbf`, the
// trajectory table `traektory.dbf`, the journal `journal.dbf` (all in the records folder, which
// the report names; learner_records.h reads them) and the course catalogue `unit.mdb` (in the
// course folder). Only reads; the formats (csv_report.h, html_report.h, json_report.h) turn it
// into text.
//
// One row per register record, in the name order of the course language (the collator of
// core/course_locale.h; learners with one name by login). A learner's trajectory record is the
// first one whose `login` equals the register's login exactly, as the program finds it. A learner
// with no such record (or no trajectory table at all) is listed without a trajectory: never
// skipped, never given another learner's record, never counted as anything.
//
// Units are the catalogue's, in catalogue order (blocks by `kodbl`, modules by `kodmod`, units by
// `kodun`; learner::catalogueUnitKeys). A unit whose flag reads "True" is still to study; a unit
// whose column holds anything else (False, empty) is studied: it is off the learner's road. A
// catalogue unit whose column is missing from the trajectory table (added to the course after the
// table was made) is neither, and counts in neither total. The current lesson is the first unit
// column reading "True" in the table's own order: the lesson the program opens for the learner.
//
// A learner with journal entries has a gradebook (gradebook.h), and his units off the road are
// told apart: Studied when a unit test passed them, NoTest otherwise (taken off by hand in the
// editor, off the road he chose, or passed over by the placement test, whose result the journal
// keeps for the test as a whole); only Studied units count as studied and in the per cent. A
// learner without entries (his records predate the journal) is reported from his flags alone.
//
// The same report is read from a school's records server (server_report.h): the learners' part
// comes from there (as LearnerRecords, the form learner_records.h reads the tables in), and
// addLearners turns it into the report as it does the tables'.
//
// Errors: DataError naming the file when the course database, the register or the trajectory
// table is missing, damaged, or lacks a field the report needs (`login`, `fio`). A missing
// trajectory table alone is no error (no learner has registered through the program yet):
// `trajectoryTableMissing` says so; nor is a missing journal (`journalMissing`).
#include "content/codes.h"
#include "content/language.h"
#include "coursedb/course_db.h"
#include "gradebook.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace report {

// A unit of the catalogue: its column name, codes and name (empty for a unit the catalogue
// does not know).
struct CourseUnit {
    std::string key;
    content::UnitCodes codes;
    std::string name;
    bool operator==(const CourseUnit&) const = default;
};

// NoTest: off the road without a unit test passing it (learners with a journal only).
enum class UnitState : std::uint8_t { ToStudy, Studied, NoTest, NoColumn };

struct LearnerProgress {
    std::string name;
    std::string login;
    bool hasTrajectory = false;
    // The rest only when hasTrajectory.
    int toStudy = 0;
    int studied = 0;
    int noTest = 0;  // units in state NoTest
    int perCent = 0; // studied of all catalogue units, rounded down: 100 only when all are
    std::optional<CourseUnit> currentLesson; // nullopt: finished
    std::vector<UnitState> units;            // one per ProgressReport::units
    std::optional<Gradebook> gradebook;      // nullopt: no journal entry ("no journal")
};

struct ProgressReport {
    std::string courseTitle; // `zagolovok` of the course record
    content::Language courseLanguage = content::Language::Russian;
    std::vector<CourseUnit> units;
    std::vector<LearnerProgress> learners;
    bool trajectoryTableMissing = false;
    bool journalMissing = false;
    // Where the learners' records were read: the folder of their tables (absolute), or the
    // records server and database.
    std::string records;
};

// Reads the report of `course` (its open unit.mdb). `recordsDir` holds user.dbf and
// traektory.dbf (any letter case on disk).
ProgressReport readProgressReport(const coursedb::CourseDb& course,
                                  const std::filesystem::path& recordsDir);

// The units of `course`'s catalogue, in catalogue order, with their names.
std::vector<CourseUnit> catalogueUnits(const coursedb::CourseDb& course);

struct LearnerRecords;

// Adds the learners of `records` (read from either store against report.units) to `report`,
// whose course title, language and units are set, in the name order of its language.
void addLearners(ProgressReport& report, LearnerRecords records);

// One learner's journal, for his history (--learner).
struct LearnerHistory {
    std::string courseTitle;
    content::Language courseLanguage = content::Language::Russian;
    std::string records; // as ProgressReport::records
    std::string name;
    std::string login;
    std::vector<learner::JournalEntry> entries; // in the order written; empty: no journal
};

// The history of the learner registered as `login` (compared in the stored form); nullopt when
// the register has no such learner.
std::optional<LearnerHistory> readLearnerHistory(const coursedb::CourseDb& course,
                                                 const std::filesystem::path& recordsDir,
                                                 const std::string& login);

// `history` (its course title, language and records set) with the name, login and journal of the
// learner of `records` registered as `login`; nullopt when there is none.
std::optional<LearnerHistory> historyOf(LearnerHistory history, LearnerRecords records,
                                        const std::string& login);

// "01.02.03": a unit's codes as the report shows them.
std::string codesText(const content::UnitCodes& codes);

} // namespace report
