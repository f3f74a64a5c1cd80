#include "testing/module_test.h"

Ttestmod::Ttestmod(App& app)
    : TestScreen(app, "Ttestmod",
                 {QStringLiteral("Q U E S T I O N "), QStringLiteral("1"), QStringLiteral("модуль"),
                  QStringLiteral("0")}) {}
