#include "metafile/metafile.h"

#include "image_probe.h"
#include "metafile_builder.h"

#include <gtest/gtest.h>

namespace metafile {
namespace {

using test::Bytes;
using test::colorAt;
using test::colorRef;
using test::EmfBuilder;
using test::inkBounds;

constexpr uint32_t kRedRef = colorRef(255, 0, 0);
constexpr uint32_t kStock = 0x80000000;
constexpr uint32_t kNullPen = kStock | 8;

enum Record : uint32_t {
    kSetWindowExtEx = 9,
    kSetViewportExtEx = 11,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kSetTextColor = 24,
    kIntersectClipRect = 30,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kBeginPath = 59,
    kEndPath = 60,
    kFillPath = 62,
    kExtSelectClipRgn = 75,
    kBitBlt = 76,
    kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82,
    kExtTextOutW = 84,
    kPolygon16 = 86,
    kPolyPolygon16 = 91,
};

// A 100 x 100 pixel EMF whose records start with a red brush and no pen.
EmfBuilder redNoOutline() {
    EmfBuilder emf(100, 100);
    emf.solidBrush(1, kRedRef).select(1).select(kNullPen);
    return emf;
}

QImage renderEmf(const EmfBuilder& emf, QSize size = {100, 100}) {
    return render(emf.bytes(), Kind::Emf, size);
}

Bytes transform(float m11, float m22, float dx, float dy) {
    return Bytes().f32(m11).f32(0).f32(0).f32(m22).f32(dx).f32(dy);
}

TEST(EmfRender, FillsARectangleInTheFrame) {
    EmfBuilder emf = redNoOutline();
    emf.rectangle(20, 30, 60, 80);
    const QImage image = renderEmf(emf, {200, 200});
    EXPECT_EQ(colorAt(image, 80, 100), QColor(Qt::red));
    EXPECT_EQ(inkBounds(image), QRect(QPoint(40, 60), QPoint(119, 159)));
    // Natural size: the frame is 25 mm square, 94.5 pixels at 96 dpi.
    EXPECT_EQ(renderEmf(emf, QSize()).size(), QSize(95, 95));
}

TEST(EmfRender, StockObjectsAreSelectedByTheirHighBit) {
    const struct {
        uint32_t brush;
        QColor expected;
    } cases[] = {
        {0, Qt::white},
        {2, QColor(0x80, 0x80, 0x80)},
        {4, Qt::black},
        {5, Qt::transparent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.brush);
        EmfBuilder emf(100, 100);
        emf.select(kNullPen).select(kStock | c.brush).rectangle(0, 0, 100, 100);
        const QImage image = renderEmf(emf);
        EXPECT_EQ(image.pixel(50, 50), c.expected.rgba());
    }
}

TEST(EmfRender, WorldTransformsCombineInTheirOrder) {
    const struct {
        const char* name;
        uint32_t mode;
        QRect expected;
    } cases[] = {
        // Translate by 10, then the scale by 2 is applied first (left) or last (right).
        {"left multiply", 2, QRect(QPoint(10, 0), QPoint(49, 39))},
        {"right multiply", 3, QRect(QPoint(20, 0), QPoint(59, 39))},
        {"set", 4, QRect(QPoint(0, 0), QPoint(39, 39))},
        {"identity", 1, QRect(QPoint(0, 0), QPoint(19, 19))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EmfBuilder emf = redNoOutline();
        emf.record(kSetWorldTransform, transform(1, 1, 10, 0));
        emf.record(kModifyWorldTransform, transform(2, 2, 0, 0).u32(c.mode));
        emf.rectangle(0, 0, 20, 20);
        EXPECT_EQ(inkBounds(renderEmf(emf)), c.expected);
    }
}

TEST(EmfRender, AnisotropicWindowScalesLogicalUnits) {
    EmfBuilder emf = redNoOutline();
    emf.record(kSetMapMode, Bytes().u32(8));
    emf.record(kSetWindowExtEx, Bytes().i32(10).i32(20));
    emf.record(kSetViewportExtEx, Bytes().i32(100).i32(100));
    emf.rectangle(0, 0, 5, 5);
    EXPECT_EQ(inkBounds(renderEmf(emf)), QRect(QPoint(0, 0), QPoint(49, 24)));
}

TEST(EmfRender, SixteenBitPolygonsFill) {
    EmfBuilder emf = redNoOutline();
    Bytes triangle;
    triangle.i32(0).i32(0).i32(0).i32(0).u32(3).words({10, 10, 40, 10, 10, 40});
    emf.record(kPolygon16, triangle);
    Bytes two;
    two.i32(0).i32(0).i32(0).i32(0).u32(2).u32(6).u32(3).u32(3);
    two.words({60, 60, 90, 60, 60, 90, 60, 10, 90, 10, 90, 40});
    emf.record(kPolyPolygon16, two);
    const QImage image = renderEmf(emf);
    EXPECT_EQ(colorAt(image, 15, 15), QColor(Qt::red));
    EXPECT_EQ(colorAt(image, 65, 65), QColor(Qt::red));
    EXPECT_EQ(colorAt(image, 85, 15), QColor(Qt::red));
    EXPECT_EQ(colorAt(image, 35, 35).alpha(), 0);
}

TEST(EmfRender, BezierIsStrokedWithAWidePen) {
    EmfBuilder emf(100, 100);
    Bytes pen; // ExtCreatePen: index, no bitmap, flat-capped geometric solid pen 10 wide, blue
    pen.u32(1).u32(0).u32(0).u32(0).u32(0).u32(0x10200).u32(10).u32(0).u32(colorRef(0, 0, 255));
    pen.u32(0).u32(0);
    emf.record(95, pen).select(1);
    Bytes curve; // PolyBezier16 from 10,50 bulging up to 90,50
    curve.i32(0).i32(0).i32(0).i32(0).u32(4).words({10, 50, 30, 10, 70, 10, 90, 50});
    emf.record(85, curve);
    const QImage image = renderEmf(emf);
    EXPECT_EQ(colorAt(image, 50, 20), QColor(Qt::blue)); // the top of the curve, at y = 20
    EXPECT_EQ(colorAt(image, 50, 50).alpha(), 0);        // not filled
    const QRect ink = inkBounds(image);
    EXPECT_GE(ink.left(), 5);
    EXPECT_LE(ink.right(), 95);
    EXPECT_LE(ink.top(), 16);
}

TEST(EmfRender, PathIsDrawnOnlyByFillPath) {
    EmfBuilder collected = redNoOutline();
    collected.record(kBeginPath).rectangle(10, 10, 50, 50).record(kEndPath);
    EXPECT_FALSE(inkBounds(renderEmf(collected)).isValid());
    collected.record(kFillPath, Bytes().i32(0).i32(0).i32(0).i32(0));
    EXPECT_EQ(inkBounds(renderEmf(collected)), QRect(QPoint(10, 10), QPoint(49, 49)));
}

TEST(EmfRender, ClipRegionsLimitDrawingAndRestoreDcRemovesThem) {
    Bytes region; // RGNDATA with one rectangle 0,0 - 30,40, combined by RGN_COPY
    region.u32(48).u32(5).u32(32).u32(1).u32(1).u32(16).i32(0).i32(0).i32(30).i32(40);
    region.i32(0).i32(0).i32(30).i32(40);
    EmfBuilder clipped = redNoOutline();
    clipped.record(kExtSelectClipRgn, region).rectangle(0, 0, 100, 100);
    EXPECT_EQ(inkBounds(renderEmf(clipped)), QRect(QPoint(0, 0), QPoint(29, 39)));

    EmfBuilder restored = redNoOutline();
    restored.record(kSaveDc).record(kIntersectClipRect, Bytes().i32(0).i32(0).i32(10).i32(10));
    restored.record(kRestoreDc, Bytes().i32(-1)).rectangle(0, 0, 100, 100);
    EXPECT_EQ(inkBounds(renderEmf(restored)), QRect(0, 0, 100, 100));
}

// "HH" in 40-unit Arial at 20,20 in blue, with the given ExtTextOut options.
QImage textImage(uint32_t options) {
    EmfBuilder emf(200, 100);
    Bytes font;
    font.u32(1).i32(-40).i32(0).i32(0).i32(0).i32(400).u32(0);
    font.u32(0);
    for (QChar c : QStringLiteral("Arial"))
        font.u16(c.unicode());
    font.raw(QByteArray(64 - 10 + 240, '\0')); // rest of the name, full name, style, script
    emf.record(kExtCreateFontIndirectW, font).select(1);
    emf.record(kSetTextColor, Bytes().u32(colorRef(0, 0, 255))).record(kSetBkMode, Bytes().u32(1));
    Bytes text;
    text.i32(0).i32(0).i32(0).i32(0).u32(1).f32(1).f32(1); // bounds, mode, scales
    text.i32(20).i32(20).u32(2).u32(76).u32(options).i32(0).i32(0).i32(0).i32(0);
    text.u32(0); // no advances
    text.u16('H').u16('H');
    emf.record(kExtTextOutW, text);
    return renderEmf(emf, {200, 100});
}

TEST(EmfRender, ExtTextOutWDrawsInTheTextColor) {
    const QImage image = textImage(0);
    const QRect ink = inkBounds(image);
    ASSERT_TRUE(ink.isValid());
    EXPECT_GE(ink.left(), 20);
    EXPECT_GE(ink.top(), 20);
    EXPECT_GT(ink.height(), 20);
    EXPECT_EQ(colorAt(image, ink.left() + 3, ink.center().y()), QColor(Qt::blue));
}

TEST(EmfRender, GlyphIndexTextIsNotDrawnAsCharacters) {
    EXPECT_FALSE(inkBounds(textImage(0x10)).isValid());
}

TEST(EmfRender, StretchDiBitsDrawsTheBitmap) {
    Bytes record;
    record.i32(0).i32(0).i32(0).i32(0);               // bounds
    record.i32(0).i32(0).i32(0).i32(0).i32(2).i32(1); // destination, source origin and size
    record.u32(80).u32(40).u32(120).u32(8).u32(0).u32(0x00CC0020).i32(100).i32(50);
    record.u32(40).i32(2).i32(1).u16(1).u16(24).u32(0).u32(0).i32(0).i32(0).u32(0).u32(0);
    record.u8(0).u8(0).u8(0xFF).u8(0xFF).u8(0).u8(0).u16(0); // red, blue
    EmfBuilder emf(100, 100);
    emf.record(kStretchDiBits, record);
    const QImage image = renderEmf(emf);
    EXPECT_EQ(colorAt(image, 10, 25), QColor(Qt::red));
    EXPECT_EQ(colorAt(image, 90, 25), QColor(Qt::blue));
    EXPECT_EQ(colorAt(image, 50, 75).alpha(), 0);
}

// A Word EMF ends with a BitBlt that has no bitmap and the raster operation
// "keep the destination"; filling it with the brush painted over the page.
TEST(EmfRender, PatternBlitThatKeepsTheDestinationDrawsNothing) {
    auto blit = [](uint32_t rop) {
        EmfBuilder emf = redNoOutline();
        Bytes record;
        record.i32(0).i32(0).i32(0).i32(0).i32(10).i32(10).i32(50).i32(50).u32(rop);
        record.i32(0).i32(0).raw(transform(1, 1, 0, 0).data()).u32(0).u32(0);
        record.u32(0).u32(0).u32(0).u32(0);
        emf.record(kBitBlt, record);
        return renderEmf(emf);
    };
    EXPECT_FALSE(inkBounds(blit(0x00AA0029)).isValid());
    EXPECT_EQ(inkBounds(blit(0x00F00021)), QRect(10, 10, 50, 50)); // PATCOPY: the brush
    EXPECT_EQ(colorAt(blit(0x00000042), 30, 30), QColor(Qt::black));
}

} // namespace
} // namespace metafile
