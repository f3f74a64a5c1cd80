#include "exam/free_testing.h"

#include "exam/score.h"

#include <QLabel>

Tregim::Tregim(App& app)
    : TestScreen(app, "Tregim", exam::TestKind::Free,
                 {QStringLiteral("QUESTION"), QStringLiteral("Количество вопросов"),
                  QStringLiteral("0"), QStringLiteral("0")}) {}

void Tregim::FormShow() {
    startTest(true);
}

void Tregim::finish() {
    const long right = exam::rightCount(run_.score());
    const auto score = exam::percentage(right, run_.count());
    // The score window's labels are named controls of that screen.
    Screen& window = context.screen(ScreenRole::Score);
    window.findChild<QLabel*>(QStringLiteral("Label4"))->setText(countLabel_->text());
    window.findChild<QLabel*>(QStringLiteral("Label2"))
        ->setText(QStringLiteral("%1 (%2%)").arg(right).arg(QString::fromStdString(score.text)));
    for (QLabel* label : window.findChildren<QLabel*>()) {
        label->adjustSize();
    }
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
