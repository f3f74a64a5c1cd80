#pragma once
// TestScreen: the frame the six test screens share: the heading `Label1` (the word for
// question), the labels `Label2` to `Label4` (question number, count caption and count, in an
// order that differs per screen), Back (`SpeedButton1`), Forward (`SpeedButton2`) and OK
// (`SpeedButton3`). The design texts of the four labels are given by the screen.
#include "ui/screen.h"

#include <array>

class QLabel;
class QPushButton;

class TestScreen : public Screen {
    Q_OBJECT
public:
    TestScreen(App& app, const char* className, const std::array<QString, 4>& labelTexts);

    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
};
