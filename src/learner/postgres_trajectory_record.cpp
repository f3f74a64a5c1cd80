/*
 * Keeps one learner's trajectory flags from the server store in memory. locate() and refresh()
 * read them through readFlags in the course's unit order. setUnitFlags and setAllUnitFlags only
 * note changes, by position, in pending_, and post() writes all pending flags in one statement
 * inside a transaction before copying them into flags_. scanUnitsToStudy prefers a pending value
 * over the stored one, so edits show before they are posted. cancel() and refresh() drop pending
 * changes, and refresh() also replaces the learner id and flags with a fresh read.
 */
#include "learner/postgres_trajectory_record.h"

#include "content/unit_key.h"
#include "coursedb/plain_text.h"
#include "learner/postgres_connection.h"
#include "learner/trajectory.h"

namespace learner::pg {

namespace {

// The learner's flags in the course's unit order; no row when the learner has no trajectory.
constexpr const char* kReadFlags =
    "SELECT l.id, u.unit_key, f.to_study"
    " FROM learners l"
    " JOIN trajectory_flags f ON f.learner_id = l.id"
    " JOIN course_units u ON u.course_id = l.course_id AND u.unit_key = f.unit_key"
    " WHERE l.course_id = $1 AND l.login = $2"
    " ORDER BY u.position";

// Sets the flags of the units named in $2 to the values in $3, in one statement.
constexpr const char* kWriteFlags =
    "UPDATE trajectory_flags f SET to_study = v.to_study"
    " FROM unnest($2::text[], $3::boolean[]) AS v (unit_key, to_study)"
    " WHERE f.learner_id = $1 AND f.unit_key = v.unit_key";

struct ReadFlags {
    std::string learnerId;
    std::vector<UnitFlag> flags;
};

std::optional<ReadFlags> readFlags(Connection& connection, const std::string& courseId,
                                   const std::string& login) {
    const auto rows = connection.exec(kReadFlags, {courseId, login});
    if (rows.rows() == 0)
        return std::nullopt;
    // The learner id comes from the first row; the flags are then read from every row, in the
    // query's unit order.
    ReadFlags read{rows.text(0, 0), {}};
    read.flags.reserve(static_cast<std::size_t>(rows.rows()));
    for (int row = 0; row < rows.rows(); ++row)
        read.flags.push_back({rows.text(row, 1), rows.text(row, 2) == "t"});
    return read;
}

} // namespace

PostgresTrajectoryRecord::PostgresTrajectoryRecord(Connection& connection, std::string courseId,
                                                   std::string login, std::string learnerId,
                                                   std::vector<UnitFlag> flags)
    : connection_(connection), courseId_(std::move(courseId)), login_(std::move(login)),
      learnerId_(std::move(learnerId)), flags_(std::move(flags)) {}

std::unique_ptr<PostgresTrajectoryRecord>
PostgresTrajectoryRecord::locate(Connection& connection, const std::string& courseId,
                                 std::string_view login) {
    // The login is kept in its stored form, with trailing spaces cut, so that locate() and later
    // refresh() query the same text.
    std::string stored = storedForm(login);
    auto read = readFlags(connection, courseId, stored);
    if (!read)
        return nullptr;
    return std::unique_ptr<PostgresTrajectoryRecord>(
        new PostgresTrajectoryRecord(connection, courseId, std::move(stored),
                                     std::move(read->learnerId), std::move(read->flags)));
}

std::string PostgresTrajectoryRecord::place() const {
    return connection_.place();
}

std::vector<std::string> PostgresTrajectoryRecord::unitKeys() const {
    std::vector<std::string> keys;
    keys.reserve(flags_.size());
    for (const auto& flag : flags_)
        keys.push_back(flag.key);
    return keys;
}

int PostgresTrajectoryRecord::positionOf(std::string_view key) const {
    const std::string lower = coursedb::asciiLowerCase(key);
    // Linear scan: when two keys differ only in ASCII case, the lower position wins, e.g. "B1M2"
    // at 0 and "b1m2" at 3 both give 0.
    for (std::size_t i = 0; i < flags_.size(); ++i) {
        if (coursedb::asciiLowerCase(flags_[i].key) == lower)
            return static_cast<int>(i);
    }
    return -1;
}

bool PostgresTrajectoryRecord::hasUnitColumn(std::string_view key) const {
    return positionOf(key) >= 0;
}

std::vector<UnitToStudy> PostgresTrajectoryRecord::scanUnitsToStudy(bool firstOnly) const {
    std::vector<UnitToStudy> units;
    for (std::size_t i = 0; i < flags_.size(); ++i) {
        // A pending value overrides the stored one, e.g. flags_[2].toStudy false with pending_[2]
        // true lists unit 2.
        const auto pending = pending_.find(static_cast<int>(i));
        if (!(pending != pending_.end() ? pending->second : flags_[i].toStudy))
            continue;
        units.push_back({flags_[i].key, content::splitUnitKey(flags_[i].key)});
        if (firstOnly)
            break;
    }
    return units;
}

// Every key is checked before any is noted, so an unknown key throws MissingUnitColumn with
// pending_ unchanged.
void PostgresTrajectoryRecord::setUnitFlags(const std::vector<std::string>& keys, bool toStudy) {
    std::vector<int> positions;
    for (const auto& key : keys) {
        const int position = positionOf(key);
        if (position < 0)
            throw MissingUnitColumn(place(), key);
        positions.push_back(position);
    }
    // A later call for the same position overwrites the earlier pending value.
    for (const int position : positions)
        pending_[position] = toStudy;
}

void PostgresTrajectoryRecord::setAllUnitFlags() {
    for (std::size_t i = 0; i < flags_.size(); ++i)
        pending_[static_cast<int>(i)] = true;
}

void PostgresTrajectoryRecord::post() {
    if (pending_.empty())
        return;
    std::vector<std::string> keys;
    // Builds a PostgreSQL array literal; pending_ is ordered by position, so keys and values line
    // up, e.g. pending {0: true, 3: false} gives keys [key0, key3] and "{t,f}".
    std::string values = "{";
    for (const auto& [position, toStudy] : pending_) {
        keys.push_back(flags_[static_cast<std::size_t>(position)].key);
        // The comma is added only once the literal holds more than the opening brace.
        values += std::string(values.size() > 1 ? "," : "") + (toStudy ? "t" : "f");
    }
    values += "}";
    // If the lambda throws, the copy into flags_ below is never reached, so flags_ and pending_
    // keep their values and post() can be called again.
    connection_.inTransaction([&] {
        const auto written =
            connection_.exec(kWriteFlags, {learnerId_, arrayLiteral(keys), values});
        // Rows gone since the record was read (never deleted by coursebook): nothing is kept.
        if (written.changed() != static_cast<long>(keys.size()))
            throw MissingTrajectoryRecord(place(), login_);
    });
    // Pending values reach flags_ only after the write succeeded, so flags_ always shows what was
    // last read or posted.
    for (const auto& [position, toStudy] : pending_)
        flags_[static_cast<std::size_t>(position)].toStudy = toStudy;
    pending_.clear();
}

void PostgresTrajectoryRecord::cancel() {
    pending_.clear();
}

void PostgresTrajectoryRecord::refresh() {
    // Pending edits are dropped first, so they are gone even when the reread throws.
    pending_.clear();
    auto read = readFlags(connection_, courseId_, login_);
    if (!read)
        throw MissingTrajectoryRecord(place(), login_);
    learnerId_ = std::move(read->learnerId);
    flags_ = std::move(read->flags);
}

} // namespace learner::pg
