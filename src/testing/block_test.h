#pragma once
// Ttestbl: the block test: one question per unit of the current module.
// The test screen frame holds its controls; the test's behaviour comes with the test engine.
#include "testing/test_screen.h"

class Ttestbl : public TestScreen {
    Q_OBJECT
public:
    explicit Ttestbl(App& app);
};
