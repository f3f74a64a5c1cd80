#pragma once
// The manual editor's lists and its draft of the learner's trajectory, held in memory by the
// one editor that shows them:
//   left list:  the units of one module (kodbl, kodmod, kodun, nameun);
//   right list: the units on the draft trajectory (lesson = unit key, the codes split from it,
//               nameun), in the trajectory table's column order.
// No work table is written: two copies of the program editing at once cannot see or break each
// other's lists, and a killed editor leaves nothing behind.
//
// The draft starts from the learner's flags and takes every Add and Delete; the learner's record
// changes only when the draft is committed (OK accepted), in one post. An editor that is left
// or killed before that leaves the record exactly as it was, so an interrupted edit can never
// leave an empty trajectory.
//
// Row names are the catalogue's exact names for the row's codes; a trajectory key whose codes
// the catalogue does not know is shown by the key itself.
//
// Errors: DataError from the trajectory table; MissingUnitColumn for a key with no column.
#include "content/codes.h"
#include "learner/trajectory.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace coursedb {
class CourseDb;
struct Unit;
} // namespace coursedb

namespace learner {

// One row of a list.
struct TrajectoryListRow {
    std::string lesson; // unit key (right list); empty for the left list
    content::UnitCodes codes;
    std::string name; // what the list shows
    bool operator==(const TrajectoryListRow&) const = default;
};

// The editor's own copy of one learner's unit flags.
class TrajectoryDraft {
public:
    // The flags of `record` as they are now (its pending edit included).
    explicit TrajectoryDraft(const TrajectoryRecord& record);

    // Keys compare without regard to ASCII letter case, as the table's field names do.
    bool hasUnitColumn(const std::string& key) const;
    // Sets the flags of `keys`; a key with no column throws MissingUnitColumn before any flag
    // changes.
    void setUnitFlags(const std::vector<std::string>& keys, bool toStudy);
    // The units on the draft trajectory, in column order.
    std::vector<UnitToStudy> unitsToStudy() const;
    bool isEmpty() const;

    // Writes the flags the draft changed into `record` (re-read first, so flags others posted
    // since stay as they are) and posts them in one record write.
    void commit(TrajectoryRecord& record) const;

private:
    // The column of `key`, compared without regard to ASCII letter case as field names are.
    std::optional<std::size_t> columnOf(const std::string& key) const;

    std::string place_;             // where the record is kept, for messages
    std::vector<std::string> keys_; // column order, names as stored
    std::map<std::string, std::size_t> columnByLowerKey_;
    std::vector<bool> initial_; // by column: to study, as read
    std::vector<bool> current_;
};

// The left list: `units`, in their order.
std::vector<TrajectoryListRow> leftListRows(const coursedb::CourseDb& course,
                                            const std::vector<coursedb::Unit>& units);

// The right list: the draft's units to study.
std::vector<TrajectoryListRow> rightListRows(const coursedb::CourseDb& course,
                                             const TrajectoryDraft& draft);

} // namespace learner
