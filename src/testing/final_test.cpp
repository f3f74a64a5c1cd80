#include "testing/final_test.h"

#include "testing/score.h"

Ttestitog::Ttestitog(App& app)
    : TestScreen(app, "Ttestitog", exam::TestKind::Final,
                 {QStringLiteral("Q U E S T I O N "), QStringLiteral("1"), QStringLiteral("итог"),
                  QStringLiteral("0")}) {}

void Ttestitog::FormActivate() {
    const Built built = build();
    if (built != Built::Ready) {
        if (built == Built::NoQuestions) {
            showMessage(exam::testWithoutQuestionsMessage(context.lang));
        }
        leaveUnscored();
    }
}

void Ttestitog::leaveUnscored() {
    context.show(ScreenRole::WorkMode);
    close();
}

void Ttestitog::finish() {
    auto record = learnerRecord();
    if (!record) {
        leaveUnscored();
        return;
    }
    const auto outcomes = run_.score();
    exam::recordResults(outcomes, *record);
    record.reset();
    const long right = exam::rightCount(outcomes);
    const bool passed = right == run_.count();
    showMessage(resultMessage(right, "", textRow(exam::groupVerdictRow(kind_, passed))));
    context.show(ScreenRole::WorkMode);
    run_.end();
    close();
}

void Ttestitog::FormClose() {
    run_.end();
    exam::discardTestFiles(run_.files(), scratchReport());
}
