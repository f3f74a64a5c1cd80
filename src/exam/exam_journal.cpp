/*
 * Turns test events into journal entries and orders those writes against the trajectory. testEntry
 * builds the part every entry shares. appendTestEnded adds the score only when the test asked at
 * least one question. passUnit writes the unit test's end, then the start of any group test the
 * pass makes due. Only after those writes does it clear and post the lesson's flag, so a failed
 * journal write leaves the trajectory untouched.
 */
#include "exam/exam_journal.h"

#include "content/unit_key.h"
#include "exam/score.h"

#include <algorithm>

namespace exam {

namespace {

// Maps a follow-up to the group test it starts; NextLesson starts none, so passUnit writes no
// "test started" for it.
learner::JournalTest followUpTest(UnitFollowUp followUp) {
    switch (followUp) {
    case UnitFollowUp::BlockTest:
        return learner::JournalTest::Block;
    case UnitFollowUp::ModuleTest:
        return learner::JournalTest::Module;
    case UnitFollowUp::FinalTest:
        return learner::JournalTest::Final;
    case UnitFollowUp::NextLesson:
        break;
    }
    return learner::JournalTest::None;
}

// The first unit still to study once `finishedKey` is studied.
std::optional<content::UnitCodes> nextUnitAfter(const learner::TrajectoryRecord& record,
                                                const std::string& finishedKey) {
    // The finished unit may still be listed here, because its flag is cleared only after the
    // journal writes; skipping its key finds the true next unit.
    const auto units = record.listUnitsToStudy();
    const auto next = std::find_if(units.begin(), units.end(),
                                   [&](const auto& unit) { return unit.key != finishedKey; });
    if (next == units.end())
        return std::nullopt;
    return next->codes;
}

learner::JournalEntry testEntry(const std::string& login, learner::JournalEvent event,
                                learner::JournalTest test, const content::UnitCodes& lesson) {
    learner::JournalEntry entry;
    entry.login = login;
    entry.event = event;
    entry.test = test;
    entry.scope = learner::journalScope(test, lesson);
    return entry;
}

void appendTestEnded(learner::RecordsStore& store, const std::string& login, TestKind kind,
                     const content::UnitCodes& lesson, const std::optional<TestResult>& result) {
    auto entry = testEntry(login, learner::JournalEvent::TestEnded, journalTest(kind), lesson);
    // With nullopt or zero questions, the entry carries no count, percent or verdict.
    if (result && result->questions > 0) {
        entry.questions = result->questions;
        entry.right = result->right;
        entry.percent = percentage(result->right, result->questions).text;
        entry.passed = result->passed;
    }
    store.appendJournal(std::move(entry));
}

} // namespace

learner::JournalTest journalTest(TestKind kind) {
    switch (kind) {
    case TestKind::Unit:
        return learner::JournalTest::Unit;
    case TestKind::Block:
        return learner::JournalTest::Block;
    case TestKind::Module:
        return learner::JournalTest::Module;
    case TestKind::Final:
        return learner::JournalTest::Final;
    case TestKind::Placement:
        return learner::JournalTest::Placement;
    case TestKind::Free:
        return learner::JournalTest::Free;
    }
    return learner::JournalTest::None;
}

content::UnitCodes currentLesson(const Session& session) {
    return {session.lesb, session.lesm, session.lesu};
}

void journalTestStarted(learner::RecordsStore& store, const Session& session, TestKind kind) {
    store.appendJournal(testEntry(session.login, learner::JournalEvent::TestStarted,
                                  journalTest(kind), currentLesson(session)));
}

void journalTestEnded(learner::RecordsStore& store, const Session& session, TestKind kind,
                      const std::optional<TestResult>& result) {
    appendTestEnded(store, session.login, kind, currentLesson(session), result);
}

UnitFollowUp passUnit(learner::RecordsStore& store, learner::TrajectoryRecord& record,
                      const content::UnitCodes& lesson, const std::optional<TestResult>& result) {
    // The key identifies the lesson's flag in the trajectory record.
    const std::string key = content::unitKey(lesson);
    // The finished lesson's codes are those its questions were selected by.
    const auto followUp =
        unitFollowUp(nextUnitAfter(record, key), {lesson.kodbl, lesson.kodmod, ""});
    // The unit test's end is written first, then the due test's start, and the flag last; this is
    // the order the header relies on after a crash.
    appendTestEnded(store, record.login(), TestKind::Unit, lesson, result);
    const auto due = followUpTest(followUp);
    if (due != learner::JournalTest::None) {
        store.appendJournal(
            testEntry(record.login(), learner::JournalEvent::TestStarted, due, lesson));
    }
    // Clearing the flag marks the lesson studied; posting last writes it only once both journal
    // entries are stored.
    record.setUnitFlag(key, false);
    record.post();
    return followUp;
}

} // namespace exam
