// Drawing of a muntin layout: the editor's glass field with its dimension lines, and the bars and
// junctions, which the construction drawing of an opening shares.
#include "designer/model/muntin/Shpros.h"

#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/Points.h"
#include "designer/model/DrawColors.h"
#include "designer/model/DrawParams.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/ShSizeLines.h"

#include <cmath>

using vh::gdi::Brush;
using vh::gdi::DeviceContext;
using vh::gdi::Font;
using vh::gdi::Pen;
using vh::gdi::RGB;
using vh::gdi::TPoint;

namespace {

constexpr vh::gdi::Color DarkGrey = RGB(64, 64, 64);
constexpr vh::gdi::Color LightGrey = RGB(204, 204, 204);
constexpr vh::gdi::Color SelectedBar = RGB(0, 0, 255);
constexpr vh::gdi::Color JunctionGreen = RGB(0, 170, 0);
// Half the length of an end tick, so a tick spans 10 units.
constexpr int TickHalf = 5;
constexpr int TextStandOff = 20;

// The drawing parameters of the root frame of the layout's opening; none in the designer.
const TDrawParams *ParamsOf(const TShpros &layout)
{
    return layout.Plane && layout.Plane->Owner ? GetRootFrame(layout.Plane->Owner)->DrawParams : nullptr;
}

// Drops the fraction towards zero: 3.7 becomes 3 and -3.7 becomes -3.
int Trunc(Extended v) { return static_cast<int>(v); }

// The outline's points truncated to whole units.
std::vector<TPoint> Pixels(const std::vector<TGeoPoint> &points)
{
    std::vector<TPoint> out;
    out.reserve(points.size());
    for (const TGeoPoint &p : points)
        out.push_back(PntToTPoint(p));
    return out;
}

} // namespace

// Draws the line, a tick across each end and the rounded value beside it. The line uses the pen
// already selected in dc; font and text colour are put back afterwards.
void TShSizeLine::Draw(DeviceContext &dc, const Font &verticalFont, const Font &horizontalFont) const
{
    DrawLineInt(dc, Trunc(P1.X), Trunc(P1.Y), Trunc(P2.X), Trunc(P2.Y));
    const bool alongX = AlongX();
    for (const TGeoPoint &end : {P1, P2}) {
        if (alongX)
            DrawLineInt(dc, Trunc(end.X), Trunc(P2.Y) - TickHalf, Trunc(end.X), Trunc(P2.Y) + TickHalf);
        else
            DrawLineInt(dc, Trunc(P1.X) - TickHalf, Trunc(end.Y), Trunc(P1.X) + TickHalf, Trunc(end.Y));
    }
    const Font previousFont = dc.SelectFont(alongX ? horizontalFont : verticalFont);
    const vh::gdi::Color previousColor = dc.SetTextColor(Selected ? Black : DarkGrey);
    const QString text = QString::asprintf("%d", static_cast<int>(std::lround(Value)));
    // The extent depends on the selected font, so it is measured after SelectFont. A caption 30
    // wide starts 15 left of the midpoint on a horizontal line. On a vertical line it starts 15
    // below, because the turned text runs upwards.
    const int halfWidth = dc.GetTextExtent(text).cx / 2;
    if (alongX)
        dc.TextOut(Trunc((P1.X + P2.X) / 2) - halfWidth, Trunc(P2.Y) - TextStandOff, text);
    else
        dc.TextOut(Trunc(P1.X) - TextStandOff, Trunc((P1.Y + P2.Y) / 2) + halfWidth, text);
    dc.SetTextColor(previousColor);
    dc.SelectFont(previousFont);
}

// Pen and background mode come from the caller; DrawBackground sets both before this call.
void TShSizeLines::Draw(DeviceContext &dc, const Font &verticalFont, const Font &horizontalFont) const
{
    for (const TShSizeLine *line : VertLines)
        line->Draw(dc, verticalFont, horizontalFont);
    for (const TShSizeLine *line : HorzLines)
        line->Draw(dc, verticalFont, horizontalFont);
}

void TShpros::DrawBackground(DeviceContext &dc) const
{
    const TDrawParams *params = ParamsOf(*this);
    // Without drawing parameters a fixed height and typeface are used, so the dimension captions
    // can still be drawn.
    Font horizontal;
    horizontal.height = params ? params->FontSize : 20;
    horizontal.name = params ? params->FontName : QStringLiteral("Times New Roman");
    horizontal.weight = 700;
    Font vertical = horizontal;
    // Escapement counts tenths of a degree, so 900 turns the text by 90 degrees for the vertical
    // lines.
    vertical.escapement = 900;

    // The fill comes first because it would cover the frames and dimension lines.
    dc.FillRgn(Glass.Region, Brush::solid(White));
    dc.FrameRgn(Glass.Region, Brush::solid(Black), 1, 1);
    dc.FrameRgn(Light.Region, Brush::solid(LightGrey), 1, 1);
    const vh::gdi::BkMode previousMode = dc.SetBkMode(vh::gdi::BkMode::Transparent);
    const Pen previousPen = dc.SelectPen(Pen::solid(DarkGrey, 1));
    SizeLines->Draw(dc, vertical, horizontal);
    dc.SelectPen(previousPen);
    dc.SetBkMode(previousMode);
}

// Draws into a context that may be shared with other drawing, so everything it selects is saved
// first and restored at the end.
void TShpros::Draw(DeviceContext &dc) const
{
    if (Glass.Segs.empty())
        return;
    const TDrawParams *params = ParamsOf(*this);
    const bool print = params && params->Mode == TDrawParams::GlassMode;
    const Font previousFont = dc.CurrentFont();
    const vh::gdi::BkMode previousMode = dc.GetBkMode();
    const vh::gdi::Color previousColor = dc.GetTextColor();
    // DrawJunction measures and writes its numbers with whatever font is current, so the font has
    // to be selected before the junction loop.
    if (print) {
        Font font;
        font.height = params->FontSize;
        font.name = params->FontName;
        font.weight = 700;
        dc.SelectFont(font);
        dc.SetBkMode(vh::gdi::BkMode::Transparent);
        dc.SetTextColor(Black);
    }
    const Pen bar = Pen::solid(DarkGrey, 1);
    const Pen selected = Pen::solid(SelectedBar, 3);
    const Pen junction = print ? Pen::solid(DarkGrey, 1) : Pen::solid(JunctionGreen, 3);
    const Pen previousPen = dc.SelectPen(bar);
    // This one brush fills the bars as well as the junction markers and circles.
    const Brush previousBrush = dc.SelectBrush(Brush::solid(LightGrey));
    for (int32_t i = 0; i < Segms->Count(); ++i) {
        // The pen is chosen anew for each bar, so a selected bar's thick blue outline does not
        // carry over to the next.
        dc.SelectPen(Segms->Items[size_t(i)].Selected ? selected : bar);
        Segms->DrawSegment(dc, i);
    }
    // Junctions are drawn after all bars so that they cover the bar ends meeting there.
    dc.SelectPen(junction);
    for (int32_t i = 0; i < Juncs->Count(); ++i)
        Juncs->DrawJunction(dc, i);
    dc.SelectBrush(previousBrush);
    dc.SelectPen(previousPen);
    dc.SelectFont(previousFont);
    dc.SetBkMode(previousMode);
    dc.SetTextColor(previousColor);
}

void TShpros::DrawEditor(DeviceContext &dc) const
{
    DrawBackground(dc);
    Draw(dc);
    // The preview comes last, on top of the finished layout, and takes its pen from here.
    const Pen previousPen = dc.SelectPen(Pen::solid(SelectedBar, 1));
    DrawPreview(dc);
    dc.SelectPen(previousPen);
}

// Gives the polygon in model units, still untruncated; DrawSegment converts it to whole units.
std::vector<TGeoPoint> TSegms::Outline(int32_t index) const
{
    const TShSegment &s = Items[size_t(index)];
    if (s.Kind == 1) {
        const auto band = GetArcBand(index);
        if (!band)
            return {};
        // The outer edge followed by the inner one, which already runs backwards, makes one closed
        // outline.
        std::vector<TGeoPoint> points(band[1].Points, band[1].Points + ArcPointCount);
        points.insert(points.end(), band[2].Points, band[2].Points + ArcPointCount);
        return points;
    }
    const TGeoPoint b = Owner->Juncs->Items[size_t(s.BeginJunc)].Pos;
    const TGeoPoint e = Owner->Juncs->Items[size_t(s.EndJunc)].Pos;
    // The normal is the bar's direction turned by 90 degrees and scaled to the half width. A bar
    // from (0,0) to (100,0) with half width 5 gives (0,5), (100,5), (100,-5), (0,-5), in order
    // round the rectangle.
    const TGeoPoint u = UnitVector(b, e);
    const TGeoPoint nh = PntScale({-u.Y, u.X}, Owner->HalfWidth());
    return {PntAdd(b, nh), PntAdd(e, nh), PntSub(e, nh), PntSub(b, nh)};
}

void TSegms::DrawSegment(DeviceContext &dc, int32_t index) const
{
    const std::vector<TPoint> points = Pixels(Outline(index));
    // The outline is empty for an arc without a band, and such a bar is not drawn.
    if (!points.empty())
        dc.Polygon(points);
}

std::array<TPoint, 4> TJuncs::GetMarker(int32_t index) const
{
    const TGeoPoint p = Items[size_t(index)].Pos;
    const Extended h = Owner->HalfWidth();
    // The corners go round the square so they can be passed on as a polygon. At (50.6, 20.2) with
    // half width 5 they are (45,15), (55,15), (55,25), (45,25).
    return {PntToTPoint({p.X - h, p.Y - h}), PntToTPoint({p.X + h, p.Y - h}), PntToTPoint({p.X + h, p.Y + h}),
            PntToTPoint({p.X - h, p.Y + h})};
}

void TJuncs::DrawJunction(DeviceContext &dc, int32_t index) const
{
    const TDrawParams *params = ParamsOf(*Owner);
    // Numbers need drawing parameters in glass mode with the numbering flag set; a layout without
    // parameters therefore gets the plain marker.
    if (!params || params->Mode != TDrawParams::GlassMode || !(params->Flags & TDrawParams::NumberedJunctions)) {
        const auto marker = GetMarker(index);
        dc.Polygon(marker);
        return;
    }
    if (params->Flags & TDrawParams::NoJunctions)
        return;
    const TGeoPoint p = Items[size_t(index)].Pos;
    const int x = static_cast<int>(std::lround(double(p.X)));
    const int y = static_cast<int>(std::lround(double(p.Y)));
    // The radius comes from the height of a fixed sample text, so all circles in a picture are
    // equal whatever their number. A height of 20 gives 12.
    const int r = static_cast<int>(0.6 * dc.GetTextExtent(QStringLiteral("12")).cy);
    dc.Ellipse(x - r, y - r, x + r, y + r);
    // Numbers start at 1 and follow the junction list, so reordering the list renumbers the
    // picture.
    const QString number = QString::asprintf("%d", index + 1);
    // With this alignment x is the centre of the text and y its top, which is why only y is
    // shifted by half the text height.
    const unsigned previousAlign = dc.SetTextAlign(vh::gdi::TA_CENTER | vh::gdi::TA_TOP);
    dc.TextOut(x, y - dc.GetTextExtent(number).cy / 2, number);
    dc.SetTextAlign(previousAlign);
}
