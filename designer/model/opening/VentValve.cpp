/*
 * Turns a vent valve's size and offset in millimetres into an outline in drawing units on its bar,
 * and draws, selects, mirrors and measures it. CalcRect drives the placing: PlaceCorners divides
 * Length, Width and Offset by Scale and fills Corners, RectFromCorners cuts their bounding box to
 * whole units in Rect, and OverlapsOther compares that Rect with the list. Drawing and hit testing
 * read Rect, while Mirror changes Corners first and then rebuilds Rect from them. Scale and
 * Flipped have to be set before the corners are placed.
 */
#include "designer/model/opening/VentValve.h"

#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/Transforms.h"
#include "designer/model/AdditionalItems.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "platform/gdi/DeviceContext.h"

#include <cmath>
#include <utility>

namespace {

using vh::gdi::Color;

constexpr Color SelectedOutline = 16711680; // blue
constexpr int LightGrey = 200;

int32_t Trunc(Extended v) { return static_cast<int32_t>(std::trunc(v)); }

// The channel less a quarter of it, rounded as the system's integer scaling rounds.
int Darkened(int channel) { return channel - static_cast<int>(std::lround(channel * 25 / 100.0)); }

// Where the line across the bar through p meets the bar's b1-e2 side.
TGeoPoint OntoBarSide(const TImpost &bar, TGeoPoint p)
{
    // The second line is perpendicular to b1-e2, so the two cross unless those points coincide; x
    // starts as p to hold a defined value before the call.
    const TGeoPoint n = VecTurnedCw(UnitVector(bar.b1, bar.e2));
    TGeoPoint x = p;
    LinesCross(LineByPoints(bar.b1, bar.e2), LineByPoints(p, PntAdd(p, n)), x);
    return x;
}

// Where a span along the bar itself starts: b1 when the bar runs toward greater x (horizontal) or
// y, else e2, as the placement rule measures, so the valve stays on the bar whichever way it runs.
TGeoPoint SpanStart(const TImpost &bar, bool horizontal)
{
    // A bar running from x 500 to x 100 is not forward, so e2, its left end, is the start.
    const bool forward = horizontal ? bar.e.X > bar.b.X : bar.e.Y > bar.b.Y;
    return forward ? bar.b1 : bar.e2;
}

// An S of two half-ellipses through (x, y): along a horizontal valve the halves lie above and
// below the point, along a vertical one left and right of it.
void DrawMark(vh::gdi::DeviceContext &dc, bool horizontal, const vh::gdi::TRect &r, int x, int y)
{
    if (horizontal) {
        // A valve 200 by 30 units gives w = 10 and h = 10; one shorter than 20 units gets w = 0 by
        // the integer division.
        const int w = (r.Right - r.Left) / 20;
        const int h = (r.Bottom - r.Top) / 3;
        // Both arcs end at (x, y), but one starts at its top and the other at its bottom, so the
        // halves bulge to opposite sides.
        dc.Arc(x - w, y - h, x + w, y, x, y - h, x, y);
        dc.Arc(x - w, y, x + w, y + h, x, y + h, x, y);
    } else {
        const int w = (r.Right - r.Left) / 3;
        const int h = (r.Bottom - r.Top) / 20;
        dc.Arc(x - w, y - h, x, y + h, x, y, x - w, y);
        dc.Arc(x, y - h, x + w, y + h, x, y, x + w, y);
    }
}

} // namespace

TVentValve::TVentValve(TImpost *bar, int32_t dopId, TOwnedList<TVentValve> *list, bool horizontal, double length,
                       double width, double offset, bool &valid, double costProd, double costZkup, TImpost *alignBar,
                       int32_t availableLength)
    : Impost(bar), DopId(dopId), AlignImpost(alignBar), CostZkup(costZkup), CostProd(costProd), List(list),
      Horizontal(horizontal), AvailableLength(availableLength), Length(length), Width(width), Offset(offset)
{
    Scale = bar && bar->Owner ? bar->Owner->Scale : 0;
    // CalcRect places the corners by this flag but does not work it out again, so it must be set
    // first.
    Flipped = !horizontal && bar && bar->b2.X < bar->b1.X;
    valid = CalcRect();
    SetColor(0);
}

TVentValve::TVentValve(TImpost *bar, const vh::gdi::TRect &rect) : Rect(rect), Impost(bar) { SetColor(0); }

// Needs a bar and a Scale above 0, which CalcRect checks. Corners 0 and 1 lie at the valve's
// start, 2 and 3 at its end.
void TVentValve::PlaceCorners()
{
    const TImpost &bar = *Impost;
    const double s = Scale;
    const double len = Length / s;
    const double half = Length / 2 / s;
    const double across = Width / s;

    TGeoPoint anchor; // the centre along the bar, with a sash bar to measure along
    if (AlignImpost) {
        TGeoPoint a;
        const TGeoPoint P = AlignImpost->OverlapB2;
        const TGeoPoint Q = AlignImpost->OverlapE1;
        if (Offset == 0) {
            a = PntScale(PntAdd(P, Q), 0.5);
        } else {
            // The end with the smaller coordinate is the start, whichever way the sash bar runs.
            // With Offset 100, Length 300 and Scale 10 the centre lies (150 + 100) / 10 = 25 units
            // from S, and the valve starts 10 units from it.
            const bool pFirst = Horizontal ? P.X < Q.X : P.Y < Q.Y;
            const TGeoPoint S = pFirst ? P : Q;
            const TGeoPoint E = pFirst ? Q : P;
            a = PntAdd(S, PntScale(UnitVector(S, E), (Length / 2 + Offset) / s));
        }
        anchor = OntoBarSide(bar, a);
    }

    // The anchor already contains Offset, so with a sash bar only half the length is taken off;
    // adding Offset here would count it twice.
    const auto start = [&](Extended mid, Extended from) {
        if (AlignImpost)
            return mid - half;
        return Offset == 0 ? mid - half : from + Offset / s;
    };
    TGeoPoint *p = Corners;
    if (Horizontal) {
        const Extended x0 = start(AlignImpost ? anchor.X : bar.Mid.X, SpanStart(bar, true).X);
        const Extended top = bar.b1.Y - across, bottom = bar.b1.Y;
        p[0] = {x0, top};
        p[1] = {x0, bottom};
        p[2] = {x0 + len, bottom};
        p[3] = {x0 + len, top};
    } else {
        const Extended y0 = start(AlignImpost ? anchor.Y : bar.Mid.Y, SpanStart(bar, false).Y);
        const Extended near = bar.b1.X, far = Flipped ? bar.b1.X - across : bar.b1.X + across;
        p[0] = {near, y0};
        p[1] = {far, y0};
        p[2] = {far, y0 + len};
        p[3] = {near, y0 + len};
    }

    if (AlignImpost) {
        if (Horizontal) {
            const Extended dy = AlignImpost->b2.Y - bar.b1.Y;
            for (TGeoPoint &c : Corners)
                c.Y -= dy;
        } else {
            // The distance loses its sign and its fraction, 12.7 becoming 12; Flipped then gives
            // the direction, the same one in which the valve extends across the bar.
            Extended dx = Trunc(std::fabs(AlignImpost->b2.X - bar.b1.X));
            if (Flipped)
                dx = -dx;
            for (TGeoPoint &c : Corners)
                c.X += dx;
        }
    }
}

void TVentValve::RectFromCorners()
{
    Extended left = Corners[0].X, right = left, top = Corners[0].Y, bottom = top;
    for (const TGeoPoint &c : Corners) {
        left = std::min(left, c.X);
        right = std::max(right, c.X);
        top = std::min(top, c.Y);
        bottom = std::max(bottom, c.Y);
    }
    Rect = {Trunc(left), Trunc(top), Trunc(right), Trunc(bottom)};
}

// Valves are told apart by address, so a copy of a listed valve counts the original as another
// one.
bool TVentValve::OverlapsOther() const
{
    if (!List)
        return false;
    for (qsizetype i = 0; i < List->size(); ++i) {
        const TVentValve *other = (*List)[i];
        if (other == this) // an edited valve does not overlap itself
            continue;
        const vh::gdi::TRect &o = other->Rect;
        // The comparisons are strict: spans 10 to 20 and 20 to 30 do not overlap, as 20 < 20
        // fails.
        if (o.Left < Rect.Right && Rect.Left < o.Right && o.Top < Rect.Bottom && Rect.Top < o.Bottom)
            return true;
    }
    return false;
}

// Without a list the outline is still placed and the answer is true.
bool TVentValve::CalcRect()
{
    // A valve placed by its rectangle alone keeps it.
    if (!Impost || !Impost->Owner || !(Impost->Owner->Scale > 0) || !(Length > 0))
        return !OverlapsOther();
    // PlaceCorners divides by the stored copy, so it is brought up to the frame's present scale
    // first.
    Scale = Impost->Owner->Scale;
    PlaceCorners();
    RectFromCorners();
    return !OverlapsOther();
}

// Corners 0 and 2 are diagonally opposite, also after the swaps in Mirror; the result keeps the
// fractions that Rect drops.
TGeoPoint TVentValve::Centre() const { return {(Corners[0].X + Corners[2].X) / 2, (Corners[0].Y + Corners[2].Y) / 2}; }

bool TVentValve::HitTest(int32_t x, int32_t y, uint8_t mode)
{
    const bool inside = vh::gdi::PtInRect(Rect, {x, y});
    if (inside)
        Selected = !Selected;
    return mode == 1 && inside;
}

void TVentValve::Draw(vh::gdi::DeviceContext &dc) const
{
    const vh::gdi::TRect &r = Rect;
    dc.FillRect(r, Selected ? SelectedFill : Fill);
    const vh::gdi::Pen oldPen =
        dc.SelectPen(Selected ? vh::gdi::Pen::dotted(SelectedOutline) : vh::gdi::Pen::solid(vh::gdi::RGB(0, 0, 0)));
    const vh::gdi::TPoint outline[] = {
        {r.Left, r.Top}, {r.Right, r.Top}, {r.Right, r.Bottom}, {r.Left, r.Bottom}, {r.Left, r.Top}};
    dc.Polyline(outline);
    // Odd sizes round differently on the two axes: from 0 to 5 cx is -2 + 5 = 3, while cy is 2.
    const int cx = (r.Left - r.Right) / 2 + r.Right;
    const int cy = (r.Bottom - r.Top) / 2 + r.Top;
    if (Horizontal) {
        const int step = (r.Right - r.Left) / 4;
        for (int x : {cx - step, cx, cx + step})
            DrawMark(dc, true, r, x, cy);
    } else {
        const int step = (r.Bottom - r.Top) / 4;
        for (int y : {cy - step, cy, cy + step})
            DrawMark(dc, false, r, cx, y);
    }
    dc.SelectPen(oldPen);
}

void TVentValve::Mirror(TGeoPoint direction, const TGeoLine &axis)
{
    for (TGeoPoint &c : Corners)
        MirrorPoint(c, direction, axis);
    if (Horizontal) {
        // Brings the start corners back to the left after a left-right mirroring. Corner x values
        // 0, 0, 30, 30 mirrored about 50 become 100, 100, 70, 70, and the swaps make them 70, 70,
        // 100, 100.
        std::swap(Corners[1], Corners[2]);
        std::swap(Corners[0], Corners[3]);
    } else {
        std::swap(Corners[0], Corners[1]);
        std::swap(Corners[2], Corners[3]);
        Flipped = !Flipped;
    }
    RectFromCorners();
    if (!Horizontal || Offset == 0)
        return;
    TGeoPoint from = Impost ? SpanStart(*Impost, true) : TGeoPoint{};
    if (AlignImpost) {
        const TGeoPoint P = AlignImpost->OverlapB2;
        const TGeoPoint Q = AlignImpost->OverlapE1;
        from = P.X < Q.X ? P : Q;
    }
    // Measured against the bars as they stand now, so they must be mirrored before the valve. On a
    // span from 0 to 100 at Scale 10, a valve at 10 to 40 has Offset 100; mirrored to 60 to 90 it
    // gets 600.
    Offset = std::fabs(Corners[0].X - from.X) * Scale;
    if (AdditionalItems && DopId > 0)
        AdditionalItems->SetValveFrom(DopId, Trunc(Offset));
}

void TVentValve::SetProfile(int32_t profileId)
{
    // The profile is stored even when no colour can be looked up; the fill then stays as it was.
    ProfId = profileId;
    if (!Impost || !Impost->FurDM)
        return;
    if (const std::optional<int32_t> color = Impost->FurDM->ValveColor(profileId))
        SetColor(static_cast<Color>(*color));
}

void TVentValve::SetColor(Color color)
{
    // Each byte returns to the place it came from, so the fill keeps the argument's channel order.
    // A colour of 0 gives 200 in each channel, and 150 when selected.
    int r = (color >> 16) & 255, g = (color >> 8) & 255, b = color & 255;
    if (color == 0)
        r = g = b = LightGrey;
    Fill = vh::gdi::Brush::solid(Color(b) | Color(g) << 8 | Color(r) << 16);
    SelectedFill = vh::gdi::Brush::solid(Color(Darkened(b)) | Color(Darkened(g)) << 8 | Color(Darkened(r)) << 16);
}

int32_t TVentValve::GetSashNumber() const
{
    if (!AlignImpost || !AlignImpost->Owner || !Impost || !Impost->Owner)
        return -1;
    int32_t ordinal = 0;
    return FindSashOrdinal(GetRootFrame(Impost->Owner), AlignImpost->Owner, ordinal) ? ordinal : -1;
}

double TVentValve::GetCentreDistance() const { return Offset == 0 ? 0 : Offset + Length / 2; }

double TVentValve::GetEndDistance() const
{
    if (Offset == 0)
        return 0;
    // The stored span is in millimetres; a span taken from points needs its bar's Scale. With span
    // 1000, Offset 600 and Length 300 the centre is at 750, past 500, so the answer is 250.
    double span = AvailableLength;
    if (span == 0 && AlignImpost)
        span = double(PntDistance(AlignImpost->OverlapB2, AlignImpost->OverlapE1)) * AlignImpost->Scale;
    else if (span == 0 && Impost)
        span = double(PntDistance(Impost->b1, Impost->e2)) * Impost->Scale;
    const double centre = GetCentreDistance();
    return centre > span / 2 ? span - centre : 0;
}
