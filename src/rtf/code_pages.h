#pragma once

// Character sets of RTF documents: which Windows code page a font's
// \fcharset stands for, and decoding of \'hh bytes in such a code page.
//
// Symbol fonts (\fcharset2) have no code page: a byte stands for the glyph
// at that position in the font, and is kept as the character of that number
// (Qt finds the glyph of an installed symbol font from it). The Symbol font
// itself shows standard characters (Greek letters, maths signs), so its text
// is turned into those, and shows with any font.

#include <QByteArrayView>
#include <QString>
#include <QStringDecoder>

#include <unordered_map>

namespace rtf {

inline constexpr int kSymbolCodePage = 42; // as Windows numbers the symbol "code page"
inline constexpr int kDefaultCodePage = 1252;

// The code page of a font with \fcharsetN, or 0 when the charset means "the
// document's code page" (1, DEFAULT_CHARSET) or is unknown.
int codePageOfCharset(int charset);

// Text of a symbol font as it should be shown: the private-use characters
// U+F020..U+F0FF that \uN gives for such fonts become the byte they stand
// for, and for the Symbol font (`isSymbolFont`) every byte becomes the Unicode
// character the font draws for it.
QString symbolFontText(const QString& text, bool isSymbolFont);

// Decodes bytes in Windows code pages. Keeps one converter per code page, so
// one instance should serve a whole document. Unknown code pages decode as
// windows-1252; bytes a code page does not define become U+FFFD.
class CodePageDecoder {
public:
    QString decode(int codePage, QByteArrayView bytes);

private:
    QStringDecoder& decoderFor(int codePage);

    std::unordered_map<int, QStringDecoder> decoders_;
};

} // namespace rtf
