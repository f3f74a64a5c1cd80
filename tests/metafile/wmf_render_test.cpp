#include "metafile/metafile.h"

#include "image_probe.h"
#include "metafile_builder.h"

#include <gtest/gtest.h>

namespace metafile {
namespace {

using test::Bytes;
using test::colorAt;
using test::colorRef;
using test::inkBounds;
using test::WmfBuilder;

constexpr uint32_t kRedRef = colorRef(255, 0, 0);
constexpr uint32_t kBlueRef = colorRef(0, 0, 255);
constexpr int kNullPen = 5;

// A WMF of 100 x 100 logical units with a red rectangle from 20,30 to 60,80
// drawn without an outline.
WmfBuilder redRectangle() {
    WmfBuilder wmf;
    wmf.window(100, 100).pen(kNullPen, 0, 0).select(0).solidBrush(kRedRef).select(1);
    wmf.rectangle(20, 30, 60, 80);
    return wmf;
}

QImage renderWmf(const QByteArray& bytes, QSize size = {100, 100}, WmfFrame frame = {}) {
    return render(bytes, Kind::Wmf, size, frame);
}

TEST(WmfRender, FillsARectangleWhereTheWindowPutsIt) {
    const QRect box(0, 0, 100, 100);
    const struct {
        const char* name;
        QByteArray bytes;
        WmfFrame frame;
    } cases[] = {
        {"bare, as in RTF", redRectangle().bytes(), {8, {2646, 2646}}},
        {"bare, no frame", redRectangle().bytes(), {}},
        {"placeable", redRectangle().bytes(&box), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = renderWmf(c.bytes, {200, 200}, c.frame);
        ASSERT_EQ(image.size(), QSize(200, 200));
        EXPECT_EQ(colorAt(image, 100, 100), QColor(Qt::red));
        EXPECT_EQ(inkBounds(image), QRect(QPoint(40, 60), QPoint(119, 159)));
    }
}

TEST(WmfRender, NaturalSizeComesFromHeaderOrFrame) {
    const QRect box(0, 0, 1440, 720); // one inch by half an inch at 1440 units per inch
    WmfBuilder wide;
    wide.window(1440, 720);
    EXPECT_EQ(renderWmf(wide.bytes(&box), QSize()).size(), QSize(96, 48));
    // \picw/\pich in 0.01 mm: 2540 x 1270 is one inch by half an inch.
    EXPECT_EQ(renderWmf(wide.bytes(), QSize(), {8, {2540, 1270}}).size(), QSize(96, 48));
    // In MM_TEXT the extent is in pixels.
    EXPECT_EQ(renderWmf(wide.bytes(), QSize(), {1, {30, 20}}).size(), QSize(30, 20));
    // Nothing else known: the window extent as pixels.
    EXPECT_EQ(renderWmf(wide.bytes(), QSize()).size(), QSize(1440, 720));
}

TEST(WmfRender, FlippedWindowMirrorsTheDrawing) {
    WmfBuilder wmf;
    wmf.record(0x020B, {100, 0}).record(0x020C, {-100, 100}); // y grows upwards from 100
    wmf.pen(kNullPen, 0, 0).select(0).solidBrush(kRedRef).select(1).rectangle(0, 0, 50, 20);
    const QImage image = renderWmf(wmf.bytes(), {100, 100}, {8, {2646, 2646}});
    EXPECT_EQ(inkBounds(image), QRect(QPoint(0, 80), QPoint(49, 99)));
}

TEST(WmfRender, DeletedSlotIsReusedByTheNextObject) {
    WmfBuilder wmf;
    wmf.window(100, 100);
    wmf.pen(kNullPen, 0, 0);  // slot 0
    wmf.solidBrush(kRedRef);  // slot 1
    wmf.record(0x01F0, {1});  // delete slot 1
    wmf.solidBrush(kBlueRef); // takes slot 1 again
    wmf.select(0).select(1).rectangle(0, 0, 100, 100);
    EXPECT_EQ(colorAt(renderWmf(wmf.bytes()), 50, 50), QColor(Qt::blue));
}

TEST(WmfRender, PalettesAndRegionsTakeObjectSlots) {
    WmfBuilder wmf;
    wmf.window(100, 100);
    wmf.record(0x00F7, Bytes().u16(0x300).u16(0));         // palette: slot 0
    wmf.record(0x06FF, Bytes().raw(QByteArray(22, '\0'))); // region: slot 1
    wmf.solidBrush(kBlueRef).select(2).rectangle(0, 0, 100, 100);
    EXPECT_EQ(colorAt(renderWmf(wmf.bytes()), 50, 50), QColor(Qt::blue));
}

TEST(WmfRender, RestoreDcBringsBackTheSelectedBrush) {
    WmfBuilder wmf;
    wmf.window(100, 100).pen(kNullPen, 0, 0).select(0);
    wmf.solidBrush(kBlueRef).solidBrush(kRedRef).select(1);
    wmf.record(0x001E).select(2).record(0x0127, {-1}); // SaveDC, select red, RestoreDC(-1)
    wmf.rectangle(0, 0, 100, 100);
    EXPECT_EQ(colorAt(renderWmf(wmf.bytes()), 50, 50), QColor(Qt::blue));
}

TEST(WmfRender, PolyFillModeDecidesTheHoleOfNestedPolygons) {
    auto nested = [](int fillMode) {
        WmfBuilder wmf;
        wmf.window(100, 100).pen(kNullPen, 0, 0).select(0).solidBrush(kRedRef).select(1);
        wmf.record(0x0106, {fillMode});
        // Two squares, both clockwise: the inner one is a hole only with ALTERNATE.
        wmf.record(0x0538,
                   {2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 40, 40, 60, 40, 60, 60, 40, 60});
        return renderWmf(wmf.bytes());
    };
    const QImage alternate = nested(1);
    const QImage winding = nested(2);
    EXPECT_EQ(colorAt(alternate, 20, 20), QColor(Qt::red));
    EXPECT_EQ(colorAt(alternate, 50, 50).alpha(), 0);
    EXPECT_EQ(colorAt(winding, 50, 50), QColor(Qt::red));
}

TEST(WmfRender, LinesUseThePenAndTheCurrentPosition) {
    WmfBuilder wmf;
    wmf.window(100, 100).pen(0, 4, kBlueRef).select(0);
    wmf.record(0x0214, {50, 10}).record(0x0213, {50, 90}); // MoveTo, LineTo: y first
    wmf.record(0x0325, {2, 50, 10, 50, 90});               // Polyline, x first
    const QImage image = renderWmf(wmf.bytes());
    EXPECT_EQ(colorAt(image, 50, 50), QColor(Qt::blue));
    EXPECT_EQ(colorAt(image, 50, 20), QColor(Qt::blue));
    EXPECT_EQ(colorAt(image, 20, 20).alpha(), 0);
    const QRect ink = inkBounds(image);
    EXPECT_GE(ink.left(), 5);
    EXPECT_LE(ink.right(), 95);
}

TEST(WmfRender, EllipseStaysInsideItsBox) {
    WmfBuilder wmf;
    wmf.window(100, 100).pen(kNullPen, 0, 0).select(0).solidBrush(kRedRef).select(1);
    wmf.record(0x0418, {90, 90, 10, 10});
    const QImage image = renderWmf(wmf.bytes());
    EXPECT_EQ(colorAt(image, 50, 50), QColor(Qt::red));
    EXPECT_EQ(colorAt(image, 12, 12).alpha(), 0); // a corner of the box
    const QRect ink = inkBounds(image);
    EXPECT_TRUE(QRect(QPoint(9, 9), QPoint(90, 90)).contains(ink));
    EXPECT_GE(ink.width(), 79);
}

TEST(WmfRender, PieFillsTheQuarterBetweenItsRadials) {
    WmfBuilder wmf;
    wmf.window(100, 100).pen(kNullPen, 0, 0).select(0).solidBrush(kRedRef).select(1);
    // Counterclockwise from the right (100,50) to the top (50,0): the upper right quarter.
    wmf.record(0x081A, {0, 50, 50, 100, 100, 100, 0, 0});
    const QImage image = renderWmf(wmf.bytes());
    EXPECT_EQ(colorAt(image, 70, 30), QColor(Qt::red));
    EXPECT_EQ(colorAt(image, 30, 30).alpha(), 0);
    EXPECT_EQ(colorAt(image, 70, 70).alpha(), 0);
}

// Text is drawn with the text color at the reference point, the alignment
// deciding which side of it the ink falls.
TEST(WmfRender, TextAlignmentPlacesTheInk) {
    auto text = [](int align) {
        WmfBuilder wmf;
        wmf.window(200, 200).font(-40, 0, "Arial").select(0);
        wmf.record(0x0209, Bytes().u32(kBlueRef)).record(0x0102, {1}).record(0x012E, {align});
        wmf.record(0x0521, Bytes().u16(2).raw("HH").words({100, 100})); // TextOut at 100,100
        return inkBounds(renderWmf(wmf.bytes(), {200, 200}));
    };
    const QRect topLeft = text(0);
    EXPECT_GE(topLeft.top(), 100);
    EXPECT_GE(topLeft.left(), 100);
    const QRect baseline = text(24);
    EXPECT_LT(baseline.top(), 100);
    EXPECT_LE(baseline.bottom(), 101);
    EXPECT_GT(baseline.height(), 20); // a 40-unit font: capitals about 29 high
    const QRect centred = text(6 | 24);
    EXPECT_LT(centred.left(), 100);
    EXPECT_GT(centred.right(), 100);
}

TEST(WmfRender, ExtTextOutPlacesCharactersByTheirAdvances) {
    WmfBuilder wmf;
    wmf.window(200, 100).font(-40, 0, "Arial").select(0).record(0x0102, {1});
    // ExtTextOut at 10,60: "II" with advances of 150 and 10.
    wmf.record(0x0A32, Bytes().words({60, 10, 2, 0}).raw("II").words({150, 10}));
    const QImage image = renderWmf(wmf.bytes(), {200, 100});
    EXPECT_TRUE(inkBounds(image, QRect(0, 0, 40, 100)).isValid());
    EXPECT_TRUE(inkBounds(image, QRect(155, 0, 45, 100)).isValid());
    EXPECT_FALSE(inkBounds(image, QRect(40, 0, 110, 100)).isValid());
}

TEST(WmfRender, OpaqueBackgroundFillsBehindText) {
    WmfBuilder wmf;
    wmf.window(200, 100).font(-40, 0, "Arial").select(0);
    wmf.record(0x0201, Bytes().u32(kRedRef)).record(0x0102, {2}); // red background, OPAQUE
    wmf.record(0x0521, Bytes().u16(1).raw("I").u8(0).words({50, 20}));
    const QImage image = renderWmf(wmf.bytes(), {200, 100});
    const QRect ink = inkBounds(image);
    EXPECT_GT(ink.width(), 5);
    EXPECT_EQ(colorAt(image, ink.left(), ink.top()), QColor(Qt::red));
}

TEST(WmfRender, EscapementTurnsTheText) {
    WmfBuilder wmf;
    wmf.window(200, 200).font(-30, 0, "Arial", 900).select(0).record(0x0102, {1});
    wmf.record(0x0521, Bytes().u16(6).raw("HHHHHH").words({180, 100})); // up from 100,180
    const QRect ink = inkBounds(renderWmf(wmf.bytes(), {200, 200}));
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_LT(ink.bottom(), 182);
    EXPECT_GE(ink.left(), 100);
}

TEST(WmfRender, HatchedBrushLeavesGapsUnlessTheBackgroundIsOpaque) {
    auto hatched = [](int backgroundMode) {
        WmfBuilder wmf;
        wmf.window(100, 100).pen(kNullPen, 0, 0).select(0);
        wmf.record(0x0201, Bytes().u32(kBlueRef)).record(0x0102, {backgroundMode});
        wmf.record(0x02FC, Bytes().u16(2).u32(kRedRef).u16(4)).select(1); // HS_CROSS
        wmf.rectangle(0, 0, 100, 100);
        return renderWmf(wmf.bytes());
    };
    int red = 0, clear = 0, blue = 0;
    const QImage transparent = hatched(1);
    const QImage opaque = hatched(2);
    for (int y = 20; y < 40; ++y) {
        for (int x = 20; x < 40; ++x) {
            red += colorAt(transparent, x, y) == QColor(Qt::red);
            clear += colorAt(transparent, x, y).alpha() == 0;
            blue += colorAt(opaque, x, y) == QColor(Qt::blue);
        }
    }
    EXPECT_GT(red, 0);
    EXPECT_GT(clear, 0);
    EXPECT_EQ(red + clear, 400);
    EXPECT_EQ(blue, clear);
}

TEST(WmfRender, SymbolFontTextIsDrawn) {
    WmfBuilder wmf;
    wmf.window(100, 100).font(-60, 2, "Symbol").select(0).record(0x0102, {1});
    wmf.record(0x0521, Bytes().u16(1).raw("D").u8(0).words({10, 20}));
    EXPECT_GT(inkBounds(renderWmf(wmf.bytes())).height(), 20);
}

TEST(WmfRender, StretchDibScalesTheBitmapOntoTheDestination) {
    Bytes dib;
    dib.u32(40).i32(2).i32(1).u16(1).u16(24).u32(0).u32(0).i32(0).i32(0).u32(0).u32(0);
    dib.u8(0).u8(0).u8(0xFF).u8(0xFF).u8(0).u8(0).u16(0); // red, blue
    WmfBuilder wmf;
    wmf.window(100, 100);
    // StretchDIB: SRCCOPY, RGB colors, source 2 x 1 at 0,0, destination 50 x 100 at 50,0.
    wmf.record(0x0F43,
               Bytes().u32(0x00CC0020).u16(0).words({1, 2, 0, 0, 100, 50, 0, 50}).raw(dib.data()));
    const QImage image = renderWmf(wmf.bytes());
    // Enlarged pixel by pixel, as GDI does, not blurred into each other.
    EXPECT_EQ(colorAt(image, 73, 50), QColor(Qt::red));
    EXPECT_EQ(colorAt(image, 77, 50), QColor(Qt::blue));
    EXPECT_EQ(colorAt(image, 25, 50).alpha(), 0);
}

TEST(WmfRender, IntersectClipRectLimitsTheFill) {
    WmfBuilder wmf = redRectangle();
    wmf.record(0x0416, {50, 50, 0, 0}).rectangle(0, 0, 100, 100);
    EXPECT_EQ(inkBounds(renderWmf(wmf.bytes())), QRect(QPoint(0, 0), QPoint(59, 79)));
}

} // namespace
} // namespace metafile
