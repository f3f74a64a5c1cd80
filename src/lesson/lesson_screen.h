#pragma once
// TForm1: the lesson screen: the current unit of the learner's trajectory with its
// theory page, and the buttons to its companion pages, reference page, dictionary and unit test.
// This class holds the screen's controls with their design texts; the interface texts are put
// on them by the title screen.
#include "shell/screen.h"

class PageView;
class QLabel;
class QPushButton;

class TForm1 : public Screen {
    Q_OBJECT
public:
    explicit TForm1(App& app);

    QLabel* Label4;
    QLabel* Label10;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label11;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton4;
    QPushButton* SpeedButton5;
    QPushButton* SpeedButton10;
    PageView* WebBrowser1;
};
