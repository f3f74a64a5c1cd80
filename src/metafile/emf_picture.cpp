#include "metafile/emf_picture.h"

#include "metafile/byte_reader.h"
#include "metafile/canvas.h"
#include "metafile/dib.h"
#include "metafile/font_text.h"

#include <QHash>

#include <cmath>

namespace metafile {
namespace {

constexpr uint32_t kSignature = 0x464D4520; // " EMF"
constexpr qsizetype kHeaderMinimum = 88;
constexpr uint32_t kStockObject = 0x80000000;
constexpr uint32_t kTextGlyphIndex = 0x10;
constexpr uint32_t kTextNoRect = 0x100;

enum RecordType : uint32_t {
    kHeader = 1,
    kPolyBezier = 2,
    kPolygon = 3,
    kPolyline = 4,
    kPolyBezierTo = 5,
    kPolylineTo = 6,
    kPolyPolyline = 7,
    kPolyPolygon = 8,
    kSetWindowExtEx = 9,
    kSetWindowOrgEx = 10,
    kSetViewportExtEx = 11,
    kSetViewportOrgEx = 12,
    kEof = 14,
    kSetMapMode = 17,
    kSetBkMode = 18,
    kSetPolyFillMode = 19,
    kSetTextAlign = 22,
    kSetTextColor = 24,
    kSetBkColor = 25,
    kMoveToEx = 27,
    kExcludeClipRect = 29,
    kIntersectClipRect = 30,
    kScaleViewportExtEx = 31,
    kScaleWindowExtEx = 32,
    kSaveDc = 33,
    kRestoreDc = 34,
    kSetWorldTransform = 35,
    kModifyWorldTransform = 36,
    kSelectObject = 37,
    kCreatePen = 38,
    kCreateBrushIndirect = 39,
    kDeleteObject = 40,
    kEllipse = 42,
    kRectangle = 43,
    kRoundRect = 44,
    kArc = 45,
    kChord = 46,
    kPie = 47,
    kCreatePalette = 49,
    kLineTo = 54,
    kSetArcDirection = 57,
    kBeginPath = 59,
    kEndPath = 60,
    kCloseFigure = 61,
    kFillPath = 62,
    kStrokeAndFillPath = 63,
    kStrokePath = 64,
    kSelectClipPath = 67,
    kAbortPath = 68,
    kExtSelectClipRgn = 75,
    kBitBlt = 76,
    kStretchBlt = 77,
    kSetDiBitsToDevice = 80,
    kStretchDiBits = 81,
    kExtCreateFontIndirectW = 82,
    kExtTextOutA = 83,
    kExtTextOutW = 84,
    kPolyBezier16 = 85,
    kPolygon16 = 86,
    kPolyline16 = 87,
    kPolyBezierTo16 = 88,
    kPolylineTo16 = 89,
    kPolyPolyline16 = 90,
    kPolyPolygon16 = 91,
    kCreateMonoBrush = 93,
    kCreateDibPatternBrushPt = 94,
    kExtCreatePen = 95,
};

enum BrushStyle : uint32_t { kBrushSolid = 0, kBrushNull = 1, kBrushHatched = 2 };
enum StockObject : uint32_t {
    kWhiteBrush = 0,
    kLightGrayBrush = 1,
    kGrayBrush = 2,
    kDarkGrayBrush = 3,
    kBlackBrush = 4,
    kNullBrush = 5,
    kWhitePen = 6,
    kBlackPen = 7,
    kNullPen = 8,
    kFirstStockFont = 10,
    kLastStockFont = 17,
};
constexpr uint32_t kPenNullStyle = 5;
constexpr uint32_t kDibRgbColors = 0;

// Calls `play(type, record)` for each record until the end record, a record
// that does not fit, or `play` returning false.
template <typename Play> void forEachRecord(QByteArrayView records, Play play) {
    qsizetype pos = 0;
    while (records.size() - pos >= 8) {
        ByteReader in(records.sliced(pos));
        const uint32_t type = in.u32();
        const uint32_t size = in.u32();
        if (size < 8 || size > records.size() - pos || type == kEof)
            return;
        if (!play(type, records.sliced(pos, size)))
            return;
        pos += size;
    }
}

QRectF readRect(ByteReader& in) {
    const int left = in.i32();
    const int top = in.i32();
    const int right = in.i32();
    const int bottom = in.i32();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QSizeF readSize(ByteReader& in) {
    const int width = in.i32();
    const int height = in.i32();
    return QSizeF(width, height);
}

QTransform readTransform(ByteReader& in) {
    const float m11 = in.f32();
    const float m12 = in.f32();
    const float m21 = in.f32();
    const float m22 = in.f32();
    const float dx = in.f32();
    const float dy = in.f32();
    for (float value : {m11, m12, m21, m22, dx, dy}) {
        if (!std::isfinite(value))
            return {};
    }
    return QTransform(m11, m12, m21, m22, dx, dy);
}

QPolygonF readPoints(ByteReader& in, qint64 count, bool sixteenBit) {
    QPolygonF points;
    const int pointSize = sixteenBit ? 4 : 8;
    if (count <= 0 || count * pointSize > in.remaining())
        return points;
    points.reserve(count);
    for (qint64 i = 0; i < count; ++i)
        points.append(sixteenBit ? in.pointS() : in.pointL());
    return points;
}

// A part of `record` given by offset and size fields, or an empty view when
// it lies outside the record.
QByteArrayView recordPart(QByteArrayView record, uint32_t offset, qint64 size) {
    if (qint64(offset) + size > record.size())
        return {};
    return record.sliced(offset, size);
}

QImage recordDib(QByteArrayView record, uint32_t infoOffset, uint32_t infoSize, uint32_t bitsOffset,
                 uint32_t bitsSize) {
    const QByteArrayView info = recordPart(record, infoOffset, infoSize);
    const QByteArrayView bits = recordPart(record, bitsOffset, bitsSize);
    if (info.isEmpty() || bits.isEmpty())
        return {};
    return decodeDib(info, bits);
}

GdiObject stockObject(uint32_t index) {
    auto solid = [](QColor color) {
        Brush brush;
        brush.color = color;
        return brush;
    };
    switch (index) {
    case kWhiteBrush:
        return solid(Qt::white);
    case kLightGrayBrush:
        return solid(QColor(0xC0, 0xC0, 0xC0));
    case kGrayBrush:
        return solid(QColor(0x80, 0x80, 0x80));
    case kDarkGrayBrush:
        return solid(QColor(0x40, 0x40, 0x40));
    case kBlackBrush:
        return solid(Qt::black);
    case kNullBrush: {
        Brush brush;
        brush.style = Brush::Style::Null;
        return brush;
    }
    case kWhitePen:
        return Pen{0, 0, Qt::white};
    case kBlackPen:
        return Pen{};
    case kNullPen:
        return Pen{kPenNullStyle, 0, Qt::black};
    default:
        if (index >= kFirstStockFont && index <= kLastStockFont)
            return Font{};
        return std::monostate{};
    }
}

Font readFont(ByteReader& in) {
    Font font;
    font.height = in.i32();
    font.width = in.i32();
    font.escapement = in.i32();
    in.i32(); // orientation
    font.weight = in.i32();
    font.italic = in.u8();
    font.underline = in.u8();
    font.strikeOut = in.u8();
    font.charset = in.u8();
    in.skip(4); // precisions, quality, pitch and family
    QString face;
    for (int i = 0; i < 32 && in.remaining() >= 2; ++i) {
        const char16_t c = in.u16();
        if (c == 0)
            break;
        face.append(QChar(c));
    }
    font.face = face.trimmed();
    return font;
}

class EmfPlayback {
public:
    explicit EmfPlayback(Canvas& canvas) : canvas_(canvas) {}
    void play(uint32_t type, QByteArrayView record);

private:
    void playText(ByteReader& in, QByteArrayView record, bool wide);
    void playPolyPolygon(ByteReader& in, uint32_t type);
    void playClipRegion(ByteReader& in);

    Canvas& canvas_;
    QHash<uint32_t, GdiObject> objects_;
};

void EmfPlayback::playText(ByteReader& in, QByteArrayView record, bool wide) {
    in.skip(16 + 12); // bounds, graphics mode, x and y scale
    TextRun run;
    run.reference = in.pointL();
    const uint32_t count = in.u32();
    const uint32_t textOffset = in.u32();
    run.options = in.u32();
    if (!(run.options & kTextNoRect))
        run.rect = readRect(in);
    const uint32_t advancesOffset = in.u32();
    // Glyph indices of the writer's font mean nothing to the fonts here.
    if (!in.ok() || count > uint32_t(record.size()) || (run.options & kTextGlyphIndex))
        return;
    const QByteArrayView bytes = recordPart(record, textOffset, qint64(count) * (wide ? 2 : 1));
    if (bytes.size() != qsizetype(count) * (wide ? 2 : 1))
        return;
    const Font& font = canvas_.font();
    if (wide) {
        QString text(count, Qt::Uninitialized);
        ByteReader chars(bytes);
        for (QChar& c : text)
            c = QChar(chars.u16());
        run.text = mapSymbolFontText(text, font.face);
    } else {
        run.text = decodeFontText(bytes, font.charset, font.face);
    }
    ByteReader advances(recordPart(record, advancesOffset, qint64(count) * 4));
    if (advancesOffset != 0 && advances.remaining() == qsizetype(count) * 4) {
        for (uint32_t i = 0; i < count; ++i)
            run.advances.append(advances.i32());
    }
    canvas_.text(run);
}

void EmfPlayback::playPolyPolygon(ByteReader& in, uint32_t type) {
    const bool sixteenBit = type == kPolyPolyline16 || type == kPolyPolygon16;
    in.skip(16); // bounds
    const uint32_t polygonCount = in.u32();
    in.u32(); // total number of points
    if (!in.ok() || qint64(polygonCount) * 4 > in.remaining())
        return;
    QList<uint32_t> sizes;
    for (uint32_t i = 0; i < polygonCount; ++i)
        sizes.append(in.u32());
    QList<QPolygonF> polygons;
    for (uint32_t size : sizes) {
        const QPolygonF points = readPoints(in, size, sixteenBit);
        if (points.size() != qsizetype(size))
            return;
        polygons.append(points);
    }
    if (type == kPolyPolygon || type == kPolyPolygon16)
        canvas_.polyPolygon(polygons);
    else
        canvas_.polyPolyline(polygons);
}

// RGNDATA: header (32 bytes: size, type, count, region size, bounds), then
// `count` RECTLs in device units.
void EmfPlayback::playClipRegion(ByteReader& in) {
    const uint32_t dataSize = in.u32();
    const int mode = in.u32();
    if (!in.ok())
        return;
    QList<QRectF> rects;
    if (dataSize >= 32) {
        in.skip(8);
        const uint32_t count = in.u32();
        in.skip(20);
        if (!in.ok() || qint64(count) * 16 > in.remaining())
            return;
        for (uint32_t i = 0; i < count; ++i)
            rects.append(readRect(in));
    }
    canvas_.combineDeviceClip(rects, mode);
}

void EmfPlayback::play(uint32_t type, QByteArrayView record) {
    ByteReader in(record);
    in.seek(8);
    PageMapping& mapping = canvas_.mapping();
    switch (type) {
    case kSetWindowExtEx:
    case kSetViewportExtEx: {
        const QSizeF extent = readSize(in);
        if (in.ok())
            (type == kSetWindowExtEx ? mapping.windowExt : mapping.viewportExt) = extent;
        break;
    }
    case kSetWindowOrgEx:
    case kSetViewportOrgEx: {
        const QPointF origin = in.pointL();
        if (in.ok())
            (type == kSetWindowOrgEx ? mapping.windowOrg : mapping.viewportOrg) = origin;
        break;
    }
    case kScaleViewportExtEx:
    case kScaleWindowExtEx: {
        const int xNumerator = in.i32();
        const int xDenominator = in.i32();
        const int yNumerator = in.i32();
        const int yDenominator = in.i32();
        if (!in.ok() || xDenominator == 0 || yDenominator == 0)
            break;
        QSizeF& extent = type == kScaleWindowExtEx ? mapping.windowExt : mapping.viewportExt;
        extent = QSizeF(extent.width() * xNumerator / xDenominator,
                        extent.height() * yNumerator / yDenominator);
        break;
    }
    case kSetMapMode:
    case kSetBkMode:
    case kSetPolyFillMode:
    case kSetTextAlign:
    case kSetTextColor:
    case kSetBkColor:
    case kSetArcDirection:
    case kRestoreDc:
    case kSelectClipPath: {
        const uint32_t value = in.u32();
        if (!in.ok())
            break;
        if (type == kSetMapMode && value >= kMapText && value <= kMapAnisotropic)
            mapping.mapMode = int(value);
        else if (type == kSetBkMode)
            canvas_.setBackgroundMode(int(value));
        else if (type == kSetPolyFillMode)
            canvas_.setPolyFillMode(int(value));
        else if (type == kSetTextAlign)
            canvas_.setTextAlign(value);
        else if (type == kSetTextColor)
            canvas_.setTextColor(colorFromRef(value));
        else if (type == kSetBkColor)
            canvas_.setBackgroundColor(colorFromRef(value));
        else if (type == kSetArcDirection)
            canvas_.setArcClockwise(value == 2);
        else if (type == kRestoreDc)
            canvas_.restoreState(int32_t(value));
        else if (type == kSelectClipPath)
            canvas_.selectClipPath(int(value));
        break;
    }
    case kSaveDc:
        canvas_.saveState();
        break;
    case kSetWorldTransform:
    case kModifyWorldTransform: {
        const QTransform transform = readTransform(in);
        const uint32_t mode = type == kSetWorldTransform ? 4 : in.u32();
        if (in.ok())
            canvas_.modifyWorldTransform(transform, mode);
        break;
    }
    case kMoveToEx:
    case kLineTo: {
        const QPointF point = in.pointL();
        if (!in.ok())
            break;
        if (type == kMoveToEx)
            canvas_.moveTo(point);
        else
            canvas_.lineTo(point);
        break;
    }
    case kExcludeClipRect:
    case kIntersectClipRect:
    case kEllipse:
    case kRectangle:
    case kRoundRect: {
        const QRectF box = readRect(in);
        const QSizeF corner = type == kRoundRect ? readSize(in) : QSizeF();
        if (!in.ok())
            break;
        if (type == kExcludeClipRect)
            canvas_.excludeClipRect(box);
        else if (type == kIntersectClipRect)
            canvas_.intersectClipRect(box);
        else if (type == kEllipse)
            canvas_.ellipse(box);
        else if (type == kRectangle)
            canvas_.rectangle(box);
        else
            canvas_.roundRect(box, corner);
        break;
    }
    case kArc:
    case kChord:
    case kPie: {
        const QRectF box = readRect(in);
        const QPointF start = in.pointL();
        const QPointF end = in.pointL();
        if (in.ok())
            canvas_.arc(type == kArc     ? ArcKind::Arc
                        : type == kChord ? ArcKind::Chord
                                         : ArcKind::Pie,
                        box, start, end);
        break;
    }
    case kPolyBezier:
    case kPolygon:
    case kPolyline:
    case kPolyBezierTo:
    case kPolylineTo:
    case kPolyBezier16:
    case kPolygon16:
    case kPolyline16:
    case kPolyBezierTo16:
    case kPolylineTo16: {
        in.skip(16); // bounds
        const uint32_t count = in.u32();
        const QPolygonF points = readPoints(in, count, type >= kPolyBezier16);
        if (points.size() != qsizetype(count))
            break;
        switch (type) {
        case kPolyBezier:
        case kPolyBezier16:
            canvas_.polyBezier(points);
            break;
        case kPolygon:
        case kPolygon16:
            canvas_.polygon(points);
            break;
        case kPolyline:
        case kPolyline16:
            canvas_.polyline(points);
            break;
        case kPolyBezierTo:
        case kPolyBezierTo16:
            canvas_.polyBezierTo(points);
            break;
        default:
            canvas_.polylineTo(points);
            break;
        }
        break;
    }
    case kPolyPolyline:
    case kPolyPolygon:
    case kPolyPolyline16:
    case kPolyPolygon16:
        playPolyPolygon(in, type);
        break;
    case kCreatePen: {
        const uint32_t index = in.u32();
        Pen pen;
        pen.style = in.u32();
        pen.width = in.i32();
        in.i32();
        pen.color = colorFromRef(in.u32());
        if (in.ok())
            objects_.insert(index, pen);
        break;
    }
    case kExtCreatePen: {
        const uint32_t index = in.u32();
        in.skip(16); // bitmap offsets and sizes
        Pen pen;
        pen.style = in.u32();
        pen.width = in.u32();
        const uint32_t brushStyle = in.u32();
        pen.color = colorFromRef(in.u32());
        if (brushStyle == kBrushNull)
            pen.style = kPenNullStyle;
        if (in.ok())
            objects_.insert(index, pen);
        break;
    }
    case kCreateBrushIndirect: {
        const uint32_t index = in.u32();
        const uint32_t style = in.u32();
        Brush brush;
        brush.color = colorFromRef(in.u32());
        brush.hatch = in.u32();
        brush.style = style == kBrushNull      ? Brush::Style::Null
                      : style == kBrushHatched ? Brush::Style::Hatched
                                               : Brush::Style::Solid;
        if (in.ok())
            objects_.insert(index, brush);
        break;
    }
    case kCreateMonoBrush:
    case kCreateDibPatternBrushPt: {
        const uint32_t index = in.u32();
        const uint32_t usage = in.u32();
        const uint32_t infoOffset = in.u32();
        const uint32_t infoSize = in.u32();
        const uint32_t bitsOffset = in.u32();
        const uint32_t bitsSize = in.u32();
        if (!in.ok())
            break;
        Brush brush;
        brush.style = Brush::Style::Pattern;
        if (usage == kDibRgbColors)
            brush.pattern = recordDib(record, infoOffset, infoSize, bitsOffset, bitsSize);
        objects_.insert(index, brush);
        break;
    }
    case kExtCreateFontIndirectW: {
        const uint32_t index = in.u32();
        const Font font = readFont(in);
        if (in.ok())
            objects_.insert(index, font);
        break;
    }
    case kCreatePalette: {
        const uint32_t index = in.u32();
        if (in.ok())
            objects_.insert(index, std::monostate{});
        break;
    }
    case kSelectObject: {
        const uint32_t index = in.u32();
        if (!in.ok())
            break;
        if (index & kStockObject)
            canvas_.select(stockObject(index & ~kStockObject));
        else if (const auto found = objects_.constFind(index); found != objects_.cend())
            canvas_.select(*found);
        break;
    }
    case kDeleteObject: {
        const uint32_t index = in.u32();
        if (in.ok())
            objects_.remove(index);
        break;
    }
    case kExtTextOutA:
    case kExtTextOutW:
        playText(in, record, type == kExtTextOutW);
        break;
    case kBitBlt:
    case kStretchBlt: {
        in.skip(16); // bounds
        const QPointF destinationOrigin = in.pointL();
        const QSizeF destinationSize = readSize(in);
        const uint32_t rop = in.u32();
        const QPointF sourceOrigin = in.pointL();
        in.skip(24 + 4); // source transform, background color
        const uint32_t usage = in.u32();
        const uint32_t infoOffset = in.u32();
        const uint32_t infoSize = in.u32();
        const uint32_t bitsOffset = in.u32();
        const uint32_t bitsSize = in.u32();
        const QSizeF sourceSize = type == kStretchBlt ? readSize(in) : destinationSize;
        if (!in.ok())
            break;
        const QRectF destination(destinationOrigin, destinationSize);
        if (infoSize == 0)
            canvas_.patternBlit(destination, rop);
        else if (usage == kDibRgbColors)
            canvas_.bitmap(destination,
                           recordDib(record, infoOffset, infoSize, bitsOffset, bitsSize),
                           QRectF(sourceOrigin, sourceSize), rop);
        break;
    }
    case kStretchDiBits:
    case kSetDiBitsToDevice: {
        in.skip(16); // bounds
        const QPointF destinationOrigin = in.pointL();
        const QPointF sourceOrigin = in.pointL();
        const QSizeF sourceSize = readSize(in);
        const uint32_t infoOffset = in.u32();
        const uint32_t infoSize = in.u32();
        const uint32_t bitsOffset = in.u32();
        const uint32_t bitsSize = in.u32();
        const uint32_t usage = in.u32();
        const uint32_t rop = type == kStretchDiBits ? in.u32() : 0;
        const QSizeF destinationSize = type == kStretchDiBits ? readSize(in) : sourceSize;
        if (in.ok() && usage == kDibRgbColors)
            canvas_.bitmap(QRectF(destinationOrigin, destinationSize),
                           recordDib(record, infoOffset, infoSize, bitsOffset, bitsSize),
                           QRectF(sourceOrigin, sourceSize), rop);
        break;
    }
    case kExtSelectClipRgn:
        playClipRegion(in);
        break;
    case kBeginPath:
        canvas_.beginPath();
        break;
    case kEndPath:
        canvas_.endPath();
        break;
    case kCloseFigure:
        canvas_.closeFigure();
        break;
    case kFillPath:
        canvas_.fillPath();
        break;
    case kStrokePath:
        canvas_.strokePath();
        break;
    case kStrokeAndFillPath:
        canvas_.strokeAndFillPath();
        break;
    case kAbortPath:
        canvas_.abortPath();
        break;
    default:
        break;
    }
}

} // namespace

std::optional<EmfPicture> EmfPicture::read(QByteArrayView data) {
    ByteReader in(data);
    const uint32_t type = in.u32();
    const uint32_t headerSize = in.u32();
    const QRectF bounds = readRect(in);
    const QRectF frame = readRect(in);
    const uint32_t signature = in.u32();
    in.seek(72);
    const QSizeF devicePixels = readSize(in);
    const QSizeF deviceMillimetres = readSize(in);
    if (!in.ok() || type != kHeader || signature != kSignature || headerSize < kHeaderMinimum ||
        headerSize > data.size())
        return std::nullopt;

    EmfPicture picture;
    PictureLayout& layout = picture.layout_;
    PageMapping& mapping = layout.mapping;
    mapping.mapMode = kMapText;
    if (devicePixels.width() > 0 && devicePixels.height() > 0 && deviceMillimetres.width() > 0 &&
        deviceMillimetres.height() > 0)
        mapping.pixelsPerMillimetre = QSizeF(devicePixels.width() / deviceMillimetres.width(),
                                             devicePixels.height() / deviceMillimetres.height());
    const QSizeF pixelsPerMillimetre = mapping.pixelsPerMillimetre;
    const QRectF normalizedFrame = frame.normalized();
    if (!normalizedFrame.isEmpty()) {
        layout.deviceFrame = QRectF(normalizedFrame.x() * pixelsPerMillimetre.width() / 100,
                                    normalizedFrame.y() * pixelsPerMillimetre.height() / 100,
                                    normalizedFrame.width() * pixelsPerMillimetre.width() / 100,
                                    normalizedFrame.height() * pixelsPerMillimetre.height() / 100);
    } else {
        layout.deviceFrame = bounds.normalized();
    }
    if (layout.deviceFrame.isEmpty())
        return std::nullopt;
    layout.naturalSize = QSizeF(layout.deviceFrame.width() / pixelsPerMillimetre.width(),
                                layout.deviceFrame.height() / pixelsPerMillimetre.height()) *
                         (96 / 25.4);
    picture.records_ = data.sliced(headerSize);
    return picture;
}

void EmfPicture::play(Canvas& canvas) const {
    EmfPlayback playback(canvas);
    forEachRecord(records_, [&](uint32_t type, QByteArrayView record) {
        if (!canvas.nextRecord())
            return false;
        playback.play(type, record);
        return true;
    });
}

} // namespace metafile
