#pragma once
#include "platform/gdi/DrawingObjects.h"
#include "platform/gdi/Region.h"
#include "platform/gdi/Types.h"

#include <QImage>
#include <QString>

#include <span>
#include <vector>

namespace vh::gdi {

// Text alignment flags with the GDI values; one horizontal and one vertical flag are or-ed.
inline constexpr unsigned TA_LEFT = 0;
inline constexpr unsigned TA_RIGHT = 2;
inline constexpr unsigned TA_CENTER = 6;
inline constexpr unsigned TA_TOP = 0;
inline constexpr unsigned TA_BOTTOM = 8;
inline constexpr unsigned TA_BASELINE = 24;

enum class BkMode { Transparent = 1, Opaque = 2 };
// The sense in which Arc runs on the screen, with the AD_ values.
enum class ArcDirection { CounterClockwise = 1, Clockwise = 2 };

// The drawing state a routine changes and may save and restore as a whole.
struct DcState {
    Pen pen;                      // BLACK_PEN
    Brush brush;                  // WHITE_BRUSH
    Font font;
    unsigned textAlign = TA_LEFT | TA_TOP;
    BkMode bkMode = BkMode::Opaque;
    Color bkColor = RGB(255, 255, 255);
    Color textColor = RGB(0, 0, 0);
    FillMode polyFillMode = FillMode::Alternate;
    ArcDirection arcDirection = ArcDirection::CounterClockwise;
    TPoint position;              // current position of MoveTo/LineTo
    friend bool operator==(const DcState &, const DcState &) = default;
};

// A device context with the behaviour of the Windows GDI that drawing code relies on:
// integer coordinates, lines that leave out their last pixel, filled shapes that leave out
// their right and bottom edges, hatch brushes, rotated fonts with the GDI text alignment.
// The state lives here; the painting and the recording contexts implement the primitives.
class DeviceContext {
public:
    virtual ~DeviceContext() = default;

    // Selection: each returns the previous object, so a routine can put it back.
    Pen SelectPen(const Pen &pen);
    Brush SelectBrush(const Brush &brush);
    Font SelectFont(const Font &font);
    const Pen &CurrentPen() const { return m_state.pen; }
    const Brush &CurrentBrush() const { return m_state.brush; }
    const Font &CurrentFont() const { return m_state.font; }

    unsigned SetTextAlign(unsigned align); // returns the previous alignment
    unsigned GetTextAlign() const { return m_state.textAlign; }
    BkMode SetBkMode(BkMode mode);
    BkMode GetBkMode() const { return m_state.bkMode; }
    Color SetBkColor(Color color);
    Color GetBkColor() const { return m_state.bkColor; }
    Color SetTextColor(Color color);
    Color GetTextColor() const { return m_state.textColor; }
    FillMode SetPolyFillMode(FillMode mode);
    FillMode GetPolyFillMode() const { return m_state.polyFillMode; }
    ArcDirection SetArcDirection(ArcDirection direction);
    ArcDirection GetArcDirection() const { return m_state.arcDirection; }

    // SaveDC / RestoreDC(-1): the whole state, current position included.
    void SaveDC();
    bool RestoreDC(); // false when nothing was saved
    const DcState &State() const { return m_state; }

    // MoveToEx: sets the current position; previous receives the old one when given.
    bool MoveTo(int x, int y, TPoint *previous = nullptr);
    TPoint CurrentPosition() const { return m_state.position; }
    // From the current position to (x, y) with the current pen, leaving out (x, y) itself.
    bool LineTo(int x, int y);
    // Connected lines through the points (the last pixel left out); the position is kept.
    bool Polyline(std::span<const TPoint> points);
    // Closed polygon filled with the current brush in the current fill mode, outlined with the pen.
    bool Polygon(std::span<const TPoint> points);
    // Filled with the brush and outlined with the pen inside the box; right and bottom excluded.
    bool Rectangle(int left, int top, int right, int bottom);
    bool Ellipse(int left, int top, int right, int bottom);
    // The outline of the ellipse in the box from the ray through the start point to the ray
    // through the end point, in the arc direction; equal rays give the whole ellipse. The
    // current position stays.
    bool Arc(int left, int top, int right, int bottom, int xStart, int yStart, int xEnd, int yEnd);
    // Fills without outline and without touching the current brush.
    bool FillRect(const TRect &rect, const Brush &brush);
    bool FillRgn(const Region &region, const Brush &brush);
    // A one-pixel border inside the rectangle painted with the brush; nothing for an empty one.
    bool FrameRect(const TRect &rect, const Brush &brush);
    // A border of width x height pixels painted inside the region's edge with the brush.
    bool FrameRgn(const Region &region, const Brush &brush, int width, int height);

    // Text with the current font, colours, background mode and alignment; (x, y) is the
    // reference point the alignment names, the text line turned by the font's escapement.
    bool TextOut(int x, int y, const QString &text);
    // GetTextExtentPoint32: width and cell height of the text in the current font, unturned.
    virtual TSize GetTextExtent(const QString &text) const = 0;

    // Draw: the whole image with its top-left corner at (x, y), unscaled.
    bool DrawImage(int x, int y, const QImage &image);
    // PlgBlt: the whole image mapped onto the parallelogram whose top-left, top-right and
    // bottom-left corners are given.
    bool PlgBlt(const QImage &image, TPoint topLeft, TPoint topRight, TPoint bottomLeft);

protected:
    virtual void doMoveTo(TPoint to) = 0;
    virtual void doLine(TPoint from, TPoint to) = 0;
    virtual void doPolyline(std::span<const TPoint> points) = 0;
    virtual void doPolygon(std::span<const TPoint> points) = 0;
    virtual void doRectangle(const TRect &box) = 0;
    virtual void doEllipse(const TRect &box) = 0;
    // The arc as a polyline of steps about two pixels long, which keeps a pen's pattern.
    virtual void doArc(const TRect &box, TPoint start, TPoint end);
    virtual void doFillRect(const TRect &rect, const Brush &brush) = 0;
    virtual void doFillRgn(const Region &region, const Brush &brush) = 0;
    virtual void doFrameRect(const TRect &rect, const Brush &brush);
    virtual void doFrameRgn(const Region &region, const Brush &brush, int width, int height) = 0;
    virtual void doTextOut(TPoint at, const QString &text) = 0;
    virtual void doDrawImage(TPoint at, const QImage &image) = 0;
    virtual bool doPlgBlt(const QImage &image, TPoint topLeft, TPoint topRight, TPoint bottomLeft) = 0;

private:
    DcState m_state;
    std::vector<DcState> m_saved;
};

} // namespace vh::gdi
