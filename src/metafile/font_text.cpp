#include "metafile/font_text.h"

#include "metafile/symbol_font.h"

#include <QStringDecoder>

#include <cstring>

namespace metafile {
namespace {

// The character drawn for a code of the Symbol font: its glyph; a code without one is
// drawn as itself, except the font's private logo (0xF0) and 0xFF, which draw blank.
char16_t symbolToUnicode(unsigned code) {
    if (const char16_t glyph = symbolFontGlyph(code))
        return glyph;
    return code == 0xF0 || code == 0xFF ? u' ' : char16_t(code);
}

bool isSymbolFace(const QString& face) {
    return face.compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
}

const char* codePageOfCharset(uint8_t charset) {
    switch (charset) {
    case 77:
        return "macintosh";
    case 128:
        return "Shift_JIS";
    case 129:
        return "windows-949";
    case 134:
        return "GBK";
    case 136:
        return "Big5";
    case 161:
        return "windows-1253";
    case 162:
        return "windows-1254";
    case 163:
        return "windows-1258";
    case 177:
        return "windows-1255";
    case 178:
        return "windows-1256";
    case 186:
        return "windows-1257";
    case 204:
        return "windows-1251";
    case 222:
        return "windows-874";
    case 238:
        return "windows-1250";
    case 255:
        return "IBM437";
    default:
        return "windows-1252";
    }
}

} // namespace

QString decodeFontText(QByteArrayView bytes, uint8_t charset, const QString& face) {
    if (isSymbolFace(face)) {
        QString text;
        text.reserve(bytes.size());
        for (char byte : bytes)
            text.append(QChar(symbolToUnicode(static_cast<unsigned char>(byte))));
        return text;
    }
    QStringDecoder decoder(codePageOfCharset(charset));
    if (!decoder.isValid())
        decoder = QStringDecoder("windows-1252");
    return decoder.decode(bytes);
}

QString mapSymbolFontText(const QString& text, const QString& face) {
    if (!isSymbolFace(face))
        return text;
    QString mapped = text;
    for (QChar& c : mapped) {
        const unsigned code = c.unicode();
        if (code < 0x100)
            c = QChar(symbolToUnicode(code));
        else if (code >= 0xF020 && code <= 0xF0FF)
            c = QChar(symbolToUnicode(code - 0xF000));
    }
    return mapped;
}

QString drawingFamily(const QString& face) {
    if (isSymbolFace(face))
        return QStringLiteral("Times New Roman");
    if (face.isEmpty())
        return QStringLiteral("Sans Serif");
    for (const char* suffix : {" Cyr", " CE", " Greek", " Tur", " Baltic"}) {
        if (face.endsWith(QLatin1String(suffix), Qt::CaseInsensitive))
            return face.chopped(qsizetype(std::strlen(suffix)));
    }
    return face;
}

} // namespace metafile
