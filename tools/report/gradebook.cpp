/*
 * Builds one learner's Gradebook from his journal entries. gradebookOf sizes the per-unit scores
 * to the catalogue, then lets countTestEnd fold each ended test into attempts, unit scores and the
 * final pass. It then sums session time through stampTime and reads the due tests from
 * learner::dueTests.
 */
#include "gradebook.h"

#include "content/unit_key.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace report {

namespace {

// A per cent the journal holds (0 to 999 in its 3 digits); nullopt for none.
std::optional<std::int16_t> perCentOf(const std::string& text) {
    // from_chars must use up the whole text, so an empty text, trailing characters, a value
    // outside int16 or a negative one all give nullopt; kNone (-1) therefore never comes from the
    // journal.
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// The sum of the sessions in `entries`; see gradebook.h.
long secondsSpent(const std::vector<learner::JournalEntry>& entries) {
    // Example: a start at 09:00, an answer at 09:10 and an end at 09:30 add 1,800 s; a start at
    // 10:00 whose last event is at 10:05, followed by another start, adds 300 s. An entry whose
    // stamp does not parse is skipped and does not move lastEvent.
    long total = 0;
    bool inSession = false;
    std::time_t sessionStart = 0, lastEvent = 0;
    const auto closeAt = [&](std::time_t end) {
        total += std::max(0L, static_cast<long>(end - sessionStart));
        inSession = false;
    };
    for (const auto& entry : entries) {
        const auto at = stampTime(entry.stamp);
        if (!at)
            continue;
        if (entry.event == learner::JournalEvent::SessionStart) {
            // closeAt runs before lastEvent takes this start's time, so the unended session stops
            // at the event just before this start.
            if (inSession)
                closeAt(lastEvent);
            inSession = true;
            sessionStart = *at;
        } else if (entry.event == learner::JournalEvent::SessionEnd && inSession) {
            closeAt(*at);
        }
        lastEvent = *at;
    }
    if (inSession)
        closeAt(lastEvent);
    return total;
}

void countTestEnd(Gradebook& book, const learner::JournalEntry& entry,
                  const std::unordered_map<std::string, std::size_t>& unitIndex) {
    // Only tests that asked at least one question count, and only for kinds listed in
    // kAttemptKinds.
    if (entry.questions > 0) {
        const auto kind = std::find(kAttemptKinds.begin(), kAttemptKinds.end(), entry.test);
        if (kind != kAttemptKinds.end())
            ++book.attempts[static_cast<std::size_t>(kind - kAttemptKinds.begin())];
    }
    if (entry.test == learner::JournalTest::Final && entry.passed == true)
        book.finalPassedOn = entry.stamp;
    if (entry.test != learner::JournalTest::Unit)
        return;
    const auto unit = unitIndex.find(content::unitKey(entry.scope));
    if (unit == unitIndex.end())
        return;
    UnitScores& scores = book.units[unit->second];
    // Any verdict but an explicit fail marks the unit passed, even one with no verdict, and with
    // or without a per cent.
    if (entry.passed != false)
        scores.passedByTest = true;
    if (const auto perCent = perCentOf(entry.percent)) {
        scores.lastPerCent = *perCent;
        scores.bestPerCent = std::max(scores.bestPerCent, *perCent);
    }
}

} // namespace

std::optional<std::time_t> stampTime(const std::string& stamp) {
    std::tm time{};
    char zone = 0;
    if (std::sscanf(stamp.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &time.tm_year, &time.tm_mon,
                    &time.tm_mday, &time.tm_hour, &time.tm_min, &time.tm_sec, &zone) != 7 ||
        zone != 'Z')
        return std::nullopt;
    // struct tm counts years from 1900 and months from 0, and timegm reads the fields as UTC, not
    // local time.
    time.tm_year -= 1900;
    time.tm_mon -= 1;
    return ::timegm(&time);
}

Gradebook gradebookOf(const std::vector<learner::JournalEntry>& entries,
                      const std::unordered_map<std::string, std::size_t>& unitIndex,
                      std::size_t unitCount) {
    Gradebook book;
    book.units.resize(unitCount);
    for (const auto& entry : entries) {
        if (entry.event == learner::JournalEvent::TestEnded)
            countTestEnd(book, entry, unitIndex);
    }
    if (!entries.empty())
        book.lastActivity = entries.back().stamp;
    book.secondsSpent = secondsSpent(entries);
    const auto due = learner::dueTests(entries);
    if (!due.empty())
        book.dueTest = due.front();
    const bool finalDue = std::any_of(due.begin(), due.end(), [](const learner::DueTest& test) {
        return test.test == learner::JournalTest::Final;
    });
    // Due outranks Passed, so a learner who passed and is due the final again shows Due.
    book.finalTest = finalDue                      ? FinalTestState::Due
                     : !book.finalPassedOn.empty() ? FinalTestState::Passed
                                                   : FinalTestState::NotReached;
    return book;
}

} // namespace report
