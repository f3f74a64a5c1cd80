#pragma once
// TForm4: the questions page of the current lesson, with its right answers and a free
// answer field.
// This class holds the screen's controls with their design texts; the interface texts are put
// on them by the title screen.
#include "ui/screen.h"

class PageView;
class QLabel;
class QPushButton;
class QTextEdit;

class TForm4 : public Screen {
    Q_OBJECT
public:
    explicit TForm4(App& app);

    QLabel* Label8;
    QLabel* Label10;
    QLabel* Label7;
    QLabel* Label4;
    QLabel* Label5;
    QLabel* Label11;
    QLabel* Label6;
    QPushButton* SpeedButton1;
    PageView* WebBrowser1;
    QLabel* Label3;
    QTextEdit* RichEdit1;
};
