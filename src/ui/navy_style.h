#pragma once
// The navy lettering of the course's screens as a style sheet. A widget's own style sheet colour
// holds in every state, so a navy button that cannot be used would look like one that can: the
// sheet made here draws the same controls grey while they are disabled. Sizes in the font are in
// pt or px, so the screen's scaling reaches them.
#include <QString>

// A style sheet giving the widgets matched by `selectors` (a comma-separated list such as
// "QLabel, QPushButton") navy text in `font` ("bold 12pt 'Times New Roman'"), and grey text
// while they are disabled.
QString navyStyleSheet(const QString& selectors, const QString& font);
