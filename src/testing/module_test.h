#pragma once
// Ttestmod: the module test: one question per unit of the finished `kodbl` group, in the order
// the course database holds the units.
#include "testing/group_test.h"

class Ttestmod : public GroupTest {
    Q_OBJECT
public:
    explicit Ttestmod(App& app);
};
