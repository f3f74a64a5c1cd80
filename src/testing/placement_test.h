#pragma once
// Ttraekt: the placement test: one question per unit forms the trajectory.
// The test screen frame holds its controls; the test's behaviour comes with the test engine.
#include "testing/test_screen.h"

class Ttraekt : public TestScreen {
    Q_OBJECT
public:
    explicit Ttraekt(App& app);
};
