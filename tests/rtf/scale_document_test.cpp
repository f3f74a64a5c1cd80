// scaleDocument: a document scaled by a factor lays out at that factor of its size.

#include "rtf/scale_document.h"
#include "rtf_test_support.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QImage>

#include <gtest/gtest.h>

namespace rtf::test {
namespace {

QByteArray pngHex(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png.toHex();
}

QSizeF laidOut(QTextDocument& document, qreal width) {
    document.setTextWidth(width);
    return document.documentLayout()->documentSize();
}

TEST(ScaleDocument, EveryKindOfLengthShrinksWithTheFactor) {
    const QByteArray picture =
        "{\\pict\\pngblip\\picw60\\pich300\\picwgoal900\\pichgoal4500 " + pngHex(60, 300) + "}";
    const struct {
        const char* name;
        QByteArray rtf;
    } cases[] = {
        {"font sizes, space before and after",
         "{\\rtf1\\pard\\sb600\\sa300\\fs48 Large\\par\\pard\\fs20 small\\par}"},
        {"exact and least line heights",
         "{\\rtf1\\pard\\sl-1530\\slmult0 one\\par\\pard\\sl900\\slmult0 two\\par}"},
        {"a picture", "{\\rtf1\\pard " + picture + "\\par}"},
        {"a table",
         "{\\rtf1\\trowd\\trgaph300\\cellx3000\\cellx6000\\pard\\intbl\\fs16 a\\cell b\\cell\\row"
         "\\pard\\sb900 after\\par}"},
    };
    for (const auto& [name, rtf] : cases) {
        const auto plain = readDocument(rtf);
        const auto scaled = readDocument(rtf);
        scaleDocument(*scaled, 0.5);
        const QSizeF full = laidOut(*plain, 2000);
        const QSizeF half = laidOut(*scaled, 1000);
        EXPECT_NEAR(half.height(), full.height() / 2, full.height() * 0.04) << name;
    }
}

TEST(ScaleDocument, ScalingBackGivesTheSameLayout) {
    const auto document = read("{\\rtf1\\pard\\sb600\\fs36 Question\\par"
                               "\\pard\\sl-1530\\slmult0\\fs30 1) answer\\par}");
    const qreal before = laidOut(*document, 900).height();
    scaleDocument(*document, 0.8);
    scaleDocument(*document, 1 / 0.8);
    EXPECT_NEAR(laidOut(*document, 900).height(), before, 0.5);
}

} // namespace
} // namespace rtf::test
