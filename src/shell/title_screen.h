#pragma once
// Tform7: the title screen, the main window. Every time it is shown it re-reads the course
// record, shows the two-line shadowed title over `titul.bmp`, registers the course font
// `Micross.ttf` for the run, opens the interface text table, decides the interface language
// and puts the interface texts on every screen. A false `base` ends the run once that has been
// done. Its five buttons lead to the authors screen, the abstract page, the content browser
// (as a table of contents), the help page and the work-mode screen. Closing it ends the run;
// Escape does nothing, so that a key meant to go back never ends the run.
#include "ui/screen.h"

class QLabel;
class QPushButton;

class Tform7 : public Screen {
    Q_OBJECT
public:
    explicit Tform7(App& app);

    QLabel* Image1;
    QLabel* Image2;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton3;
    QPushButton* SpeedButton4;
    QPushButton* SpeedButton5;

protected:
    void FormShow() override;
    void FormClose() override;
    void escapePressed() override {}

private:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton5Click();

    QLabel* makeTitleLabel(const char* name, QPoint position, const QColor& colour);
    void registerFont();
    void unregisterFont();

    int fontId_ = -1;
};
