/*
 * Builds the free-testing score window as a two-by-two grid of captions and values. It fills the
 * values from a test's score and ends free testing when the window closes.
 */
#include "exam/score_window.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>

TForm15::TForm15(App& app) : Screen(app, "TForm15", QSize(351, 51)) {
    Label3 = makeLabel("Label3", QStringLiteral("Количество вопросов"));
    Label4 = makeLabel("Label4", QStringLiteral("0"));
    Label1 = makeLabel("Label1", QStringLiteral("Quantity of right answers:"));
    Label2 = makeLabel("Label2", QStringLiteral("100"));
    // Label2 alone takes a different colour, selected by its object name.
    setStyleSheet(QStringLiteral("QLabel { color: navy; font: bold 14px \"Times New Roman\"; }"
                                 "QLabel#Label2 { color: purple; }"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 2, 8, 2);
    grid->setVerticalSpacing(0);
    grid->addWidget(Label3, 0, 0);
    grid->addWidget(Label4, 0, 1);
    grid->addWidget(Label1, 1, 0);
    grid->addWidget(Label2, 1, 1);
    // The window grows with longer captions (Kazakh, larger fonts) rather than cutting them.
    setMinimumSize(QSize(351, 51));
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
}

void TForm15::showScore(long questions, long right, const exam::Percentage& score) {
    Label4->setText(QString::number(questions));
    // score.text keeps its three-character padding, so 3 of 3 shows as "3 (100%)" and 1 of 2 as "1
    // ( 50%)".
    Label2->setText(QStringLiteral("%1 (%2%)").arg(right).arg(QString::fromStdString(score.text)));
    // Each label resizes to its new text, so longer values are not cut.
    for (QLabel* label : {Label3, Label4, Label1, Label2}) {
        label->adjustSize();
    }
}

void TForm15::FormClose() {
    // Closing this window also closes free testing through the shared context.
    context.close(ScreenRole::FreeTesting);
}

void TForm15::keyPressEvent(QKeyEvent* event) {
    // Escape, Return and keypad Enter all close the window; every other key goes to the base
    // screen.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return ||
        event->key() == Qt::Key_Enter) {
        close();
        return;
    }
    Screen::keyPressEvent(event);
}
