#pragma once
// TForm15: the score window of free testing.
// This class holds the screen's controls with their design texts; the interface texts are put
// on them by the title screen.
#include "ui/screen.h"

class QLabel;

class TForm15 : public Screen {
    Q_OBJECT
public:
    explicit TForm15(App& app);

    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label1;
    QLabel* Label2;
};
