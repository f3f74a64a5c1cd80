#pragma once
// The learners' records of one course, wherever they are kept: the register of learners, one
// trajectory (the units still to study) per learner, and the journal of events. The screens and
// the test engine use only this interface; two stores implement it: the dBASE tables of a records
// folder (learner/dbase_records_store.h, the default, file-compatible with the older program) and
// a PostgreSQL database a school shares (learner/postgres_records_store.h).
//
// Both keep the same guarantees: a registration, a flag write and a journal append are each
// whole or not written at all; a trajectory edit is written at post() or not at all; two copies
// registering one login at once give it to one of them, the other is refused as LoginTaken.
//
// Errors: every call may throw DataError naming the store (a file, or the server and database)
// and what is wrong; nothing half-written is left behind then, and the call can be tried again.
#include "learner/journal.h"
#include "learner/learner_register.h"
#include "learner/trajectory_record.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QCollator;
namespace coursedb {
class CourseDb;
}

namespace learner {

class RecordsStore {
public:
    virtual ~RecordsStore() = default;

    // Where the records are, as messages name it: the records folder, or the server and database
    // (never a password).
    virtual std::string place() const = 0;

    // The registration screen's OK (learner/learner_register.h): the checks in their order, then
    // the learner and the trajectory written whole.
    virtual RegistrationOutcome registerLearner(const coursedb::CourseDb& course,
                                                const RegistrationAttempt& attempt) = 0;
    // The names of the register, sorted by `collator` (a name registered twice appears twice).
    virtual std::vector<std::string> registeredNames(const QCollator& collator) = 0;

    // The trajectory of `login` (compared in its stored form); nullptr when the learner has none.
    virtual std::unique_ptr<TrajectoryRecord> locate(std::string_view login,
                                                     RecordAccess access = RecordAccess::Write) = 0;

    // Appends `entry` with the current time (its own stamp when it has one: an entry carried over
    // from another store).
    virtual void appendJournal(JournalEntry entry) = 0;
    // Every entry of `login` in the order written; events this program does not know are left
    // out.
    virtual std::vector<JournalEntry> readJournal(std::string_view login) = 0;
};

// Appends an event that is not a test's (a session, a trajectory chosen or edited) for `login`.
void appendJournalEvent(RecordsStore& store, std::string_view login, JournalEvent event);

// The earliest group or final test of `login` started (or made due) and not ended since;
// nullopt when there is none.
std::optional<DueTest> dueTest(RecordsStore& store, std::string_view login);

} // namespace learner
