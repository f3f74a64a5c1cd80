#pragma once
// The records store of a records folder (core/records_folder.h): the dBASE tables `user.dbf`,
// `traektory.dbf` and `journal.dbf` the older program reads too, written as
// docs/learner_tables.md and docs/journal.md describe. The default store.
//
// Holds only the folder's path; every call opens the tables it needs, under their locks, so
// several copies of the program can share the folder.
#include "learner/records_store.h"

#include <filesystem>

namespace learner {

class DbaseRecordsStore : public RecordsStore {
public:
    explicit DbaseRecordsStore(std::filesystem::path recordsDir);

    const std::filesystem::path& folder() const { return folder_; }

    std::string place() const override;
    RegistrationOutcome registerLearner(const coursedb::CourseDb& course,
                                        const RegistrationAttempt& attempt) override;
    std::vector<std::string> registeredNames(const QCollator& collator) override;
    std::unique_ptr<TrajectoryRecord> locate(std::string_view login,
                                             RecordAccess access = RecordAccess::Write) override;
    void appendJournal(JournalEntry entry) override;
    std::vector<JournalEntry> readJournal(std::string_view login) override;

private:
    std::filesystem::path folder_;
};

} // namespace learner
