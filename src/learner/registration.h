#pragma once
// TForm5: the registration screen. An existing learner chooses a name from the
// learner register and types the login; a new learner (only when training
// begins) types a name and a new login. OK runs the checks and the registration
// of learner/learner_register.h; a refused attempt shows its message and
// returns to the work-mode screen. A successful one sets `login`, the current
// learner for the rest of the run, and goes on to the trajectory choice or the
// lesson screen; on the continuation road a block, module or final test the journal shows left
// unfinished (learner/journal.h) comes first, with a message saying why. Escape returns to the
// work-mode screen as a refused attempt does; either keeps what the learner typed for the next
// showing.
#include "learner/journal.h"
#include "ui/screen.h"

#include <string>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TForm5 : public Screen {
    Q_OBJECT
public:
    explicit TForm5(App& app);

    QLabel* Label3;
    QRadioButton* RadioButton1;
    QLabel* Label5;
    QComboBox* DBLookupComboBox1;
    QLineEdit* Edit1;
    QRadioButton* RadioButton2;
    QLabel* Label6;
    QLineEdit* Edit2;
    QLabel* Label4;
    QLineEdit* Edit3;
    QPushButton* SpeedButton2;

    // The session's current learner: set by each successful registration, never cleared.
    std::string& login;

protected:
    void FormShow() override;
    void escapePressed() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void returnToWorkMode();
    // Takes the learner to a block, module or final test left unfinished, telling why.
    void showDueTest(const learner::DueTest& due);
    void RadioButton1Click();
    void RadioButton2Click();
    void SpeedButton2Click();

    bool keepEntries_ = false; // the next showing keeps the form as the learner left it
};
