#pragma once

// Character sets of RTF documents: which Windows code page a font's
// \fcharset stands for, and decoding of \'hh bytes in such a code page.
//
// Symbol fonts (\fcharset2) have no code page: their bytes become the
// private-use characters U+F000 + byte, as Windows gives them. For the Symbol
// font itself, whose glyphs are standard characters (Greek letters, maths
// signs), mapSymbolFont() turns those into the real Unicode characters so that
// they show with any font.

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

// Replaces the private-use characters U+F020..U+F0FF of the Symbol font by the
// Unicode characters its glyphs show; other characters are left alone.
QString mapSymbolFont(const QString& text);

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
