/*
 * Sets up the shared group-test flow as the module test, with its own count caption.
 */
#include "exam/module_test_screen.h"

Ttestmod::Ttestmod(App& app)
    : GroupTest(app, "Ttestmod", exam::TestKind::Module, QStringLiteral("модуль")) {}
