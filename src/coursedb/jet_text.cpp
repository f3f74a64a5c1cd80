#include "coursedb/jet_text.h"

#include "common/data_error.h"

#include <cerrno>
#include <cstdint>
#include <iconv.h>

namespace coursedb {
namespace {

constexpr char32_t replacementCharacter = 0xFFFD;

std::size_t utf8Length(char32_t c) {
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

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

// Pairs UTF-16 code units, given one at a time, into characters for `emit`: a high surrogate
// waits for the unit after it; an unpaired surrogate becomes U+FFFD.
template <class Emit> class Utf16Characters {
public:
    explicit Utf16Characters(Emit& emit) : emit_(emit) {}

    void unit(char16_t unit) {
        if (pendingHigh_ != 0) {
            const char16_t high = pendingHigh_;
            pendingHigh_ = 0;
            if (unit >= 0xDC00 && unit <= 0xDFFF) {
                emit_(0x10000 + ((char32_t(high) - 0xD800) << 10) + (unit - 0xDC00));
                return;
            }
            emit_(replacementCharacter);
        }
        if (unit >= 0xD800 && unit <= 0xDBFF)
            pendingHigh_ = unit;
        else
            emit_(unit >= 0xDC00 && unit <= 0xDFFF ? replacementCharacter : char32_t{unit});
    }

    // Ends the text; `danglingByte`: it ended in half a code unit.
    void finish(bool danglingByte) {
        if (pendingHigh_ != 0)
            emit_(replacementCharacter);
        if (danglingByte)
            emit_(replacementCharacter);
    }

private:
    Emit& emit_;
    char16_t pendingHigh_ = 0;
};

// Gives `emit` every character of Jet 4 text, plain or compressed.
template <class Emit> void jet4Characters(std::string_view stored, Emit& emit) {
    Utf16Characters<Emit> characters(emit);
    auto byteAt = [&](std::size_t i) { return static_cast<unsigned char>(stored[i]); };
    const bool compressed = stored.size() >= 2 && byteAt(0) == 0xFF && byteAt(1) == 0xFE;
    if (!compressed) {
        for (std::size_t i = 0; i + 1 < stored.size(); i += 2)
            characters.unit(static_cast<char16_t>(byteAt(i) | byteAt(i + 1) << 8));
        characters.finish(stored.size() % 2 != 0);
        return;
    }
    // Runs of one byte per character and runs of code units, each 00 byte switching.
    bool oneBytePerCharacter = true;
    std::size_t i = 2;
    while (i < stored.size()) {
        if (byteAt(i) == 0) {
            oneBytePerCharacter = !oneBytePerCharacter;
            ++i;
        } else if (oneBytePerCharacter) {
            characters.unit(byteAt(i));
            ++i;
        } else if (i + 1 < stored.size()) {
            characters.unit(static_cast<char16_t>(byteAt(i) | byteAt(i + 1) << 8));
            i += 2;
        } else {
            characters.finish(true);
            return;
        }
    }
    characters.finish(false);
}

} // namespace

// Two passes over the stored bytes, the first measuring, so that the text is written straight
// into a string of its exact length.
std::string decodeJet4Text(std::string_view stored) {
    std::size_t length = 0;
    auto measure = [&](char32_t c) { length += utf8Length(c); };
    jet4Characters(stored, measure);
    std::string out(length, '\0');
    char* at = out.data();
    auto write = [&](char32_t c) { at = writeUtf8(at, c); };
    jet4Characters(stored, write);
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
