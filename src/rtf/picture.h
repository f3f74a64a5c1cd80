#pragma once

// A picture of an RTF document (\pict group): what its control words say, its
// data, and the image the document shows for it.

#include <QByteArray>
#include <QImage>
#include <QSize>

namespace rtf {

struct Picture {
    enum class Format {
        Unknown,
        Png,          // \pngblip
        Jpeg,         // \jpegblip
        WindowsMeta,  // \wmetafileN
        EnhancedMeta, // \emfblip
        Dib,          // \dibitmapN: BITMAPINFO and bits, no file header
        DeviceBitmap, // \wbitmapN: bare rows of pixels
        MacPict,      // \macpict: not drawn
    };
    Format format = Format::Unknown;
    QByteArray data;
    int mapMode = 0;    // N of \wmetafileN
    int width = 0;      // \picwN: pixels for bitmaps, 0.01 mm for metafiles
    int height = 0;     // \pichN
    int goalWidth = 0;  // \picwgoalN, twips
    int goalHeight = 0; // \pichgoalN, twips
    int scaleX = 100;   // \picscalexN, per cent
    int scaleY = 100;
    int bitsPerPixel = 1; // \wbmbitspixelN
    int bytesPerRow = 0;  // \wbmwidthbytesN
};

struct ShownPicture {
    QImage image; // never null: the picture, or a placeholder frame
    QSize size;   // size in pixels (96 dpi) at which the document shows it
    bool placeholder = false;
};

// Decodes the picture and works out its size on the page. Pictures that
// cannot be decoded (unknown or broken data, Mac PICT, metafiles when no
// QGuiApplication exists to draw their text) give a grey frame with a cross
// of the picture's size instead, so the layout stays as the author made it.
ShownPicture showPicture(const Picture& picture);

} // namespace rtf
