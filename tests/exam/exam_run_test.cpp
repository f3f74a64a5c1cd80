// The test engine's state machine: building, navigation, marks, counting and recording.
#include "exam/exam_run.h"

#include "bank_fixture.h"
#include "exam/exam_kinds.h"
#include "scratch_dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

using bank_fixture::Question;
using exam::AnswerFlags;
using exam::Navigation;
using exam::TestRun;

// Drops every scratch report, so building never stops on one.
const ScratchReport ignoreReport = [](const std::string&) {};

constexpr AnswerFlags none{};
constexpr AnswerFlags first{true, false, false, false, false};
constexpr AnswerFlags second{false, true, false, false, false};
// Positions count from 0: this marks answers 1 and 3, the case that needs two marks.
constexpr AnswerFlags secondAndFourth{false, true, false, true, false};

// One course folder holding the bank; the records folder is the same folder.
class Engine : public ::testing::Test {
protected:
    // Builds the unit test of lesson 01 01 `kodun` with unit navigation rules and leaves it
    // answering; since the records folder is `dir`, the sheet and the scratch folder `~.temp.~`
    // land there too.
    TestRun unitTest(const std::string& kodun = "01") {
        TestRun run(content::CourseDir(dir.path()), dir.path(), exam::Layout::Short,
                    exam::navigationRulesOf(exam::TestKind::Unit));
        run.beginBuilding(ignoreReport);
        run.copyQuestions(run.bank().unitQuestions({"01", "01", kodun}));
        run.finishBuilding();
        return run;
    }
    ScratchDir dir;
};

TEST_F(Engine, OkOnlyOnReachingTheLastQuestionAndThenForGood) {
    bank_fixture::writeBank(dir.path(), std::vector<Question>(5, Question{"01", "01", "01"}));
    auto run = unitTest();
    EXPECT_EQ(run.state(), exam::TestState::Answering);
    EXPECT_EQ(run.count(), 5);
    EXPECT_EQ(run.current(), 1);
    // At question 1 of 5 only the middle flag is set; the triple is checked again at questions 4,
    // 5 and 2.
    EXPECT_EQ(run.navigation(), (Navigation{false, true, false}));
    // Three steps reach question 4; the back-and-forth below lands there again.
    for (int step = 0; step < 3; ++step) {
        run.stepForward();
    }
    run.stepBack();
    run.stepForward();
    EXPECT_EQ(run.current(), 4);
    EXPECT_EQ(run.navigation(), (Navigation{true, true, false}));
    run.stepForward();
    // Reaching question 5 clears the middle flag and sets the last one.
    EXPECT_EQ(run.navigation(), (Navigation{true, false, true}));
    run.stepBack();
    run.stepBack();
    run.stepBack();
    EXPECT_EQ(run.current(), 2);
    // Going back to question 2 keeps the last flag set: it stays once the last question has been
    // reached.
    EXPECT_EQ(run.navigation(), (Navigation{true, true, true}));
    // The question file is named by the current position: question 2 is `vopr2.rtf` in the scratch
    // folder.
    EXPECT_EQ(run.currentQuestionFile(), dir / "~.temp.~/vopr2.rtf");
}

TEST_F(Engine, OneQuestionRuleAndEmptyTest) {
    bank_fixture::writeBank(dir.path(), {Question{"01", "01", "01"}});
    auto run = unitTest();
    EXPECT_EQ(run.navigation(), (Navigation{false, true, false}));
    // With the one-question rule, Forward on a single question stays at question 1 but swaps the
    // middle flag for the last.
    run.stepForward();
    EXPECT_EQ(run.current(), 1);
    EXPECT_EQ(run.navigation(), (Navigation{false, false, true}));

    // Free testing leaves the rule out: a single question has both buttons disabled.
    TestRun free(content::CourseDir(dir.path()), dir.path(), exam::Layout::Short,
                 exam::navigationRulesOf(exam::TestKind::Free));
    free.beginBuilding(ignoreReport);
    free.copyQuestions(free.bank().allQuestions());
    free.finishBuilding();
    // Free rules start a single question with the last flag set and the middle one clear.
    EXPECT_EQ(free.navigation(), (Navigation{false, false, true}));

    // Lesson 09 has no question, so the run has nothing to show: every flag clear and no question
    // file.
    auto empty = unitTest("09");
    EXPECT_EQ(empty.count(), 0);
    EXPECT_EQ(empty.navigation(), (Navigation{false, false, false}));
    EXPECT_TRUE(empty.currentQuestionFile().empty());
}

TEST_F(Engine, ExclusiveMarkClearsTheOthersAndKeyboardMarksDoNot) {
    bank_fixture::writeBank(dir.path(), {Question{"01", "01", "01"}});
    auto run = unitTest();
    // Keyboard: marks add up.
    run.setMark(1, true);
    run.setMark(3, true);
    EXPECT_EQ(run.marks(), secondAndFourth);
    // A mouse press on answer 3 (any button) clears the others; the toggle is the box's own.
    run.exclusiveMark(2);
    EXPECT_EQ(run.marks(), none);
    // Mouse on answer 2, then answer 4: only 4 stays; clicking 4 again clears it.
    run.exclusiveMark(1);
    run.setMark(1, true);
    // Answer 1 was marked after its exclusive press, so this press clears it before answer 3 is
    // toggled on.
    run.exclusiveMark(3);
    run.setMark(3, !run.marks()[3]);
    EXPECT_EQ(run.marks(), (AnswerFlags{false, false, false, true, false}));
    // Pressing answer 3 again clears everything, and the toggle flips its false mark back... to
    // the value read after the clear, which leaves it unset.
    run.exclusiveMark(3);
    run.setMark(3, !run.marks()[3]);
    EXPECT_EQ(run.marks(), none);
}

TEST_F(Engine, CountsAgainstTheBankWithTwoRightAnswersAndAllFalse) {
    bank_fixture::writeBank(dir.path(),
                            {Question{"01", "01", "01", first}, Question{"01", "01", "02", second},
                             Question{"01", "01", "01", secondAndFourth},
                             Question{"01", "01", "01", none}, Question{"01", "01", "01", none}});
    auto run = unitTest();
    // Records 1, 3, 4 and 5 are in the lesson; the record of unit 02 is skipped, so positions 1 to
    // 4 map to those records.
    ASSERT_EQ(run.count(), 4); // the question of unit 02 is not in this lesson
    EXPECT_EQ(run.rightAnswers(), first);
    run.setMark(0, true); // question 1 right; stored when moving on
    run.stepForward();
    EXPECT_EQ(run.rightAnswers(), secondAndFourth);
    run.setMark(1, true); // question 2 needs both marks: the keyboard can set them
    run.setMark(3, true);
    run.stepForward();
    // Both marks of question 2 are stored on this step; question 3 is passed unmarked, and
    // all-false right answers make that right.
    run.stepForward();    // question 3 (all false) left unmarked: right
    // Question 4 is never stepped away from, yet score still counts this mark against it.
    run.setMark(4, true); // question 4 (all false) marked just before OK: wrong
    const auto outcomes = run.score();
    EXPECT_EQ(run.state(), exam::TestState::Scoring);
    ASSERT_EQ(outcomes.size(), 4u);
    EXPECT_EQ((std::vector<bool>{outcomes[0].right, outcomes[1].right, outcomes[2].right,
                                 outcomes[3].right}),
              (std::vector<bool>{true, true, true, false}));
    EXPECT_EQ(exam::rightCount(outcomes), 3);
    run.end();
    EXPECT_EQ(run.state(), exam::TestState::Ended);
}

// The trajectory starts with every flag false; a right answer leaves a unit's flag false, a wrong
// one sets it, and a unit that drew no question keeps its flag.
TEST_F(Engine, DrawsOneQuestionPerUnitSkipsUnitsWithoutQuestionsAndRecordsResults) {
    bank_fixture::writeBank(
        dir.path(), {Question{"01", "01", "01", first}, Question{"01", "01", "03", second},
                     Question{"01", "01", "03", second}, Question{"01", "01", "03", second}});
    bank_fixture::writeTrajectory(dir.path(), {"01x01x01", "01x01x02", "01x01x03"}, "ann", false);
    TestRun run(content::CourseDir(dir.path()), dir.path(), exam::Layout::Long,
                exam::navigationRulesOf(exam::TestKind::Final));
    run.beginBuilding(ignoreReport);
    exam::QuestionDraw draw;
    // The long layout draws one question per unit: unit 01 has one question, unit 02 none and unit
    // 03 three.
    run.drawQuestions({{"01", "01", "01"}, {"01", "01", "02"}, {"01", "01", "03"}}, draw);
    run.finishBuilding();
    ASSERT_EQ(run.count(), 2); // unit 02 has no question
    EXPECT_EQ(run.rightAnswers(), first);
    run.setMark(0, true);
    run.stepForward();
    // Question 2 is left unmarked against a right answer at position 1, so unit 03 counts as
    // wrong.
    EXPECT_EQ(run.rightAnswers(), second);
    const auto outcomes = run.score();
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_EQ(outcomes[1].codes, (content::UnitCodes{"01", "01", "03"}));
    auto record = learner::LearnerRecord::require(dir.path(), "ann");
    exam::recordResults(outcomes, record);
    run.end();
    EXPECT_EQ(bank_fixture::flagOf(dir.path(), "ann", "01x01x01"), "False");
    EXPECT_EQ(bank_fixture::flagOf(dir.path(), "ann", "01x01x02"), "False"); // left as it was
    EXPECT_EQ(bank_fixture::flagOf(dir.path(), "ann", "01x01x03"), "True");

    // `nomer` is the drawn question's position within its unit.
    auto sheet = dbase::Table::open(dir / "~testirovanie~.dbf");
    // Unit 01 has a single question, so its drawn position is 1; unit 03 may give any of its
    // three.
    EXPECT_EQ(sheet.text("nomer"), "1");
    sheet.next();
    const int nomer = std::stoi(sheet.text("nomer"));
    EXPECT_TRUE(nomer >= 1 && nomer <= 3) << nomer;
}

TEST_F(Engine, AFixedSeedDrawsTheSameQuestionsAndEveryPositionOccurs) {
    ::setenv("COURSEBOOK_TEST_SEED", "42", 1);
    std::vector<std::size_t> a, b;
    exam::QuestionDraw first, second;
    for (int i = 0; i < 50; ++i) {
        a.push_back(first.pick(4));
        b.push_back(second.pick(4));
    }
    ::unsetenv("COURSEBOOK_TEST_SEED");
    EXPECT_EQ(a, b);
    // Fifty picks from four must include every position 0 to 3.
    for (std::size_t r = 0; r < 4; ++r) {
        EXPECT_NE(std::find(a.begin(), a.end(), r), a.end()) << r;
    }
}

TEST_F(Engine, RecordingChecksEveryColumnBeforeWriting) {
    bank_fixture::writeTrajectory(dir.path(), {"01x01x01"}, "ann", true);
    auto record = learner::LearnerRecord::require(dir.path(), "ann");
    // The second result's unit has no column, so recording throws before the first column is
    // written, which the next check shows by the flag still being True.
    EXPECT_THROW(
        exam::recordResults({{{"01", "01", "01"}, true}, {{"09", "09", "09"}, true}}, record),
        learner::MissingUnitColumn);
    EXPECT_EQ(bank_fixture::flagOf(dir.path(), "ann", "01x01x01"), "True");
}

TEST_F(Engine, QuestionFilesHoldTheDocumentsAndAPreviousTestsFilesGo) {
    std::vector<Question> questions(3, Question{"01", "01", "01"});
    // The explicit length keeps the NUL and the 0xff byte, so the copy must be byte for byte.
    questions[1].vopr = std::string("{\\rtf1 \0\xff}", 10);
    bank_fixture::writeBank(dir.path(), questions);
    const auto scratch = dir / "~.temp.~";
    std::filesystem::create_directories(scratch / "sub");
    // Leftovers of a previous test, including a file in a subfolder, must all be gone after
    // building.
    for (const char* name : {"vopr1.rtf", "vopr12.rtf", "vopr250.rtf", "wav2.wav", "sub/x"}) {
        std::ofstream(scratch / name) << "old";
    }
    auto run = unitTest();
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(scratch)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"vopr1.rtf", "vopr2.rtf", "vopr3.rtf"}));
    EXPECT_EQ(readFile(scratch / "vopr2.rtf"), questions[1].vopr);
    // A question without a document gets the fixture's default "{\rtf1 <codes> #<n>}".
    EXPECT_EQ(readFile(scratch / "vopr3.rtf"), "{\\rtf1 010101 #3}");

    run.end();
    // After end, discarding removes the scratch folder and both sheet files.
    exam::discardTestFiles(run.files(), ignoreReport);
    EXPECT_FALSE(std::filesystem::exists(scratch));
    EXPECT_FALSE(std::filesystem::exists(dir / "~testirovanie~.dbf"));
    EXPECT_FALSE(std::filesystem::exists(dir / "~testirovanie~.dbt"));
}

// Every call the engine refuses in a state, and the states a run can be left in.
struct Misuse {
    // Name of the call, printed with a failed check.
    const char* call;
    std::function<void(TestRun&)> make;
    // The one state in which the call is allowed; beginBuilding and end are not listed.
    exam::TestState allowedIn;
};

const std::vector<Misuse>& misuses() {
    static const std::vector<Misuse> calls = {
        {"bank", [](TestRun& run) { run.bank(); }, exam::TestState::Building},
        {"copyQuestions", [](TestRun& run) { run.copyQuestions({1}); }, exam::TestState::Building},
        {"drawQuestions",
         [](TestRun& run) {
             exam::QuestionDraw draw;
             run.drawQuestions({{"01", "01", "01"}}, draw);
         },
         exam::TestState::Building},
        {"finishBuilding", [](TestRun& run) { run.finishBuilding(); }, exam::TestState::Building},
        {"stepForward", [](TestRun& run) { run.stepForward(); }, exam::TestState::Answering},
        {"stepBack", [](TestRun& run) { run.stepBack(); }, exam::TestState::Answering},
        {"exclusiveMark", [](TestRun& run) { run.exclusiveMark(0); }, exam::TestState::Answering},
        {"setMark", [](TestRun& run) { run.setMark(0, true); }, exam::TestState::Answering},
        {"score", [](TestRun& run) { run.score(); }, exam::TestState::Answering},
    };
    return calls;
}

// Every call not allowed in the run's state throws logic_error and leaves the state as it was.
void expectRefusedOutsideTheirState(TestRun& run, const std::string& where) {
    // Taken before the calls so each refused call can be checked to leave the state unchanged.
    const exam::TestState state = run.state();
    for (const Misuse& misuse : misuses()) {
        if (misuse.allowedIn == state) {
            continue;
        }
        EXPECT_THROW(misuse.make(run), std::logic_error) << misuse.call << " " << where;
        EXPECT_EQ(run.state(), state) << misuse.call << " " << where;
    }
}

// A run refused everything but beginBuilding and end: nothing open, every query empty.
void expectNothingOpen(TestRun& run, const std::string& where) {
    EXPECT_EQ(run.state(), exam::TestState::Idle) << where;
    expectRefusedOutsideTheirState(run, where);
    // Every query answers empty rather than throwing while nothing is open.
    EXPECT_EQ(run.count(), 0) << where;
    EXPECT_EQ(run.current(), 0) << where;
    EXPECT_EQ(run.navigation(), (Navigation{false, false, false})) << where;
    EXPECT_EQ(run.marks(), none) << where;
    EXPECT_EQ(run.rightAnswers(), none) << where;
    EXPECT_TRUE(run.currentQuestionFile().empty()) << where;
}

// Walks Idle, Building, Answering, Scoring and Ended, checking at each stop that every other
// listed call throws.
TEST_F(Engine, EveryCallOutOfOrderIsALogicError) {
    bank_fixture::writeBank(dir.path(), {Question{"01", "01", "01"}, Question{"01", "01", "01"}});
    TestRun run(content::CourseDir(dir.path()), dir.path(), exam::Layout::Short,
                exam::navigationRulesOf(exam::TestKind::Unit));
    expectRefusedOutsideTheirState(run, "Idle");
    run.beginBuilding(ignoreReport);
    expectRefusedOutsideTheirState(run, "Building");
    run.copyQuestions(run.bank().allQuestions());
    run.finishBuilding();
    expectRefusedOutsideTheirState(run, "Answering");
    run.score();
    expectRefusedOutsideTheirState(run, "Scoring");
    run.end();
    expectRefusedOutsideTheirState(run, "Ended");
    // End is accepted in Ended and leaves the state as it is.
    run.end(); // ending twice, as a screen's close after its OK does
    EXPECT_EQ(run.state(), exam::TestState::Ended);

    // A test without a question takes no mark, and Forward does not enable OK.
    run.beginBuilding(ignoreReport);
    run.finishBuilding();
    ASSERT_EQ(run.count(), 0);
    EXPECT_THROW(run.exclusiveMark(0), std::logic_error);
    EXPECT_THROW(run.setMark(0, true), std::logic_error);
    // Forward is allowed in Answering but, with no question, leaves every navigation flag clear.
    run.stepForward();
    EXPECT_EQ(run.navigation(), (Navigation{false, false, false}));
}

TEST_F(Engine, AFailedBuildLeavesNothingOpenAndARetryBuilds) {
    const auto sheetPath = dir / "~testirovanie~.dbf";
    const struct {
        const char* fault;
        std::function<void()> cause;
        std::function<void()> mend;
    } faults[] = {
        {"missing bank", [&] { std::filesystem::remove(dir / "test1.dbf"); }, [] {}},
        {"damaged bank",
         [&] {
             std::filesystem::remove(dir / "test1.dbf");
             std::ofstream(dir / "test1.dbf") << "not a table";
         },
         [] {}},
        {"answer sheet cannot be created",
         [&] {
             // A directory with a file in it takes the sheet's path, so the sheet cannot be
             // created until `mend` removes it.
             dbase::Table::remove(sheetPath);
             std::filesystem::create_directories(sheetPath);
             std::ofstream(sheetPath / "keep") << "x";
         },
         [&] { std::filesystem::remove_all(sheetPath); }},
    };
    for (const auto& fault : faults) {
        // A test under way is built anew and fails: the old test is gone with it.
        bank_fixture::writeBank(dir.path(), {Question{"01", "01", "01", first}});
        // A run is left answering with a mark set, so the failed rebuild must drop that open test.
        auto run = unitTest();
        run.setMark(0, true);
        fault.cause();
        EXPECT_THROW(run.beginBuilding(ignoreReport), DataError) << fault.fault;
        expectNothingOpen(run, fault.fault);
        // From Idle after the failure, end still moves the run to Ended.
        run.end();
        EXPECT_EQ(run.state(), exam::TestState::Ended) << fault.fault;

        fault.mend();
        // The bank is rewritten because two of the faults removed it.
        bank_fixture::writeBank(dir.path(), {Question{"01", "01", "01", first}});
        run.beginBuilding(ignoreReport);
        run.copyQuestions(run.bank().allQuestions());
        run.finishBuilding();
        EXPECT_EQ(run.count(), 1) << fault.fault;
        // The retry's marks are clear: the mark set before the failure did not survive.
        EXPECT_EQ(run.marks(), none) << fault.fault; // a new sheet, not the old one
    }
}

TEST(EngineErrors, AMissingBankIsADataErrorNamingTheFile) {
    ScratchDir dir;
    // The scratch folder holds no bank, so building must fail with the bank's file name.
    TestRun run(content::CourseDir(dir.path()), dir.path(), exam::Layout::Short, {});
    try {
        run.beginBuilding(ignoreReport);
        FAIL() << "no error";
    } catch (const DataError& error) {
        EXPECT_NE(std::string(error.what()).find("test1.dbf"), std::string::npos) << error.what();
    }
}

} // namespace
