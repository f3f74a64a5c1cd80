/*
 * Builds the registration screen at fixed geometry and wires its keys, options and OK button.
 * FormShow refills the screen each time it appears, and SpeedButton2Click passes a
 * RegistrationAttempt to the records store, then routes the learner on. The read-only Edit1
 * represents the name list: the event filter turns clicks and keys on it into the combo box's
 * popup and choices, and choosing from the list copies the text back. keepEntries_ is set whenever
 * the screen returns to work mode and is consumed by the next FormShow, which uses it to decide
 * whether the fields are cleared.
 */
#include "learner/registration.h"

#include "core/course_locale.h"
#include "learner/journal.h"
#include "learner/learner_messages.h"
#include "learner/learner_register.h"

#include <QCollator>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

// login is bound to app.session.login, so assigning it sets the session's learner.
TForm5::TForm5(App& app) : Screen(app, "TForm5", QSize(681, 185)), login(app.session.login) {
    // Without a close button, Escape is the only way back to work mode.
    setWindowFlag(Qt::WindowCloseButtonHint, false);
    Label3 = makeLabel("Label3", QStringLiteral("Registration"));
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setGeometry(0, 6, 681, 24);
    Label3->setStyleSheet(QStringLiteral("color: navy; font: bold 14pt 'Times New Roman';"));

    RadioButton1 = makeControl<QRadioButton>("RadioButton1");
    RadioButton1->setGeometry(16, 42, 20, 24);
    RadioButton1->setChecked(true);
    Label5 = makeLabel("Label5", QStringLiteral("Select name"));
    Label5->setGeometry(40, 42, 190, 24);
    DBLookupComboBox1 = makeControl<QComboBox>("DBLookupComboBox1");
    DBLookupComboBox1->setGeometry(240, 42, 420, 26);
    // The chosen name lies over the list and leaves only its drop-down button
    // uncovered.
    Edit1 = makeControl<QLineEdit>("Edit1");
    Edit1->setReadOnly(true);
    Edit1->setGeometry(240, 42, 396, 26);
    // At 396 pixels wide, against the list's 420, the line edit leaves the list's rightmost 24
    // pixels visible.
    Edit1->raise();

    RadioButton2 = makeControl<QRadioButton>("RadioButton2");
    RadioButton2->setGeometry(16, 78, 20, 24);
    Label6 = makeLabel("Label6", QStringLiteral("Enter name"));
    Label6->setGeometry(40, 78, 190, 24);
    Edit2 = makeControl<QLineEdit>("Edit2");
    Edit2->setGeometry(240, 78, 420, 26);

    Label4 = makeLabel("Label4", QStringLiteral("Login: "));
    Label4->setGeometry(40, 114, 190, 24);
    Edit3 = makeControl<QLineEdit>("Edit3");
    Edit3->setGeometry(240, 114, 420, 26);
    SpeedButton2 = makeButton("SpeedButton2", QStringLiteral("OK"));
    SpeedButton2->setFlat(false);
    SpeedButton2->setGeometry(580, 150, 80, 28);

    // The keyboard follows the screen from top to bottom, so that the name typed first lands
    // in the name field and the login in the login field. The chosen-name field stands for the
    // name list: Up and Down choose a name in it, a click or Alt+Down opens the list.
    DBLookupComboBox1->setFocusPolicy(Qt::NoFocus);
    // The filter sends Edit1's clicks and keys to the list (eventFilter below).
    Edit1->installEventFilter(this);
    setTabOrder(RadioButton1, Edit1);
    setTabOrder(Edit1, RadioButton2);
    setTabOrder(RadioButton2, Edit2);
    setTabOrder(Edit2, Edit3);
    setTabOrder(Edit3, SpeedButton2);
    // Both options stay on the Tab road, which Qt gives only to the checked button of an
    // exclusive group: the two click handlers make them exclude each other instead.
    RadioButton1->setAutoExclusive(false);
    RadioButton2->setAutoExclusive(false);
    setCaption(Label5, {RadioButton1, Edit1, DBLookupComboBox1});
    setCaption(Label6, {RadioButton2, Edit2});
    setCaption(Label4, {Edit3});
    setMainButton(SpeedButton2);

    // activated fires only on a user's choice; focus goes back to Edit1 so the keyboard carries on
    // from the chosen-name field.
    connect(DBLookupComboBox1, &QComboBox::activated, this, [this] {
        Edit1->setText(DBLookupComboBox1->currentText());
        Edit1->setFocus(Qt::OtherFocusReason);
    });
    connectGuarded(RadioButton1, &QRadioButton::clicked, this, context.messages,
                   [this] { RadioButton1Click(); });
    connectGuarded(RadioButton2, &QRadioButton::clicked, this, context.messages,
                   [this] { RadioButton2Click(); });
    onClick(SpeedButton2, [this] { SpeedButton2Click(); });
}

void TForm5::FormShow() {
    // The new-learner option and its field are shown only when training begins.
    const bool beginning = context.session.trainingStart == TrainingStart::Beginning;
    for (QWidget* control :
         {static_cast<QWidget*>(RadioButton1), static_cast<QWidget*>(RadioButton2),
          static_cast<QWidget*>(Label6), static_cast<QWidget*>(Edit2)}) {
        control->setVisible(beginning);
    }
    // Names are sorted with the collation of the course language.
    const auto names = context.records->registeredNames(QCollator(courseLocale(context.lang)));
    // After a refused attempt (or Escape) the form keeps what the learner typed; only the
    // new-learner option, which continuing training does not offer, is given up.
    const bool keep = keepEntries_;
    keepEntries_ = false;
    // The new-learner option is kept only when the entries are kept, training begins and that
    // option was checked.
    const bool newLearner = keep && beginning && RadioButton2->isChecked();
    if (!keep) {
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
    }
    // The click handlers also set which fields are enabled, and each one clears the other option's
    // name field.
    if (newLearner) {
        RadioButton2Click();
    } else {
        RadioButton1Click();
    }
    DBLookupComboBox1->clear();
    for (const auto& name : names)
        DBLookupComboBox1->addItem(QString::fromStdString(name));
    // findText gives -1 when Edit1's text is not in the list (for example after clearing), which
    // leaves no current item.
    DBLookupComboBox1->setCurrentIndex(DBLookupComboBox1->findText(Edit1->text()));
    (newLearner ? static_cast<QWidget*>(Edit2) : Edit1)->setFocus(Qt::OtherFocusReason);
}

void TForm5::escapePressed() {
    returnToWorkMode();
}

void TForm5::returnToWorkMode() {
    // The flag is set before hiding, so the next FormShow keeps the entries.
    keepEntries_ = true;
    hide();
    context.show(ScreenRole::WorkMode);
}

bool TForm5::eventFilter(QObject* watched, QEvent* event) {
    // While Edit1 is disabled (new-learner option on), every event goes to the base filter.
    if (watched == Edit1 && Edit1->isEnabled()) {
        if (event->type() == QEvent::MouseButtonPress) {
            DBLookupComboBox1->showPopup();
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool opens = key->key() == Qt::Key_F4 ||
                               (key->key() == Qt::Key_Down && key->modifiers() & Qt::AltModifier);
            if (opens) {
                DBLookupComboBox1->showPopup();
                return true;
            }
            // Up steps back one name, Down forward one; any other key gives 0 and is passed on.
            const int step = key->key() == Qt::Key_Down ? 1 : key->key() == Qt::Key_Up ? -1 : 0;
            if (step != 0 && DBLookupComboBox1->count() > 0) {
                const int current = DBLookupComboBox1->currentIndex();
                // With no current item, either step picks the first name; otherwise the index is
                // clamped, e.g. Down on the last of 5 names stays at index 4.
                const int chosen =
                    current < 0 ? 0 : std::clamp(current + step, 0, DBLookupComboBox1->count() - 1);
                DBLookupComboBox1->setCurrentIndex(chosen);
                Edit1->setText(DBLookupComboBox1->currentText());
                // Returning true consumes the key, so the read-only line edit never sees it.
                return true;
            }
        }
    }
    return Screen::eventFilter(watched, event);
}

void TForm5::RadioButton1Click() {
    RadioButton1->setChecked(true);
    RadioButton2->setChecked(false);
    DBLookupComboBox1->setEnabled(true);
    Edit1->setEnabled(true);
    // The typed new name is cleared when switching to choosing a name.
    Edit2->clear();
    Edit2->setEnabled(false);
}

void TForm5::RadioButton2Click() {
    RadioButton2->setChecked(true);
    RadioButton1->setChecked(false);
    DBLookupComboBox1->setEnabled(false);
    // The chosen name is cleared when switching to a new learner.
    Edit1->clear();
    Edit1->setEnabled(false);
    Edit2->setEnabled(true);
}

void TForm5::SpeedButton2Click() {
    const learner::RegistrationAttempt attempt{
        RadioButton2->isChecked(), Edit1->text().toStdString(), Edit2->text().toStdString(),
        Edit3->text().toStdString()};
    const auto outcome = context.records->registerLearner(context.db, attempt);
    // A refused attempt returns to work mode, which keeps the entries for the next showing.
    if (outcome.refusal) {
        context.messages.show(
            QString::fromStdString(learner::refusalMessage(context.lang, outcome)));
        returnToWorkMode();
        return;
    }
    // login changes only after a successful registration.
    login = attempt.login;
    if (outcome.shortenedName) {
        context.messages.show(QString::fromStdString(
            learner::shortenedNameMessage(context.lang, *outcome.shortenedName)));
    }
    if (outcome.trajectoryRecordMade) {
        context.messages.show(
            QString::fromStdString(learner::newTrajectoryRecordMessage(context.lang, login)));
    }
    // A journal that cannot be written is reported and the learner goes on all the same.
    guard([this] {
        learner::appendJournalEvent(*context.records, login, learner::JournalEvent::SessionStart);
    });
    hide();
    // A new learner goes straight to the modal trajectory choice without hiding the work-mode
    // screen, as the other roads do.
    if (attempt.newLearner) {
        context.showModal(ScreenRole::TrajectoryChoice);
        return;
    }
    context.hide(ScreenRole::WorkMode);
    // An existing learner at the beginning chooses a trajectory again; only continuing training
    // checks the journal for a due test.
    if (context.session.trainingStart == TrainingStart::Beginning) {
        context.show(ScreenRole::TrajectoryChoice);
        return;
    }
    if (const auto due = learner::dueTest(*context.records, login)) {
        showDueTest(*due);
        return;
    }
    context.show(ScreenRole::Lesson);
}

void TForm5::showDueTest(const learner::DueTest& due) {
    // The group test asks about the group of its scope, which the session's lesson names.
    Session& session = context.session;
    session.lesb = due.scope.kodbl;
    session.lesm = due.scope.kodmod;
    session.lesu = due.scope.kodun;
    context.messages.show(QString::fromStdString(learner::dueTestMessage(context.lang)));
    // Any test other than Block or Module opens the final test.
    switch (due.test) {
    case learner::JournalTest::Block:
        context.show(ScreenRole::BlockTest);
        break;
    case learner::JournalTest::Module:
        context.show(ScreenRole::ModuleTest);
        break;
    default:
        context.show(ScreenRole::FinalTest);
        break;
    }
}
