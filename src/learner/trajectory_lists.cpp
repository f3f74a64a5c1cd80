/*
 * An in-memory draft of a learner's trajectory and the rows the trajectory editor lists. A
 * TrajectoryDraft takes the record's unit columns and their to-study flags once, at construction
 * (initial_). It changes only its copy (current_), and commit writes back just the flags that
 * differ. Unit keys are matched to columns without ASCII letter case. leftListRows and
 * rightListRows name each unit from the catalogue by its three codes, falling back to the unit's
 * own name or its column key.
 */
#include "learner/trajectory_lists.h"

#include "content/unit_key.h"
#include "coursedb/course_db.h"
#include "coursedb/plain_text.h"

#include <algorithm>
#include <tuple>

namespace learner {

namespace {

using CodesKey = std::tuple<std::string, std::string, std::string>;

CodesKey codesKey(const content::UnitCodes& codes) {
    return {codes.kodbl, codes.kodmod, codes.kodun};
}

// The catalogue's name of every unit by its codes (the first stored row wins).
std::map<CodesKey, std::string> catalogueNames(const coursedb::CourseDb& course) {
    std::map<CodesKey, std::string> names;
    for (const auto& unit : course.allUnits())
        names.emplace(CodesKey{unit.kodbl, unit.kodmod, unit.kodun}, unit.nameun);
    return names;
}

} // namespace

TrajectoryDraft::TrajectoryDraft(const TrajectoryRecord& record)
    : place_(record.place()), keys_(record.unitKeys()), initial_(keys_.size(), false) {
    for (std::size_t i = 0; i < keys_.size(); ++i)
        columnByLowerKey_.emplace(coursedb::asciiLowerCase(keys_[i]), i);
    for (const auto& unit : record.listUnitsToStudy())
        initial_[*columnOf(unit.key)] = true;
    // current_ starts equal to initial_; their difference is what commit writes.
    current_ = initial_;
}

std::optional<std::size_t> TrajectoryDraft::columnOf(const std::string& key) const {
    const auto found = columnByLowerKey_.find(coursedb::asciiLowerCase(key));
    if (found == columnByLowerKey_.end())
        return std::nullopt;
    return found->second;
}

bool TrajectoryDraft::hasUnitColumn(const std::string& key) const {
    return columnOf(key).has_value();
}

void TrajectoryDraft::setUnitFlags(const std::vector<std::string>& keys, bool toStudy) {
    // Every key is checked before any flag changes, so a missing one throws MissingUnitColumn with
    // the draft untouched.
    for (const auto& key : keys) {
        if (!hasUnitColumn(key))
            throw MissingUnitColumn(place_, key);
    }
    for (const auto& key : keys)
        current_[*columnOf(key)] = toStudy;
}

std::vector<UnitToStudy> TrajectoryDraft::unitsToStudy() const {
    std::vector<UnitToStudy> units;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (current_[i])
            units.push_back({keys_[i], content::splitUnitKey(keys_[i])});
    }
    return units;
}

bool TrajectoryDraft::isEmpty() const {
    return std::find(current_.begin(), current_.end(), true) == current_.end();
}

void TrajectoryDraft::commit(TrajectoryRecord& record) const {
    // The record is re-read first, and only changed columns are written. With initial {T,F,T} and
    // current {T,T,F}, the second key goes to added and the third to removed. The first is not
    // written, so a value posted elsewhere in the meantime stays.
    record.refresh();
    std::vector<std::string> added, removed;
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        if (current_[i] != initial_[i])
            (current_[i] ? added : removed).push_back(keys_[i]);
    }
    // A draft equal to its initial flags posts nothing.
    if (added.empty() && removed.empty())
        return;
    record.setUnitFlags(added, true);
    record.setUnitFlags(removed, false);
    record.post();
}

std::vector<TrajectoryListRow> leftListRows(const coursedb::CourseDb& course,
                                            const std::vector<coursedb::Unit>& units) {
    const auto names = catalogueNames(course);
    std::vector<TrajectoryListRow> rows;
    rows.reserve(units.size());
    for (const auto& unit : units) {
        content::UnitCodes codes{unit.kodbl, unit.kodmod, unit.kodun};
        const auto known = names.find(codesKey(codes));
        // The catalogue's first stored name for these codes wins over the unit's own nameun; the
        // row's key is left empty.
        rows.push_back({{}, std::move(codes), known != names.end() ? known->second : unit.nameun});
    }
    return rows;
}

std::vector<TrajectoryListRow> rightListRows(const coursedb::CourseDb& course,
                                             const TrajectoryDraft& draft) {
    const auto names = catalogueNames(course);
    std::vector<TrajectoryListRow> rows;
    for (auto& unit : draft.unitsToStudy()) {
        const auto known = names.find(codesKey(unit.codes));
        // Without a catalogue unit for these codes, the row shows the column key itself.
        std::string name = known != names.end() ? known->second : unit.key;
        rows.push_back({std::move(unit.key), std::move(unit.codes), std::move(name)});
    }
    return rows;
}

} // namespace learner
