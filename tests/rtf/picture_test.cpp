// Pictures: bitmaps decoded, metafiles drawn or replaced by a frame, sizes as the document asks.

#include "rtf_test_support.h"

#include <QBuffer>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <vector>

namespace rtf::test {
namespace {

struct ShownImage {
    QSizeF size;
    QImage image;
};

std::vector<ShownImage> imagesIn(const QTextDocument& document) {
    std::vector<ShownImage> images;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (!format.isImageFormat())
                continue;
            const QTextImageFormat image = format.toImageFormat();
            images.push_back({QSizeF(image.width(), image.height()),
                              document.resource(QTextDocument::ImageResource, QUrl(image.name()))
                                  .value<QImage>()});
        }
    }
    return images;
}

QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

QImage sample() {
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.setPixel(0, 0, qRgb(0, 0, 255));
    return image;
}

QByteArray rtfWith(const QByteArray& pictureGroup) {
    return "{\\rtf1 before " + pictureGroup + " after}";
}

TEST(RtfPicture, DecodesBitmapsAtTheirSize) {
    const QByteArray png = encoded(sample(), "PNG");
    QByteArray dib = encoded(sample(), "BMP").mid(14); // without the file header
    const struct {
        const char* name;
        QByteArray rtf;
    } cases[] = {
        {"PNG in hex", rtfWith("{\\pict\\pngblip\\picw4\\pich3 " + png.toHex() + "}")},
        {"PNG in hex over lines",
         rtfWith("{\\pict\\pngblip\n" + png.toHex().insert(10, "\r\n") + "}")},
        {"PNG as \\bin",
         rtfWith("{\\pict\\pngblip\\bin" + QByteArray::number(png.size()) + " " + png + "}")},
        {"JPEG", rtfWith("{\\pict\\jpegblip " + encoded(sample(), "JPEG").toHex() + "}")},
        {"DIB", rtfWith("{\\pict\\dibitmap0 " + dib.toHex() + "}")},
    };
    for (const auto& c : cases) {
        const auto document = readDocument(c.rtf);
        const auto images = imagesIn(*document);
        ASSERT_EQ(images.size(), 1u) << c.name;
        EXPECT_EQ(images[0].size, QSizeF(4, 3)) << c.name;
        ASSERT_EQ(images[0].image.size(), QSize(4, 3)) << c.name;
        EXPECT_GT(QColor(images[0].image.pixel(2, 1)).red(), 200) << c.name; // JPEG is lossy
        EXPECT_EQ(plainText(*document), "before  after") << c.name;
    }
    // The corner pixel survives the lossless formats' round trip, rows in the right order.
    const auto dibDocument = readDocument(rtfWith("{\\pict\\dibitmap0 " + dib.toHex() + "}"));
    EXPECT_EQ(imagesIn(*dibDocument)[0].image.pixel(0, 0), qRgb(0, 0, 255));
}

TEST(RtfPicture, UsesTheGoalSizeAndScale) {
    const QByteArray png = encoded(sample(), "PNG").toHex();
    const auto document = readDocument(rtfWith(
        "{\\pict\\pngblip\\picwgoal1500\\pichgoal750\\picscalex200\\picscaley50 " + png + "}"));
    const auto images = imagesIn(*document);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].size, QSizeF(200, 25));
}

TEST(RtfPicture, BrokenOrUnsupportedPicturesShowAFrameOfTheirSize) {
    const struct {
        const char* name;
        QByteArray rtf;
        QSizeF size;
    } cases[] = {
        {"broken PNG", rtfWith("{\\pict\\pngblip\\picwgoal1500\\pichgoal600 0102030405}"),
         QSizeF(100, 40)},
        {"Mac PICT", rtfWith("{\\pict\\macpict\\picw30\\pich20 00ff}"), QSizeF(30, 20)},
        {"metafile that cannot be drawn",
         rtfWith("{\\pict\\wmetafile8\\picw2540\\pich1270\\picwgoal1440\\pichgoal720 0100}"),
         QSizeF(96, 48)},
        {"metafile size from 0.01 mm", rtfWith("{\\pict\\emfblip\\picw2540\\pich1270 00}"),
         QSizeF(96, 48)},
    };
    for (const auto& c : cases) {
        const auto images = imagesIn(*readDocument(c.rtf));
        ASSERT_EQ(images.size(), 1u) << c.name;
        EXPECT_EQ(images[0].size, c.size) << c.name;
        EXPECT_FALSE(images[0].image.isNull()) << c.name;
    }
}

TEST(RtfPicture, ObjectsShowTheirResultPictureOnce) {
    const QByteArray png = encoded(sample(), "PNG").toHex();
    const auto document =
        readDocument("{\\rtf1{\\object\\objemb{\\*\\objclass Equation.3}{\\*\\objdata " + png +
                     "}{\\result{\\pict\\pngblip " + png +
                     "}}}"
                     "{\\*\\shppict{\\pict\\pngblip " +
                     png + "}}{\\nonshppict{\\pict\\pngblip " + png + "}}}");
    EXPECT_EQ(imagesIn(*document).size(), 2u);
}

TEST(RtfPicture, CanBeLeftOutForText) {
    const QByteArray png = encoded(sample(), "PNG").toHex();
    const auto document =
        readDocument(rtfWith("{\\pict\\pngblip " + png + "}"), ReadOptions{.pictures = false});
    EXPECT_TRUE(imagesIn(*document).empty());
    EXPECT_EQ(plainText(*document), "before  after");
}

} // namespace
} // namespace rtf::test
