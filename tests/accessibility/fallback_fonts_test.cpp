// Kazakh letters in a font that lacks them: each is drawn by the DejaVu family that fits the
// text's typeface, never by whatever font the system finds first, so one word keeps one look.
// CTest runs it with other_fallback.conf, where the system's own fallback is another typeface.
#include "app/fallback_fonts.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

namespace {

// The families that draw `text` in `font`, glyph run by glyph run.
QStringList familiesDrawing(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    QStringList families;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        families << run.rawFont().familyName();
    }
    return families;
}

TEST(FallbackFonts, KazakhLettersMissingFromAFontAreDrawnInTheMatchingDejaVu) {
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Serif")) ||
        !QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) {
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    }
    useFallbackFontsWithKazakhLetters();
    const QString kazakh = QString::fromUtf8("Қазақ әліпбиі: ә ғ қ ң ө ұ ү һ і");
    const struct {
        const char* family;
        const char* fallback;
    } cases[] = {{"Times New Roman", "DejaVu Serif"},
                 {"Arial", "DejaVu Sans"},
                 {"DejaVu Math TeX Gyre", "DejaVu Sans"}}; // Latin and Greek only
    for (const auto& c : cases) {
        const QFont font(QString::fromLatin1(c.family), 12);
        // QFontInfo names the foundry too ("Nimbus Sans [urw]"); a glyph run does not.
        const QString primary = QFontInfo(font).family().section(QLatin1String(" ["), 0, 0);
        if (primary == QLatin1String(c.fallback)) {
            continue; // the system answers this name with the fallback itself
        }
        for (const QString& family : familiesDrawing(kazakh, font)) {
            EXPECT_TRUE(family == primary || family == QLatin1String(c.fallback))
                << c.family << " (" << primary.toStdString() << ") drew letters in "
                << family.toStdString();
        }
    }
}

} // namespace
