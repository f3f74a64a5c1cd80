#pragma once

// The GDI page-to-device mapping: mapping mode, window and viewport.
//
// device = (page - windowOrg) * scale + viewportOrg, where the scale is
//   MM_TEXT                      1 (one page unit is one device pixel)
//   MM_LOMETRIC .. MM_TWIPS      the mode's unit in millimetres times the
//                                device's pixels per millimetre; y grows upwards
//   MM_ISOTROPIC, MM_ANISOTROPIC viewportExt / windowExt (isotropic: the smaller
//                                of the two magnitudes on both axes)

#include <QPointF>
#include <QSizeF>
#include <QTransform>

namespace metafile {

enum MapMode {
    kMapText = 1,
    kMapLoMetric = 2,
    kMapHiMetric = 3,
    kMapLoEnglish = 4,
    kMapHiEnglish = 5,
    kMapTwips = 6,
    kMapIsotropic = 7,
    kMapAnisotropic = 8,
};

// Millimetres per unit of a fixed mapping mode (LOMETRIC..TWIPS), else 0.
double millimetresPerUnit(int mapMode);

struct PageMapping {
    int mapMode = kMapText;
    QPointF windowOrg{0, 0};
    QSizeF windowExt{1, 1};
    QPointF viewportOrg{0, 0};
    QSizeF viewportExt{1, 1};
    QSizeF pixelsPerMillimetre{96 / 25.4, 96 / 25.4};

    QTransform pageToDevice() const;
};

} // namespace metafile
