#pragma once
// TForm12: the manual trajectory editor: units are moved between the course and the
// learner's trajectory.
// This class holds the screen's controls with their design texts; the interface texts are put
// on them by the title screen.
#include "shell/screen.h"

class QLabel;
class QPushButton;

class TForm12 : public Screen {
    Q_OBJECT
public:
    explicit TForm12(App& app);

    QLabel* Label1;
    QPushButton* SpeedButton2;
    QLabel* Label2;
    QPushButton* SpeedButton1;
    QLabel* Label5;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton6;
    QLabel* Label8;
    QPushButton* SpeedButton5;
    QPushButton* SpeedButton7;
    QPushButton* SpeedButton4;
};
