#pragma once

// What a metafile's headers say about where and how large it draws.

#include "metafile/page_mapping.h"

#include <QRectF>
#include <QSizeF>

namespace metafile {

struct PictureLayout {
    QSizeF naturalSize;  // pixels at 96 dpi
    QRectF deviceFrame;  // the part of device space that is mapped onto the image
    PageMapping mapping; // the mapping playback starts with
};

} // namespace metafile
