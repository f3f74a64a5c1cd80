#include "testing/unit_test.h"

Ttestunit::Ttestunit(App& app)
    : TestScreen(app, "Ttestunit",
                 {QStringLiteral("Q U E S T I O N "), QStringLiteral("1"),
                  QStringLiteral("Количество вопросов"), QStringLiteral("0")}) {}
