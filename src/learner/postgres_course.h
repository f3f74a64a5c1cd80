#pragma once
// A course in a school's records database (docs/records_server.md): known by its title (both
// title lines of the course record) and the fingerprint of its catalogue, the SHA-256 of its unit
// keys in catalogue order, one per line, so that two courses never share rows.
//
// A new edition of a course (the same title, every unit of the course and new ones) is the same
// course: the first copy that opens it records its fingerprint as one more edition of the course,
// puts the units in the new catalogue order, adds the new units, and gives every learner who has
// a trajectory a flag for each new unit, not to study (as on files, where a unit the trajectory
// table has no column for is off every learner's road), in one transaction under the schema's
// lock, so that copies opening the edition at once make it once. A catalogue that lacks a unit of
// the course, or another title, is a course of its own.
#include <optional>
#include <string>
#include <vector>

namespace coursedb {
class CourseDb;
}

namespace learner {

namespace pg {
class Connection;
}

// What tells a course apart on the server.
struct CourseIdentity {
    std::string title;
    std::vector<std::string> unitKeys; // catalogue order
};

// The identity of `course`; throws DataError naming the course database when its catalogue is
// damaged (a fingerprint of a catalogue read short would make another course).
CourseIdentity courseIdentity(const coursedb::CourseDb& course);

// The hex SHA-256 of the unit keys, one per line.
std::string catalogueFingerprint(const std::vector<std::string>& unitKeys);

// The row id of the course that has `course`'s fingerprint as an edition, if the database
// knows it; reads only.
std::optional<std::string> knownCourse(pg::Connection& connection, const CourseIdentity& course);

// The row id of `course`, entering it (or its new edition) when the database does not know its
// fingerprint yet.
std::string enterCourse(pg::Connection& connection, const CourseIdentity& course);

} // namespace learner
