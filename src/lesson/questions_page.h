#pragma once
// TForm4: the questions page of the current lesson (`Question/V<tekreg>f.htm`), with its right
// answers (`…s.htm`) and a free answer field whose text is neither compared nor stored. Not
// kept above other windows. Every activation empties the answer field; closing also closes the
// (hidden) registration screen and hides the title screen.
#include "lesson/companion_page.h"

class QTextEdit;

class TForm4 : public CompanionPage {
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
    QPushButton* SpeedButton1; // right answers
    PageView* WebBrowser1;
    QLabel* Label3; // the word for answer (text row 25)
    QTextEdit* RichEdit1;

protected:
    void FormActivate() override;
    void FormClose() override;
};
