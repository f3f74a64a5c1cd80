/*
 * Reads one records folder's register, trajectory table and journal into LearnerRecords for the
 * report. readLearnerRecords takes the read lock over all three files first, checks each table
 * with requireWholeTable before reading it, always reads the register, and reads the other two
 * only when the lock finds them. TrajectoryReader matches the catalogue's unit keys to the
 * trajectory table's fields once, then turns each record into a TrajectoryRow, keeping a login's
 * first record. Journal entries are grouped by login in the order they are read.
 */
#include "learner_records.h"

#include "records_read_lock.h"
#include "whole_table.h"

#include "common/data_error.h"
#include "content/content_files.h"
#include "content/course_path.h"
#include "content/unit_key.h"
#include "dbase/table.h"
#include "learner/trajectory.h"

namespace report {

namespace {

constexpr std::string_view kFioField = "fio";

// A negative fieldIndex means the field is absent; the error names the file and the table's role.
int requiredField(const dbase::Table& table, std::string_view field, const char* tableRole) {
    const int index = table.fieldIndex(field);
    if (index < 0) {
        throw DataError(table.path().string() + ": " + tableRole + " has no field " +
                        std::string(field));
    }
    return index;
}

std::vector<RegisterEntry> readRegister(const std::filesystem::path& file) {
    auto table = dbase::Table::open(file);
    const int login = requiredField(table, learner::kLoginField, "the learner register");
    const int fio = requiredField(table, kFioField, "the learner register");
    std::vector<RegisterEntry> entries;
    entries.reserve(static_cast<std::size_t>(table.recordCount()));
    table.first();
    // Walks exactly recordCount records from first(); every record is kept, so a login stored
    // twice appears twice.
    for (long i = 0; i < table.recordCount(); ++i, table.next())
        entries.push_back({table.text(fio), table.text(login)});
    return entries;
}

class TrajectoryReader {
public:
    // Builds both directions of the key match; when two catalogue units share a key they find the
    // same field, and unitOfColumn_ keeps the later unit.
    TrajectoryReader(const std::filesystem::path& file, const std::vector<CourseUnit>& catalogue)
        : table_(dbase::Table::open(file)), catalogue_(catalogue) {
        login_ = requiredField(table_, learner::kLoginField, "the trajectory table");
        columns_.reserve(catalogue.size());
        unitOfColumn_.assign(static_cast<std::size_t>(table_.fieldCount()), -1);
        for (std::size_t i = 0; i < catalogue.size(); ++i) {
            const int column = table_.fieldIndex(catalogue[i].key);
            columns_.push_back(column);
            if (column >= 0)
                unitOfColumn_[static_cast<std::size_t>(column)] = static_cast<int>(i);
        }
    }

    // Every record's row, keyed by login; a login's first record only.
    std::unordered_map<std::string, TrajectoryRow> rowsByLogin() {
        std::unordered_map<std::string, TrajectoryRow> rows;
        rows.reserve(static_cast<std::size_t>(table_.recordCount()));
        table_.first();
        for (long i = 0; i < table_.recordCount(); ++i, table_.next()) {
            auto login = table_.text(login_);
            // Only a login's first record counts; later records with the same login are skipped.
            if (!rows.contains(login))
                rows.emplace(std::move(login), currentRow());
        }
        return rows;
    }

private:
    TrajectoryRow currentRow() const {
        TrajectoryRow row;
        row.units.reserve(columns_.size());
        for (const int column : columns_) {
            if (column < 0) {
                row.units.push_back(UnitState::NoColumn);
            } else if (table_.logical(column) == true) {
                row.units.push_back(UnitState::ToStudy);
                ++row.toStudy;
            } else {
                row.units.push_back(UnitState::Studied);
                ++row.studied;
            }
        }
        // The current lesson comes from the whole record's fields, not only the catalogue's
        // columns, so it can be a field the catalogue lacks; a negative index means none.
        const int next = table_.firstTrueLogical(0);
        if (next >= 0)
            row.currentLesson = lessonOfColumn(next);
        return row;
    }

    // The catalogue's unit of a column; a column the catalogue does not know by its key alone.
    CourseUnit lessonOfColumn(int column) const {
        const int unit = unitOfColumn_[static_cast<std::size_t>(column)];
        if (unit >= 0)
            return catalogue_[static_cast<std::size_t>(unit)];
        const std::string& key = table_.fields()[static_cast<std::size_t>(column)].name;
        // An unknown column gives a unit whose codes are split from the field name and whose name
        // is empty.
        return {key, content::splitUnitKey(key), {}};
    }

    dbase::Table table_;
    // Held by reference: the reader must not outlive the catalogue it was built with.
    const std::vector<CourseUnit>& catalogue_;
    int login_ = 0;
    std::vector<int> columns_;      // per catalogue unit: its field, -1 when it has none
    std::vector<int> unitOfColumn_; // per field: its catalogue unit, -1 when none
};

std::unordered_map<std::string, std::vector<learner::JournalEntry>>
journalsByLogin(const std::filesystem::path& recordsDir) {
    std::unordered_map<std::string, std::vector<learner::JournalEntry>> journals;
    for (auto& entry : learner::readWholeJournal(recordsDir)) {
        // operator[] starts an empty list at a login's first entry, so each list keeps the order
        // readWholeJournal returns.
        auto& journal = journals[entry.login];
        journal.push_back(std::move(entry));
    }
    return journals;
}

} // namespace

LearnerRecords readLearnerRecords(const std::filesystem::path& recordsDir,
                                  const std::vector<CourseUnit>& catalogue) {
    const auto registerFile = content::resolveCoursePath(recordsDir, content::learnerRegister);
    const auto trajectoryFile = learner::trajectoryPath(recordsDir);
    const auto journalFile = learner::journalPath(recordsDir);
    LearnerRecords records;
    // The lock is taken before any table is checked or read, and it also tells whether the
    // trajectory table and the journal exist.
    const RecordsReadLock lock(registerFile, {trajectoryFile, journalFile});
    requireWholeTable(registerFile);
    records.learners = readRegister(registerFile);
    records.trajectoryTableMissing = !lock.exists(trajectoryFile);
    if (!records.trajectoryTableMissing) {
        requireWholeTable(trajectoryFile);
        records.trajectories = TrajectoryReader(trajectoryFile, catalogue).rowsByLogin();
    }
    records.journalMissing = !lock.exists(journalFile);
    if (!records.journalMissing) {
        requireWholeTable(journalFile);
        // The journal is read through recordsDir, after requireWholeTable has checked the file the
        // lock found.
        records.journals = journalsByLogin(recordsDir);
    }
    return records;
}

} // namespace report
