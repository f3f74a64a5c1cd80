#include "testing/block_test.h"

Ttestbl::Ttestbl(App& app)
    : TestScreen(app, "Ttestbl",
                 {QStringLiteral("Q U E S T I O N "), QStringLiteral("1"), QStringLiteral("блок"),
                  QStringLiteral("0")}) {}
