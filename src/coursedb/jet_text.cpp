#include "coursedb/jet_text.h"

#include "common/data_error.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>
#include <vector>

namespace coursedb {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// The stored bytes as UTF-16 code units, the compressed form expanded.
std::vector<char16_t> codeUnits(std::string_view stored, bool& danglingByte) {
    std::vector<char16_t> units;
    units.reserve(stored.size());
    danglingByte = false;
    auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(stored[i]); };
    const bool compressed = stored.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE;
    if (!compressed) {
        for (std::size_t i = 0; i + 1 < stored.size(); i += 2)
            units.push_back(static_cast<char16_t>(byteAt(i) | byteAt(i + 1) << 8));
        danglingByte = stored.size() % 2 != 0;
        return units;
    }
    bool oneBytePerCharacter = true;
    std::size_t i = 2;
    while (i < stored.size()) {
        if (byteAt(i) == 0) {
            oneBytePerCharacter = !oneBytePerCharacter;
            ++i;
        } else if (oneBytePerCharacter) {
            units.push_back(byteAt(i));
            ++i;
        } else if (i + 1 < stored.size()) {
            units.push_back(static_cast<char16_t>(byteAt(i) | byteAt(i + 1) << 8));
            i += 2;
        } else {
            danglingByte = true;
            break;
        }
    }
    return units;
}

} // namespace

std::string decodeJet4Text(std::string_view stored) {
    bool danglingByte = false;
    const std::vector<char16_t> units = codeUnits(stored, danglingByte);
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            appendUtf8(out, replacementCharacter);
        } else {
            appendUtf8(out, unit);
        }
    }
    if (danglingByte)
        appendUtf8(out, replacementCharacter);
    return out;
}

std::string decodeJet3Text(std::string_view stored, const char* charset) {
    iconv_t converter = iconv_open("UTF-8", charset);
    if (converter == reinterpret_cast<iconv_t>(-1))
        throw DataError(std::string("unknown Jet 3 code page \"") + charset + "\"");
    std::string out;
    std::string input(stored);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            appendUtf8(out, replacementCharacter); // a byte the code page lacks
            ++in;
            --inLeft;
        }
    }
    iconv_close(converter);
    return out;
}

} // namespace coursedb
