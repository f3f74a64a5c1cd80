#pragma once
// A learner's gradebook, read from his journal entries (learner/journal.h): when he was last
// active, the time he spent, his attempts at each kind of test, the last and best per cent of
// every unit test, which units a unit test passed, where the final test stands, and the group or
// final test he is due to take.
//
// - Time spent: the sum of his sessions, each from its "session start" to its "session end"; a
//   session without an end (the program was killed, the machine lost power) counts to its last
//   event before the next session or the end of the journal.
// - Attempts: tests ended with at least one question asked, per kind.
// - A unit is passed by a test when a unit test of it ended passed, or ended without a verdict
//   (a lesson without questions, closed by its test button).
// - The final test: passed (the date of the last pass), due (started or made due and not ended:
//   the program will ask it at the next login), or not reached.
#include "learner/journal.h"

#include <array>
#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace report {

// The tests counted in attempts, in the order the report shows them.
inline constexpr std::array<learner::JournalTest, 6> kAttemptKinds = {
    learner::JournalTest::Unit,  learner::JournalTest::Block,     learner::JournalTest::Module,
    learner::JournalTest::Final, learner::JournalTest::Placement, learner::JournalTest::Free};

// Kept small: a classroom of 10,000 learners and 1,000 units holds ten million.
struct UnitScores {
    static constexpr std::int16_t kNone = -1;
    std::int16_t lastPerCent = kNone; // of the last unit test with questions
    std::int16_t bestPerCent = kNone;
    bool passedByTest = false;

    std::optional<int> last() const { return known(lastPerCent); }
    std::optional<int> best() const { return known(bestPerCent); }

private:
    static std::optional<int> known(std::int16_t perCent) {
        return perCent == kNone ? std::nullopt : std::optional<int>(perCent);
    }
};

enum class FinalTestState { NotReached, Due, Passed };

struct Gradebook {
    std::string lastActivity; // the last entry's time, "YYYY-MM-DDTHH:MM:SSZ"
    long secondsSpent = 0;
    std::array<int, kAttemptKinds.size()> attempts{};
    std::vector<UnitScores> units; // one per catalogue unit
    FinalTestState finalTest = FinalTestState::NotReached;
    std::string finalPassedOn;               // the stamp of the last pass, when Passed
    std::optional<learner::DueTest> dueTest; // the test the next login is taken to
};

// The time a journal stamp ("2026-03-01T09:15:00Z", UTC) names; nullopt for a stamp that is not
// one.
std::optional<std::time_t> stampTime(const std::string& stamp);

// The gradebook of one learner's `entries` (in the order written, at least one); `unitIndex`
// maps a unit key ("01x02x03") to its place among `unitCount` catalogue units.
Gradebook gradebookOf(const std::vector<learner::JournalEntry>& entries,
                      const std::unordered_map<std::string, std::size_t>& unitIndex,
                      std::size_t unitCount);

} // namespace report
