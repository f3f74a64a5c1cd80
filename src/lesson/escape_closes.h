#pragma once
// Escape closes a lesson viewing screen as its close box would, whichever of its controls has
// the keyboard focus (the key reaches the screen when the control leaves it unused).
class QWidget;

void closeOnEscape(QWidget& screen);
