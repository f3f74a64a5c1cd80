#include "testing/final_test.h"

Ttestitog::Ttestitog(App& app)
    : TestScreen(app, "Ttestitog",
                 {QStringLiteral("Q U E S T I O N "), QStringLiteral("1"), QStringLiteral("итог"),
                  QStringLiteral("0")}) {}
