#include "metafile/canvas.h"

#include "metafile/font_text.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace metafile {
namespace {

enum PenStyle : uint32_t {
    kPenSolid = 0,
    kPenDash = 1,
    kPenDot = 2,
    kPenDashDot = 3,
    kPenDashDotDot = 4,
    kPenNull = 5,
    kPenUserStyle = 7,
    kPenAlternate = 8,
    kPenStyleMask = 0xF,
    kPenCapMask = 0xF00,
    kPenCapSquare = 0x100,
    kPenCapFlat = 0x200,
    kPenJoinMask = 0xF000,
    kPenJoinBevel = 0x1000,
    kPenJoinMiter = 0x2000,
};

enum RasterOperation : uint32_t {
    kBlackness = 0x00000042,
    kWhiteness = 0x00FF0062,
    kSourceAnd = 0x008800C6,
    kSourcePaint = 0x00EE0086,
    kSourceInvert = 0x00660046,
    kPatternInvert = 0x005A0049,
    kPatternCopy = 0x00F00021,
    kDestinationInvert = 0x00550009,
};

// Default font size when a LOGFONT says 0, in device pixels.
constexpr double kDefaultFontPixels = 12;
// Text below this size in image pixels cannot be read and is not drawn; above
// the upper one it is a corrupt record.
constexpr double kSmallestFontPixels = 0.5;
constexpr double kLargestFontPixels = 20000;

// The average factor by which a transform scales lengths.
double lengthScale(const QTransform& transform) {
    return std::sqrt(std::abs(transform.determinant()));
}

double axisLength(const QTransform& transform, const QPointF& axis) {
    const QPointF mapped = transform.map(axis) - transform.map(QPointF(0, 0));
    return std::hypot(mapped.x(), mapped.y());
}

QPainter::CompositionMode compositionFor(uint32_t rop) {
    switch (rop) {
    case kSourceAnd:
        return QPainter::CompositionMode_Multiply;
    case kSourcePaint:
        return QPainter::CompositionMode_Screen;
    case kSourceInvert:
    case kPatternInvert:
    case kDestinationInvert:
        return QPainter::CompositionMode_Difference;
    default:
        return QPainter::CompositionMode_SourceOver;
    }
}

Qt::BrushStyle hatchPattern(uint32_t hatch) {
    switch (hatch) {
    case 0:
        return Qt::HorPattern;
    case 1:
        return Qt::VerPattern;
    case 2:
        return Qt::FDiagPattern;
    case 3:
        return Qt::BDiagPattern;
    case 4:
        return Qt::CrossPattern;
    default:
        return Qt::DiagCrossPattern;
    }
}

// The angle in degrees (counterclockwise, Qt's convention) of `point` seen
// from the centre of the ellipse in `box`.
double ellipseAngle(const QRectF& box, const QPointF& point) {
    const QPointF centre = box.center();
    const double radians = std::atan2(-(point.y() - centre.y()) * box.width(),
                                      (point.x() - centre.x()) * box.height());
    return radians * 180 / std::numbers::pi;
}

} // namespace

Canvas::Canvas(QPainter& painter, const PageMapping& mapping, const QTransform& deviceToImage)
    : painter_(painter), deviceToImage_(deviceToImage),
      budget_(QSize(painter.device()->width(), painter.device()->height())) {
    state_.mapping = mapping;
    painter_.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
}

QTransform Canvas::logicalToDevice() const {
    return state_.world * state_.mapping.pageToDevice();
}

QTransform Canvas::logicalToImage() const {
    return logicalToDevice() * deviceToImage_;
}

void Canvas::modifyWorldTransform(const QTransform& transform, uint32_t mode) {
    switch (mode) {
    case 1:
        state_.world.reset();
        break;
    case 2:
        state_.world = transform * state_.world;
        break;
    case 3:
        state_.world = state_.world * transform;
        break;
    case 4:
        state_.world = transform;
        break;
    default:
        break;
    }
}

void Canvas::select(const GdiObject& object) {
    if (const auto* pen = std::get_if<Pen>(&object))
        state_.pen = *pen;
    else if (const auto* brush = std::get_if<Brush>(&object))
        state_.brush = *brush;
    else if (const auto* font = std::get_if<Font>(&object))
        state_.font = *font;
}

void Canvas::saveState() {
    saved_.append(state_);
}

void Canvas::restoreState(int relative) {
    qsizetype level = relative < 0 ? saved_.size() + relative : relative - 1;
    if (relative == 0 || level < 0 || level >= saved_.size())
        return;
    State restored = saved_[level];
    saved_.resize(level);
    const bool clipChanged = restored.clip != state_.clip;
    state_ = std::move(restored);
    if (clipChanged)
        setClip(state_.clip);
}

QPainterPath Canvas::wholeImage() const {
    QPainterPath whole;
    whole.addRect(
        QRectF(QPointF(0, 0), QSizeF(painter_.device()->width(), painter_.device()->height())));
    return whole;
}

void Canvas::setClip(std::optional<QPainterPath> clip) {
    state_.clip = std::move(clip);
    if (state_.clip)
        painter_.setClipPath(*state_.clip);
    else
        painter_.setClipping(false);
}

void Canvas::combineClip(const QPainterPath& imagePath, int mode) {
    const QPainterPath current = state_.clip.value_or(wholeImage());
    // Combining two paths compares every element of one with every element of the other.
    if (!budget_.charge(QRectF(), int64_t(current.elementCount()) * imagePath.elementCount()))
        return;
    switch (mode) {
    case kRegionAnd:
        setClip(current.intersected(imagePath));
        break;
    case kRegionOr:
        setClip(current.united(imagePath));
        break;
    case kRegionXor:
        setClip(current.subtracted(imagePath).united(imagePath.subtracted(current)));
        break;
    case kRegionDiff:
        setClip(current.subtracted(imagePath));
        break;
    case kRegionCopy:
        setClip(imagePath);
        break;
    default:
        break;
    }
}

void Canvas::intersectClipRect(const QRectF& logical) {
    QPainterPath rect;
    rect.addRect(logical.normalized());
    combineClip(logicalToImage().map(rect), kRegionAnd);
}

void Canvas::excludeClipRect(const QRectF& logical) {
    QPainterPath rect;
    rect.addRect(logical.normalized());
    combineClip(logicalToImage().map(rect), kRegionDiff);
}

void Canvas::combineDeviceClip(const QList<QRectF>& deviceRects, int mode) {
    if (deviceRects.isEmpty() && mode == kRegionCopy) {
        setClip(std::nullopt);
        return;
    }
    QPainterPath region;
    for (const QRectF& rect : deviceRects)
        region.addRect(rect.normalized());
    combineClip(deviceToImage_.map(region.simplified()), mode);
}

QPen Canvas::imagePen() const {
    const Pen& pen = state_.pen;
    const uint32_t style = pen.style & kPenStyleMask;
    if (style == kPenNull)
        return Qt::NoPen;
    // Pens of width 0 draw one pixel of the image, as on any output device.
    const double width = std::max(1.0, pen.width * lengthScale(logicalToImage()));
    QPen qtPen(pen.color, width);
    switch (style) {
    case kPenDash:
        qtPen.setStyle(Qt::DashLine);
        break;
    case kPenDot:
    case kPenUserStyle:
    case kPenAlternate:
        qtPen.setStyle(Qt::DotLine);
        break;
    case kPenDashDot:
        qtPen.setStyle(Qt::DashDotLine);
        break;
    case kPenDashDotDot:
        qtPen.setStyle(Qt::DashDotDotLine);
        break;
    default:
        break;
    }
    const uint32_t cap = pen.style & kPenCapMask;
    qtPen.setCapStyle(cap == kPenCapSquare ? Qt::SquareCap
                      : cap == kPenCapFlat ? Qt::FlatCap
                                           : Qt::RoundCap);
    const uint32_t join = pen.style & kPenJoinMask;
    qtPen.setJoinStyle(join == kPenJoinBevel   ? Qt::BevelJoin
                       : join == kPenJoinMiter ? Qt::MiterJoin
                                               : Qt::RoundJoin);
    return qtPen;
}

QBrush Canvas::imageBrush() const {
    const Brush& brush = state_.brush;
    switch (brush.style) {
    case Brush::Style::Null:
        return Qt::NoBrush;
    case Brush::Style::Hatched:
        return QBrush(brush.color, hatchPattern(brush.hatch));
    case Brush::Style::Pattern:
        return brush.pattern.isNull() ? QBrush(Qt::black) : QBrush(brush.pattern);
    case Brush::Style::Solid:
        break;
    }
    return QBrush(brush.color);
}

void Canvas::paintImagePath(QPainterPath path, bool fill, bool stroke) {
    path.setFillRule(state_.polyFillMode == kWinding ? Qt::WindingFill : Qt::OddEvenFill);
    const QRectF bounds = path.controlPointRect();
    if (fill) {
        const QBrush brush = imageBrush();
        if (brush.style() != Qt::NoBrush && budget_.charge(bounds, path.elementCount())) {
            if (state_.brush.style == Brush::Style::Hatched && state_.backgroundMode == kOpaque)
                painter_.fillPath(path, state_.backgroundColor);
            painter_.fillPath(path, brush);
        }
    }
    if (stroke) {
        const QPen pen = imagePen();
        const double reach = pen.widthF() / 2 + 1;
        if (pen.style() != Qt::NoPen &&
            budget_.charge(bounds.adjusted(-reach, -reach, reach, reach), path.elementCount()))
            painter_.strokePath(path, pen);
    }
}

void Canvas::draw(const QPainterPath& logical, bool fill) {
    if (inPath_) {
        if (!budget_.charge(QRectF(), logical.elementCount()))
            return;
        path_.addPath(logicalToDevice().map(logical));
        figureOpen_ = false;
        return;
    }
    paintImagePath(logicalToImage().map(logical), fill, true);
}

void Canvas::moveTo(const QPointF& point) {
    state_.position = point;
    figureOpen_ = false;
}

void Canvas::polylineTo(const QPolygonF& points) {
    if (points.isEmpty())
        return;
    QPolygonF line = points;
    line.prepend(state_.position);
    state_.position = points.last();
    if (inPath_) {
        const QTransform toDevice = logicalToDevice();
        if (!figureOpen_)
            path_.moveTo(toDevice.map(line.first()));
        for (qsizetype i = 1; i < line.size(); ++i)
            path_.lineTo(toDevice.map(line[i]));
        figureOpen_ = true;
        return;
    }
    QPainterPath path;
    path.addPolygon(line);
    paintImagePath(logicalToImage().map(path), false, true);
}

void Canvas::lineTo(const QPointF& point) {
    polylineTo(QPolygonF{point});
}

void Canvas::polyline(const QPolygonF& points) {
    if (points.size() < 2)
        return;
    moveTo(points.first());
    polylineTo(points.sliced(1));
    figureOpen_ = false;
}

void Canvas::polyBezierTo(const QPolygonF& points) {
    const qsizetype segments = points.size() / 3;
    if (segments == 0)
        return;
    QPainterPath path(state_.position);
    for (qsizetype i = 0; i < segments; ++i)
        path.cubicTo(points[3 * i], points[3 * i + 1], points[3 * i + 2]);
    state_.position = points[3 * segments - 1];
    if (inPath_) {
        const QPainterPath device = logicalToDevice().map(path);
        if (!figureOpen_)
            path_.moveTo(device.elementAt(0));
        path_.connectPath(device);
        figureOpen_ = true;
        return;
    }
    paintImagePath(logicalToImage().map(path), false, true);
}

void Canvas::polyBezier(const QPolygonF& points) {
    if (points.size() < 4)
        return;
    const QPointF saved = state_.position;
    moveTo(points.first());
    polyBezierTo(points.sliced(1));
    figureOpen_ = false;
    state_.position = saved;
}

void Canvas::polygon(const QPolygonF& points) {
    polyPolygon({points});
}

void Canvas::polyPolygon(const QList<QPolygonF>& polygons) {
    QPainterPath path;
    for (const QPolygonF& points : polygons) {
        if (points.size() < 2)
            continue;
        path.addPolygon(points);
        path.closeSubpath();
    }
    if (!path.isEmpty())
        draw(path, true);
}

void Canvas::polyPolyline(const QList<QPolygonF>& polylines) {
    for (const QPolygonF& points : polylines) {
        const QPointF saved = state_.position;
        polyline(points);
        state_.position = saved;
    }
}

void Canvas::rectangle(const QRectF& box) {
    QPainterPath path;
    path.addRect(box.normalized());
    draw(path, true);
}

void Canvas::roundRect(const QRectF& box, const QSizeF& corner) {
    QPainterPath path;
    path.addRoundedRect(box.normalized(), std::abs(corner.width()) / 2,
                        std::abs(corner.height()) / 2);
    draw(path, true);
}

void Canvas::ellipse(const QRectF& box) {
    QPainterPath path;
    path.addEllipse(box.normalized());
    draw(path, true);
}

void Canvas::arc(ArcKind kind, const QRectF& box, const QPointF& start, const QPointF& end) {
    const QRectF normalized = box.normalized();
    if (normalized.isEmpty())
        return;
    const double startAngle = ellipseAngle(normalized, start);
    double sweep = ellipseAngle(normalized, end) - startAngle;
    if (state_.arcClockwise) {
        if (sweep >= 0)
            sweep -= 360;
    } else if (sweep <= 0) {
        sweep += 360;
    }
    QPainterPath path;
    if (kind == ArcKind::Pie)
        path.moveTo(normalized.center());
    else
        path.arcMoveTo(normalized, startAngle);
    path.arcTo(normalized, startAngle, sweep);
    if (kind == ArcKind::Arc) {
        if (inPath_) {
            path_.addPath(logicalToDevice().map(path));
            return;
        }
        paintImagePath(logicalToImage().map(path), false, true);
        return;
    }
    path.closeSubpath();
    draw(path, true);
}

void Canvas::text(const TextRun& run) {
    if (run.text.isEmpty() && !(run.options & kTextOpaque))
        return;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return; // fonts need the application object
    const QTransform toImage = logicalToImage();
    const bool updatesPosition = state_.textAlign & kAlignUpdateCp;
    const QPointF reference = updatesPosition ? state_.position : run.reference;

    painter_.save();
    if (run.rect && (run.options & (kTextOpaque | kTextClipped))) {
        QPainterPath rect;
        rect.addRect(run.rect->normalized());
        const QPainterPath imageRect = toImage.map(rect);
        if (run.options & kTextOpaque)
            painter_.fillPath(imageRect, state_.backgroundColor);
        if (run.options & kTextClipped)
            painter_.setClipPath(imageRect, Qt::IntersectClip);
    }

    const Font& font = state_.font;
    const double scaleX = axisLength(toImage, QPointF(1, 0));
    const double scaleY = axisLength(toImage, QPointF(0, 1));
    const double dpi = painter_.device()->logicalDpiY();
    QFont qtFont(drawingFamily(font.face));
    qtFont.setWeight(QFont::Weight(std::clamp(font.weight == 0 ? 400 : font.weight, 100, 900)));
    qtFont.setItalic(font.italic);
    qtFont.setUnderline(font.underline);
    qtFont.setStrikeOut(font.strikeOut);
    qtFont.setHintingPreference(QFont::PreferNoHinting);
    double pixels = std::abs(double(font.height)) * scaleY;
    if (font.height == 0)
        pixels = kDefaultFontPixels * std::max(1.0, lengthScale(deviceToImage_));
    if (font.height > 0) { // a cell height: take the internal leading off
        qtFont.setPointSizeF(100 * 72 / dpi);
        pixels *= 100 / QFontMetricsF(qtFont, painter_.device()).height();
    }
    if (!(pixels >= kSmallestFontPixels && pixels <= kLargestFontPixels)) {
        painter_.restore();
        return;
    }
    qtFont.setPointSizeF(pixels * 72 / dpi);
    if (font.width > 0) {
        const double natural = QFontMetricsF(qtFont, painter_.device()).averageCharWidth();
        const double stretch = 100.0 * font.width * scaleX / natural;
        if (natural > 0 && std::isfinite(stretch))
            qtFont.setStretch(int(std::lround(std::clamp(stretch, 1.0, 4000.0))));
    }
    const QFontMetricsF metrics(qtFont, painter_.device());

    const bool useAdvances = run.advances.size() == run.text.size();
    double width = 0;
    if (useAdvances) {
        for (double advance : run.advances)
            width += advance * scaleX;
    } else {
        width = metrics.horizontalAdvance(run.text);
    }

    const QPointF origin = toImage.map(reference);
    const QPointF baselineDirection = toImage.map(reference + QPointF(1, 0)) - origin;
    const double angle =
        std::atan2(baselineDirection.y(), baselineDirection.x()) * 180 / std::numbers::pi;
    painter_.setTransform(
        QTransform::fromTranslate(origin.x(), origin.y()).rotate(angle - font.escapement / 10.0) *
        painter_.transform());

    const uint32_t horizontal = state_.textAlign & kAlignHorizontalMask;
    const uint32_t vertical = state_.textAlign & kAlignVerticalMask;
    const double left = horizontal == kAlignCenter  ? -width / 2
                        : horizontal == kAlignRight ? -width
                                                    : 0;
    const double baseline = vertical == kAlignBaseline ? 0
                            : vertical == kAlignBottom ? -metrics.descent()
                                                       : metrics.ascent();
    const QRectF line(left, baseline - metrics.ascent(), width, metrics.height());
    if (!budget_.charge(painter_.transform().mapRect(line), run.text.size())) {
        painter_.restore();
        return;
    }
    if (state_.backgroundMode == kOpaque)
        painter_.fillRect(line, state_.backgroundColor);
    painter_.setFont(qtFont);
    painter_.setPen(state_.textColor);
    if (useAdvances) {
        double x = left;
        for (qsizetype i = 0; i < run.text.size(); ++i) {
            painter_.drawText(QPointF(x, baseline), QString(run.text[i]));
            x += run.advances[i] * scaleX;
        }
    } else {
        painter_.drawText(QPointF(left, baseline), run.text);
    }
    painter_.restore();

    if (updatesPosition && scaleX > 0) {
        const QPointF step = toImage.inverted().map(origin + baselineDirection / scaleX * width) -
                             toImage.inverted().map(origin);
        state_.position = reference + step;
    }
}

void Canvas::bitmap(const QRectF& destination, const QImage& image, const QRectF& source,
                    uint32_t rop) {
    if (image.isNull() || inPath_)
        return;
    const QRectF from = source.isEmpty() ? QRectF(image.rect()) : source;
    if (destination.width() == 0 || destination.height() == 0)
        return;
    const QTransform sourceToDestination =
        QTransform::fromTranslate(-from.x(), -from.y()) *
        QTransform::fromScale(destination.width() / from.width(),
                              destination.height() / from.height()) *
        QTransform::fromTranslate(destination.x(), destination.y());
    const QTransform sourceToImage = sourceToDestination * logicalToImage();
    if (!budget_.charge(sourceToImage.mapRect(from), 1, int64_t(from.width() * from.height())))
        return;
    painter_.save();
    painter_.setTransform(sourceToImage);
    // Smoothed when shrunk; enlarged bitmaps keep their pixels sharp.
    painter_.setRenderHint(QPainter::SmoothPixmapTransform,
                           axisLength(sourceToImage, QPointF(1, 0)) < 1 ||
                               axisLength(sourceToImage, QPointF(0, 1)) < 1);
    painter_.setCompositionMode(compositionFor(rop));
    painter_.drawImage(from, image, from);
    painter_.restore();
}

void Canvas::patternBlit(const QRectF& destination, uint32_t rop) {
    QBrush fill;
    switch (rop) {
    case kBlackness:
        fill = Qt::black;
        break;
    case kWhiteness:
    case kDestinationInvert:
        fill = Qt::white;
        break;
    case kPatternCopy:
    case kPatternInvert:
        fill = imageBrush();
        break;
    default:
        return; // leaves the destination as it is, or needs it as a source
    }
    if (inPath_)
        return;
    QPainterPath path;
    path.addRect(destination.normalized());
    if (!budget_.charge(logicalToImage().mapRect(destination.normalized())))
        return;
    painter_.save();
    painter_.setCompositionMode(compositionFor(rop));
    painter_.fillPath(logicalToImage().map(path), fill);
    painter_.restore();
}

void Canvas::beginPath() {
    path_ = QPainterPath();
    inPath_ = true;
    figureOpen_ = false;
}

void Canvas::abortPath() {
    path_ = QPainterPath();
    inPath_ = false;
}

void Canvas::closeFigure() {
    if (inPath_) {
        path_.closeSubpath();
        figureOpen_ = false;
    }
}

void Canvas::fillPath() {
    paintImagePath(deviceToImage_.map(path_), true, false);
    abortPath();
}

void Canvas::strokePath() {
    paintImagePath(deviceToImage_.map(path_), false, true);
    abortPath();
}

void Canvas::strokeAndFillPath() {
    paintImagePath(deviceToImage_.map(path_), true, true);
    abortPath();
}

void Canvas::selectClipPath(int mode) {
    QPainterPath clip = deviceToImage_.map(path_);
    clip.setFillRule(state_.polyFillMode == kWinding ? Qt::WindingFill : Qt::OddEvenFill);
    combineClip(clip, mode);
    abortPath();
}

} // namespace metafile
