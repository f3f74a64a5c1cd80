#pragma once

// Windows metafile pictures (WMF and EMF), drawn into a QImage with QPainter.
//
// Used by the RTF reader for \wmetafileN and \emfblip pictures. The renderer
// plays the common drawing records (pens, brushes, fonts, lines, polygons,
// shapes, text, device-independent bitmaps) and skips the records it does not
// know. It never reads outside `data` and never throws: bytes that are not a
// metafile it can draw give a null QImage.

#include <QByteArrayView>
#include <QImage>
#include <QSize>

namespace metafile {

enum class Kind { Wmf, Emf };

// What an RTF \wmetafileN group says about a WMF that has no placeable header
// (RTF stores the bare metafile; the frame comes from the control words).
// Ignored for EMF and for WMF data that starts with a placeable header.
struct WmfFrame {
    // N of \wmetafileN: the mapping mode the picture is played in
    // (1 MM_TEXT ... 8 MM_ANISOTROPIC, as in Windows); 0 when not given.
    int mapMode = 0;
    // \picw and \pich. For MM_ANISOTROPIC and MM_ISOTROPIC (and when mapMode is
    // 0) the picture size in 0.01 mm; for the other modes the size in units of
    // that mode. Empty when not given.
    QSize extent;
};

// Draws the metafile `data` of the given kind.
//
// targetSize: the size in pixels the document asks for (\picwgoal/\pichgoal
// already converted by the caller); the picture is stretched to fill it. When
// targetSize is not valid, the metafile's own extent is used at 96 dpi: the
// placeable header's box for WMF, else `frame.extent`, else the first window
// extent the records set, taken as pixels; the header's frame for EMF.
//
// Returns an ARGB32 premultiplied image, transparent where nothing is drawn,
// or a null QImage when `data` is not a WMF/EMF of the given kind that can be
// drawn (bad header, no size can be found, or a size over 8192 pixels a side).
// Text is drawn only when a QGuiApplication exists (fonts need one).
QImage render(QByteArrayView data, Kind kind, QSize targetSize, const WmfFrame& frame = {});

} // namespace metafile
