#pragma once
// The records store of a school's PostgreSQL database (docs/records_server.md): every classroom's
// copies of the program point at one database, and each course has rows of its own there.
//
// A course is known by its title and the fingerprint of its catalogue (learner/postgres_course.h):
// two courses never share rows, and a new edition that adds units extends its course. The course
// and its units are entered when a copy first opens it.
//
// Registration, flag writes and journal appends are transactions; a login is unique per course
// by a constraint, so two copies registering one login at once leave one learner and refuse the
// other as LoginTaken. A server that goes away throws pg::ServerUnreachable (in the interface
// language, naming the server, never a password); the next call connects again. Nothing falls
// back to files.
//
// Owns its connection; the trajectory records it gives out refer to it and must go first.
#include "content/language.h"
#include "learner/classroom.h"
#include "learner/postgres_course.h"
#include "learner/records_store.h"

#include <memory>
#include <string>
#include <vector>

namespace learner {

namespace pg {
class Connection;
}

class PostgresRecordsStore : public RecordsStore {
public:
    // Connects to `uri` (a libpq URI without a password), brings the schema up to date and
    // enters the course when it is new. Messages of a lost server are in `language`.
    PostgresRecordsStore(const std::string& uri, const CourseIdentity& course,
                         content::Language language);
    ~PostgresRecordsStore() override;

    std::string place() const override;
    RegistrationOutcome registerLearner(const coursedb::CourseDb& course,
                                        const RegistrationAttempt& attempt) override;
    std::vector<std::string> registeredNames(const QCollator& collator) override;
    std::unique_ptr<TrajectoryRecord> locate(std::string_view login,
                                             RecordAccess access = RecordAccess::Write) override;
    void appendJournal(JournalEntry entry) override;
    std::vector<JournalEntry> readJournal(std::string_view login) override;

    // Enters a classroom's records into this course, in one transaction: its learners, the
    // trajectories of those learners (a trajectory record of a login the register lacks, left by
    // an interrupted registration, is not carried: it counts in the result), and the journal.
    // Throws DataError naming a login the course has already, MissingUnitColumn for a flag of a
    // unit the course lacks; nothing is written then.
    int importClassroom(const Classroom& classroom);
    // This course's records: learners in registration order, their trajectories in the same
    // order, the journal in the order written.
    Classroom exportClassroom();

private:
    std::unique_ptr<pg::Connection> connection_;
    std::string courseId_;
};

} // namespace learner
