#include "testing/free_testing.h"

Tregim::Tregim(App& app)
    : TestScreen(app, "Tregim",
                 {QStringLiteral("QUESTION"), QStringLiteral("Количество вопросов"),
                  QStringLiteral("0"), QStringLiteral("0")}) {}
