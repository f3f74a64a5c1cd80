#pragma once
// The manual editor's two lists, each shown from a work table in the application directory that
// is deleted and made afresh every time its list changes:
//   `~trac1~.dbf` (left):  kodbl C2, kodmod C2, kodun C2, nameun C254 - the units of one module;
//   `~trac2~.dbf` (right): lesson C8, kodbl C2, kodmod C2, kodun C2, nameun C254 - the units on
//                          the learner's trajectory, in the trajectory table's column order.
// Code and key fields are wider than 2 and 8 only when a code of the course is longer.
//
// The tables are written in RK1048 (dbase::kRecordsCodePage: Kazakh and Russian letters). A unit
// name holds what the code page can: a character it lacks is written as "?" and a name longer
// than 254 bytes is cut; the row's
// `name` shown to the learner is the catalogue's exact name for the row's codes, and the stored
// text only when the catalogue has no unit with those codes. A trajectory key whose codes the
// catalogue does not know is shown by the key itself.
//
// Errors: DataError when a work table cannot be removed, created or written.
#include "content/codes.h"

#include <filesystem>
#include <string>
#include <vector>

namespace coursedb {
class CourseDb;
struct Unit;
} // namespace coursedb

namespace learner {

class LearnerRecord;

// One row of a list as read back from its work table.
struct TrajectoryListRow {
    std::string lesson; // unit key (right list); empty for the left list
    content::UnitCodes codes;
    std::string name; // what the list shows
    bool operator==(const TrajectoryListRow&) const = default;
};

// Build the left list: `~trac1~.dbf` afresh with `units`, in their order.
std::vector<TrajectoryListRow> buildLeftList(const std::filesystem::path& appDir,
                                             const coursedb::CourseDb& course,
                                             const std::vector<coursedb::Unit>& units);

// Build the right list: `~trac2~.dbf` afresh with the units to study of `record`.
std::vector<TrajectoryListRow> buildRightList(const std::filesystem::path& appDir,
                                              const coursedb::CourseDb& course,
                                              const LearnerRecord& record);

// Deletes both work tables where they exist.
void removeTrajectoryLists(const std::filesystem::path& appDir);

} // namespace learner
