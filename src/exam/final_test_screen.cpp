/*
 * Connects the final test to the shared screen: it builds anew on each activation, and OK journals
 * the outcomes before showing the count-only result. Every exit returns to the work-mode screen.
 */
#include "exam/final_test_screen.h"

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
    const auto outcome = recordGroupOutcome();
    if (!outcome) {
        return;
    }
    showMessage(resultMessage(run_.count(), outcome->right, "",
                              textRow(exam::groupVerdictRow(kind_, outcome->passed))));
    context.show(ScreenRole::WorkMode);
    // The run ends before close(), so FormClose's second end() finds nothing open.
    run_.end();
    close();
}

void Ttestitog::FormClose() {
    run_.end();
    exam::discardTestFiles(run_.files(), scratchReport());
}
