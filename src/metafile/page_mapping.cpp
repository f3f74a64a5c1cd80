#include "metafile/page_mapping.h"

#include <cmath>

namespace metafile {

double millimetresPerUnit(int mapMode) {
    switch (mapMode) {
    case kMapLoMetric:
        return 0.1;
    case kMapHiMetric:
        return 0.01;
    case kMapLoEnglish:
        return 0.254;
    case kMapHiEnglish:
        return 0.0254;
    case kMapTwips:
        return 25.4 / 1440;
    default:
        return 0;
    }
}

QTransform PageMapping::pageToDevice() const {
    double scaleX = 1;
    double scaleY = 1;
    if (mapMode == kMapIsotropic || mapMode == kMapAnisotropic) {
        scaleX = windowExt.width() != 0 ? viewportExt.width() / windowExt.width() : 1;
        scaleY = windowExt.height() != 0 ? viewportExt.height() / windowExt.height() : 1;
        if (mapMode == kMapIsotropic) {
            const double magnitude = std::min(std::abs(scaleX), std::abs(scaleY));
            scaleX = std::copysign(magnitude, scaleX);
            scaleY = std::copysign(magnitude, scaleY);
        }
    } else if (const double unit = millimetresPerUnit(mapMode); unit > 0) {
        scaleX = unit * pixelsPerMillimetre.width();
        scaleY = -unit * pixelsPerMillimetre.height();
    }
    return QTransform(scaleX, 0, 0, scaleY, viewportOrg.x() - windowOrg.x() * scaleX,
                      viewportOrg.y() - windowOrg.y() * scaleY);
}

} // namespace metafile
