#pragma once

// A GDI device context that draws onto a QPainter: the state metafile records
// change (mapping, world transform, selected objects, colors, modes, current
// position, clipping, path bracket, saved states) and the drawing operations
// both WMF and EMF records come down to. Coordinates given to the drawing
// operations are logical units; the canvas maps them through the world
// transform (EMF), the page mapping and `deviceToImage` onto the painter's
// device, and draws there with an identity painter transform, so pen widths,
// hatches and text sizes are worked out in image pixels.
//
// The painter must outlive the canvas. Nothing here throws; operations with
// values that cannot be drawn (empty shapes, fonts too small or too large)
// draw nothing. The canvas keeps the DrawingBudget of its picture: operations
// past it draw nothing, and the players end at the first record past it.

#include "metafile/drawing_budget.h"
#include "metafile/gdi_objects.h"
#include "metafile/page_mapping.h"

#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

#include <optional>

class QPainter;

namespace metafile {

// Numbers shared by the WMF and EMF records.
enum BackgroundMode { kTransparent = 1, kOpaque = 2 };
enum PolyFillMode { kAlternate = 1, kWinding = 2 };
enum TextAlign : uint32_t {
    kAlignUpdateCp = 1,
    kAlignHorizontalMask = 6, // left 0, right 2, center 6
    kAlignRight = 2,
    kAlignCenter = 6,
    kAlignVerticalMask = 24, // top 0, bottom 8, baseline 24
    kAlignBottom = 8,
    kAlignBaseline = 24,
};
enum TextOutOption : uint32_t { kTextOpaque = 2, kTextClipped = 4 };
enum RegionMode { kRegionAnd = 1, kRegionOr = 2, kRegionXor = 3, kRegionDiff = 4, kRegionCopy = 5 };
enum class ArcKind { Arc, Chord, Pie };

struct TextRun {
    QPointF reference; // logical; ignored when the text alignment says TA_UPDATECP
    QString text;
    QList<double> advances;     // logical distance from each character to the next; may be empty
    uint32_t options = 0;       // TextOutOption flags
    std::optional<QRectF> rect; // logical; used by kTextOpaque and kTextClipped
};

class Canvas {
public:
    Canvas(QPainter& painter, const PageMapping& mapping, const QTransform& deviceToImage);

    // Counts a record about to be played; false when the budget is spent and the
    // playback must end.
    bool nextRecord() { return budget_.nextRecord(); }

    // State.
    PageMapping& mapping() { return state_.mapping; }
    // mode: 1 identity, 2 `transform` applied before the current one, 3 after it, 4 set.
    void modifyWorldTransform(const QTransform& transform, uint32_t mode);
    void select(const GdiObject& object);
    const Font& font() const { return state_.font; }
    void setTextColor(const QColor& color) { state_.textColor = color; }
    void setBackgroundColor(const QColor& color) { state_.backgroundColor = color; }
    void setBackgroundMode(int mode) { state_.backgroundMode = mode; }
    void setTextAlign(uint32_t align) { state_.textAlign = align; }
    void setPolyFillMode(int mode) { state_.polyFillMode = mode; }
    void setArcClockwise(bool clockwise) { state_.arcClockwise = clockwise; }
    void saveState();
    // relative < 0: drop that many saved states; > 0: return to that save level.
    void restoreState(int relative);

    // Clipping.
    void intersectClipRect(const QRectF& logical);
    void excludeClipRect(const QRectF& logical);
    // Rectangles in device units, combined with the clip by a RegionMode;
    // no rectangles with kRegionCopy removes the clip.
    void combineDeviceClip(const QList<QRectF>& deviceRects, int mode);

    // Lines and shapes, in logical units.
    void moveTo(const QPointF& point);
    void lineTo(const QPointF& point);
    void polyline(const QPolygonF& points);
    void polylineTo(const QPolygonF& points);
    void polyBezier(const QPolygonF& points);   // start point, then 3 per segment
    void polyBezierTo(const QPolygonF& points); // 3 per segment from the current position
    void polygon(const QPolygonF& points);
    void polyPolygon(const QList<QPolygonF>& polygons);
    void polyPolyline(const QList<QPolygonF>& polylines);
    void rectangle(const QRectF& box);
    void roundRect(const QRectF& box, const QSizeF& corner);
    void ellipse(const QRectF& box);
    void arc(ArcKind kind, const QRectF& box, const QPointF& start, const QPointF& end);

    void text(const TextRun& run);

    // `source` in pixels of `image` (empty: all of it); `destination` logical,
    // negative sizes mirror. rop: the ternary raster operation of the record.
    void bitmap(const QRectF& destination, const QImage& image, const QRectF& source, uint32_t rop);
    // Fills with the brush, black or white, or inverts, as the raster operation
    // says; operations that keep or need the destination draw nothing.
    void patternBlit(const QRectF& destination, uint32_t rop);

    // Path bracket: between beginPath and endPath the shapes are collected.
    void beginPath();
    void endPath() { inPath_ = false; }
    void abortPath();
    void closeFigure();
    void fillPath();
    void strokePath();
    void strokeAndFillPath();
    void selectClipPath(int mode);

private:
    struct State {
        PageMapping mapping;
        QTransform world;
        Pen pen;
        Brush brush;
        Font font;
        QColor textColor = Qt::black;
        QColor backgroundColor = Qt::white;
        int backgroundMode = kOpaque;
        uint32_t textAlign = 0;
        int polyFillMode = kAlternate;
        bool arcClockwise = false;
        QPointF position;
        std::optional<QPainterPath> clip; // image pixels; none: no clipping
    };

    QTransform logicalToDevice() const;
    QTransform logicalToImage() const;
    QPen imagePen() const;
    QBrush imageBrush() const;
    // Draws or, inside a path bracket, collects a shape given in logical units.
    void draw(const QPainterPath& logical, bool fill);
    void paintImagePath(QPainterPath path, bool fill, bool stroke);
    void setClip(std::optional<QPainterPath> clip);
    void combineClip(const QPainterPath& imagePath, int mode);
    QPainterPath wholeImage() const;

    QPainter& painter_;
    QTransform deviceToImage_;
    DrawingBudget budget_;
    State state_;
    QList<State> saved_;
    bool inPath_ = false;
    bool figureOpen_ = false;
    QPainterPath path_; // device units
};

} // namespace metafile
