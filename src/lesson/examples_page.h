#pragma once
// TReport_vt: the examples page of the current lesson.
// This class holds the screen's controls with their design texts; the interface texts are put
// on them by the title screen.
#include "ui/screen.h"

class PageView;
class QLabel;

class TReport_vt : public Screen {
    Q_OBJECT
public:
    explicit TReport_vt(App& app);

    QLabel* Label4;
    QLabel* Label10;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label5;
    QLabel* Label11;
    QLabel* Label1;
    PageView* WebBrowser1;
};
