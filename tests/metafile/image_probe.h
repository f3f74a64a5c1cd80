#pragma once

// Looking at rendered pictures in the tests.

#include <QImage>
#include <QRect>

namespace metafile::test {

// The color at a pixel, unpremultiplied.
inline QColor colorAt(const QImage& image, int x, int y) {
    return QColor::fromRgba(image.pixel(x, y));
}

// The smallest rectangle holding every pixel that is not fully transparent.
inline QRect inkBounds(const QImage& image, QRect area = {}) {
    if (area.isNull())
        area = image.rect();
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 0)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

} // namespace metafile::test
