#include "exam/final_test_screen.h"

#include "exam/exam_journal.h"
#include "exam/score.h"

Ttestitog::Ttestitog(App& app)
    : TestScreen(app, "Ttestitog", exam::TestKind::Final,
                 {QStringLiteral("Q U E S T I O N "), QStringLiteral("1"), QStringLiteral("итог"),
                  QStringLiteral("0")}) {}

void Ttestitog::FormActivate() {
    startTest(false);
}

void Ttestitog::leaveUnscored() {
    context.show(ScreenRole::WorkMode);
    close();
}

void Ttestitog::finish() {
    const auto right = recordOutcomes();
    if (!right) {
        return;
    }
    // Written once the outcomes are in the trajectory: until then the test stays due.
    const bool passed = exam::everyAnswerRight(*right, run_.count());
    exam::journalTestEnded(context.recordsDir.path(), context.session, kind_,
                           exam::TestResult{run_.count(), *right, passed});
    showMessage(
        resultMessage(run_.count(), *right, "", textRow(exam::groupVerdictRow(kind_, passed))));
    context.show(ScreenRole::WorkMode);
    run_.end();
    close();
}

void Ttestitog::FormClose() {
    run_.end();
    exam::discardTestFiles(run_.files(), scratchReport());
}
