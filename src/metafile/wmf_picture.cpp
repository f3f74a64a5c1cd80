#include "metafile/wmf_picture.h"

#include "metafile/byte_reader.h"
#include "metafile/canvas.h"
#include "metafile/dib.h"
#include "metafile/font_text.h"

#include <QList>

#include <cmath>
#include <optional>

namespace metafile {
namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr qsizetype kPlaceableSize = 22;
constexpr qsizetype kHeaderSize = 18;
constexpr double kHiMetricPerInch = 2540;

enum Function : uint16_t {
    kEof = 0x0000,
    kSaveDc = 0x001E,
    kSetBkMode = 0x0102,
    kSetMapMode = 0x0103,
    kSetPolyFillMode = 0x0106,
    kRestoreDc = 0x0127,
    kSelectObject = 0x012D,
    kSetTextAlign = 0x012E,
    kDibCreatePatternBrush = 0x0142,
    kDeleteObject = 0x01F0,
    kCreatePatternBrush = 0x01F9,
    kCreatePalette = 0x00F7,
    kSetBkColor = 0x0201,
    kSetTextColor = 0x0209,
    kSetWindowOrg = 0x020B,
    kSetWindowExt = 0x020C,
    kSetViewportOrg = 0x020D,
    kSetViewportExt = 0x020E,
    kOffsetWindowOrg = 0x020F,
    kOffsetViewportOrg = 0x0211,
    kLineTo = 0x0213,
    kMoveTo = 0x0214,
    kCreatePenIndirect = 0x02FA,
    kCreateFontIndirect = 0x02FB,
    kCreateBrushIndirect = 0x02FC,
    kPolygon = 0x0324,
    kPolyline = 0x0325,
    kScaleWindowExt = 0x0410,
    kScaleViewportExt = 0x0412,
    kExcludeClipRect = 0x0415,
    kIntersectClipRect = 0x0416,
    kEllipse = 0x0418,
    kRectangle = 0x041B,
    kTextOut = 0x0521,
    kPolyPolygon = 0x0538,
    kRoundRect = 0x061C,
    kPatBlt = 0x061D,
    kCreateRegion = 0x06FF,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kDibBitBlt = 0x0940,
    kExtTextOut = 0x0A32,
    kDibStretchBlt = 0x0B41,
    kSetDibToDevice = 0x0D33,
    kStretchDib = 0x0F43,
};

enum BrushStyle : uint16_t { kBrushSolid = 0, kBrushNull = 1, kBrushHatched = 2 };

// Calls `play(function, parameters)` for each record until the end record,
// a record that does not fit, or `play` returning false.
template <typename Play> void forEachRecord(QByteArrayView records, Play play) {
    qsizetype pos = 0;
    while (records.size() - pos >= 6) {
        ByteReader in(records.sliced(pos));
        const qint64 size = qint64(in.u32()) * 2;
        const uint16_t function = in.u16();
        if (size < 6 || size > records.size() - pos || function == kEof)
            return;
        if (!play(function, records.sliced(pos + 6, size - 6)))
            return;
        pos += size;
    }
}

// Most records store a point as y, then x.
QPointF reversedPoint(ByteReader& in) {
    const int y = in.i16();
    const int x = in.i16();
    return QPointF(x, y);
}

QSizeF reversedSize(ByteReader& in) {
    const int height = in.i16();
    const int width = in.i16();
    return QSizeF(width, height);
}

// bottom, right, top, left.
QRectF reversedRect(ByteReader& in) {
    const int bottom = in.i16();
    const int right = in.i16();
    const int top = in.i16();
    const int left = in.i16();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QPolygonF readPoints(ByteReader& in, qsizetype count) {
    QPolygonF points;
    if (count <= 0 || count * 4 > in.remaining())
        return points;
    points.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        points.append(in.pointS());
    return points;
}

Font readFont(ByteReader& in) {
    Font font;
    font.height = in.i16();
    font.width = in.i16();
    font.escapement = in.i16();
    in.i16(); // orientation
    font.weight = in.i16();
    font.italic = in.u8();
    font.underline = in.u8();
    font.strikeOut = in.u8();
    font.charset = in.u8();
    in.skip(4); // precisions, quality, pitch and family
    const QByteArrayView name = in.bytes().sliced(std::min(in.position(), in.bytes().size()));
    const QByteArrayView face = name.first(std::min<qsizetype>(name.size(), 32));
    const qsizetype end = face.indexOf('\0');
    font.face = QString::fromLatin1(end < 0 ? face : face.first(end)).trimmed();
    return font;
}

// The text of TextOut/ExtTextOut with its advances; a terminating NUL that
// some writers count is dropped.
TextRun makeTextRun(QByteArrayView bytes, QList<double> advances, const Font& font) {
    qsizetype length = bytes.size();
    while (length > 0 && bytes[length - 1] == '\0')
        --length;
    if (advances.size() > length)
        advances.resize(length);
    TextRun run;
    run.text = decodeFontText(bytes.first(length), font.charset, font.face);
    run.advances = std::move(advances);
    return run;
}

class WmfPlayback {
public:
    WmfPlayback(Canvas& canvas, bool placeable, int objectCount)
        : canvas_(canvas), placeable_(placeable) {
        objects_.resize(objectCount);
    }

    void play(uint16_t function, QByteArrayView parameters);

private:
    void addObject(GdiObject object);
    void playText(ByteReader& in, bool extended);
    void playBitmap(uint16_t function, ByteReader& in, bool hasBitmap);

    Canvas& canvas_;
    bool placeable_;
    QList<std::optional<GdiObject>> objects_;
};

void WmfPlayback::addObject(GdiObject object) {
    for (std::optional<GdiObject>& slot : objects_) {
        if (!slot) {
            slot = std::move(object);
            return;
        }
    }
    objects_.append(std::move(object));
}

void WmfPlayback::playText(ByteReader& in, bool extended) {
    TextRun run;
    if (extended) {
        const QPointF reference = reversedPoint(in);
        const int length = in.i16();
        const uint16_t options = in.u16();
        std::optional<QRectF> rect;
        if (options & (kTextOpaque | kTextClipped)) {
            const int left = in.i16();
            const int top = in.i16();
            const int right = in.i16();
            const int bottom = in.i16();
            rect = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
        if (length < 0)
            return;
        const QByteArrayView bytes = in.take(length);
        in.skip(length % 2);
        if (!in.ok())
            return;
        QList<double> advances;
        if (in.remaining() >= qsizetype(length) * 2) {
            for (int i = 0; i < length; ++i)
                advances.append(in.i16());
        }
        run = makeTextRun(bytes, std::move(advances), canvas_.font());
        run.reference = reference;
        run.options = options;
        run.rect = rect;
    } else {
        const int length = in.u16();
        const QByteArrayView bytes = in.take(length);
        in.skip(length % 2);
        const QPointF reference = reversedPoint(in);
        if (!in.ok())
            return;
        run = makeTextRun(bytes, {}, canvas_.font());
        run.reference = reference;
    }
    canvas_.text(run);
}

void WmfPlayback::playBitmap(uint16_t function, ByteReader& in, bool hasBitmap) {
    const uint32_t rop = in.u32();
    QSizeF sourceSize;
    QPointF sourceOrigin;
    bool paletteColors = false;
    if (function == kStretchDib)
        paletteColors = in.u16() != 0;
    if (function == kStretchDib || function == kDibStretchBlt)
        sourceSize = reversedSize(in);
    sourceOrigin = reversedPoint(in);
    if (!hasBitmap)
        in.u16(); // reserved
    const QSizeF destinationSize = reversedSize(in);
    const QPointF destinationOrigin = reversedPoint(in);
    if (!in.ok())
        return;
    const QRectF destination(destinationOrigin, destinationSize);
    if (!hasBitmap) {
        canvas_.patternBlit(destination, rop);
        return;
    }
    if (paletteColors)
        return;
    if (function == kDibBitBlt)
        sourceSize = destinationSize;
    canvas_.bitmap(destination, decodePackedDib(in.take(in.remaining())),
                   QRectF(sourceOrigin, sourceSize), rop);
}

void WmfPlayback::play(uint16_t function, QByteArrayView parameters) {
    ByteReader in(parameters);
    switch (function) {
    case kSaveDc:
        canvas_.saveState();
        break;
    case kRestoreDc: {
        const int relative = in.i16();
        if (in.ok())
            canvas_.restoreState(relative);
        break;
    }
    case kSetBkMode: {
        const int mode = in.u16();
        if (in.ok())
            canvas_.setBackgroundMode(mode);
        break;
    }
    case kSetMapMode: {
        const int mode = in.u16();
        if (in.ok() && !placeable_ && mode >= kMapText && mode <= kMapAnisotropic)
            canvas_.mapping().mapMode = mode;
        break;
    }
    case kSetPolyFillMode: {
        const int mode = in.u16();
        if (in.ok())
            canvas_.setPolyFillMode(mode);
        break;
    }
    case kSetTextAlign: {
        const uint16_t align = in.u16();
        if (in.ok())
            canvas_.setTextAlign(align);
        break;
    }
    case kSetBkColor: {
        const uint32_t color = in.u32();
        if (in.ok())
            canvas_.setBackgroundColor(colorFromRef(color));
        break;
    }
    case kSetTextColor: {
        const uint32_t color = in.u32();
        if (in.ok())
            canvas_.setTextColor(colorFromRef(color));
        break;
    }
    case kSetWindowOrg: {
        const QPointF origin = reversedPoint(in);
        if (in.ok())
            canvas_.mapping().windowOrg = origin;
        break;
    }
    case kSetWindowExt: {
        const QSizeF extent = reversedSize(in);
        if (in.ok())
            canvas_.mapping().windowExt = extent;
        break;
    }
    case kOffsetWindowOrg: {
        const QPointF offset = reversedPoint(in);
        if (in.ok())
            canvas_.mapping().windowOrg += offset;
        break;
    }
    case kScaleWindowExt:
    case kScaleViewportExt: {
        const int yDenominator = in.i16();
        const int yNumerator = in.i16();
        const int xDenominator = in.i16();
        const int xNumerator = in.i16();
        if (!in.ok() || xDenominator == 0 || yDenominator == 0)
            break;
        if (function == kScaleViewportExt && placeable_)
            break;
        QSizeF& extent = function == kScaleWindowExt ? canvas_.mapping().windowExt
                                                     : canvas_.mapping().viewportExt;
        extent = QSizeF(extent.width() * xNumerator / xDenominator,
                        extent.height() * yNumerator / yDenominator);
        break;
    }
    case kSetViewportOrg:
    case kOffsetViewportOrg: {
        const QPointF origin = reversedPoint(in);
        if (!in.ok() || placeable_)
            break;
        PageMapping& mapping = canvas_.mapping();
        mapping.viewportOrg = function == kSetViewportOrg ? origin : mapping.viewportOrg + origin;
        break;
    }
    case kSetViewportExt: {
        const QSizeF extent = reversedSize(in);
        if (in.ok() && !placeable_)
            canvas_.mapping().viewportExt = extent;
        break;
    }
    case kMoveTo:
    case kLineTo: {
        const QPointF point = reversedPoint(in);
        if (!in.ok())
            break;
        if (function == kMoveTo)
            canvas_.moveTo(point);
        else
            canvas_.lineTo(point);
        break;
    }
    case kPolygon:
    case kPolyline: {
        const QPolygonF points = readPoints(in, in.i16());
        if (function == kPolygon)
            canvas_.polygon(points);
        else
            canvas_.polyline(points);
        break;
    }
    case kPolyPolygon: {
        const int count = in.u16();
        QList<int> sizes;
        for (int i = 0; i < count && in.ok(); ++i)
            sizes.append(in.u16());
        QList<QPolygonF> polygons;
        for (int size : sizes) {
            const QPolygonF points = readPoints(in, size);
            if (points.size() != size)
                return;
            polygons.append(points);
        }
        if (in.ok())
            canvas_.polyPolygon(polygons);
        break;
    }
    case kRectangle:
    case kEllipse:
    case kIntersectClipRect:
    case kExcludeClipRect: {
        const QRectF box = reversedRect(in);
        if (!in.ok())
            break;
        if (function == kRectangle)
            canvas_.rectangle(box);
        else if (function == kEllipse)
            canvas_.ellipse(box);
        else if (function == kIntersectClipRect)
            canvas_.intersectClipRect(box);
        else
            canvas_.excludeClipRect(box);
        break;
    }
    case kRoundRect: {
        const QSizeF corner = reversedSize(in);
        const QRectF box = reversedRect(in);
        if (in.ok())
            canvas_.roundRect(box, corner);
        break;
    }
    case kArc:
    case kPie:
    case kChord: {
        const QPointF end = reversedPoint(in);
        const QPointF start = reversedPoint(in);
        const QRectF box = reversedRect(in);
        if (in.ok())
            canvas_.arc(function == kArc   ? ArcKind::Arc
                        : function == kPie ? ArcKind::Pie
                                           : ArcKind::Chord,
                        box, start, end);
        break;
    }
    case kTextOut:
    case kExtTextOut:
        playText(in, function == kExtTextOut);
        break;
    case kCreatePenIndirect: {
        Pen pen;
        pen.style = in.u16();
        pen.width = in.pointS().x();
        pen.color = colorFromRef(in.u32());
        addObject(pen); // a short record still takes its slot
        break;
    }
    case kCreateBrushIndirect: {
        Brush brush;
        const uint16_t style = in.u16();
        brush.color = colorFromRef(in.u32());
        brush.hatch = in.u16();
        brush.style = style == kBrushNull      ? Brush::Style::Null
                      : style == kBrushHatched ? Brush::Style::Hatched
                                               : Brush::Style::Solid;
        addObject(brush);
        break;
    }
    case kDibCreatePatternBrush: {
        Brush brush;
        brush.style = Brush::Style::Pattern;
        in.skip(4); // style, color usage
        brush.pattern = decodePackedDib(in.take(in.remaining()));
        addObject(brush);
        break;
    }
    case kCreateFontIndirect:
        addObject(readFont(in));
        break;
    case kCreatePatternBrush:
    case kCreatePalette:
    case kCreateRegion:
        addObject(std::monostate{});
        break;
    case kSelectObject:
    case kDeleteObject: {
        const int index = in.u16();
        if (!in.ok() || index >= objects_.size() || !objects_[index])
            break;
        if (function == kSelectObject)
            canvas_.select(*objects_[index]);
        else
            objects_[index].reset();
        break;
    }
    case kPatBlt: {
        const uint32_t rop = in.u32();
        const QSizeF size = reversedSize(in);
        const QPointF origin = reversedPoint(in);
        if (in.ok())
            canvas_.patternBlit(QRectF(origin, size), rop);
        break;
    }
    case kDibBitBlt:
    case kDibStretchBlt:
    case kStretchDib: {
        const bool hasBitmap =
            function == kStretchDib || parameters.size() != qsizetype(function >> 8) * 2;
        playBitmap(function, in, hasBitmap);
        break;
    }
    case kSetDibToDevice: {
        const bool paletteColors = in.u16() != 0;
        in.skip(4); // scan count, start scan
        const QPointF sourceOrigin = reversedPoint(in);
        const QSizeF size = reversedSize(in);
        const QPointF destinationOrigin = reversedPoint(in);
        if (in.ok() && !paletteColors)
            canvas_.bitmap(QRectF(destinationOrigin, size),
                           decodePackedDib(in.take(in.remaining())), QRectF(sourceOrigin, size), 0);
        break;
    }
    default:
        break;
    }
}

} // namespace

std::optional<WmfPicture> WmfPicture::read(QByteArrayView data, const WmfFrame& frame) {
    ByteReader in(data);
    WmfPicture picture;
    QRectF box;
    double unitsPerInch = 0;
    if (in.u32() == kPlaceableKey) {
        in.u16();
        const int left = in.i16();
        const int top = in.i16();
        const int right = in.i16();
        const int bottom = in.i16();
        unitsPerInch = in.u16();
        box = QRectF(QPointF(left, top), QPointF(right, bottom));
        picture.placeable_ = true;
        in.seek(kPlaceableSize);
    } else {
        in.seek(0);
    }
    const qsizetype headerStart = in.position();
    const uint16_t type = in.u16();
    const uint16_t headerWords = in.u16();
    const uint16_t version = in.u16();
    in.skip(4);
    picture.objectCount_ = in.u16();
    in.seek(headerStart + kHeaderSize);
    if (!in.ok() || (type != 1 && type != 2) || headerWords != kHeaderSize / 2 ||
        (version != 0x0100 && version != 0x0300))
        return std::nullopt;
    picture.records_ = data.sliced(headerStart + kHeaderSize);

    PictureLayout& layout = picture.layout_;
    PageMapping& mapping = layout.mapping;
    if (picture.placeable_) {
        if (unitsPerInch <= 0)
            unitsPerInch = 1440;
        layout.naturalSize =
            QSizeF(std::abs(box.width()), std::abs(box.height())) * (96 / unitsPerInch);
        mapping.mapMode = kMapAnisotropic;
        mapping.windowOrg = box.topLeft();
        mapping.windowExt = box.size();
    } else {
        std::optional<QPointF> windowOrg;
        std::optional<QSizeF> windowExt;
        forEachRecord(picture.records_, [&](uint16_t function, QByteArrayView parameters) {
            ByteReader record(parameters);
            if (function == kSetWindowOrg && !windowOrg) {
                const QPointF origin = reversedPoint(record);
                if (record.ok())
                    windowOrg = origin;
            } else if (function == kSetWindowExt && !windowExt) {
                const QSizeF extent = reversedSize(record);
                if (record.ok())
                    windowExt = extent;
            }
            return !(windowOrg && windowExt);
        });
        mapping.mapMode = (frame.mapMode >= kMapText && frame.mapMode <= kMapAnisotropic)
                              ? frame.mapMode
                              : kMapAnisotropic;
        const QSizeF extent(frame.extent);
        if (!extent.isEmpty()) {
            const double unit = millimetresPerUnit(mapping.mapMode);
            const double pixelsPerUnit = mapping.mapMode == kMapText ? 1
                                         : unit > 0                  ? unit * 96 / 25.4
                                                                     : 96 / kHiMetricPerInch;
            layout.naturalSize = extent * pixelsPerUnit;
        } else if (windowExt) {
            layout.naturalSize =
                QSizeF(std::abs(windowExt->width()), std::abs(windowExt->height()));
        }
        mapping.windowOrg = windowOrg.value_or(QPointF(0, 0));
        mapping.windowExt = windowExt.value_or(layout.naturalSize);
    }
    if (layout.naturalSize.isEmpty())
        return std::nullopt;
    mapping.viewportOrg = QPointF(0, 0);
    mapping.viewportExt = layout.naturalSize;
    layout.deviceFrame = QRectF(QPointF(0, 0), layout.naturalSize);
    return picture;
}

void WmfPicture::play(Canvas& canvas) const {
    WmfPlayback playback(canvas, placeable_, objectCount_);
    forEachRecord(records_, [&](uint16_t function, QByteArrayView parameters) {
        if (!canvas.nextRecord())
            return false;
        playback.play(function, parameters);
        return true;
    });
}

} // namespace metafile
