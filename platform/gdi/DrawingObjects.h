#pragma once
#include "platform/gdi/Types.h"

#include <QString>

// Pens, brushes and fonts are plain values set on a device context; nothing to create,
// select back or delete.
namespace vh::gdi {

enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Null };

struct Pen {
    PenStyle style = PenStyle::Solid;
    int width = 1; // 0 draws one pixel wide, as 1
    Color color = RGB(0, 0, 0);

    static Pen solid(Color color, int width = 1) { return {PenStyle::Solid, width, color}; }
    static Pen dashed(Color color, int width = 1) { return {PenStyle::Dash, width, color}; }
    static Pen dotted(Color color, int width = 1) { return {PenStyle::Dot, width, color}; }
    static Pen null() { return {PenStyle::Null, 1, RGB(0, 0, 0)}; }
    friend bool operator==(const Pen &, const Pen &) = default;
};

enum class BrushStyle { Solid, Hatched, Null };

// The GDI hatch styles with their HS_ values.
enum class HatchStyle {
    Horizontal = 0, // -----
    Vertical = 1,   // |||||
    FDiagonal = 2,  // \\\\\ (forward diagonal)
    BDiagonal = 3,  // ///// (back diagonal)
    Cross = 4,      // +++++
    DiagCross = 5,  // xxxxx
};

struct Brush {
    BrushStyle style = BrushStyle::Solid;
    Color color = RGB(255, 255, 255);
    HatchStyle hatch = HatchStyle::Horizontal; // only for a hatched brush

    static Brush solid(Color color) { return {BrushStyle::Solid, color, HatchStyle::Horizontal}; }
    static Brush hatched(HatchStyle hatch, Color color) { return {BrushStyle::Hatched, color, hatch}; }
    static Brush null() { return {BrushStyle::Null, RGB(255, 255, 255), HatchStyle::Horizontal}; }
    friend bool operator==(const Brush &, const Brush &) = default;
};

// The fields of a LOGFONT that the drawing code sets.
struct Font {
    QString name;      // empty: the application's default face
    int height = 0;    // > 0: cell height (ascent + descent), < 0: character height, 0: default
    int weight = 0;    // 0 counts as normal (400); 700 is bold
    int escapement = 0;  // angle of the text line, tenths of a degree counter-clockwise
    int orientation = 0; // kept for completeness; the text line follows escapement
    int charSet = 1;     // DEFAULT_CHARSET
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    friend bool operator==(const Font &, const Font &) = default;
};

} // namespace vh::gdi
