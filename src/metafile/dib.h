#pragma once

// Device-independent bitmaps (DIB) as WMF and EMF records carry them.
//
// Header layouts (little-endian):
//   BITMAPCOREHEADER (12 bytes)          BITMAPINFOHEADER (40 bytes; V4 = 108, V5 = 124)
//   0 u32 size = 12                      0 u32 size            20 u32 sizeImage
//   4 u16 width                          4 i32 width           24 i32 xPelsPerMeter
//   6 u16 height (rows bottom-up)        8 i32 height (< 0: rows top-down)
//   8 u16 planes                        12 u16 planes          28 i32 yPelsPerMeter
//  10 u16 bitCount                      14 u16 bitCount        32 u32 clrUsed
//                                        16 u32 compression     36 u32 clrImportant
//                                        40 (V4/V5) u32 red, green, blue, alpha masks
// The color table follows the header: RGBTRIPLE (core) or RGBQUAD (info)
// entries, 2^bitCount of them for 1, 4 and 8 bits unless clrUsed says fewer;
// for 16/32 bits with BI_BITFIELDS and a 40-byte header, three u32 masks.
// Rows are padded to 4 bytes. Decoded: 1/4/8/16/24/32 bits with BI_RGB or
// BI_BITFIELDS, and embedded JPEG/PNG. Not decoded (null image): RLE and
// palette-index color tables.

#include <QByteArrayView>
#include <QImage>

namespace metafile {

// `info` holds the header and its color table, `bits` the pixel rows.
// Returns a null image when the bitmap cannot be decoded or `bits` is short.
QImage decodeDib(QByteArrayView info, QByteArrayView bits);

// A packed DIB, as WMF records store it: header, color table, then the rows.
QImage decodePackedDib(QByteArrayView packed);

} // namespace metafile
