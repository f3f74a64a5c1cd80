#pragma once
// Ttestmod: the module test: one question per unit of the current block.
// The test screen frame holds its controls; the test's behaviour comes with the test engine.
#include "testing/test_screen.h"

class Ttestmod : public TestScreen {
    Q_OBJECT
public:
    explicit Ttestmod(App& app);
};
