/*
 * Asks the placement test each time the screen is shown, journals its start and end, and reports
 * the score before opening the lesson screen.
 */
#include "exam/placement_test_screen.h"

#include "exam/exam_journal.h"
#include "exam/score.h"

#include <QLocale>

Ttraekt::Ttraekt(App& app)
    : TestScreen(app, "Ttraekt", exam::TestKind::Placement,
                 {QStringLiteral("Q U E S T I O N"), QStringLiteral("Количество вопросов"),
                  QStringLiteral("0"), QStringLiteral("0")}) {}

void Ttraekt::FormShow() {
    // A journal that cannot be written is reported and the test is asked all the same.
    guard([this] { exam::journalTestStarted(*context.records, context.session, kind_); });
    startTest(true);
}

void Ttraekt::leaveUnscored() {
    run_.end();
    hide();
    context.show(ScreenRole::TrajectoryChoice);
}

void Ttraekt::finish() {
    const auto right = recordOutcomes();
    // Without a count of right answers, nothing is journalled or shown and the screen stays as it
    // is.
    if (!right) {
        return;
    }
    // No pass flag is journalled for the placement test, unlike the unit test.
    exam::journalTestEnded(*context.records, context.session, kind_,
                           exam::TestResult{run_.count(), *right, std::nullopt});
    // 2 right of 6 gives 33.333…, printed as 33.3333333333333, or 33,3333333333333 where the
    // system separator is a comma.
    const auto percent = exam::generalPercentage(exam::percentage(*right, run_.count()).value,
                                                 QLocale::system().decimalPoint().toStdString());
    showMessage(resultMessage(run_.count(), *right, percent, ""));
    run_.end();
    hide();
    context.show(ScreenRole::Lesson);
}
