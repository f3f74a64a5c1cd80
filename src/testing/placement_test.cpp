#include "testing/placement_test.h"

Ttraekt::Ttraekt(App& app)
    : TestScreen(app, "Ttraekt",
                 {QStringLiteral("Q U E S T I O N"), QStringLiteral("Количество вопросов"),
                  QStringLiteral("0"), QStringLiteral("0")}) {}
