#pragma once

// Text drawn with a metafile font, turned into Unicode.
//
// WMF text (and EMF ExtTextOutA) is 8-bit in the code page of the font's
// LOGFONT charset; EMF ExtTextOutW is UTF-16. Fonts named "Symbol" use the
// Symbol font's own encoding (Greek letters on Latin keys, math signs above
// 0xA0), which this maps to the matching Unicode characters so that any font
// with those characters can draw them; in UTF-16 text such a font's codes may
// also come as U+F020..U+F0FF.

#include <QByteArrayView>
#include <QString>

#include <cstdint>

namespace metafile {

// Decodes 8-bit text. Unknown charsets and symbol fonts other than "Symbol"
// are read as Windows-1252.
QString decodeFontText(QByteArrayView bytes, uint8_t charset, const QString& face);

// Maps UTF-16 text: only text in a font named "Symbol" changes.
QString mapSymbolFontText(const QString& text, const QString& face);

// The font family that draws the decoded text of a font with this face name:
// the face without the script suffix old Windows versions used for their
// font aliases ("Times New Roman Cyr", "Arial CE"), except for "Symbol",
// whose stand-ins on Linux keep the Symbol encoding and have no glyphs for
// the Unicode characters it was mapped to; a serif text font draws those
// (with Qt's fallback for the math signs).
QString drawingFamily(const QString& face);

} // namespace metafile
