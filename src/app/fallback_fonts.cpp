#include "app/fallback_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace {

const QString kSerifFallback = QStringLiteral("DejaVu Serif");
const QString kSansFallback = QStringLiteral("DejaVu Sans");

bool looksSerif(const QString& family) {
    if (family.contains(QLatin1String("Sans"), Qt::CaseInsensitive)) {
        return false;
    }
    for (const char* mark : {"Serif", "Roman", "Times"}) {
        if (family.contains(QLatin1String(mark), Qt::CaseInsensitive)) {
            return true;
        }
    }
    return false;
}

void addFallbacks() {
    QStringList families = QFontDatabase::families();
    // Names the screens and documents ask for, whichever installed font answers them.
    families << QStringLiteral("Times New Roman") << QStringLiteral("Arial")
             << QStringLiteral("MS Sans Serif") << QGuiApplication::font().family();
    for (const QString& family : families) {
        const QString fallback = looksSerif(family) ? kSerifFallback : kSansFallback;
        if (family != fallback && !QFont::substitutes(family).contains(fallback)) {
            QFont::insertSubstitution(family, fallback);
        }
    }
}

} // namespace

void useFallbackFontsWithKazakhLetters() {
    addFallbacks();
    QObject::connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, qGuiApp, addFallbacks);
}
