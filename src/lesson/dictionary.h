#pragma once
// TForm13: the dictionary window, shown beside the lesson screen.
// This class holds the screen's controls with their design texts; the interface texts are put
// on them by the title screen.
#include "ui/screen.h"

class QLabel;
class QLineEdit;
class QPushButton;

class TForm13 : public Screen {
    Q_OBJECT
public:
    explicit TForm13(App& app);

    QLabel* Label1;
    QPushButton* SpeedButton2;
    QLineEdit* Edit1;
};
