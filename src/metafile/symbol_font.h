#pragma once
// The Symbol font's own encoding: Greek letters on the Latin keys and mathematical
// signs above 0x7F. Documents and metafiles written with it store those codes, so
// both the RTF reader and the metafile renderer show them as the Unicode characters
// the font draws.

namespace metafile {

// The Unicode character the Symbol font draws for `code` (0x20..0xFF); 0 where the
// font has no glyph (0x7F..0x9F, 0xF0, 0xFF) and for codes outside that range.
char16_t symbolFontGlyph(unsigned code);

} // namespace metafile
