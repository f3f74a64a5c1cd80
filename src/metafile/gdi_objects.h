#pragma once

// The drawing objects a metafile creates and selects: pens, brushes, fonts.
//
// Values are kept as the metafile states them (sizes in logical units); the
// Canvas turns them into Qt pens, brushes and fonts when it draws, because
// that depends on the mapping at the time of drawing. Objects a metafile may
// create but that draw nothing here (palettes, regions, old-style pattern
// brushes) still take a slot in the object table, as GdiObject's monostate.

#include <QColor>
#include <QImage>
#include <QString>

#include <cstdint>
#include <variant>

namespace metafile {

struct Pen {
    uint32_t style = 0; // PS_* line style in the low 4 bits, end caps 0x0F00, joins 0xF000
    double width = 0;   // logical units; 0 = one device pixel
    QColor color = Qt::black;
};

struct Brush {
    enum class Style { Solid, Null, Hatched, Pattern };
    Style style = Style::Solid;
    QColor color = Qt::white;
    uint32_t hatch = 0; // HS_* when Hatched
    QImage pattern;     // when Pattern
};

struct Font {
    int height = 0;     // logical units; < 0: character height, > 0: cell height, 0: default
    int width = 0;      // average character width in logical units; 0: natural
    int escapement = 0; // tenths of a degree, counterclockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    uint8_t charset = 0;
    QString face;
};

using GdiObject = std::variant<std::monostate, Pen, Brush, Font>;

// A COLORREF (0x00BBGGRR); palette-index forms are read as their RGB bytes.
inline QColor colorFromRef(uint32_t ref) {
    return QColor(ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
}

} // namespace metafile
