/*
 * Measures along a polyline that the user clicks onto the canvas, labelling each leg with its
 * length in millimetres. Left presses append a point and right presses take the last one back,
 * while pointer moves stretch a dashed line from the last point. Points stay in canvas units and
 * the frame's scale is applied only when a label is drawn. Each change ends in Redraw, which
 * passes the drawing to the canvas as a callback.
 */
#include "designer/ui/design/commands/ScaleLenght.h"
#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/Points.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/MouseButton.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/Numbers.h"

namespace {

const vh::gdi::Color PolylineRed = vh::gdi::RGB(255, 0, 0);

void DrawMarker(vh::gdi::DeviceContext &dc, TGeoPoint p, int radius)
{
    const int x = int(vh::text::trunc(p.X));
    const int y = int(vh::text::trunc(p.Y));
    dc.Ellipse(x - radius, y - radius, x + radius, y + radius);
}

} // namespace

TScaleLenght::TScaleLenght(TMainFrame *frame) : Frame(frame) {}

void TScaleLenght::AddPoint(int x, int y)
{
    Points.push_back({Extended(x), Extended(y)});
    Redraw(false);
}

int TScaleLenght::RemoveLastPoint()
{
    // With no points left there is nothing to erase, so the canvas is not redrawn and 0 is
    // returned.
    if (Points.empty())
        return 0;
    Points.pop_back();
    Redraw(false);
    return 1;
}

void TScaleLenght::TrackPointer(int x, int y)
{
    if (!Frame)
        return;
    Pointer = {Extended(x), Extended(y)};
    Redraw(true);
}

void TScaleLenght::Refresh() const { Redraw(false); }

// From (0, 0) to (30, 40) is 50 units, which a scale of 2.5 turns into 125. Exact halves go to the
// even number, and without a frame the length is 0.
long long TScaleLenght::LengthMm(TGeoPoint p, TGeoPoint q) const
{
    return vh::text::roundHalfEven(PntDistance(p, q) * Extended(Frame ? Frame->Scale : 0));
}

bool TScaleLenght::Draw(vh::gdi::DeviceContext &dc) const
{
    // Leaves before any drawing tool is selected, so the device context needs no restoring.
    if (Points.empty())
        return false;
    const vh::gdi::Pen oldPen = dc.SelectPen(vh::gdi::Pen::solid(PolylineRed, 2));
    const vh::gdi::Brush oldBrush = dc.SelectBrush(vh::gdi::Brush::null());
    DrawMarker(dc, Points.front(), MarkerRadius);
    const vh::gdi::Font oldFont = dc.SelectFont({QStringLiteral("Times New Roman"), 20, 700});
    const vh::gdi::BkMode oldMode = dc.SetBkMode(vh::gdi::BkMode::Transparent);
    const unsigned oldAlign = dc.SetTextAlign(vh::gdi::TA_BOTTOM | vh::gdi::TA_CENTER);
    // Starts at the second point, since each leg joins a point to the one before; a single point
    // shows only its marker.
    for (size_t i = 1; i < Points.size(); ++i) {
        const TGeoPoint q = Points[i - 1];
        const TGeoPoint p = Points[i];
        GeoMoveTo(dc, q.X, q.Y);
        GeoLineTo(dc, p.X, p.Y);
        DrawMarker(dc, p, MarkerRadius);
        const TGeoPoint mid = PntMidpoint(p, q);
        dc.TextOut(int(vh::text::trunc(mid.X)), int(vh::text::trunc(mid.Y)), QString::number(LengthMm(p, q)));
    }
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SelectFont(oldFont);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
    return true;
}

bool TScaleLenght::DrawWithPointer(vh::gdi::DeviceContext &dc) const
{
    if (Points.empty())
        return false;
    // Draw restores the solid pen, so the dashed one is selected afterwards. The leg to the
    // pointer gets no label.
    Draw(dc);
    const vh::gdi::Pen oldPen = dc.SelectPen({vh::gdi::PenStyle::DashDotDot, 1, PolylineRed});
    GeoMoveTo(dc, Points.back().X, Points.back().Y);
    GeoLineTo(dc, Pointer.X, Pointer.Y);
    dc.SelectPen(oldPen);
    return true;
}

void TScaleLenght::Redraw(bool withPointer) const
{
    if (!Frame || !Frame->GetActiveForm() || !MainWindow)
        return;
    if (TDirectDraw *draw = MainWindow->GetDirectDraw())
        draw->DDrawFrameToWindow(-1, [this, withPointer](vh::gdi::DeviceContext &dc, QImage &, int, int) {
            if (withPointer)
                DrawWithPointer(dc);
            else
                Draw(dc);
        });
}

// Other buttons change nothing, yet the press still counts as handled.
bool TScaleLenght::Press(int x, int y, uint8_t button)
{
    if (button == MouseButton::Right)
        RemoveLastPoint();
    else if (button == MouseButton::Left)
        AddPoint(x, y);
    return true;
}

bool TScaleLenght::Move(int x, int y)
{
    TrackPointer(x, y);
    return true;
}
