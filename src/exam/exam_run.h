#pragma once
// TestRun: one test from building to its end, as an explicit state machine:
//
//   Idle --beginBuilding--> Building --finishBuilding--> Answering --score--> Scoring --end-->
//   Ended
//
// Building prepares the scratch folder, opens the question bank and creates the answer sheet;
// the caller fills it (copyQuestions or drawQuestions: each question's record and its question
// file, written from the bank's bytes as they are copied, so the sheet is never read back),
// then finishBuilding() stands on question 1 and sets the navigation. Answering moves between the
// questions and sets marks; score() compares the marks and gives every question's outcome;
// end() closes the answer sheet.
//
// Promises: beginBuilding() may run from any state (a test built anew) and end() in any state
// (every way out of a test screen ends its run, built or not, once or twice). Every other call
// out of order throws std::logic_error, and so does a mark set on a test without a question. The
// state changes only once a step has succeeded: a beginBuilding() that throws leaves the run
// Idle, with the previous test's sheet closed and nothing open, and a score() that throws leaves
// it Answering. The queries (state, count, current, navigation, marks, rightAnswers,
// currentQuestionFile) answer in every state, empty without a question.
//
// Navigation: Forward is enabled unless the current question is the last, Back unless it is
// the first; both are disabled without a question. With the one-question rule a single
// question leaves Forward enabled, and pressing it stays on question 1. OK is enabled from the
// start (`okFromStart`) or once Forward reaches the last question, and then stays enabled.
//
// No widgets. The files go where testFiles(copyFolder) says, in the running copy's private
// folder (core/copy_folder.h); the bank is read from `courseDir`.
// Errors: DataError from the bank, the answer sheet and the question files; the handler that
// called ends at that step and what was done stays done.
#include "content/folders.h"
#include "exam/answer_sheet.h"
#include "exam/exam_files.h"
#include "exam/question_bank.h"
#include "exam/question_draw.h"
#include "learner/trajectory.h"

#include <filesystem>
#include <optional>
#include <vector>

namespace exam {

enum class TestState { Idle, Building, Answering, Scoring, Ended };

struct NavigationRules {
    bool okFromStart = false;
    bool oneQuestionRule = true;
};

struct Navigation {
    bool back = false;
    bool forward = false;
    bool ok = false;
    bool operator==(const Navigation&) const = default;
};

// The outcome of one question: its unit and whether every mark equals its right-answer flag.
struct QuestionOutcome {
    content::UnitCodes codes;
    bool right = false;
};

class TestRun {
public:
    TestRun(content::CourseDir courseDir, const std::filesystem::path& copyFolder, Layout layout,
            NavigationRules rules);

    TestState state() const { return state_; }
    const TestFiles& files() const { return files_; }

    // ---- Building ---------------------------------------------------------------------
    // Prepare scratch directory (failures go to `report`), open the question bank, Create
    // answer sheet. OK is disabled unless the rules enable it from the start. Throws DataError
    // (the run is then Idle).
    void beginBuilding(const ScratchReport& report);
    // The question bank of the test being built (Building only).
    const QuestionBank& bank() const;
    // Copy question for every bank record in `records`, in order (short layout), each with its
    // question file.
    void copyQuestions(const std::vector<long>& records);
    // Draw question for every unit in order (long layout), each with its question file. A unit
    // without questions in the bank is skipped: the sheet holds only answerable questions.
    void drawQuestions(const std::vector<content::UnitCodes>& units, QuestionDraw& draw);
    // Question 1 becomes current and the navigation is set.
    void finishBuilding();

    // ---- Answering --------------------------------------------------------------------
    long count() const;
    long current() const; // 1-based; 0 without a question
    Navigation navigation() const { return navigation_; }
    // The file of the current question; empty without a question.
    std::filesystem::path currentQuestionFile() const;
    void stepForward();
    void stepBack();
    // Exclusive mark (k = 0..4), the mouse path: the other four marks become false and the
    // record is stored; mark k itself is left to the check box's own toggle (setMark).
    void exclusiveMark(int k);
    // A mark set on the current question, stored when the learner moves on or scores.
    void setMark(int k, bool value);
    AnswerFlags marks() const;
    // The right-answer flags of the current question (the bank's, or the stored copy).
    AnswerFlags rightAnswers() const;

    // ---- Scoring and ending -----------------------------------------------------------
    // Count right answers: stores a pending mark, then judges every question in order against
    // the bank (short layout) or the stored flags (long layout).
    std::vector<QuestionOutcome> score();
    // Closes the answer sheet table and the bank; any state.
    void end();

private:
    void requireState(TestState expected, const char* operation) const;
    void requireQuestion(const char* operation) const;
    void updateNavigation();
    AnswerSheet& sheet();
    const AnswerSheet& sheet() const;

    content::CourseDir courseDir_;
    TestFiles files_;
    Layout layout_;
    NavigationRules rules_;
    TestState state_ = TestState::Idle;
    std::optional<QuestionBank> bank_;
    std::optional<AnswerSheet> sheet_;
    std::vector<long> sources_; // bank record of each sheet record
    Navigation navigation_;
};

// The number of right questions among `outcomes`.
long rightCount(const std::vector<QuestionOutcome>& outcomes);

// Record results: every question's unit flag in the learner's record, false when right (the
// unit counts as studied) and true when wrong; posted once after the last. Every key is
// checked first: a unit without a column throws MissingUnitColumn before anything changes.
void recordResults(const std::vector<QuestionOutcome>& outcomes, learner::TrajectoryRecord& record);

} // namespace exam
