// Metafiles built to be slow draw what fits their budget and stop there; real pictures with many
// small shapes draw whole.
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
using test::WmfBuilder;

constexpr uint32_t kRedRef = colorRef(255, 0, 0);
constexpr uint32_t kBlueRef = colorRef(0, 0, 255);
constexpr int kNullPen = 5;
constexpr uint16_t kWmfEllipse = 0x0418;
constexpr uint16_t kWmfSetBkMode = 0x0102;
constexpr uint32_t kEmfEllipse = 42;

// 20,000 ellipses filling the whole picture, red, and a last one blue: played to the end the
// picture would be blue.
QByteArray wmfEllipseBomb() {
    WmfBuilder wmf;
    wmf.window(100, 100).pen(kNullPen, 0, 0).select(0).solidBrush(kRedRef).select(1);
    for (int i = 0; i < 20'000; ++i)
        wmf.record(kWmfEllipse, {100, 100, 0, 0});
    wmf.solidBrush(kBlueRef).select(2).record(kWmfEllipse, {100, 100, 0, 0});
    return wmf.bytes();
}

QByteArray emfEllipseBomb() {
    EmfBuilder emf(100, 100);
    emf.solidBrush(1, kRedRef).select(1);
    for (int i = 0; i < 20'000; ++i)
        emf.record(kEmfEllipse, Bytes().i32(0).i32(0).i32(100).i32(100));
    emf.solidBrush(2, kBlueRef)
        .select(2)
        .record(kEmfEllipse, Bytes().i32(0).i32(0).i32(100).i32(100));
    return emf.bytes();
}

TEST(DrawingBudget, ThousandsOfFullSizeShapesStopOnceTheBudgetIsSpent) {
    const struct {
        const char* name;
        QByteArray bytes;
        Kind kind;
    } cases[] = {
        {"WMF", wmfEllipseBomb(), Kind::Wmf},
        {"EMF", emfEllipseBomb(), Kind::Emf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = render(c.bytes, c.kind, {400, 400});
        ASSERT_FALSE(image.isNull());
        // What was drawn stays: the red ellipses played before the budget ran out.
        EXPECT_EQ(colorAt(image, 200, 200), QColor(Qt::red));
    }
}

TEST(DrawingBudget, APictureOfManySmallShapesIsDrawnWhole) {
    // 10,000 squares of 2 x 2 units in a 200 x 200 picture, the last one blue.
    WmfBuilder wmf;
    wmf.window(200, 200).pen(kNullPen, 0, 0).select(0).solidBrush(kRedRef).select(1);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (x == 99 && y == 99)
                wmf.solidBrush(kBlueRef).select(2);
            wmf.rectangle(2 * x, 2 * y, 2 * x + 2, 2 * y + 2);
        }
    }
    const QImage image = render(wmf.bytes(), Kind::Wmf, {200, 200});
    EXPECT_EQ(colorAt(image, 0, 0), QColor(Qt::red));
    EXPECT_EQ(colorAt(image, 199, 199), QColor(Qt::blue));
}

TEST(DrawingBudget, MillionsOfRecordsEndThePlayback) {
    WmfBuilder wmf;
    wmf.window(100, 100).pen(kNullPen, 0, 0).select(0).solidBrush(kRedRef).select(1);
    wmf.rectangle(0, 0, 100, 100);
    for (int i = 0; i < 1'100'000; ++i)
        wmf.record(kWmfSetBkMode, {1});
    wmf.solidBrush(kBlueRef).select(2).rectangle(0, 0, 100, 100);
    const QImage image = render(wmf.bytes(), Kind::Wmf, {100, 100});
    EXPECT_EQ(colorAt(image, 50, 50), QColor(Qt::red));
}

} // namespace
} // namespace metafile
