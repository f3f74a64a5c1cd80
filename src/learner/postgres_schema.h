#pragma once
// The tables of a school's records database, made and brought up to date by the program itself:
// `schema_version` holds the version the tables are at, and each step from one version to the
// next runs once, in one transaction, under an advisory lock so that copies starting together
// wait for each other. docs/records_server.md describes the tables.
//
// Throws DataError when the database was made by a newer program (a version this one does not
// know), or a step fails (nothing of that step stays).
namespace learner::pg {

class Connection;

// The version this program makes and reads.
inline constexpr int kSchemaVersion = 2;

// Brings the database to `version` (an older one only for tests of the steps).
void migrateSchema(Connection& connection, int version = kSchemaVersion);

// Takes the lock of the schema steps until the transaction ends: what changes the courses (a new
// course or edition) takes it too.
void lockSchema(Connection& connection);

} // namespace learner::pg
