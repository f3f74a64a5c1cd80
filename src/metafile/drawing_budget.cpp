#include "metafile/drawing_budget.h"

#include <algorithm>

namespace metafile {
namespace {

// The whole image may be covered this many times over: pictures drawn in layers cover it a
// few times; 20,000 full-size shapes would cover it 20,000 times.
constexpr int64_t kCoveragesPerPicture = 48;
// Floor and ceiling of the work, in pixels: a small picture may still draw a fair amount of
// detail, and the largest (8192 x 8192) draws in about a second, not a minute.
constexpr int64_t kLeastWork = int64_t(1) << 24;
constexpr int64_t kMostWork = int64_t(1) << 29;
// The fixed cost of one operation and of one path element, in pixels.
constexpr int64_t kOperationCost = 256;
constexpr int64_t kElementCost = 16;
// Far more records than any real picture holds; each costs a little even when it draws nothing.
constexpr int64_t kMostRecords = 1'000'000;

} // namespace

DrawingBudget::DrawingBudget(QSize image)
    : image_(QPointF(0, 0), QSizeF(image)),
      work_(
          std::clamp(kCoveragesPerPicture * image.width() * image.height(), kLeastWork, kMostWork)),
      records_(kMostRecords) {}

bool DrawingBudget::nextRecord() {
    --records_;
    return !spent();
}

bool DrawingBudget::charge(const QRectF& imageBounds, int64_t elements, int64_t sourcePixels) {
    if (spent())
        return false;
    const QRectF covered = imageBounds.normalized().intersected(image_);
    const double area = covered.isValid() ? covered.width() * covered.height() : 0.0;
    work_ -= int64_t(area) + kOperationCost + kElementCost * std::max<int64_t>(elements, 0) +
             std::max<int64_t>(sourcePixels, 0);
    return !spent();
}

} // namespace metafile
