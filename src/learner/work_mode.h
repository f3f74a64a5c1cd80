#pragma once
// TForm16: the work-mode screen, the entry into looking, testing and training.
// Its four picture buttons lead to the content browser, free testing, and
// (beginning or continuing training) the registration screen, which reads the
// session's trainingStart to know which of the two was pressed. Its close box ends the run (it
// closes the title screen); Escape does nothing, so that a key meant to go back never ends it.
#include "core/session.h"
#include "ui/screen.h"

class PageView;
class QLabel;
class QPushButton;

class TForm16 : public Screen {
    Q_OBJECT
public:
    explicit TForm16(App& app);

    QLabel* Label1;
    QPushButton* SpeedButton1;
    QPushButton* SpeedButton2;
    QPushButton* SpeedButton4;
    QPushButton* SpeedButton3;
    PageView* WebBrowser1;

    // `beg`: which training button was pressed last (the session's).
    TrainingStart& trainingStart;

protected:
    void FormShow() override;
    void FormClose() override;
    void escapePressed() override {}

private:
    void SpeedButton1Click();
    void SpeedButton2Click();
    void startTraining(TrainingStart start);
};
