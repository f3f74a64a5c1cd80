/*
 * Connects free testing to the shared screen. Showing it journals a start and builds over the
 * whole bank. OK scores without any trajectory record and opens the score window modally. Closing
 * ends the run, discards the test files and returns to work mode.
 */
#include "exam/free_testing.h"

#include "exam/exam_journal.h"
#include "exam/score.h"
#include "exam/score_window.h"

Tregim::Tregim(App& app)
    : TestScreen(app, "Tregim", exam::TestKind::Free,
                 {QStringLiteral("QUESTION"), QStringLiteral("Количество вопросов"),
                  QStringLiteral("0"), QStringLiteral("0")}) {}

void Tregim::FormShow() {
    // A journal that cannot be written is reported and the test is asked all the same.
    guard([this] { exam::journalTestStarted(*context.records, context.session, kind_); });
    startTest(true);
}

void Tregim::finish() {
    // score() moves the run to Scoring, so a second OK press is ignored by the screen's state
    // check.
    const long right = exam::rightCount(run_.score());
    exam::journalTestEnded(*context.records, context.session, kind_,
                           exam::TestResult{run_.count(), right, std::nullopt});
    auto& window = dynamic_cast<TForm15&>(context.screen(ScreenRole::Score));
    window.showScore(run_.count(), right, exam::percentage(right, run_.count()));
    context.showModal(ScreenRole::Score);
}

void Tregim::leaveUnscored() {
    close();
}

void Tregim::FormClose() {
    run_.end();
    exam::discardTestFiles(run_.files(), scratchReport());
    context.show(ScreenRole::WorkMode);
}
