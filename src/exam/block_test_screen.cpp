/*
 * A group test of kind Block whose closing shows the trajectory choice screen.
 */
#include "exam/block_test_screen.h"

Ttestbl::Ttestbl(App& app)
    : GroupTest(app, "Ttestbl", exam::TestKind::Block, QStringLiteral("блок")) {}

void Ttestbl::FormClose() {
    GroupTest::FormClose();
    context.show(ScreenRole::TrajectoryChoice);
}
