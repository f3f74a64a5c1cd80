#pragma once

// Bounded little-endian reading of metafile records.
//
// A ByteReader looks at a QByteArrayView it does not own; the bytes must
// outlive it. Every read checks the bounds: reading past the end yields 0 and
// sets the reader's failed flag, so a record parser reads all its fields and
// asks ok() once at the end. Nothing here throws.

#include <QByteArrayView>
#include <QPoint>

#include <bit>
#include <cstdint>

namespace metafile {

class ByteReader {
public:
    explicit ByteReader(QByteArrayView bytes) : bytes_(bytes) {}

    bool ok() const { return !failed_; }
    qsizetype position() const { return pos_; }
    qsizetype remaining() const { return bytes_.size() - pos_; }
    QByteArrayView bytes() const { return bytes_; }

    void seek(qsizetype pos) {
        if (pos < 0 || pos > bytes_.size()) {
            failed_ = true;
            pos_ = bytes_.size();
            return;
        }
        pos_ = pos;
    }
    void skip(qsizetype count) { seek(pos_ + count); }

    uint8_t u8() { return readLittleEndian<uint8_t>(); }
    uint16_t u16() { return readLittleEndian<uint16_t>(); }
    int16_t i16() { return static_cast<int16_t>(readLittleEndian<uint16_t>()); }
    uint32_t u32() { return readLittleEndian<uint32_t>(); }
    int32_t i32() { return static_cast<int32_t>(readLittleEndian<uint32_t>()); }
    float f32() { return std::bit_cast<float>(readLittleEndian<uint32_t>()); }

    // The next `count` bytes, or an empty view (and failure) when fewer remain.
    QByteArrayView take(qsizetype count) {
        if (count < 0 || count > remaining()) {
            failed_ = true;
            pos_ = bytes_.size();
            return {};
        }
        QByteArrayView view = bytes_.sliced(pos_, count);
        pos_ += count;
        return view;
    }

    // A point stored as x then y, 16 or 32 bits each. (Most WMF drawing
    // records store y first; those records read the two fields themselves.)
    QPoint pointS() {
        const int x = i16();
        const int y = i16();
        return {x, y};
    }
    QPoint pointL() {
        const int x = i32();
        const int y = i32();
        return {x, y};
    }

private:
    template <typename T> T readLittleEndian() {
        if (remaining() < static_cast<qsizetype>(sizeof(T))) {
            failed_ = true;
            pos_ = bytes_.size();
            return 0;
        }
        T value = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            value |=
                static_cast<T>(static_cast<T>(static_cast<uint8_t>(bytes_[pos_ + i])) << (8 * i));
        pos_ += sizeof(T);
        return value;
    }

    QByteArrayView bytes_;
    qsizetype pos_ = 0;
    bool failed_ = false;
};

} // namespace metafile
