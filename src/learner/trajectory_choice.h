#pragma once
// TForm6: the trajectory choice screen: full, manual or by placement test.
// This class holds the screen's controls with their design texts; the interface texts are put
// on them by the title screen.
#include "shell/screen.h"

class PageView;
class QLabel;
class QPushButton;

class TForm6 : public Screen {
    Q_OBJECT
public:
    explicit TForm6(App& app);

    QLabel* Label2;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton4;
    QPushButton* SpeedButton1;
    PageView* WebBrowser1;
};
