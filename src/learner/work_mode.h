#pragma once
// TForm16: the work-mode screen, the entry into looking, testing and training.
// This class holds the screen's controls with their design texts; the interface texts are put
// on them by the title screen.
#include "shell/screen.h"

class PageView;
class QLabel;
class QPushButton;

class TForm16 : public Screen {
    Q_OBJECT
public:
    explicit TForm16(App& app);

    QLabel* Label1;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton4;
    QPushButton* SpeedButton3;
    PageView* WebBrowser1;
};
