#pragma once
// Tregim: free testing: the whole question bank, without registration.
// The test screen frame holds its controls; the test's behaviour comes with the test engine.
#include "testing/test_screen.h"

class Tregim : public TestScreen {
    Q_OBJECT
public:
    explicit Tregim(App& app);
};
