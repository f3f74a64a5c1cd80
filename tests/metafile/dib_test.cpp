#include "metafile/dib.h"

#include "metafile_builder.h"

#include <gtest/gtest.h>

namespace metafile {
namespace {

using test::Bytes;

Bytes infoHeader(int width, int height, int bitCount, uint32_t compression = 0,
                 uint32_t colorsUsed = 0) {
    Bytes header;
    header.u32(40).i32(width).i32(height).u16(1).u16(uint16_t(bitCount)).u32(compression);
    header.u32(0).i32(0).i32(0).u32(colorsUsed).u32(0);
    return header;
}

Bytes& quad(Bytes& bytes, QRgb color) {
    return bytes.u8(qBlue(color)).u8(qGreen(color)).u8(qRed(color)).u8(0);
}

constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;
constexpr QRgb kBlue = 0xFF0000FF;
constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kBlack = 0xFF000000;

struct DibCase {
    const char* name;
    QByteArray packed;
    QRgb topLeft, topRight, bottomLeft, bottomRight;
};

std::vector<DibCase> dibCases() {
    std::vector<DibCase> cases;
    {
        Bytes dib = infoHeader(2, 2, 1);
        quad(quad(dib, kBlack), kWhite);
        dib.u32(0x40).u32(0x80); // bottom row 01, top row 10, each padded to 4 bytes
        cases.push_back({"one bit, bottom-up", dib.data(), kWhite, kBlack, kBlack, kWhite});
    }
    {
        Bytes dib = infoHeader(2, 2, 4);
        for (QRgb color : {kRed, kGreen, kBlue, kWhite})
            quad(dib, color);
        for (int i = 4; i < 16; ++i)
            quad(dib, kBlack);
        dib.u32(0x23).u32(0x01);
        cases.push_back({"four bits", dib.data(), kRed, kGreen, kBlue, kWhite});
    }
    {
        Bytes dib = infoHeader(2, 2, 8, 0, 4); // a color table of 4 entries only
        for (QRgb color : {kRed, kGreen, kBlue, kWhite})
            quad(dib, color);
        dib.u8(2).u8(3).u16(0).u8(0).u8(1).u16(0);
        cases.push_back({"eight bits, short color table", dib.data(), kRed, kGreen, kBlue, kWhite});
    }
    {
        Bytes dib = infoHeader(2, -2, 24);
        dib.u8(0).u8(0).u8(0xFF).u8(0).u8(0xFF).u8(0).u16(0); // top: red, green
        dib.u8(0xFF).u8(0).u8(0).u8(0xFF).u8(0xFF).u8(0xFF).u16(0);
        cases.push_back({"24 bits, top-down", dib.data(), kRed, kGreen, kBlue, kWhite});
    }
    {
        Bytes dib = infoHeader(2, 2, 16);
        dib.u16(0x001F).u16(0x7FFF).u16(0x7C00).u16(0x03E0);
        cases.push_back({"16 bits, 5-5-5", dib.data(), kRed, kGreen, kBlue, kWhite});
    }
    {
        Bytes dib = infoHeader(2, 2, 32, 3);
        dib.u32(0x000000FF).u32(0x0000FF00).u32(0x00FF0000); // red, green, blue masks
        dib.u32(0xFF0000).u32(0xFFFFFF).u32(0x0000FF).u32(0x00FF00);
        cases.push_back({"32 bits, bit fields", dib.data(), kRed, kGreen, kBlue, kWhite});
    }
    {
        Bytes dib;
        dib.u32(12).u16(2).u16(2).u16(1).u16(24);                   // core header
        dib.u8(0xFF).u8(0).u8(0).u8(0xFF).u8(0xFF).u8(0xFF).u16(0); // bottom: blue, white
        dib.u8(0).u8(0).u8(0xFF).u8(0).u8(0xFF).u8(0).u16(0);
        cases.push_back({"core header", dib.data(), kRed, kGreen, kBlue, kWhite});
    }
    return cases;
}

TEST(Dib, DecodesEachPixelFormat) {
    for (const DibCase& c : dibCases()) {
        SCOPED_TRACE(c.name);
        const QImage image = decodePackedDib(c.packed);
        ASSERT_EQ(image.size(), QSize(2, 2));
        EXPECT_EQ(image.pixel(0, 0), c.topLeft);
        EXPECT_EQ(image.pixel(1, 0), c.topRight);
        EXPECT_EQ(image.pixel(0, 1), c.bottomLeft);
        EXPECT_EQ(image.pixel(1, 1), c.bottomRight);
    }
}

TEST(Dib, RefusesWhatItCannotDecode) {
    const QByteArray valid = dibCases()[3].packed;
    const struct {
        const char* name;
        QByteArray packed;
    } cases[] = {
        {"rows cut short", valid.first(valid.size() - 1)},
        {"header only", valid.first(40)},
        {"empty", {}},
        {"run-length encoded", infoHeader(2, 2, 8, 1).raw(QByteArray(1024 + 8, '\0')).data()},
        {"zero width", infoHeader(0, 2, 24).raw(QByteArray(16, '\0')).data()},
        {"unknown header size", Bytes().u32(20).raw(QByteArray(64, '\0')).data()},
        {"three bits per pixel", infoHeader(2, 2, 3).raw(QByteArray(64, '\0')).data()},
        {"huge size, no rows", infoHeader(16000, 16000, 24).data()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(decodePackedDib(c.packed).isNull());
    }
}

} // namespace
} // namespace metafile
