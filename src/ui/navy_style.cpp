#include "ui/navy_style.h"

#include <QStringList>

QString navyStyleSheet(const QString& selectors, const QString& font) {
    QStringList disabled;
    for (const QString& selector : selectors.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        disabled.push_back(selector.trimmed() + QStringLiteral(":disabled"));
    }
    // Grey on the screens' light grey ground: plainly not navy, and still legible.
    return QStringLiteral("%1 { color: navy; font: %2; } %3 { color: #7f7f7f; }")
        .arg(selectors, font, disabled.join(QStringLiteral(", ")));
}
