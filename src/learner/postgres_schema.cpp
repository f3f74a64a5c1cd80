#include "learner/postgres_schema.h"

#include "learner/postgres_connection.h"

#include <string>
#include <vector>

namespace learner::pg {

namespace {

// Any number that no other program on the database takes: the lock of the schema steps.
constexpr const char* kSchemaLock = "SELECT pg_advisory_xact_lock(7262917348810)";

// The statements of each step; step i brings the schema from version i to i + 1.
const std::vector<std::vector<const char*>> kSteps{
    {
        // A course: its title lines and the SHA-256 of its unit keys in catalogue order, so
        // that two courses never share rows.
        "CREATE TABLE courses ("
        " id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
        " title text NOT NULL,"
        " fingerprint text NOT NULL,"
        " UNIQUE (title, fingerprint))",
        // Its units, the trajectory's columns, in catalogue order.
        "CREATE TABLE course_units ("
        " course_id bigint NOT NULL REFERENCES courses (id),"
        " position integer NOT NULL,"
        " unit_key text NOT NULL,"
        " PRIMARY KEY (course_id, unit_key),"
        " UNIQUE (course_id, position))",
        // The register: one login once per course.
        "CREATE TABLE learners ("
        " id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
        " course_id bigint NOT NULL REFERENCES courses (id),"
        " login text NOT NULL,"
        " fio text NOT NULL,"
        " UNIQUE (course_id, login))",
        // The trajectory: one flag per learner and unit, true while the unit is to study.
        "CREATE TABLE trajectory_flags ("
        " learner_id bigint NOT NULL REFERENCES learners (id),"
        " unit_key text NOT NULL,"
        " to_study boolean NOT NULL,"
        " PRIMARY KEY (learner_id, unit_key))",
        // The journal, in the order written (id).
        "CREATE TABLE journal_events ("
        " id bigint GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
        " course_id bigint NOT NULL REFERENCES courses (id),"
        " login text NOT NULL,"
        " event text NOT NULL,"
        " test text NOT NULL,"
        " kodbl text NOT NULL,"
        " kodmod text NOT NULL,"
        " kodun text NOT NULL,"
        " questions integer NOT NULL,"
        " right_answers integer NOT NULL,"
        " percent text NOT NULL,"
        " passed boolean,"
        " stamp text NOT NULL)",
        "CREATE INDEX journal_events_by_learner ON journal_events (course_id, login, id)",
    },
};

} // namespace

void migrateSchema(Connection& connection) {
    // Read without the lock first: a database already at this version needs nothing.
    const auto made = connection.exec("SELECT to_regclass('schema_version') IS NOT NULL");
    if (made.text(0, 0) == "t") {
        const auto version = connection.exec("SELECT max(version) FROM schema_version");
        if (version.value(0, 0) && std::stoi(*version.value(0, 0)) == kSchemaVersion)
            return;
    }
    connection.inTransaction([&] {
        connection.exec(kSchemaLock);
        connection.exec("CREATE TABLE IF NOT EXISTS schema_version (version integer NOT NULL)");
        const auto read = connection.exec("SELECT max(version) FROM schema_version");
        int version = read.value(0, 0) ? std::stoi(*read.value(0, 0)) : 0;
        if (version > kSchemaVersion) {
            throw DataError(connection.place() + ": the records database is at version " +
                            std::to_string(version) +
                            ", made by a newer coursebook (this one "
                            "knows up to " +
                            std::to_string(kSchemaVersion) + ")");
        }
        for (; version < kSchemaVersion; ++version) {
            for (const char* statement : kSteps[static_cast<std::size_t>(version)])
                connection.exec(statement);
        }
        connection.exec("DELETE FROM schema_version");
        connection.exec("INSERT INTO schema_version (version) VALUES ($1)",
                        {std::to_string(kSchemaVersion)});
    });
}

} // namespace learner::pg
