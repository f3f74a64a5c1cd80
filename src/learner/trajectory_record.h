#pragma once
// One learner's trajectory as every records store gives it (learner/records_store.h): the flags of
// the course's units, read and written without knowing where they are kept.
#include "content/codes.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace learner {

// A unit still to study: its key as the column is named, and the key split into its codes.
struct UnitToStudy {
    std::string key;
    content::UnitCodes codes;
    bool operator==(const UnitToStudy&) const = default;
};

// Whether a located trajectory will be written (the dBASE store opens its table accordingly).
enum class RecordAccess { Read, Write };

// One learner's trajectory in a store: the unit flags in catalogue order. Reads see the record as
// located or last refreshed or posted; writes go to a pending edit until post().
class TrajectoryRecord {
public:
    virtual ~TrajectoryRecord() = default;

    virtual const std::string& login() const = 0;
    // Where the record is kept, as messages name it: the table's file, or the server and database.
    virtual std::string place() const = 0;

    // Unit keys in catalogue order, as stored.
    virtual std::vector<std::string> unitKeys() const = 0;
    virtual bool hasUnitColumn(std::string_view key) const = 0;

    // The first unit still to study; nullopt when none is.
    std::optional<UnitToStudy> findNextUnit() const {
        auto units = scanUnitsToStudy(true);
        if (units.empty())
            return std::nullopt;
        return std::move(units.front());
    }
    // Every unit still to study, in catalogue order.
    std::vector<UnitToStudy> listUnitsToStudy() const { return scanUnitsToStudy(false); }

    // Sets the flags of `keys` in the pending edit, after checking that every key names a unit:
    // a missing one throws MissingUnitColumn before any flag changes.
    virtual void setUnitFlags(const std::vector<std::string>& keys, bool toStudy) = 0;
    void setUnitFlag(std::string_view key, bool toStudy) {
        setUnitFlags({std::string(key)}, toStudy);
    }
    // Every unit to study, in the pending edit.
    virtual void setAllUnitFlags() = 0;
    // Begins the pending edit (a screen may hold the record so).
    virtual void edit() = 0;
    // Writes the pending edit whole; nothing when there is none.
    virtual void post() = 0;
    // Drops the pending edit.
    virtual void cancel() = 0;
    // Reads the record afresh (what other copies posted); a pending edit is dropped. Throws
    // MissingTrajectoryRecord when the record is gone.
    virtual void refresh() = 0;

protected:
    // The units still to study in catalogue order; only the first when `firstOnly`.
    virtual std::vector<UnitToStudy> scanUnitsToStudy(bool firstOnly) const = 0;
};

} // namespace learner
