#pragma once
// TForm17: the exercise page of the current lesson (`Exercise/R<tekreg>f.htm`), with its help
// (`…t.htm`) and answer (`…s.htm`) views, kept above the other windows of the desktop while
// open. Help and answer replace the page shown; the exercises come back at the next
// activation.
#include "lesson/companion_page.h"

class TForm17 : public CompanionPage {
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
    QPushButton* SpeedButton1; // help (text row 4)
    QPushButton* SpeedButton2; // answer (text row 25)
    PageView* WebBrowser1;

protected:
    void FormActivate() override;
};
