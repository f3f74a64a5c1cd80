#pragma once
// Ttestbl: the block test: one question per unit of the finished `kodbl` + `kodmod` group, the
// units by `kodun`. Closing it (after a failure) opens the trajectory choice screen.
#include "exam/group_test_screen.h"

class Ttestbl : public GroupTest {
    Q_OBJECT
public:
    explicit Ttestbl(App& app);

protected:
    void FormClose() override;
};
