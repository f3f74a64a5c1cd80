#pragma once
// Ttestitog: the final test: one question per unit of the course.
// The test screen frame holds its controls; the test's behaviour comes with the test engine.
#include "testing/test_screen.h"

class Ttestitog : public TestScreen {
    Q_OBJECT
public:
    explicit Ttestitog(App& app);
};
