#include "exam/group_test_screen.h"

#include "exam/exam_journal.h"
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
    const auto right = recordOutcomes();
    if (!right) {
        return;
    }
    // Written once the outcomes are in the trajectory: until then the test stays due.
    const bool passed = exam::everyAnswerRight(*right, run_.count());
    exam::journalTestEnded(context.recordsDir.path(), context.session, kind_,
                           exam::TestResult{run_.count(), *right, passed});
    const auto score = exam::percentage(*right, run_.count());
    showMessage(resultMessage(run_.count(), *right, score.text,
                              textRow(exam::groupVerdictRow(kind_, passed))));
    run_.end();
    if (passed) {
        hide();
        context.show(ScreenRole::WorkMode);
        return;
    }
    context.show(ScreenRole::WorkMode);
    close();
}

void GroupTest::FormClose() {
    run_.end();
    exam::discardTestFiles(run_.files(), scratchReport());
}
