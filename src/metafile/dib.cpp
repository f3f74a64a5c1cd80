#include "metafile/dib.h"

#include "metafile/byte_reader.h"

#include <QList>

#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <optional>

namespace metafile {
namespace {

constexpr uint32_t kBiRgb = 0;
constexpr uint32_t kBiBitfields = 3;
constexpr uint32_t kBiJpeg = 4;
constexpr uint32_t kBiPng = 5;
constexpr int kMaxSide = 16384;

struct DibHeader {
    int width = 0;
    int height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kBiRgb;
    QList<QRgb> colors;
    std::array<uint32_t, 4> masks{}; // red, green, blue, alpha; all zero: none given
    qsizetype size = 0;              // header, masks and color table together
};

std::optional<DibHeader> readHeader(QByteArrayView info) {
    ByteReader in(info);
    DibHeader header;
    const uint32_t headerSize = in.u32();
    uint32_t colorsUsed = 0;
    int colorEntrySize = 4;
    if (headerSize == 12) {
        header.width = in.u16();
        header.height = in.u16();
        in.u16();
        header.bitCount = in.u16();
        colorEntrySize = 3;
    } else if (headerSize >= 40 && headerSize <= 1024) {
        header.width = in.i32();
        const int32_t height = in.i32();
        header.topDown = height < 0;
        header.height = height == INT32_MIN ? 0 : std::abs(height);
        in.u16();
        header.bitCount = in.u16();
        header.compression = in.u32();
        in.skip(12);
        colorsUsed = in.u32();
        in.u32();
        if (headerSize >= 56) {
            for (uint32_t& mask : header.masks)
                mask = in.u32();
        } else if (headerSize >= 52) {
            for (int i = 0; i < 3; ++i)
                header.masks[i] = in.u32();
        }
        in.seek(headerSize);
        if (header.compression == kBiBitfields && headerSize == 40) {
            for (int i = 0; i < 3; ++i)
                header.masks[i] = in.u32();
        }
    } else {
        return std::nullopt;
    }
    if (!in.ok() || header.width <= 0 || header.height <= 0 || header.width > kMaxSide ||
        header.height > kMaxSide)
        return std::nullopt;

    qsizetype colorCount = 0;
    if (header.bitCount <= 8)
        colorCount = (colorsUsed > 0 && colorsUsed < (1u << header.bitCount))
                         ? colorsUsed
                         : (1 << header.bitCount);
    else
        colorCount = std::min<uint32_t>(colorsUsed, 256);
    for (qsizetype i = 0; i < colorCount; ++i) {
        const uint8_t blue = in.u8();
        const uint8_t green = in.u8();
        const uint8_t red = in.u8();
        if (colorEntrySize == 4)
            in.u8();
        header.colors.append(qRgb(red, green, blue));
    }
    if (!in.ok())
        return std::nullopt;
    header.size = in.position();
    return header;
}

// One color channel taken out of a pixel by a bit mask, scaled to 0..255.
int maskedChannel(uint32_t pixel, uint32_t mask) {
    if (mask == 0)
        return 0;
    const int shift = std::countr_zero(mask);
    const int bits = std::popcount(mask >> shift);
    const uint32_t maximum = (bits >= 32) ? UINT32_MAX : ((1u << bits) - 1);
    const uint64_t value = (pixel & mask) >> shift;
    return static_cast<int>(value * 255 / maximum);
}

QImage decodeRows(const DibHeader& header, QByteArrayView bits) {
    const int bitCount = header.bitCount;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 &&
        bitCount != 32)
        return {};
    if (header.compression != kBiRgb && !(header.compression == kBiBitfields && bitCount >= 16))
        return {};
    const qsizetype stride = ((qsizetype(header.width) * bitCount + 31) / 32) * 4;
    if (stride * header.height > bits.size())
        return {};

    std::array<uint32_t, 4> masks = header.masks;
    if (header.compression == kBiRgb || (masks[0] | masks[1] | masks[2]) == 0) {
        if (bitCount == 16)
            masks = {0x7C00, 0x03E0, 0x001F, 0};
        else
            masks = {0xFF0000, 0x00FF00, 0x0000FF, 0};
    }

    QImage image(header.width, header.height,
                 masks[3] ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int row = 0; row < header.height; ++row) {
        const auto* source = reinterpret_cast<const uint8_t*>(bits.data()) + stride * row;
        auto* target =
            reinterpret_cast<QRgb*>(image.scanLine(header.topDown ? row : header.height - 1 - row));
        for (int x = 0; x < header.width; ++x) {
            if (bitCount <= 8) {
                const int perByte = 8 / bitCount;
                const int shift = 8 - bitCount * (x % perByte + 1);
                const int index = (source[x / perByte] >> shift) & ((1 << bitCount) - 1);
                target[x] = index < header.colors.size() ? header.colors[index] : qRgb(0, 0, 0);
                continue;
            }
            uint32_t pixel = 0;
            const int bytes = bitCount / 8;
            for (int i = 0; i < bytes; ++i)
                pixel |= uint32_t(source[x * bytes + i]) << (8 * i);
            const int alpha = masks[3] ? maskedChannel(pixel, masks[3]) : 255;
            target[x] = qRgba(maskedChannel(pixel, masks[0]), maskedChannel(pixel, masks[1]),
                              maskedChannel(pixel, masks[2]), alpha);
        }
    }
    return image;
}

} // namespace

QImage decodeDib(QByteArrayView info, QByteArrayView bits) {
    const std::optional<DibHeader> header = readHeader(info);
    if (!header)
        return {};
    if (header->compression == kBiJpeg || header->compression == kBiPng)
        return QImage::fromData(bits);
    return decodeRows(*header, bits);
}

QImage decodePackedDib(QByteArrayView packed) {
    const std::optional<DibHeader> header = readHeader(packed);
    if (!header)
        return {};
    return decodeDib(packed.first(header->size), packed.sliced(header->size));
}

} // namespace metafile
