/*
 * Reads a school's records database without writing to it. Each public read goes through snapshot,
 * a read-only repeatable-read transaction, so the courses, learners, flags and journal it returns
 * come from one moment. The constructor refuses a database whose tables are missing or at another
 * schema version before any read. records returns each learner's trajectory as one text, built by
 * a lateral join per learner. readCourseJournal and journalEntries turn journal rows into
 * JournalEntry values and serve the records store as well.
 */
#include "learner/postgres_school.h"

#include "common/data_error.h"
#include "learner/postgres_connection.h"
#include "learner/postgres_course.h"
#include "learner/postgres_records_store.h"
#include "learner/postgres_schema.h"

#include <map>

namespace learner {

namespace {

// The journal's columns as JournalEntry holds them, for the course $1.
constexpr std::string_view kJournalColumns =
    "SELECT login, event, test, kodbl, kodmod, kodun, questions, right_answers, percent, passed,"
    " stamp FROM journal_events WHERE course_id = $1";

// The entries of rows read with kJournalColumns; events this program does not know are left out.
std::vector<JournalEntry> journalEntries(const pg::Result& rows) {
    std::vector<JournalEntry> entries;
    for (int row = 0; row < rows.rows(); ++row) {
        // An event or test name this program cannot map is skipped rather than thrown.
        const auto event = journalEventNamed(rows.text(row, 1));
        const auto test = journalTestNamed(rows.text(row, 2));
        if (!event || !test)
            continue;
        std::optional<bool> passed;
        // A NULL passed stays nullopt; otherwise only "t" means true.
        if (const auto value = rows.value(row, 9))
            passed = *value == "t";
        // questions and right_answers are integer NOT NULL columns, so stol always has digits to
        // parse.
        entries.push_back({rows.text(row, 0),
                           *event,
                           *test,
                           {rows.text(row, 3), rows.text(row, 4), rows.text(row, 5)},
                           std::stol(rows.text(row, 6)),
                           std::stol(rows.text(row, 7)),
                           rows.text(row, 8),
                           passed,
                           rows.text(row, 10)});
    }
    return entries;
}

// The unit keys of every course (or of the course $1), by course id, in catalogue order.
std::map<std::string, std::vector<std::string>>
unitKeysByCourse(pg::Connection& connection, const std::optional<std::string>& courseId) {
    // A nullopt courseId casts to NULL and the first condition selects every course.
    const auto rows = connection.exec("SELECT course_id, unit_key FROM course_units"
                                      " WHERE $1::bigint IS NULL OR course_id = $1"
                                      " ORDER BY course_id, position",
                                      {courseId});
    std::map<std::string, std::vector<std::string>> keys;
    // The rows are ordered by position within each course, so each vector comes out in catalogue
    // order.
    for (int row = 0; row < rows.rows(); ++row)
        keys[rows.text(row, 0)].push_back(rows.text(row, 1));
    return keys;
}

} // namespace

std::vector<JournalEntry> readCourseJournal(pg::Connection& connection, const std::string& courseId,
                                            const std::optional<std::string>& login) {
    // Both branches order by id, the order written; the login filter compares against the stored
    // form.
    if (!login) {
        return journalEntries(
            connection.exec(std::string(kJournalColumns) + " ORDER BY id", {courseId}));
    }
    return journalEntries(connection.exec(
        std::string(kJournalColumns) + " AND login = $2 ORDER BY id", {courseId, *login}));
}

PostgresSchool::PostgresSchool(const std::string& uri, content::Language language)
    : connection_(std::make_unique<pg::Connection>(uri, language)) {
    requireSchema();
}

PostgresSchool::~PostgresSchool() = default;

std::string PostgresSchool::place() const {
    return connection_->place();
}

template <typename Read> auto PostgresSchool::snapshot(Read&& read) {
    return connection_->inTransaction([&] {
        // SET TRANSACTION must be the transaction's first statement, so it runs before read, and
        // every query in read then sees one snapshot.
        connection_->exec("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY");
        return read();
    });
}

void PostgresSchool::requireSchema() {
    // The version is nullopt both when the table does not exist and when it is empty, because max
    // over no rows is NULL.
    const auto version = snapshot([this] {
        const bool made =
            connection_->exec("SELECT to_regclass('schema_version') IS NOT NULL").text(0, 0) == "t";
        return made ? connection_->exec("SELECT max(version) FROM schema_version").value(0, 0)
                    : std::nullopt;
    });
    if (!version) {
        throw DataError(place() +
                        ": holds no learners' records (no coursebook tables); a copy of "
                        "coursebook pointed at it makes them when it first opens a course");
    }
    // Any other version, older or newer, is refused; this program never migrates.
    if (std::stoi(*version) != pg::kSchemaVersion) {
        throw DataError(place() + ": the records tables are at version " + *version +
                        ", this coursebook-report reads version " +
                        std::to_string(pg::kSchemaVersion) +
                        " (coursebook of the same release brings them there when it opens a "
                        "course)");
    }
}

std::vector<ServerCourse> PostgresSchool::courses() {
    return snapshot([this] {
        const auto rows = connection_->exec("SELECT id, title FROM courses ORDER BY title, id");
        // The unit keys are read in the same snapshot as the course list, so every course's units
        // match it.
        auto keys = unitKeysByCourse(*connection_, std::nullopt);
        std::vector<ServerCourse> courses;
        for (int row = 0; row < rows.rows(); ++row) {
            const std::string id = rows.text(row, 0);
            // keys[id] yields an empty vector for a course without units; each id occurs once, so
            // moving from it is harmless.
            courses.push_back({id, rows.text(row, 1), std::move(keys[id])});
        }
        return courses;
    });
}

std::optional<ServerCourse> PostgresSchool::course(const CourseIdentity& identity) {
    return snapshot([&]() -> std::optional<ServerCourse> {
        const auto id = knownCourse(*connection_, identity);
        if (!id)
            return std::nullopt;
        // A course known by its identity gets only its own units read.
        return ServerCourse{*id, identity.title,
                            std::move(unitKeysByCourse(*connection_, *id)[*id])};
    });
}

CourseRecords PostgresSchool::records(const std::string& courseId,
                                      const std::optional<std::string>& login) {
    return snapshot([&] {
        // For each learner, every unit of the course against his flags, so that each flag keeps
        // its unit's place; a unit without a flag (or a course without units) leaves a blank.
        // Learner by learner: one join of every learner's flags at once would sort ten million
        // rows on disk.
        const auto learners = connection_->exec(
            "SELECT l.login, l.fio, t.flags FROM learners l LEFT JOIN LATERAL ("
            " SELECT CASE WHEN count(f.learner_id) > 0 THEN string_agg("
            " CASE WHEN f.to_study THEN 't' WHEN NOT f.to_study THEN 'f' ELSE ' ' END, ''"
            " ORDER BY u.position) END AS flags"
            " FROM course_units u LEFT JOIN trajectory_flags f"
            " ON f.learner_id = l.id AND f.unit_key = u.unit_key"
            " WHERE u.course_id = l.course_id) t ON true"
            " WHERE l.course_id = $1 AND ($2::text IS NULL OR l.login = $2) ORDER BY l.id",
            {courseId, login});
        // A learner with no flag at all gets nullopt, because count is zero. With units A, B, C
        // and flags A true and C false, the text is "t f".
        CourseRecords records;
        records.learners.reserve(static_cast<std::size_t>(learners.rows()));
        for (int row = 0; row < learners.rows(); ++row) {
            records.learners.push_back(
                {learners.text(row, 0), learners.text(row, 1), learners.value(row, 2)});
        }
        // The journal is read in the same snapshot and filtered by the same login.
        records.journal = readCourseJournal(*connection_, courseId, login);
        return records;
    });
}

} // namespace learner
