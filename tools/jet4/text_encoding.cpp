#include "text_encoding.h"

#include "common/data_error.h"

#include <algorithm>
#include <optional>

namespace jet4 {
namespace {

constexpr std::uint16_t kByteOrderMark = 0xFEFF;

DataError invalidUtf8() {
    return DataError("invalid UTF-8 text");
}

void appendCodePoint(std::vector<std::uint16_t>& units, char32_t codePoint) {
    if (codePoint < 0x10000) {
        units.push_back(static_cast<std::uint16_t>(codePoint));
        return;
    }
    codePoint -= 0x10000;
    units.push_back(static_cast<std::uint16_t>(0xD800 + (codePoint >> 10)));
    units.push_back(static_cast<std::uint16_t>(0xDC00 + (codePoint & 0x3FF)));
}

bool compressible(const std::vector<std::uint16_t>& units) {
    return std::none_of(units.begin(), units.end(), [](auto unit) { return (unit & 0xFF) == 0; });
}

std::vector<std::uint8_t> compressed(const std::vector<std::uint16_t>& units) {
    std::vector<std::uint8_t> out{0xFF, 0xFE};
    bool oneByteMode = true;
    for (auto unit : units) {
        const bool fitsOneByte = unit <= 0xFF;
        if (fitsOneByte != oneByteMode) {
            out.push_back(0x00);
            oneByteMode = fitsOneByte;
        }
        out.push_back(static_cast<std::uint8_t>(unit));
        if (!oneByteMode)
            out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return out;
}

std::vector<std::uint8_t> plain(const std::vector<std::uint16_t>& units) {
    std::vector<std::uint8_t> out;
    out.reserve(units.size() * 2);
    for (auto unit : units) {
        out.push_back(static_cast<std::uint8_t>(unit));
        out.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    return out;
}

} // namespace

std::vector<std::uint16_t> utf16FromUtf8(std::string_view utf8) {
    std::vector<std::uint16_t> units;
    units.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = lead < 0x80         ? 1
                                   : lead >> 5 == 0x6  ? 2
                                   : lead >> 4 == 0xE  ? 3
                                   : lead >> 3 == 0x1E ? 4
                                                       : 0;
        if (length == 0 || i + length > utf8.size())
            throw invalidUtf8();
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(utf8[i + k]);
            if (next >> 6 != 0x2)
                throw invalidUtf8();
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < kSmallest[length] || codePoint > 0x10FFFF ||
            (codePoint >= 0xD800 && codePoint <= 0xDFFF))
            throw invalidUtf8();
        appendCodePoint(units, codePoint);
        i += length;
    }
    return units;
}

std::vector<std::uint8_t> storedText(const std::vector<std::uint16_t>& units, bool mayCompress) {
    const bool startsWithMark = !units.empty() && units.front() == kByteOrderMark;
    const bool canCompress = compressible(units);
    if (startsWithMark && !canCompress)
        throw DataError("text starting with U+FEFF that also holds a character ending in a "
                        "zero byte (such as U+0100) cannot be stored");
    if (canCompress && (mayCompress || startsWithMark)) {
        auto packed = compressed(units);
        if (startsWithMark || packed.size() < units.size() * 2)
            return packed;
    }
    return plain(units);
}

} // namespace jet4
