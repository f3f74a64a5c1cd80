#include "testing/placement_test.h"

#include "testing/score.h"

#include <QLocale>

Ttraekt::Ttraekt(App& app)
    : TestScreen(app, "Ttraekt", exam::TestKind::Placement,
                 {QStringLiteral("Q U E S T I O N"), QStringLiteral("Количество вопросов"),
                  QStringLiteral("0"), QStringLiteral("0")}) {}

void Ttraekt::FormShow() {
    const Built built = build();
    if (built == Built::Ready) {
        return;
    }
    // No test to take: once the screen is up, the learner is told (when no question) and goes
    // back.
    QMetaObject::invokeMethod(
        this,
        [this, built] {
            guard([this, built] {
                if (built == Built::NoQuestions) {
                    showMessage(exam::testWithoutQuestionsMessage(context.lang));
                }
                leaveUnscored();
            });
        },
        Qt::QueuedConnection);
}

void Ttraekt::leaveUnscored() {
    run_.end();
    hide();
    context.show(ScreenRole::TrajectoryChoice);
}

void Ttraekt::finish() {
    auto record = learnerRecord();
    if (!record) {
        leaveUnscored();
        return;
    }
    const auto outcomes = run_.score();
    exam::recordResults(outcomes, *record);
    record.reset();
    const long right = exam::rightCount(outcomes);
    const auto percent = exam::generalPercentage(exam::percentage(right, run_.count()).value,
                                                 QLocale::system().decimalPoint().toStdString());
    showMessage(resultMessage(right, percent, ""));
    run_.end();
    hide();
    context.show(ScreenRole::Lesson);
}
