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
    {
        // The editions of a course: the fingerprint of each catalogue that opened it. A course
        // made before keeps its one edition.
        "CREATE TABLE course_editions ("
        " course_id bigint NOT NULL REFERENCES courses (id),"
        " fingerprint text NOT NULL,"
        " PRIMARY KEY (course_id, fingerprint))",
        "INSERT INTO course_editions (course_id, fingerprint) SELECT id, fingerprint FROM courses",
        // A flag's learner is checked once per statement instead of once per row: a registration
        // enters a flag for every unit of the course, and the foreign key's check of each row
        // took more of the server's time than entering the rows. The same guarantees: every
        // flag's learner exists and is locked against deletion until the flags are committed
        // (as the key's check locks it), a learner with flags is neither deleted nor
        // renumbered, and a flag stays with its learner.
        "ALTER TABLE trajectory_flags DROP CONSTRAINT trajectory_flags_learner_id_fkey",
        "CREATE FUNCTION trajectory_flags_have_learners() RETURNS trigger LANGUAGE plpgsql AS $$"
        " DECLARE flag_learners bigint[]; locked bigint;"
        " BEGIN"
        " SELECT array_agg(DISTINCT learner_id) INTO flag_learners FROM new_flags;"
        " PERFORM FROM learners WHERE id = ANY (flag_learners) FOR KEY SHARE;"
        " GET DIAGNOSTICS locked = ROW_COUNT;"
        " IF locked <> cardinality(flag_learners) THEN"
        " RAISE foreign_key_violation USING MESSAGE = 'a trajectory flag of no learner';"
        " END IF;"
        " RETURN NULL;"
        " END $$",
        "CREATE TRIGGER trajectory_flags_have_learners AFTER INSERT ON trajectory_flags"
        " REFERENCING NEW TABLE AS new_flags"
        " FOR EACH STATEMENT EXECUTE FUNCTION trajectory_flags_have_learners()",
        "CREATE FUNCTION trajectory_flags_stay() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN"
        " IF NEW.learner_id <> OLD.learner_id THEN"
        " RAISE foreign_key_violation USING MESSAGE = 'a trajectory flag stays with its learner';"
        " END IF;"
        " RETURN NEW;"
        " END $$",
        "CREATE TRIGGER trajectory_flags_stay BEFORE UPDATE OF learner_id ON trajectory_flags"
        " FOR EACH ROW EXECUTE FUNCTION trajectory_flags_stay()",
        "CREATE FUNCTION learners_keep_flags() RETURNS trigger LANGUAGE plpgsql AS $$"
        " BEGIN"
        " IF (TG_OP = 'DELETE' OR NEW.id <> OLD.id)"
        " AND EXISTS (SELECT 1 FROM trajectory_flags WHERE learner_id = OLD.id) THEN"
        " RAISE foreign_key_violation USING MESSAGE = 'the learner has trajectory flags';"
        " END IF;"
        " IF TG_OP = 'DELETE' THEN RETURN OLD; END IF;"
        " RETURN NEW;"
        " END $$",
        "CREATE TRIGGER learners_keep_flags BEFORE DELETE OR UPDATE OF id ON learners"
        " FOR EACH ROW EXECUTE FUNCTION learners_keep_flags()",
    },
};

} // namespace

void lockSchema(Connection& connection) {
    connection.exec(kSchemaLock);
}

void migrateSchema(Connection& connection, int target) {
    // Read without the lock first: a database already at this version needs nothing.
    const auto made = connection.exec("SELECT to_regclass('schema_version') IS NOT NULL");
    if (made.text(0, 0) == "t") {
        const auto version = connection.exec("SELECT max(version) FROM schema_version");
        if (version.value(0, 0) && std::stoi(*version.value(0, 0)) == target)
            return;
    }
    connection.inTransaction([&] {
        lockSchema(connection);
        // The server's notice that the table is there already is no news.
        connection.exec("SET LOCAL client_min_messages = warning");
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
        for (; version < target; ++version) {
            for (const char* statement : kSteps[static_cast<std::size_t>(version)])
                connection.exec(statement);
        }
        connection.exec("DELETE FROM schema_version");
        connection.exec("INSERT INTO schema_version (version) VALUES ($1)",
                        {std::to_string(version)});
    });
}

} // namespace learner::pg
