#pragma once

// DrawingBudget: the work one metafile may cost, so that a picture built to be slow (thousands
// of full-size shapes, millions of records) draws for a bounded time. Playback draws what fits
// the budget, in record order, and then stops: the picture shows the records played so far.
//
// Work is counted in pixels of the target image: a drawing operation costs the area of its
// bounds inside the image (what the painter has to cover), plus a fixed cost per operation and
// per path element, so that many tiny shapes count too. The budget is a few dozen times the
// image's area, within fixed floor and ceiling; records are counted separately, since records
// that only change state cost time without drawing anything.

#include <QRectF>
#include <QSize>

#include <cstdint>

namespace metafile {

class DrawingBudget {
public:
    explicit DrawingBudget(QSize image);

    // Counts one record about to be played; false once the records or the drawing work are
    // spent, and the playback ends there.
    bool nextRecord();

    // Charges an operation covering `imageBounds` (image pixels; parts outside the image cost
    // nothing) with `elements` path elements and, for a bitmap, `sourcePixels` pixels to read.
    // False when the budget does not cover it: the operation is not drawn.
    bool charge(const QRectF& imageBounds, int64_t elements = 1, int64_t sourcePixels = 0);

    bool spent() const { return work_ < 0 || records_ < 0; }

private:
    QRectF image_;
    int64_t work_;
    int64_t records_;
};

} // namespace metafile
