#pragma once
// A learner's trajectory in the server store: the rows of `trajectory_flags` of one learner,
// read in the course's unit order when located or refreshed, and written by post() in one
// transaction, or not at all.
//
// Holds a reference to the store's connection: the store must outlive the record.
#include "learner/trajectory_record.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace learner::pg {

class Connection;

// A unit and its flag (true: to study).
struct UnitFlag {
    std::string key;
    bool toStudy = true;
};

class PostgresTrajectoryRecord : public TrajectoryRecord {
public:
    // The trajectory of `login` in the course `courseId`; nullptr when the learner has none.
    static std::unique_ptr<PostgresTrajectoryRecord>
    locate(Connection& connection, const std::string& courseId, std::string_view login);

    const std::string& login() const override { return login_; }
    std::string place() const override;
    std::vector<std::string> unitKeys() const override;
    bool hasUnitColumn(std::string_view key) const override;
    void setUnitFlags(const std::vector<std::string>& keys, bool toStudy) override;
    void setAllUnitFlags() override;
    void edit() override {}
    void post() override;
    void cancel() override;
    void refresh() override;

private:
    PostgresTrajectoryRecord(Connection& connection, std::string courseId, std::string login,
                             std::string learnerId, std::vector<UnitFlag> flags);
    // The position of `key` (compared without regard to ASCII letter case, as the dBASE table's
    // field names are), or -1.
    int positionOf(std::string_view key) const;
    std::vector<UnitToStudy> scanUnitsToStudy(bool firstOnly) const override;

    Connection& connection_;
    std::string courseId_;
    std::string login_; // stored form
    std::string learnerId_;
    std::vector<UnitFlag> flags_; // as read or last posted, in unit order
    std::map<int, bool> pending_; // by position: flags set and not posted
};

} // namespace learner::pg
