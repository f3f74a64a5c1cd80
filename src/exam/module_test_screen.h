#pragma once
// Ttestmod: the module test: one question per unit of the finished `kodbl` group, in the order
// the course database holds the units.
#include "exam/group_test_screen.h"

class Ttestmod : public GroupTest {
    Q_OBJECT
public:
    explicit Ttestmod(App& app);
};
