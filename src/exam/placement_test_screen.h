#pragma once
// Ttraekt: the placement test: one question drawn for every unit of the course, by `kodbl`,
// `kodmod`, `kodun` (units without questions left out), built each time the screen is shown.
// OK is available throughout. It writes every outcome into the learner's trajectory (a unit
// answered right is dropped, one answered wrong stays), reports the count with the percentage
// in the general floating-point form and the system's decimal separator, and opens the lesson
// screen on the first unit left to study. The screen is hidden, never closed, so its files
// stay until the next test is built.
#include "exam/exam_screen.h"

class Ttraekt : public TestScreen {
    Q_OBJECT
public:
    explicit Ttraekt(App& app);

protected:
    void FormShow() override;
    void finish() override;

private:
    // Back to the trajectory choice screen.
    void leaveUnscored() override;
};
