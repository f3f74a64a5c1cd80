#pragma once
// Ttestunit: the unit test: every question of the current lesson.
// The test screen frame holds its controls; the test's behaviour comes with the test engine.
#include "testing/test_screen.h"

class Ttestunit : public TestScreen {
    Q_OBJECT
public:
    explicit Ttestunit(App& app);
};
