// Damaged metafiles: nothing is read outside the data, nothing crashes, and
// what can be drawn before the damage is drawn. Best run under the
// sanitizers (COURSEBOOK_SANITIZE).

#include "metafile/metafile.h"

#include "image_probe.h"
#include "metafile_builder.h"

#include <gtest/gtest.h>

#include <random>

namespace metafile {
namespace {

using test::Bytes;
using test::colorAt;
using test::colorRef;
using test::EmfBuilder;
using test::inkBounds;
using test::WmfBuilder;

// A WMF with objects, shapes, text and a bitmap: most of the record kinds.
QByteArray richWmf() {
    WmfBuilder wmf;
    wmf.window(100, 100).pen(0, 2, colorRef(0, 0, 255)).select(0);
    wmf.solidBrush(colorRef(255, 0, 0)).select(1).font(-20, 204, "Arial").select(2);
    wmf.rectangle(10, 10, 40, 40).record(0x0418, {90, 90, 50, 50});
    wmf.record(0x0538, {1, 3, 0, 0, 10, 0, 0, 10});
    wmf.record(
        0x0A32,
        Bytes().words({50, 5, 3, 4, 0, 0, 100, 100}).raw("\xC0\xC1\xC2").u8(0).words({10, 10, 10}));
    Bytes dib;
    dib.u32(40).i32(1).i32(1).u16(1).u16(24).u32(0).u32(0).i32(0).i32(0).u32(0).u32(0).u32(0xFF);
    wmf.record(0x0F43,
               Bytes().u32(0x00CC0020).u16(0).words({1, 1, 0, 0, 10, 10, 80, 80}).raw(dib.data()));
    return wmf.bytes();
}

QByteArray richEmf() {
    EmfBuilder emf(100, 100);
    emf.solidBrush(1, colorRef(255, 0, 0)).select(1).rectangle(10, 10, 40, 40);
    emf.record(86, Bytes().i32(0).i32(0).i32(0).i32(0).u32(3).words({50, 50, 90, 50, 50, 90}));
    Bytes text;
    text.i32(0).i32(0).i32(0).i32(0).u32(1).f32(1).f32(1);
    text.i32(5).i32(60).u32(2).u32(76).u32(0).i32(0).i32(0).i32(0).i32(0).u32(80);
    text.u16('A').u16('B').i32(10).i32(10);
    emf.record(84, text);
    return emf.bytes();
}

TEST(CorruptInput, EveryTruncationIsSafe) {
    for (const auto& [kind, bytes] :
         {std::pair{Kind::Wmf, richWmf()}, std::pair{Kind::Emf, richEmf()}}) {
        ASSERT_FALSE(render(bytes, kind, {64, 64}).isNull());
        for (qsizetype length = 0; length < bytes.size(); ++length) {
            const QImage image = render(QByteArrayView(bytes).first(length), kind, {64, 64});
            if (length < 18) {
                EXPECT_TRUE(image.isNull()) << length;
            }
        }
    }
}

TEST(CorruptInput, RandomByteDamageIsSafe) {
    std::mt19937 random(20261212);
    for (const auto& [kind, original] :
         {std::pair{Kind::Wmf, richWmf()}, std::pair{Kind::Emf, richEmf()}}) {
        for (int round = 0; round < 400; ++round) {
            QByteArray bytes = original;
            const int damage = 1 + int(random() % 4);
            for (int i = 0; i < damage; ++i)
                bytes[random() % bytes.size()] = char(random() % 256);
            render(bytes, kind, {32, 32}, {8, {2000, 2000}});
        }
    }
}

TEST(CorruptInput, RecordsRunningPastTheDataEndThePlaybackAfterWhatFits) {
    const struct {
        const char* name;
        Bytes record; // size in words, function, parameters
    } cases[] = {
        {"size past the end", Bytes().u32(1000).u16(0x041B).words({50, 50, 0, 0})},
        {"size zero", Bytes().u32(0).u16(0x041B)},
        {"polygon count past the record", Bytes().u32(5).u16(0x0324).words({30000, 0})},
        {"negative polygon count", Bytes().u32(5).u16(0x0324).words({-5, 0})},
        {"poly-polygon sizes past the record", Bytes().u32(6).u16(0x0538).words({2, 9000, 9000})},
        {"text length past the record", Bytes().u32(6).u16(0x0521).words({5000, 0, 0})},
        {"bitmap header only",
         Bytes().u32(14).u16(0x0F43).u32(0xCC0020).words({0, 1, 1, 0, 0, 9, 9, 0, 0})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WmfBuilder wmf;
        wmf.window(100, 100).pen(5, 0, 0).select(0).solidBrush(colorRef(255, 0, 0)).select(1);
        wmf.rectangle(60, 60, 100, 100);
        QByteArray bytes = wmf.bytes();
        bytes.chop(6); // the end record: the damaged record comes last
        bytes.append(c.record.data());
        const QImage image = render(bytes, Kind::Wmf, {100, 100});
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(inkBounds(image), QRect(60, 60, 40, 40));
    }
}

TEST(CorruptInput, EmfFieldsPointingOutsideTheirRecordAreIgnored) {
    Bytes text; // ExtTextOutW whose string lies past the record
    text.i32(0).i32(0).i32(0).i32(0).u32(1).f32(1).f32(1);
    text.i32(5).i32(5).u32(0x40000000).u32(0xFFFFFFF0).u32(0).i32(0).i32(0).i32(0).i32(0).u32(0);
    Bytes bitmap; // StretchDIBits whose header and bits lie past the record
    bitmap.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(1).i32(1);
    bitmap.u32(0xFFFFFF00).u32(0x200).u32(80).u32(0xFFFFFFFF).u32(0).u32(0xCC0020).i32(10).i32(10);
    Bytes polygon; // a count far larger than the points that follow
    polygon.i32(0).i32(0).i32(0).i32(0).u32(0x7FFFFFFF).words({0, 0, 10, 10});
    for (const auto& [type, fields] :
         {std::pair{84u, text}, std::pair{81u, bitmap}, std::pair{86u, polygon}}) {
        SCOPED_TRACE(type);
        EmfBuilder emf(100, 100);
        emf.record(type, fields);
        const QImage image = render(emf.bytes(), Kind::Emf, {100, 100});
        ASSERT_FALSE(image.isNull());
        EXPECT_FALSE(inkBounds(image).isValid());
    }
}

// Found by the fuzzer: 100 * width overflowed an int; abs(INT_MIN) would too.
TEST(CorruptInput, ExtremeFontSizesDoNotOverflow) {
    const struct {
        int32_t height;
        int32_t width;
        bool drawn;
    } cases[] = {{-40, INT32_MAX, true}, {INT32_MIN, 0, false}, {INT32_MAX, INT32_MAX, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        EmfBuilder emf(100, 100);
        Bytes font;
        font.u32(1).i32(c.height).i32(c.width).i32(0).i32(0).i32(400).u32(0).u32(0);
        font.raw(QByteArray(64, '\0'));
        emf.record(82, font).select(1).record(18, Bytes().u32(1));
        Bytes text;
        text.i32(0).i32(0).i32(0).i32(0).u32(1).f32(1).f32(1);
        text.i32(5).i32(5).u32(1).u32(76).u32(0).i32(0).i32(0).i32(0).i32(0).u32(0).u16('W').u16(0);
        emf.record(84, text);
        const QImage image = render(emf.bytes(), Kind::Emf, {100, 100});
        ASSERT_FALSE(image.isNull());
        EXPECT_EQ(inkBounds(image).isValid(), c.drawn);
    }
}

TEST(CorruptInput, WrongHeadersGiveANullImage) {
    QByteArray wrongVersion = WmfBuilder().window(10, 10).bytes();
    wrongVersion[4] = 0x7;
    QByteArray wrongSignature = EmfBuilder(10, 10).bytes();
    wrongSignature[40] = 'X';
    const QRect emptyBox(0, 0, 0, 0);
    const struct {
        const char* name;
        QByteArray bytes;
        Kind kind;
        QSize size;
    } cases[] = {
        {"empty WMF", {}, Kind::Wmf, {10, 10}},
        {"empty EMF", {}, Kind::Emf, {10, 10}},
        {"WMF version", wrongVersion, Kind::Wmf, {10, 10}},
        {"EMF signature", wrongSignature, Kind::Emf, {10, 10}},
        {"EMF read as WMF", EmfBuilder(10, 10).bytes(), Kind::Wmf, {10, 10}},
        {"WMF read as EMF", WmfBuilder().window(10, 10).bytes(), Kind::Emf, {10, 10}},
        {"WMF with no size at all", WmfBuilder().bytes(), Kind::Wmf, {}},
        {"placeable WMF with an empty box", WmfBuilder().bytes(&emptyBox), Kind::Wmf, {}},
        {"target too large", WmfBuilder().window(10, 10).bytes(), Kind::Wmf, {9000, 10}},
        {"natural size too large", WmfBuilder().window(30000, 10).bytes(), Kind::Wmf, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(render(c.bytes, c.kind, c.size).isNull());
    }
}

} // namespace
} // namespace metafile
