#pragma once
// Ttestunit: the unit test: every question of the current lesson (`lesb`, `lesm`, `lesu` of the
// session), built each time the screen is shown. Above 75 per cent the lesson counts as studied
// and the learner goes on: to the next lesson, or first to the block, module or final test when
// the next unit to study lies beyond the finished group. Otherwise the learner studies the same
// lesson again. A lesson without questions has no test: the learner is told so and goes on as
// after a pass.
#include "exam/exam_screen.h"

class Ttestunit : public TestScreen {
    Q_OBJECT
public:
    explicit Ttestunit(App& app);

protected:
    void FormShow() override;
    void FormClose() override;
    void finish() override;
    void noTest(Built built) override;

private:
    struct Score {
        long questions; // of the test just ended
        long right;
        std::string percent;
    };
    // The lesson counts as studied; the learner is told where the road goes on (with the score,
    // or without one for a lesson that has no test) and taken there.
    void passLesson(const std::optional<Score>& score);
    // Back to the work-mode screen, the trajectory untouched.
    void leaveUnscored() override;
};
