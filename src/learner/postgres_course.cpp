#include "learner/postgres_course.h"

#include "core/records_folder.h"
#include "coursedb/course_db.h"
#include "learner/postgres_connection.h"
#include "learner/postgres_schema.h"
#include "learner/trajectory.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace learner {

namespace {

// The course of the title $1 that has an edition of the fingerprint $2.
constexpr const char* kFindEdition =
    "SELECT c.id FROM courses c JOIN course_editions e ON e.course_id = c.id"
    " WHERE c.title = $1 AND e.fingerprint = $2";

// A course of the title $1 whose every unit is among the keys $2: the one with the most units
// (the latest edition), the oldest of those.
constexpr const char* kFindEarlierEdition =
    "SELECT c.id FROM courses c WHERE c.title = $1 AND NOT EXISTS"
    " (SELECT 1 FROM course_units u WHERE u.course_id = c.id"
    " AND u.unit_key NOT IN (SELECT unnest($2::text[])))"
    " ORDER BY (SELECT count(*) FROM course_units u WHERE u.course_id = c.id) DESC, c.id"
    " LIMIT 1";

// The units of the course $1 in the order of the keys $2 (all of them among $2): first out of
// the way of the new positions, then each at its place.
constexpr const char* kClearPositions =
    "UPDATE course_units SET position = -position WHERE course_id = $1";
constexpr const char* kReorderUnits =
    "UPDATE course_units u SET position = k.position"
    " FROM unnest($2::text[]) WITH ORDINALITY AS k (unit_key, position)"
    " WHERE u.course_id = $1 AND u.unit_key = k.unit_key";

// The keys of $2 the course $1 lacks, entered at their positions, and a flag for each of them,
// not to study, for every learner of the course who has a trajectory.
constexpr const char* kExtendUnits =
    "WITH added AS (INSERT INTO course_units (course_id, position, unit_key)"
    " SELECT $1, k.position, k.unit_key"
    " FROM unnest($2::text[]) WITH ORDINALITY AS k (unit_key, position)"
    " WHERE NOT EXISTS (SELECT 1 FROM course_units u"
    " WHERE u.course_id = $1 AND u.unit_key = k.unit_key)"
    " RETURNING unit_key)"
    " INSERT INTO trajectory_flags (learner_id, unit_key, to_study)"
    " SELECT l.id, added.unit_key, false FROM learners l, added"
    " WHERE l.course_id = $1"
    " AND EXISTS (SELECT 1 FROM trajectory_flags f WHERE f.learner_id = l.id)";

constexpr const char* kAddEdition =
    "INSERT INTO course_editions (course_id, fingerprint) VALUES ($1, $2)";

} // namespace

CourseIdentity courseIdentity(const coursedb::CourseDb& course) {
    course.requireWholeCatalogue();
    return {recordsTitle(course), catalogueUnitKeys(course)};
}

std::string catalogueFingerprint(const std::vector<std::string>& unitKeys) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto& key : unitKeys) {
        hash.addData(QByteArrayView(key.data(), static_cast<qsizetype>(key.size())));
        hash.addData(QByteArrayView("\n", 1));
    }
    return hash.result().toHex().toStdString();
}

std::optional<std::string> knownCourse(pg::Connection& connection, const CourseIdentity& course) {
    const auto known =
        connection.exec(kFindEdition, {course.title, catalogueFingerprint(course.unitKeys)});
    if (known.rows() == 0)
        return std::nullopt;
    return known.text(0, 0);
}

std::string enterCourse(pg::Connection& connection, const CourseIdentity& course) {
    if (auto known = knownCourse(connection, course))
        return *known;
    const std::string fingerprint = catalogueFingerprint(course.unitKeys);
    const std::string keys = pg::arrayLiteral(course.unitKeys);
    return connection.inTransaction([&] {
        // Copies opening a new course or edition at once: the first enters it, the others
        // wait here and then find it.
        pg::lockSchema(connection);
        if (auto entered = knownCourse(connection, course))
            return *entered;
        const auto earlier = connection.exec(kFindEarlierEdition, {course.title, keys});
        const std::string id =
            earlier.rows() > 0
                ? earlier.text(0, 0)
                : connection
                      .exec("INSERT INTO courses (title, fingerprint) VALUES ($1, $2) RETURNING id",
                            {course.title, fingerprint})
                      .text(0, 0);
        // Registrations under way hold the course: their learners are committed before the
        // new units' flags are entered, and those that start now wait for the edition. A new
        // course has no units yet: every key is new to it, and it has no learners.
        connection.exec("SELECT 1 FROM courses WHERE id = $1 FOR UPDATE", {id});
        connection.exec(kClearPositions, {id});
        connection.exec(kReorderUnits, {id, keys});
        connection.exec(kExtendUnits, {id, keys});
        connection.exec(kAddEdition, {id, fingerprint});
        return id;
    });
}

} // namespace learner
