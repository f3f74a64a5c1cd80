#pragma once
// TForm6: the trajectory choice screen. MANUAL CHOICE opens the manual editor,
// TEST CHOICE the placement test, FULL CHOICE puts every unit on the current
// learner's trajectory and opens the lesson screen. The page of the interface
// language explains the choices.
#include "ui/screen.h"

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

protected:
    void FormActivate() override;
    void FormClose() override;

private:
    void SpeedButton3Click();
    void SpeedButton4Click();
    void SpeedButton1Click();
};
