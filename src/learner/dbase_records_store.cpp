/*
 * Adapts the RecordsStore interface to the free functions over a records folder's dBASE tables.
 * Each member passes the stored folder path to the matching function of the learner namespace and
 * returns its result.
 */
#include "learner/dbase_records_store.h"

#include "learner/trajectory.h"

namespace learner {

DbaseRecordsStore::DbaseRecordsStore(std::filesystem::path recordsDir)
    : folder_(std::move(recordsDir)) {}

std::string DbaseRecordsStore::place() const {
    return folder_.string();
}

RegistrationOutcome DbaseRecordsStore::registerLearner(const coursedb::CourseDb& course,
                                                       const RegistrationAttempt& attempt) {
    return learner::registerLearner(folder_, course, attempt);
}

std::vector<std::string> DbaseRecordsStore::registeredNames(const QCollator& collator) {
    return learner::registeredNames(folder_, collator);
}

// Write access opens the trajectory table read-write, and any other access opens it read-only. A
// login with no record gives nullptr; a found record is moved into a heap LearnerRecord that the
// caller owns.
std::unique_ptr<TrajectoryRecord> DbaseRecordsStore::locate(std::string_view login,
                                                            RecordAccess access) {
    auto record = LearnerRecord::locate(folder_, login,
                                        access == RecordAccess::Write ? dbase::Access::ReadWrite
                                                                      : dbase::Access::ReadOnly);
    if (!record)
        return nullptr;
    return std::make_unique<LearnerRecord>(std::move(*record));
}

void DbaseRecordsStore::appendJournal(JournalEntry entry) {
    learner::appendJournal(folder_, std::move(entry));
}

std::vector<JournalEntry> DbaseRecordsStore::readJournal(std::string_view login) {
    return learner::readJournal(folder_, login);
}

} // namespace learner
