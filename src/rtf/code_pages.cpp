#include "rtf/code_pages.h"

#include "metafile/symbol_font.h"

namespace rtf {

int codePageOfCharset(int charset) {
    switch (charset) {
    case 0:
        return 1252;
    case 2:
        return kSymbolCodePage;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
    case 255:
        return 437;
    default:
        return 0;
    }
}

namespace {

QByteArray windowsName(int codePage) {
    switch (codePage) {
    case 932:
        return QByteArrayLiteral("windows-31j");
    case 936:
        return QByteArrayLiteral("GBK");
    case 949:
        return QByteArrayLiteral("windows-949");
    case 950:
        return QByteArrayLiteral("Big5");
    case 10000:
        return QByteArrayLiteral("macintosh");
    case 10001: // Mac Japanese: Shift-JIS with a few Mac extras
        return QByteArrayLiteral("Shift_JIS");
    case 10007:
        return QByteArrayLiteral("x-mac-cyrillic");
    case 20866:
        return QByteArrayLiteral("KOI8-R");
    case 21866:
        return QByteArrayLiteral("KOI8-U");
    case 65001:
        return QByteArrayLiteral("UTF-8");
    default:
        if (codePage >= 1250 && codePage <= 1258)
            return "windows-" + QByteArray::number(codePage);
        if (codePage == 874)
            return QByteArrayLiteral("windows-874");
        return "IBM" + QByteArray::number(codePage);
    }
}

} // namespace

QString symbolFontText(const QString& text, bool isSymbolFont) {
    QString shown = text;
    for (QChar& c : shown) {
        char16_t u = c.unicode();
        if (u >= 0xF020 && u <= 0xF0FF)
            u -= 0xF000;
        if (const char16_t glyph = isSymbolFont ? metafile::symbolFontGlyph(u) : 0)
            u = glyph;
        c = QChar(u);
    }
    return shown;
}

QStringDecoder& CodePageDecoder::decoderFor(int codePage) {
    auto found = decoders_.find(codePage);
    if (found != decoders_.end())
        return found->second;
    QStringDecoder decoder(windowsName(codePage).constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        decoder = QStringDecoder(windowsName(kDefaultCodePage).constData(),
                                 QStringDecoder::Flag::Stateless);
    return decoders_.emplace(codePage, std::move(decoder)).first->second;
}

QString CodePageDecoder::decode(int codePage, QByteArrayView bytes) {
    if (codePage == kSymbolCodePage)
        return QString::fromLatin1(bytes);
    return decoderFor(codePage).decode(bytes);
}

} // namespace rtf
