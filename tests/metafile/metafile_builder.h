#pragma once

// Builds small WMF and EMF files in memory for the tests.

#include <QByteArray>
#include <QRect>

#include <cstdint>
#include <cstring>
#include <initializer_list>

namespace metafile::test {

// Little-endian bytes.
class Bytes {
public:
    Bytes& u8(uint8_t value) {
        data_.append(char(value));
        return *this;
    }
    Bytes& u16(uint16_t value) { return u8(value & 0xFF).u8(value >> 8); }
    Bytes& i16(int16_t value) { return u16(uint16_t(value)); }
    Bytes& u32(uint32_t value) { return u16(value & 0xFFFF).u16(value >> 16); }
    Bytes& i32(int32_t value) { return u32(uint32_t(value)); }
    Bytes& f32(float value) {
        uint32_t bits;
        static_assert(sizeof bits == sizeof value);
        std::memcpy(&bits, &value, sizeof bits);
        return u32(bits);
    }
    Bytes& raw(const QByteArray& bytes) {
        data_.append(bytes);
        return *this;
    }
    Bytes& words(std::initializer_list<int> values) {
        for (int value : values)
            i16(int16_t(value));
        return *this;
    }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};

constexpr uint32_t colorRef(int red, int green, int blue) {
    return uint32_t(red) | uint32_t(green) << 8 | uint32_t(blue) << 16;
}

// A WMF: records are added with their parameters, the end record and the
// headers come with bytes().
class WmfBuilder {
public:
    WmfBuilder& record(uint16_t function, const Bytes& parameters = {}) {
        const QByteArray& data = parameters.data();
        Bytes record;
        record.u32(uint32_t(3 + data.size() / 2)).u16(function).raw(data);
        if (data.size() % 2)
            record.u8(0);
        records_.raw(record.data());
        return *this;
    }
    // Parameters given as 16-bit words, in the order they are stored.
    WmfBuilder& record(uint16_t function, std::initializer_list<int> words) {
        return record(function, Bytes().words(words));
    }
    // The common case: a window of `width` x `height` logical units at 0,0.
    WmfBuilder& window(int width, int height) {
        record(0x020B, {0, 0});
        return record(0x020C, {height, width});
    }
    WmfBuilder& solidBrush(uint32_t color) {
        return record(0x02FC, Bytes().u16(0).u32(color).u16(0));
    }
    WmfBuilder& pen(uint16_t style, int width, uint32_t color) {
        return record(0x02FA, Bytes().u16(style).i16(width).i16(0).u32(color));
    }
    WmfBuilder& font(int height, uint8_t charset, const char* face, int escapement = 0) {
        Bytes parameters;
        parameters.words({height, 0, escapement, 0, 400}).u8(0).u8(0).u8(0).u8(charset).u32(0);
        QByteArray name(face);
        name.resize(32, '\0');
        return record(0x02FB, parameters.raw(name));
    }
    WmfBuilder& select(int index) { return record(0x012D, {index}); }
    WmfBuilder& rectangle(int left, int top, int right, int bottom) {
        return record(0x041B, {bottom, right, top, left});
    }

    // Without `placeable`, the bare metafile as RTF stores it.
    QByteArray bytes(const QRect* placeable = nullptr, int unitsPerInch = 1440) const {
        Bytes file;
        if (placeable) {
            file.u32(0x9AC6CDD7).u16(0);
            file.words({placeable->left(), placeable->top(), placeable->right() + 1,
                        placeable->bottom() + 1});
            file.u16(uint16_t(unitsPerInch)).u32(0).u16(0);
        }
        const QByteArray end = Bytes().u32(3).u16(0).data();
        const uint32_t words = uint32_t((18 + records_.data().size() + end.size()) / 2);
        file.u16(1).u16(9).u16(0x0300).u32(words).u16(0).u32(0).u16(0);
        file.raw(records_.data()).raw(end);
        return file.data();
    }

private:
    Bytes records_;
};

// An EMF whose reference device has 4 pixels per millimetre, with a frame
// of `widthPixels` x `heightPixels` of those pixels at 0,0; records are
// added with their fields after type and size.
class EmfBuilder {
public:
    EmfBuilder(int widthPixels, int heightPixels) : width_(widthPixels), height_(heightPixels) {}

    EmfBuilder& record(uint32_t type, const Bytes& fields = {}) {
        records_.u32(type).u32(uint32_t(8 + fields.data().size())).raw(fields.data());
        ++count_;
        return *this;
    }
    EmfBuilder& solidBrush(uint32_t index, uint32_t color) {
        return record(39, Bytes().u32(index).u32(0).u32(color).u32(0));
    }
    EmfBuilder& select(uint32_t index) { return record(37, Bytes().u32(index)); }
    EmfBuilder& rectangle(int left, int top, int right, int bottom) {
        return record(43, Bytes().i32(left).i32(top).i32(right).i32(bottom));
    }

    QByteArray bytes() const {
        const QByteArray end = Bytes().u32(14).u32(20).u32(0).u32(16).u32(20).data();
        Bytes file;
        file.u32(1).u32(88);
        file.i32(0).i32(0).i32(width_ - 1).i32(height_ - 1);   // bounds, pixels
        file.i32(0).i32(0).i32(width_ * 25).i32(height_ * 25); // frame, 0.01 mm
        file.u32(0x464D4520).u32(0x10000);
        file.u32(uint32_t(88 + records_.data().size() + end.size())).u32(count_ + 2);
        file.u16(16).u16(0).u32(0).u32(0).u32(0);
        file.i32(400).i32(400).i32(100).i32(100); // 4 pixels per millimetre
        file.raw(records_.data()).raw(end);
        return file.data();
    }

private:
    int width_;
    int height_;
    uint32_t count_ = 0;
    Bytes records_;
};

} // namespace metafile::test
