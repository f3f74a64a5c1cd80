#pragma once
// The one place the report reads the learners' records: the register `user.dbf`, the trajectory
// table `traektory.dbf` and the journal `journal.dbf` of a records folder, read together under
// the records' read lock (records_read_lock.h), so that a report taken while learners register
// and study elsewhere sees whole registrations and whole records. Another store of the records
// replaces this file alone.
//
// Errors: DataError naming the file when the register or the trajectory table is missing, cut
// short or lacks a field the report needs (`login`, `fio`), or the journal cannot be read. A
// missing trajectory table or journal is no error: the flags say so.
#include "progress_report.h"

#include "learner/journal.h"

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace report {

struct RegisterEntry {
    std::string name;
    std::string login;
};

// What one trajectory record says about the catalogue's units.
struct TrajectoryRow {
    std::vector<UnitState> units; // one per catalogue unit: ToStudy, Studied or NoColumn
    int toStudy = 0;
    int studied = 0;
    std::optional<CourseUnit> currentLesson; // the first unit still to study; nullopt: none
};

struct LearnerRecords {
    std::vector<RegisterEntry> learners; // in the register's order
    // A login's first trajectory record, by login as stored.
    std::unordered_map<std::string, TrajectoryRow> trajectories;
    bool trajectoryTableMissing = false;
    // Each login's journal entries in the order written, by login as stored.
    std::unordered_map<std::string, std::vector<learner::JournalEntry>> journals;
    bool journalMissing = false;
};

// Reads the records of `recordsDir` (tables found whatever their letter case on disk) against
// the course's `catalogue`.
LearnerRecords readLearnerRecords(const std::filesystem::path& recordsDir,
                                  const std::vector<CourseUnit>& catalogue);

} // namespace report
