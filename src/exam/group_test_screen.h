#pragma once
// GroupTest: the design the block test (Ttestbl) and the module test (Ttestmod) share. Each
// activation builds a new test: one question drawn at random for every unit of the finished
// group (units without questions are left out). OK writes every question's outcome into the
// learner's trajectory (right: studied, wrong: to study again) and passes only when every
// answer is right; the learner then returns to the work-mode screen. A failed test is closed,
// which discards the test files (and, for the block test, opens the trajectory choice screen).
#include "exam/exam_screen.h"

class GroupTest : public TestScreen {
    Q_OBJECT
public:
    GroupTest(App& app, const char* className, exam::TestKind kind, const QString& countCaption);

protected:
    void FormActivate() override;
    void FormClose() override;
    void finish() override;
    // Discards the test files and returns to the work-mode screen.
    void leaveUnscored() override;
};
