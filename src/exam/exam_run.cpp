/*
 * Carries one test through its states. beginBuilding opens the bank and a fresh answer sheet in
 * the scratch folder. copyQuestions or drawQuestions then append sheet records and note each one's
 * bank record in sources_, and finishBuilding stands on question 1. Stepping and marking work on
 * the sheet until score() walks every record. Every mutating step checks state_ first, while
 * count() and current() read 0 whenever no sheet is open, so the queries answer in any state.
 * sources_[n - 1] is the bank record of sheet record n, which is how the short layout finds right
 * answers in the bank.
 */
#include "exam/exam_run.h"

#include "content/unit_key.h"

#include <stdexcept>

namespace exam {

TestRun::TestRun(content::CourseDir courseDir, const std::filesystem::path& copyFolder,
                 Layout layout, NavigationRules rules)
    : courseDir_(std::move(courseDir)), files_(testFiles(copyFolder)), layout_(layout),
      rules_(rules) {}

// Each guarded step calls this before touching bank_, sheet_ or any file, so an out-of-order call
// fails before anything changes.
void TestRun::requireState(TestState expected, const char* operation) const {
    if (state_ != expected) {
        throw std::logic_error(std::string("TestRun::") + operation + " out of order");
    }
}

// No check on the optional here: each caller first checks the state or count(), and both imply
// sheet_ is engaged.
AnswerSheet& TestRun::sheet() {
    return *sheet_;
}
const AnswerSheet& TestRun::sheet() const {
    return *sheet_;
}

// An empty test (every drawn unit skipped) still reaches Answering, so the state check alone does
// not guarantee a record to mark.
void TestRun::requireQuestion(const char* operation) const {
    if (count() == 0) {
        throw std::logic_error(std::string("TestRun::") + operation + " without a question");
    }
}

void TestRun::beginBuilding(const ScratchReport& report) {
    // The previous test's sheet is closed before its file is replaced. The run stays Idle until
    // the new bank and sheet are both open, so a failure leaves no half-built test behind.
    sheet_.reset();
    bank_.reset();
    sources_.clear();
    navigation_ = {};
    state_ = TestState::Idle;
    prepareScratch(files_.folder, report);
    QuestionBank bank(courseDir_.path());
    AnswerSheet sheet = AnswerSheet::create(files_.answerSheet, layout_);
    // Both objects are built into locals and moved in only after both succeeded, so bank_ is never
    // engaged without sheet_.
    bank_.emplace(std::move(bank));
    sheet_.emplace(std::move(sheet));
    // okFromStart only seeds OK; after this, stepForward can turn it on but nothing in the run
    // turns it off.
    navigation_.ok = rules_.okFromStart;
    state_ = TestState::Building;
}

const QuestionBank& TestRun::bank() const {
    requireState(TestState::Building, "bank");
    return *bank_;
}

void TestRun::copyQuestions(const std::vector<long>& records) {
    requireState(TestState::Building, "copyQuestions");
    // After each pass count() already includes the new record, so its question file is numbered
    // with the record's 1-based position, and sources_ stays aligned with the sheet.
    for (long record : records) {
        const BankQuestion question = bank_->question(record);
        sheet().copyQuestion(question);
        sources_.push_back(record);
        writeQuestionFile(files_, count(), question.vopr);
    }
}

void TestRun::drawQuestions(const std::vector<content::UnitCodes>& units, QuestionDraw& draw) {
    requireState(TestState::Building, "drawQuestions");
    for (const auto& unit : units) {
        const auto& questions = bank_->unitQuestions(unit);
        if (questions.empty()) {
            continue;
        }
        // r is a 0-based index into the unit's questions, and the sheet receives it 1-based: a
        // pick of 2 among 5 questions is stored as 3.
        const std::size_t r = draw.pick(questions.size());
        const BankQuestion question = bank_->question(questions[r]);
        sheet().addDrawnQuestion(question, static_cast<long>(r) + 1);
        sources_.push_back(questions[r]);
        writeQuestionFile(files_, count(), question.vopr);
    }
}

void TestRun::finishBuilding() {
    requireState(TestState::Building, "finishBuilding");
    // This also runs on an empty sheet; updateNavigation then turns Back and Forward off because
    // count() is 0.
    sheet().go(1);
    updateNavigation();
    // With one question updateNavigation leaves Forward off, since current equals count. The rule
    // turns it back on so that pressing it lands on the last question again and turns OK on.
    if (count() == 1 && rules_.oneQuestionRule) {
        navigation_.forward = true;
    }
    state_ = TestState::Answering;
}

long TestRun::count() const {
    return sheet_ ? sheet().count() : 0;
}

long TestRun::current() const {
    return sheet_ ? sheet().current() : 0;
}

std::filesystem::path TestRun::currentQuestionFile() const {
    return current() > 0 ? files_.questionFile(current()) : std::filesystem::path();
}

void TestRun::updateNavigation() {
    // Example: count 3 and current 3 give Forward off and Back on; count 0 gives both off whatever
    // current() returns.
    navigation_.forward = count() > 0 && current() != count();
    navigation_.back = count() > 0 && current() != 1;
}

void TestRun::stepForward() {
    requireState(TestState::Answering, "stepForward");
    sheet().go(current() + 1);
    // Reaching the last question latches OK on; updateNavigation never clears it.
    if (count() > 0 && current() == count()) {
        navigation_.ok = true;
    }
    updateNavigation();
}

void TestRun::stepBack() {
    requireState(TestState::Answering, "stepBack");
    sheet().go(current() - 1);
    updateNavigation();
}

void TestRun::exclusiveMark(int k) {
    requireState(TestState::Answering, "exclusiveMark");
    requireQuestion("exclusiveMark");
    for (int j = 0; j < kAnswerCount; ++j) {
        if (j != k) {
            sheet().setMark(j, false);
        }
    }
    // The cleared marks are stored at once, unlike setMark, which leaves storing to the sheet.
    sheet().store();
}

void TestRun::setMark(int k, bool value) {
    requireState(TestState::Answering, "setMark");
    requireQuestion("setMark");
    sheet().setMark(k, value);
}

AnswerFlags TestRun::marks() const {
    return count() > 0 ? sheet().marks() : AnswerFlags{};
}

AnswerFlags TestRun::rightAnswers() const {
    if (count() == 0) {
        return {};
    }
    // The long layout keeps each question's right flags in its own sheet record; the short layout
    // looks them up in the bank through sources_, using current() - 1 as the index.
    return layout_ == Layout::Long ? sheet().storedFlags()
                                   : bank_->rightFlags(sources_[current() - 1]);
}

std::vector<QuestionOutcome> TestRun::score() {
    requireState(TestState::Answering, "score");
    std::vector<QuestionOutcome> outcomes;
    // Every record is visited by moving the sheet's current record, so afterwards the sheet stands
    // on the last question. state_ changes only after the loop, so a throw leaves the run
    // Answering.
    for (long n = 1; n <= count(); ++n) {
        sheet().go(n);
        const AnswerFlags right =
            layout_ == Layout::Long ? sheet().storedFlags() : bank_->rightFlags(sources_[n - 1]);
        // A question is right only when the marks equal the right flags as a whole, so one missing
        // or extra mark makes it wrong.
        outcomes.push_back({sheet().codes(), sheet().marks() == right});
    }
    state_ = TestState::Scoring;
    return outcomes;
}

// There is no state check: resetting empty optionals does nothing, so end() may run twice or
// before any build.
void TestRun::end() {
    sheet_.reset();
    bank_.reset();
    state_ = TestState::Ended;
}

long rightCount(const std::vector<QuestionOutcome>& outcomes) {
    // An empty list gives 0.
    long right = 0;
    for (const auto& outcome : outcomes) {
        right += outcome.right ? 1 : 0;
    }
    return right;
}

void recordResults(const std::vector<QuestionOutcome>& outcomes,
                   learner::TrajectoryRecord& record) {
    std::vector<std::string> keys;
    for (const auto& outcome : outcomes) {
        keys.push_back(content::unitKey(outcome.codes));
    }
    record.setUnitFlags(keys, true); // checks every column before any change
    // Then each question's key gets false when its answer was right and true when wrong.
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        record.setUnitFlag(keys[i], !outcomes[i].right);
    }
    // A single post after every flag is set, so the record is written once per test.
    record.post();
}

} // namespace exam
