/*
 * Turns a course's title picture, or a drawn gradient when none is given, into BMP bytes. Both
 * functions decode through the same load, so a picture that isReadablePicture accepts can also be
 * converted by titleBitmap.
 */
#include "title_picture.h"

#include "common/data_error.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>

namespace course_builder {

namespace {

QImage load(const std::string& picture) {
    QImage image;
    // fromRawData wraps the string's bytes without copying them; they are read only within this
    // call.
    image.loadFromData(
        QByteArray::fromRawData(picture.data(), static_cast<qsizetype>(picture.size())));
    return image;
}

QImage drawnPicture() {
    QImage image(504, 365, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 0, image.height());
    gradient.setColorAt(0, QColor(235, 242, 250));
    gradient.setColorAt(1, QColor(150, 180, 215));
    painter.fillRect(image.rect(), gradient);
    return image;
}

} // namespace

bool isReadablePicture(const std::string& picture) {
    return !load(picture).isNull();
}

std::string titleBitmap(const std::string& picture) {
    QImage image = picture.empty() ? drawnPicture() : load(picture);
    if (image.isNull()) {
        throw DataError("the title picture is not an image file that can be read");
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Converted to 24-bit RGB first, so the BMP carries no alpha channel.
    image.convertToFormat(QImage::Format_RGB888).save(&buffer, "BMP");
    return bytes.toStdString();
}

} // namespace course_builder
