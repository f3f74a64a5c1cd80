/*
 * Runs the unit test over the current lesson: showing the screen journals the start and builds the
 * test, and OK scores it. A pass goes through passLesson, which records the unit as studied, shows
 * the score with the next step's verdict and opens the screen that step needs. A fail journals the
 * result, shows it and returns to the lesson. Without a learner record the screen leaves unscored.
 */
#include "exam/unit_test_screen.h"

#include "exam/exam_journal.h"
#include "exam/score.h"

Ttestunit::Ttestunit(App& app)
    : TestScreen(app, "Ttestunit", exam::TestKind::Unit,
                 {QStringLiteral("Q U E S T I O N "), QStringLiteral("1"),
                  QStringLiteral("Количество вопросов"), QStringLiteral("0")}) {}

void Ttestunit::FormShow() {
    // A journal that cannot be written is reported and the test is asked all the same.
    guard([this] { exam::journalTestStarted(*context.records, context.session, kind_); });
    startTest(true);
}

void Ttestunit::noTest(Built built) {
    // A lesson without questions has no test: it counts as studied and the learner goes on.
    built == Built::NoQuestions ? passLesson(std::nullopt) : leaveUnscored();
}

void Ttestunit::FormClose() {
    run_.end();
    // Only the answer sheet is removed here, whereas the group tests discard all their test files.
    dbase::Table::remove(run_.files().answerSheet);
}

void Ttestunit::leaveUnscored() {
    run_.end();
    hide();
    context.show(ScreenRole::WorkMode);
}

void Ttestunit::finish() {
    // Checked before scoring, so a missing record ends the run without any outcome.
    if (!learnerRecord()) {
        leaveUnscored();
        return;
    }
    const auto outcomes = run_.score();
    const long right = exam::rightCount(outcomes);
    const long questions = run_.count();
    const auto score = exam::percentage(right, questions);
    run_.end();
    const bool passed = exam::unitTestPassed(score);
    if (passed) {
        passLesson(Score{questions, right, score.text});
        return;
    }
    // Only a failure is journalled here; a pass hands its result to passUnit instead.
    exam::journalTestEnded(*context.records, context.session, kind_,
                           exam::TestResult{questions, right, passed});
    showMessage(resultMessage(questions, right, score.text, textRow(exam::unitFailedRow())));
    context.show(ScreenRole::Lesson);
    close();
}

void Ttestunit::passLesson(const std::optional<Score>& score) {
    auto record = learnerRecord();
    if (!record) {
        leaveUnscored();
        return;
    }
    const auto followUp =
        exam::passUnit(*context.records, *record, exam::currentLesson(context.session),
                       score ? std::optional(exam::TestResult{score->questions, score->right, true})
                             : std::nullopt);
    const int row = exam::verdictRow(followUp);
    // The last argument is true only when the verdict is the module-test row. A lesson without a
    // test gets its own message, then the verdict on the next line.
    showMessage(score ? resultMessage(score->questions, score->right, score->percent, textRow(row),
                                      row == exam::verdictRow(exam::UnitFollowUp::ModuleTest))
                      : exam::lessonWithoutTestMessage(context.lang) + '\r' + textRow(row));
    record.reset();
    hide();
    // Each follow-up opens its own screen; NextLesson returns to the lesson screen.
    switch (followUp) {
    case exam::UnitFollowUp::FinalTest:
        context.show(ScreenRole::FinalTest);
        break;
    case exam::UnitFollowUp::ModuleTest:
        context.show(ScreenRole::ModuleTest);
        break;
    case exam::UnitFollowUp::BlockTest:
        context.show(ScreenRole::BlockTest);
        break;
    case exam::UnitFollowUp::NextLesson:
        context.show(ScreenRole::Lesson);
        break;
    }
}
