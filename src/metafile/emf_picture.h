#pragma once

// An enhanced metafile (EMF) and the playback of its records onto a Canvas.
//
// Every record: 0 u32 type, 4 u32 size in bytes (header included), 8 the
// fields, mostly 32-bit. The first record is the header (type 1):
//   8 RECTL bounds (device pixels)    56 u16 handles, 58 u16 reserved
//  24 RECTL frame (0.01 mm)           60 u32 description length, 64 its offset
//  40 u32 signature " EMF"            68 u32 palette entries
//  44 u32 version, 48 u32 bytes       72 SIZEL reference device in pixels
//  52 u32 records                     80 SIZEL reference device in millimetres
// RECTL is left, top, right, bottom (i32); SIZEL cx, cy (i32).
//
// Device space is the reference device's pixels; the frame, converted to
// them, is what is mapped onto the image. A record whose size runs past the
// data ends the playback; fields that lie outside their record are not read.

#include "metafile/picture_layout.h"

#include <QByteArrayView>

#include <optional>

namespace metafile {

class Canvas;

class EmfPicture {
public:
    // Reads the header; nullopt when `data` is not an EMF or has no size.
    // `data` must outlive the picture.
    static std::optional<EmfPicture> read(QByteArrayView data);

    const PictureLayout& layout() const { return layout_; }
    void play(Canvas& canvas) const;

private:
    QByteArrayView records_;
    PictureLayout layout_;
};

} // namespace metafile
