#pragma once
// Tregim: free testing: every question of the bank in stored order, for anyone, registered or
// not, built each time the screen is shown. OK (available throughout) counts the right answers
// against the bank and shows the score window TForm15; closing that window closes free testing,
// which discards the test files and returns to the work-mode screen. Nothing but the scratch
// folder and the answer sheet is written.
#include "exam/exam_screen.h"

class Tregim : public TestScreen {
    Q_OBJECT
public:
    explicit Tregim(App& app);

protected:
    void FormShow() override;
    void FormClose() override;
    void finish() override;
    // Closing returns to the work-mode screen and discards the test files.
    void leaveUnscored() override;
};
