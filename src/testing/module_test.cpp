#include "testing/module_test.h"

Ttestmod::Ttestmod(App& app)
    : GroupTest(app, "Ttestmod", exam::TestKind::Module, QStringLiteral("модуль")) {}
