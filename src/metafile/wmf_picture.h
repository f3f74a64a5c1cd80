#pragma once

// A Windows metafile (WMF) and the playback of its records onto a Canvas.
//
// Placeable header (optional, 22 bytes)   Metafile header (18 bytes)
//   0 u32 key 0x9AC6CDD7                   0 u16 type (1 memory, 2 disk)
//   4 u16 handle (0)                       2 u16 header size in words (9)
//   6 i16 left, top, right, bottom         4 u16 version (0x0100, 0x0300)
//  14 u16 logical units per inch           6 u32 file size in words
//  16 u32 reserved                        10 u16 number of objects
//  20 u16 checksum                        12 u32 largest record in words
//                                         16 u16 unused
// Records follow: 0 u32 size in words (header included), 4 u16 function,
// 6 the parameters, mostly 16-bit and in reverse order (y before x, bottom
// before top). A record whose size runs past the data ends the playback.
//
// Device space is the picture at its natural size in pixels. With a placeable
// header the window is its box and the viewport the natural size, whatever
// the records say about mapping mode and viewport. Without it the mapping
// mode is WmfFrame::mapMode (default MM_ANISOTROPIC) and the records set the
// window; the natural size comes from WmfFrame::extent or else from the
// first window extent, taken as pixels.

#include "metafile/metafile.h"
#include "metafile/picture_layout.h"

#include <QByteArrayView>

#include <optional>

namespace metafile {

class Canvas;

class WmfPicture {
public:
    // Reads the headers; nullopt when `data` is not a WMF or has no size.
    // `data` must outlive the picture.
    static std::optional<WmfPicture> read(QByteArrayView data, const WmfFrame& frame);

    const PictureLayout& layout() const { return layout_; }
    void play(Canvas& canvas) const;

private:
    QByteArrayView records_;
    bool placeable_ = false;
    int objectCount_ = 0;
    PictureLayout layout_;
};

} // namespace metafile
