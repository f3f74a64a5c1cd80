#pragma once
// Ttestitog: the final test: one question drawn for every unit of the course (units without
// questions left out), built anew on every activation. OK writes every outcome into the
// learner's trajectory; the course is completed only when every answer is right. The message
// gives the count of right answers without a percentage; the learner returns to the work-mode
// screen and the test files are discarded.
#include "exam/exam_screen.h"

class Ttestitog : public TestScreen {
    Q_OBJECT
public:
    explicit Ttestitog(App& app);

protected:
    void FormActivate() override;
    void FormClose() override;
    void finish() override;
    // Back to the work-mode screen; closing discards the test files.
    void leaveUnscored() override;
};
