#pragma once
// What the tests write into the learner's journal (learner/journal.h), and in which order
// against the trajectory, widget-free.
//
// A passed unit test that makes a block, module or final test due writes "test started" for that
// test before the lesson's flag is posted; a group or final test writes "test ended" only after
// its outcomes are posted. A crash between two writes thus leaves either the lesson still to
// study or the group test due, never a group test skipped.
//
// Errors: DataError from the journal or the trajectory, naming the store; a journal write
// that fails stops before the trajectory is written.
#include "content/codes.h"
#include "core/session.h"
#include "exam/exam_kinds.h"
#include "learner/records_store.h"

#include <optional>
#include <string>

namespace exam {

learner::JournalTest journalTest(TestKind kind);

// The result of a scored test.
struct TestResult {
    long questions = 0;
    long right = 0;
    std::optional<bool> passed; // nullopt for the tests without a pass rule (placement, free)
};

// Appends "test started" for the session's learner and `kind` over the scope of the session's
// current lesson.
void journalTestStarted(learner::RecordsStore& store, const Session& session, TestKind kind);
// Appends "test ended" with the result (nullopt: a test without a question, which has no
// verdict).
void journalTestEnded(learner::RecordsStore& store, const Session& session, TestKind kind,
                      const std::optional<TestResult>& result);

// The session's current lesson.
content::UnitCodes currentLesson(const Session& session);

// A passed unit test (nullopt: a lesson without questions): marks the lesson `lesson` studied in
// `record` and returns where the learner goes on. Before the flag is posted, the journal receives
// the unit test's end and, when the next unit to study lies beyond the finished group, the start
// of the block, module or final test that is now due.
UnitFollowUp passUnit(learner::RecordsStore& store, learner::TrajectoryRecord& record,
                      const content::UnitCodes& lesson, const std::optional<TestResult>& result);

} // namespace exam
