#include "coursedb/jet_text.h"

#include "common/data_error.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace coursedb {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

// Writes `c` at `out` as UTF-8; returns the end of what it wrote.
char* writeUtf8(char* out, char32_t c) {
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    char bytes[4];
    out.append(bytes, static_cast<std::size_t>(writeUtf8(bytes, c) - bytes));
}

} // namespace

// Written in one pass straight into the result, sized for the most UTF-8 the stored bytes can
// make: a stored byte gives at most two bytes (one byte per character: U+0000..U+00FF; a code
// unit: at most three for two; a surrogate pair: four for four), and a dangling byte or a
// surrogate left unpaired at the end three more.
std::string decodeJet4Text(std::string_view stored) {
    std::string out(2 * stored.size() + 3, '\0');
    char* at = out.data();
    char16_t pendingHigh = 0; // a high surrogate waiting for the unit after it
    const auto unit = [&](char16_t unit) {
        if (pendingHigh != 0) {
            const char16_t high = pendingHigh;
            pendingHigh = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                at = writeUtf8(at, 0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00));
                return;
            }
            at = writeUtf8(at, replacementCharacter);
        }
        if (unit < 0x80)
            *at++ = static_cast<char>(unit);
        else if (unit >= 0xD800 && unit <= 0xDBFF)
            pendingHigh = unit;
        else
            at = writeUtf8(at, unit >= 0xDC00 && unit <= 0xDFFF ? replacementCharacter : unit);
    };
    const auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(stored[i]); };
    bool danglingByte = false;
    const bool compressed = stored.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE;
    if (!compressed) {
        for (std::size_t i = 0; i + 1 < stored.size(); i += 2)
            unit(static_cast<char16_t>(byteAt(i) | byteAt(i + 1) << 8));
        danglingByte = stored.size() % 2 != 0;
    } else {
        // Runs of one byte per character and runs of code units, each 00 byte switching.
        bool oneBytePerCharacter = true;
        std::size_t i = 2;
        while (i < stored.size()) {
            if (byteAt(i) == 0) {
                oneBytePerCharacter = !oneBytePerCharacter;
                ++i;
            } else if (oneBytePerCharacter) {
                unit(byteAt(i));
                ++i;
            } else if (i + 1 < stored.size()) {
                unit(static_cast<char16_t>(byteAt(i) | byteAt(i + 1) << 8));
                i += 2;
            } else {
                danglingByte = true;
                break;
            }
        }
    }
    if (pendingHigh != 0)
        at = writeUtf8(at, replacementCharacter);
    if (danglingByte)
        at = writeUtf8(at, replacementCharacter);
    out.resize(static_cast<std::size_t>(at - out.data()));
    // A long text that came out much shorter than the bound is not kept at the bound's size.
    if (out.capacity() - out.size() > std::max<std::size_t>(256, out.size() / 4))
        out.shrink_to_fit();
    return out;
}

Jet3TextDecoder::Jet3TextDecoder(const char* charset) : converter_(iconv_open("UTF-8", charset)) {
    if (converter_ == reinterpret_cast<iconv_t>(-1))
        throw DataError(std::string("unknown Jet 3 code page \"") + charset + "\"");
}

Jet3TextDecoder::~Jet3TextDecoder() {
    iconv_close(converter_);
}

std::string Jet3TextDecoder::operator()(std::string_view stored) const {
    iconv(converter_, nullptr, nullptr, nullptr, nullptr); // a new text: the initial state
    std::string out;
    out.reserve(stored.size());
    // iconv takes its input as char* but does not write to it.
    char* in = const_cast<char*>(stored.data());
    std::size_t inLeft = stored.size();
    char buffer[1024];
    while (inLeft > 0) {
        char* outPtr = buffer;
        std::size_t outLeft = sizeof buffer;
        const std::size_t result = iconv(converter_, &in, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<std::size_t>(outPtr - buffer));
        if (result == static_cast<std::size_t>(-1) && errno != E2BIG) {
            appendUtf8(out, replacementCharacter); // a byte the code page lacks
            ++in;
            --inLeft;
        }
    }
    return out;
}

std::string decodeJet3Text(std::string_view stored, const char* charset) {
    return Jet3TextDecoder(charset)(stored);
}

} // namespace coursedb
