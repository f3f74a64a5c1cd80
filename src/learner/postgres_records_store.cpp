/*
 * Keeps one course's learners, trajectory flags and journal in a PostgreSQL database that many
 * copies share. The constructor connects, brings the schema up to date and enters the course, and
 * every later query filters by the courseId_ this produces. A new learner is added together with a
 * to-study flag for each course unit in one transaction, which first holds the course row. A
 * returning learner only gets flags for units he lacks. Classroom import writes learners,
 * trajectories and journal in a single transaction, so a throw leaves nothing; export reads them
 * back, and journal reads go through readCourseJournal.
 */
#include "learner/postgres_records_store.h"

#include "dbase/code_page.h"
#include "learner/postgres_connection.h"
#include "learner/postgres_schema.h"
#include "learner/postgres_school.h"
#include "learner/postgres_trajectory_record.h"
#include "learner/register_checks.h"
#include "learner/trajectory.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace learner {

namespace {

// Every unit of the course to study, for a learner who has no flags yet.
constexpr const char* kAddFlags =
    "INSERT INTO trajectory_flags (learner_id, unit_key, to_study)"
    " SELECT $1, unit_key, true FROM course_units WHERE course_id = $2"
    " ON CONFLICT DO NOTHING";

// Holds the course $1 until the transaction ends, before its units are read: a new edition
// (learner/postgres_course.h) waits for the registrations holding it and gives their learners
// its new units, and a registration that waits for the edition reads them afterwards.
constexpr const char* kHoldCourse = "SELECT 1 FROM courses WHERE id = $1 FOR KEY SHARE";

// A new learner with every unit of the course to study, in one statement; no row when the login
// is taken (a copy registering it at the same moment: this one waits for that one's commit).
constexpr const char* kAddLearner =
    "WITH added AS (INSERT INTO learners (course_id, login, fio) VALUES ($1, $2, $3)"
    " ON CONFLICT (course_id, login) DO NOTHING RETURNING id),"
    " flags AS (INSERT INTO trajectory_flags (learner_id, unit_key, to_study)"
    " SELECT added.id, u.unit_key, true FROM added, course_units u WHERE u.course_id = $1)"
    " SELECT id FROM added";

} // namespace

PostgresRecordsStore::PostgresRecordsStore(const std::string& uri, const CourseIdentity& course,
                                           content::Language language)
    : connection_(std::make_unique<pg::Connection>(uri, language)) {
    // The migration must come before enterCourse, which uses the courses tables that it creates; a
    // throw from either leaves no store.
    pg::migrateSchema(*connection_);
    courseId_ = enterCourse(*connection_, course);
}

PostgresRecordsStore::~PostgresRecordsStore() = default;

std::string PostgresRecordsStore::place() const {
    return connection_->place();
}

RegistrationOutcome PostgresRecordsStore::registerLearner(const coursedb::CourseDb&,
                                                          const RegistrationAttempt& attempt) {
    // An incomplete attempt is refused here, before any query reaches the server.
    if (auto refusal = checkFilledIn(attempt))
        return *refusal;
    const std::string& name = attemptedName(attempt);
    const std::string login = storedForm(attempt.login);
    const std::string fio = storedForm(name);
    // The widths and code page of the tables a classroom is exported to.
    const FieldRoom loginRoom{dbase::kRecordsCodePage, kLoginWidth};
    const FieldRoom nameRoom{dbase::kRecordsCodePage, kNameWidth};
    pg::Connection& connection = *connection_;

    // A returning learner must match both the stored login and the stored name; a login with
    // another name counts as no such learner.
    if (!attempt.newLearner) {
        return connection.inTransaction([&]() -> RegistrationOutcome {
            const auto found = connection.exec(
                "SELECT id FROM learners WHERE course_id = $1 AND login = $2 AND fio = $3",
                {courseId_, login, fio});
            if (found.rows() == 0)
                return refused(Refusal::NoSuchLearner);
            // The learner is looked up before the login's width is checked, so an unknown learner
            // is reported as NoSuchLearner first.
            if (auto refusal = checkLoginFits(login, {loginRoom}))
                return *refusal;
            // The course row is held before kAddFlags reads course_units, so units of a concurrent
            // new edition are either read here or given to this learner by the edition afterwards.
            connection.exec(kHoldCourse, {courseId_});
            // ON CONFLICT leaves existing flags untouched, so changed() is above zero only when
            // the course had units this learner had no flag for.
            const auto made = connection.exec(kAddFlags, {found.text(0, 0), courseId_});
            return {std::nullopt, 0, {}, made.changed() > 0, std::nullopt};
        });
    }
    // A login that is taken is told so before what is wrong with the login or the name, as on
    // files; only a refused attempt needs to ask.
    std::optional<RegistrationOutcome> unfit = checkLoginFits(login, {loginRoom});
    // The name's code page is checked only for a login that fits, so unfit holds at most one
    // refusal.
    if (!unfit) {
        if (auto unstorable = unstorableCharacters(fio, nameRoom.codePage); !unstorable.empty())
            unfit = refused(Refusal::NameNotEncodable, 0, std::move(unstorable));
    }
    // Any unfit attempt costs one query. For example, a taken login with an unencodable name is
    // refused as LoginTaken, not NameNotEncodable.
    if (unfit) {
        const auto taken = connection.exec(
            "SELECT 1 FROM learners WHERE course_id = $1 AND login = $2", {courseId_, login});
        return taken.rows() > 0 ? refused(Refusal::LoginTaken) : *unfit;
    }
    // The name is stored cut to the export width; the outcome reports the cut form below only when
    // it differs.
    const std::string storedFio = cutToFit(fio, nameRoom);
    const auto added = connection.inTransaction([&] {
        connection.exec(kHoldCourse, {courseId_});
        return connection.exec(kAddLearner, {courseId_, login, storedFio});
    });
    // No row means ON CONFLICT skipped the insert because the login exists, possibly just
    // registered by another copy; the flags CTE then inserts nothing, since added is empty.
    if (added.rows() == 0)
        return refused(Refusal::LoginTaken);
    RegistrationOutcome outcome;
    if (storedFio != fio)
        outcome.shortenedName = storedFio;
    return outcome;
}

// Rows come in id order, but sortNames with the collator decides the final order.
std::vector<std::string> PostgresRecordsStore::registeredNames(const QCollator& collator) {
    const auto rows =
        connection_->exec("SELECT fio FROM learners WHERE course_id = $1 ORDER BY id", {courseId_});
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(rows.rows()));
    for (int row = 0; row < rows.rows(); ++row)
        names.push_back(rows.text(row, 0));
    sortNames(names, collator);
    return names;
}

// The access mode is ignored; the record uses connection_ and must be destroyed before this store.
std::unique_ptr<TrajectoryRecord> PostgresRecordsStore::locate(std::string_view login,
                                                               RecordAccess) {
    return pg::PostgresTrajectoryRecord::locate(*connection_, courseId_, login);
}

// An entry without a verdict keeps passed as nullopt; passed is the only journal column without
// NOT NULL.
void PostgresRecordsStore::appendJournal(JournalEntry entry) {
    std::optional<std::string> passed;
    if (entry.passed)
        passed = *entry.passed ? "t" : "f";
    connection_->inTransaction([&] {
        connection_->exec(
            "INSERT INTO journal_events (course_id, login, event, test, kodbl, kodmod, kodun,"
            " questions, right_answers, percent, passed, stamp)"
            " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12)",
            {courseId_, storedForm(entry.login), std::string(journalEventName(entry.event)),
             std::string(journalTestName(entry.test)), entry.scope.kodbl, entry.scope.kodmod,
             entry.scope.kodun, std::to_string(entry.questions), std::to_string(entry.right),
             storedPercent(entry.percent), passed,
             entry.stamp.empty() ? journalStampNow() : entry.stamp});
    });
}

std::vector<JournalEntry> PostgresRecordsStore::readJournal(std::string_view login) {
    return readCourseJournal(*connection_, courseId_, storedForm(login));
}

// Returns how many trajectories were skipped because their login is not among the classroom's
// learners.
int PostgresRecordsStore::importClassroom(const Classroom& classroom) {
    pg::Connection& connection = *connection_;
    return connection.inTransaction([&] {
        // Holding the course keeps the unit list read next in step with a concurrent edition.
        connection.exec(kHoldCourse, {courseId_});
        const auto units = connection.exec(
            "SELECT unit_key FROM course_units WHERE course_id = $1 ORDER BY position",
            {courseId_});
        std::vector<std::string> courseKeys;
        for (int row = 0; row < units.rows(); ++row)
            courseKeys.push_back(units.text(row, 0));
        std::map<std::string, std::string> idByLogin;
        for (const auto& learner : classroom.learners) {
            // A login the course already has, or one named twice in the classroom, violates the
            // unique constraint; rethrowing inside the transaction rolls back every row written so
            // far.
            try {
                idByLogin[learner.login] =
                    connection
                        .exec("INSERT INTO learners (course_id, login, fio) VALUES ($1, $2, $3)"
                              " RETURNING id",
                              {courseId_, learner.login, learner.fio})
                        .text(0, 0);
            } catch (const pg::UniqueViolation&) {
                throw DataError(place() + ": the course has the login \"" + learner.login +
                                "\" already; nothing was imported");
            }
        }
        // Where each unit stands in the course, looked up once per flag (a course has a thousand
        // units, a school ten thousand learners).
        std::unordered_map<std::string, std::size_t> positions;
        for (std::size_t i = 0; i < courseKeys.size(); ++i)
            positions.emplace(courseKeys[i], i);
        // One array literal of the unit keys serves every learner; unnest pairs it element by
        // element with each learner's flag array.
        const std::string keys = pg::arrayLiteral(courseKeys);
        int notCarried = 0;
        for (const auto& trajectory : classroom.trajectories) {
            const auto learner = idByLogin.find(trajectory.login);
            // A trajectory whose login has no learner row is counted and skipped, never an error.
            if (learner == idByLogin.end()) {
                ++notCarried;
                continue;
            }
            // A unit without a flag is not to study; a unit named twice keeps its first flag.
            std::vector<char> flags(courseKeys.size(), 0), given(courseKeys.size(), 0);
            for (const auto& [key, toStudy] : trajectory.flags) {
                const auto position = positions.find(key);
                // A key the course lacks aborts the whole import, including learners already
                // inserted.
                if (position == positions.end())
                    throw MissingUnitColumn(place(), key);
                // The first flag for a unit wins: flags ("A", true) then ("A", false) leave A to
                // study.
                if (!given[position->second]) {
                    given[position->second] = 1;
                    flags[position->second] = toStudy ? 1 : 0;
                }
            }
            // Every unit gets a row. For three units with only the second flagged true, the array
            // is "{f,t,f}".
            std::string array = "{";
            for (std::size_t i = 0; i < flags.size(); ++i)
                array += std::string(i > 0 ? "," : "") + (flags[i] ? "t" : "f");
            array += "}";
            connection.exec("INSERT INTO trajectory_flags (learner_id, unit_key, to_study)"
                            " SELECT $1, unit_key, to_study"
                            " FROM unnest($2::text[], $3::boolean[]) AS f (unit_key, to_study)",
                            {learner->second, keys, array});
        }
        // Journal entries are appended through appendJournal within this same transaction.
        for (const auto& entry : classroom.journal)
            appendJournal(entry);
        return notCarried;
    });
}

Classroom PostgresRecordsStore::exportClassroom() {
    Classroom classroom;
    const auto learners = connection_->exec(
        "SELECT login, fio FROM learners WHERE course_id = $1 ORDER BY id", {courseId_});
    for (int row = 0; row < learners.rows(); ++row)
        classroom.learners.push_back({learners.text(row, 0), learners.text(row, 1)});
    // The inner joins give a learner without flags no trajectory and skip flags whose unit is not
    // in the course.
    const auto flags = connection_->exec(
        "SELECT l.login, u.unit_key, f.to_study FROM learners l"
        " JOIN trajectory_flags f ON f.learner_id = l.id"
        " JOIN course_units u ON u.course_id = l.course_id AND u.unit_key = f.unit_key"
        " WHERE l.course_id = $1 ORDER BY l.id, u.position",
        {courseId_});
    for (int row = 0; row < flags.rows(); ++row) {
        const std::string login = flags.text(row, 0);
        // Rows arrive grouped by learner id, and logins are unique per course, so a change of
        // login starts the next trajectory.
        if (classroom.trajectories.empty() || classroom.trajectories.back().login != login)
            classroom.trajectories.push_back({login, {}});
        classroom.trajectories.back().flags.emplace_back(flags.text(row, 1),
                                                         flags.text(row, 2) == "t");
    }
    classroom.journal = readCourseJournal(*connection_, courseId_, std::nullopt);
    return classroom;
}

} // namespace learner
