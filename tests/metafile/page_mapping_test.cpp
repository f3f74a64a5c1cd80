#include "metafile/page_mapping.h"

#include <gtest/gtest.h>

namespace metafile {
namespace {

TEST(PageMapping, MapsPageToDeviceByMode) {
    const struct {
        const char* name;
        PageMapping mapping;
        QPointF page;
        QPointF device;
    } cases[] = {
        {"text: origins only",
         {kMapText, {10, 20}, {5, 5}, {1, 2}, {7, 7}, {4, 4}},
         {15, 25},
         {6, 7}},
        {"anisotropic",
         {kMapAnisotropic, {0, 0}, {100, 50}, {0, 0}, {200, 200}, {4, 4}},
         {10, 10},
         {20, 40}},
        {"anisotropic, flipped window",
         {kMapAnisotropic, {0, 100}, {100, -100}, {0, 0}, {50, 50}, {4, 4}},
         {0, 100},
         {0, 0}},
        {"isotropic takes the smaller scale",
         {kMapIsotropic, {0, 0}, {100, 50}, {0, 0}, {200, 200}, {4, 4}},
         {10, 10},
         {20, 20}},
        {"lometric: 0.1 mm, y up",
         {kMapLoMetric, {0, 0}, {1, 1}, {0, 0}, {1, 1}, {4, 4}},
         {100, -50},
         {40, 20}},
        {"twips",
         {kMapTwips, {0, 0}, {1, 1}, {0, 0}, {1, 1}, {96 / 25.4, 96 / 25.4}},
         {1440, 0},
         {96, 0}},
        {"zero window extent",
         {kMapAnisotropic, {0, 0}, {0, 0}, {3, 3}, {10, 10}, {4, 4}},
         {1, 1},
         {4, 4}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QPointF device = c.mapping.pageToDevice().map(c.page);
        EXPECT_NEAR(device.x(), c.device.x(), 1e-9);
        EXPECT_NEAR(device.y(), c.device.y(), 1e-9);
    }
}

} // namespace
} // namespace metafile
