#pragma once
// A school's records database read as a whole, for the gradebook (coursebook-report): the courses
// it holds and one course's records, found by the identity the program gives a course
// (learner/postgres_records_store.h). Only reads: it never creates the tables, brings them up to
// date or enters a course. Each read runs in one read-only transaction at one snapshot of the
// database, so a report taken while learners register and study elsewhere sees whole
// registrations and whole flag writes; the server itself refuses any write in it.
//
// The journal's read is also the records store's (readCourseJournal).
//
// Errors: DataError naming the server and database (never a password) when the URI carries a
// password, the database holds no records tables or tables of another version, or a read fails;
// pg::ServerUnreachable when the server does not answer.
#include "content/language.h"
#include "learner/journal.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace learner {

struct CourseIdentity;

namespace pg {
class Connection;
}

// A course as the server knows it.
struct ServerCourse {
    std::string id;
    std::string title;                 // both title lines of the course record
    std::vector<std::string> unitKeys; // catalogue order
};

// A learner of a course, his trajectory in one text: a course of 1,000 units and 10,000 learners
// holds ten million flags, read as ten thousand rows.
struct SchoolLearner {
    std::string login;
    std::string fio;
    // One character per unit of the course in catalogue order: 't' still to study, 'f' studied,
    // ' ' no flag for the unit; nullopt when the learner has no flag at all (no trajectory).
    std::optional<std::string> flags;
};

struct CourseRecords {
    std::vector<SchoolLearner> learners; // in registration order
    std::vector<JournalEntry> journal;   // in the order written
};

// The course's journal in the order written, of `login` alone when given (in its stored form);
// events this program does not know are left out.
std::vector<JournalEntry> readCourseJournal(pg::Connection& connection, const std::string& courseId,
                                            const std::optional<std::string>& login);

class PostgresSchool {
public:
    // Connects to `uri` (a libpq URI without a password) and checks that the database holds the
    // records tables at the version this program reads. Messages of a lost server are in
    // `language`.
    PostgresSchool(const std::string& uri, content::Language language);
    ~PostgresSchool();

    // "host/database", as messages name the server.
    std::string place() const;

    // Every course on the server, by title (then in the order entered).
    std::vector<ServerCourse> courses();
    // The course of `identity`; nullopt when no copy of the program has opened it with this
    // server yet.
    std::optional<ServerCourse> course(const CourseIdentity& identity);
    // The records of the course `courseId`; of the learner `login` alone (in its stored form) when
    // given.
    CourseRecords records(const std::string& courseId,
                          const std::optional<std::string>& login = std::nullopt);

private:
    // Runs `read` in a read-only transaction at one snapshot.
    template <typename Read> auto snapshot(Read&& read);
    void requireSchema();

    std::unique_ptr<pg::Connection> connection_;
};

} // namespace learner
