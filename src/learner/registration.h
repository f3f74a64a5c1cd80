#pragma once
// TForm5: the registration screen: an existing learner logs in, a new one registers.
// This class holds the screen's controls with their design texts; the interface texts are put
// on them by the title screen.
#include "shell/screen.h"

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
    QLineEdit* Edit1;
    QRadioButton* RadioButton2;
    QLabel* Label6;
    QLineEdit* Edit2;
    QLabel* Label4;
    QLineEdit* Edit3;
    QPushButton* SpeedButton2;
};
