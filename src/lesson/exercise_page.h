#pragma once
// TForm17: the exercise page of the current lesson, with its help and answer views.
// This class holds the screen's controls with their design texts; the interface texts are put
// on them by the title screen.
#include "ui/screen.h"

class PageView;
class QLabel;
class QPushButton;

class TForm17 : public Screen {
    Q_OBJECT
public:
    explicit TForm17(App& app);

    QLabel* Label4;
    QLabel* Label10;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label11;
    QLabel* Label6;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    PageView* WebBrowser1;
};
