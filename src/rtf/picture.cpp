#include "rtf/picture.h"

#include "metafile/metafile.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QtEndian>

#include <algorithm>

namespace rtf {

namespace {

constexpr int kMaxSide = 8192;
constexpr int kMaxRenderedSide = 2048; // metafiles are drawn at most this large
constexpr int kTwipsPerPixel = 15;     // at 96 dpi
constexpr double kPixelsPerHimetric = 96.0 / 2540.0;

QImage decodeBitmap(const QByteArray& data, const char* format) {
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide))
        return {};
    return reader.read();
}

// A device-independent bitmap as stored by \dibitmap lacks the 14-byte file
// header that image readers expect; this adds it.
QImage decodeDib(const QByteArray& data) {
    if (data.size() < 40)
        return {};
    const auto* bytes = reinterpret_cast<const uchar*>(data.constData());
    const quint32 headerSize = qFromLittleEndian<quint32>(bytes);
    if (headerSize < 12 || headerSize > static_cast<quint32>(data.size()))
        return {};
    quint32 paletteBytes = 0;
    if (headerSize >= 40) {
        const quint16 bitCount = qFromLittleEndian<quint16>(bytes + 14);
        const quint32 compression = qFromLittleEndian<quint32>(bytes + 16);
        const quint32 colorsUsed = qFromLittleEndian<quint32>(bytes + 32);
        const quint32 colors = colorsUsed != 0 ? std::min<quint32>(colorsUsed, 256)
                               : bitCount <= 8 ? (1u << bitCount)
                                               : 0;
        paletteBytes = colors * 4 + (compression == 3 && headerSize == 40 ? 12 : 0);
    }
    QByteArray file(14, '\0');
    file[0] = 'B';
    file[1] = 'M';
    qToLittleEndian<quint32>(14 + static_cast<quint32>(data.size()), file.data() + 2);
    qToLittleEndian<quint32>(14 + headerSize + paletteBytes, file.data() + 10);
    file.append(data);
    return decodeBitmap(file, "BMP");
}

QImage decodeDeviceBitmap(const Picture& picture) {
    const int width = picture.width;
    const int height = picture.height;
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide)
        return {};
    QImage::Format format = QImage::Format_Invalid;
    switch (picture.bitsPerPixel) {
    case 1:
        format = QImage::Format_Mono;
        break;
    case 24:
        format = QImage::Format_BGR888;
        break;
    case 32:
        format = QImage::Format_RGB32;
        break;
    default:
        return {};
    }
    const qint64 rowBytes = picture.bytesPerRow > 0
                                ? picture.bytesPerRow
                                : (qint64(width) * picture.bitsPerPixel + 15) / 16 * 2;
    if (rowBytes * 8 < qint64(width) * picture.bitsPerPixel ||
        rowBytes * height > picture.data.size())
        return {};
    QImage image(width, height, format);
    if (image.isNull())
        return {};
    if (format == QImage::Format_Mono)
        image.setColorTable({qRgb(0, 0, 0), qRgb(255, 255, 255)});
    const qsizetype copied = std::min<qsizetype>(rowBytes, image.bytesPerLine());
    for (int y = 0; y < height; ++y)
        std::copy_n(picture.data.constData() + rowBytes * y, copied, image.scanLine(y));
    return image;
}

QImage renderMetafile(const Picture& picture, QSize size) {
    // Metafiles may draw text, which needs the fonts of a GUI application.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr)
        return {};
    if (picture.format == Picture::Format::EnhancedMeta)
        return metafile::render(picture.data, metafile::Kind::Emf, size);
    return metafile::render(picture.data, metafile::Kind::Wmf, size,
                            {picture.mapMode, QSize(picture.width, picture.height)});
}

int scaled(int length, int percent) {
    return static_cast<int>(std::clamp<qint64>(qint64(length) * percent / 100, 0, kMaxSide));
}

// The size the document asks for: the goal size when given, else the natural
// size (pixels of a bitmap, or the metafile's extent in 0.01 mm).
QSize requestedSize(const Picture& picture, QSize natural) {
    const int scaleX = picture.scaleX > 0 ? picture.scaleX : 100;
    const int scaleY = picture.scaleY > 0 ? picture.scaleY : 100;
    QSize base;
    if (picture.goalWidth > 0 && picture.goalHeight > 0) {
        base = QSize(picture.goalWidth / kTwipsPerPixel, picture.goalHeight / kTwipsPerPixel);
    } else if (natural.isValid()) {
        base = natural;
    } else if (picture.format == Picture::Format::WindowsMeta ||
               picture.format == Picture::Format::EnhancedMeta) {
        base = QSize(qRound(std::clamp(picture.width, 0, 1 << 24) * kPixelsPerHimetric),
                     qRound(std::clamp(picture.height, 0, 1 << 24) * kPixelsPerHimetric));
    } else {
        base = QSize(picture.width, picture.height);
    }
    QSize size(scaled(base.width(), scaleX), scaled(base.height(), scaleY));
    if (size.width() <= 0 || size.height() <= 0)
        return {};
    return size;
}

// Drawn small and stretched by the layout to the picture's size.
QImage placeholder(QSize size) {
    size = size.boundedTo(QSize(kMaxRenderedSide, kMaxRenderedSide));
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(240, 240, 240));
    QPainter painter(&image);
    painter.setPen(QColor(128, 128, 128));
    painter.drawRect(0, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, 0, size.width() - 1, size.height() - 1);
    painter.drawLine(0, size.height() - 1, size.width() - 1, 0);
    return image;
}

} // namespace

ShownPicture showPicture(const Picture& picture) {
    QImage image;
    switch (picture.format) {
    case Picture::Format::Png:
        image = decodeBitmap(picture.data, "PNG");
        break;
    case Picture::Format::Jpeg:
        image = decodeBitmap(picture.data, "JPEG");
        break;
    case Picture::Format::Dib:
        image = decodeDib(picture.data);
        break;
    case Picture::Format::DeviceBitmap:
        image = decodeDeviceBitmap(picture);
        break;
    case Picture::Format::WindowsMeta:
    case Picture::Format::EnhancedMeta:
        image = renderMetafile(
            picture,
            requestedSize(picture, {}).boundedTo(QSize(kMaxRenderedSide, kMaxRenderedSide)));
        break;
    case Picture::Format::Unknown:
    case Picture::Format::MacPict:
        break;
    }

    ShownPicture shown;
    shown.size = requestedSize(picture, image.isNull() ? QSize() : image.size());
    if (!shown.size.isValid())
        shown.size = image.isNull() ? QSize(32, 32) : image.size();
    if (image.isNull()) {
        shown.image = placeholder(shown.size);
        shown.placeholder = true;
    } else {
        shown.image = std::move(image);
    }
    return shown;
}

} // namespace rtf
