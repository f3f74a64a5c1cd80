/*
 * Runs the flow shared by the block and module tests. Activation builds a fresh test. OK records
 * the group outcome and returns to work mode on a pass, or closes the screen on a fail. Leaving
 * without a score, or closing, ends the run and discards its files.
 */
#include "exam/group_test_screen.h"

#include "exam/score.h"

GroupTest::GroupTest(App& app, const char* className, exam::TestKind kind,
                     const QString& countCaption)
    : TestScreen(app, className, kind,
                 {QStringLiteral("Q U E S T I O N "), QStringLiteral("1"), countCaption,
                  QStringLiteral("0")}) {}

void GroupTest::FormActivate() {
    startTest(false);
}

void GroupTest::leaveUnscored() {
    run_.end();
    exam::discardTestFiles(run_.files(), scratchReport());
    hide();
    context.show(ScreenRole::WorkMode);
}

void GroupTest::finish() {
    const auto outcome = recordGroupOutcome();
    if (!outcome) {
        return;
    }
    const auto score = exam::percentage(outcome->right, run_.count());
    showMessage(resultMessage(run_.count(), outcome->right, score.text,
                              textRow(exam::groupVerdictRow(kind_, outcome->passed))));
    run_.end();
    if (outcome->passed) {
        hide();
        context.show(ScreenRole::WorkMode);
        return;
    }
    // On a failure the work-mode screen is shown before close(), whose FormClose then ends the run
    // and discards the files.
    context.show(ScreenRole::WorkMode);
    close();
}

void GroupTest::FormClose() {
    run_.end();
    exam::discardTestFiles(run_.files(), scratchReport());
}
