#include "metafile/metafile.h"

#include "metafile/canvas.h"
#include "metafile/emf_picture.h"
#include "metafile/wmf_picture.h"

#include <QPainter>

#include <cmath>

namespace metafile {
namespace {

constexpr int kLargestSide = 8192;

template <typename Picture> QImage draw(const Picture& picture, QSize targetSize) {
    const PictureLayout& layout = picture.layout();
    QSize size = targetSize;
    if (!size.isValid() || size.isEmpty())
        size =
            QSize(int(std::ceil(std::min(layout.naturalSize.width(), double(kLargestSide + 1)))),
                  int(std::ceil(std::min(layout.naturalSize.height(), double(kLargestSide + 1)))));
    if (size.isEmpty() || size.width() > kLargestSide || size.height() > kLargestSide)
        return {};
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF frame = layout.deviceFrame;
    const QTransform deviceToImage =
        QTransform::fromTranslate(-frame.x(), -frame.y()) *
        QTransform::fromScale(size.width() / frame.width(), size.height() / frame.height());
    QPainter painter(&image);
    Canvas canvas(painter, layout.mapping, deviceToImage);
    picture.play(canvas);
    return image;
}

} // namespace

QImage render(QByteArrayView data, Kind kind, QSize targetSize, const WmfFrame& frame) {
    if (kind == Kind::Wmf) {
        const std::optional<WmfPicture> picture = WmfPicture::read(data, frame);
        return picture ? draw(*picture, targetSize) : QImage();
    }
    const std::optional<EmfPicture> picture = EmfPicture::read(data);
    return picture ? draw(*picture, targetSize) : QImage();
}

} // namespace metafile
