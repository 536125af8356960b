// The measuring tool: the segments a construction offers to be picked, the two picks and the
// distance between them, drawn over the canvas's last picture.
#include "designer/ui/design/commands/MeasureLenght.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/wood/WImpost.h"
#include "designer/model/wood/WSepImpost.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/text/Numbers.h"

#include <cmath>

namespace {

// How far the lines across a vent valve reach beyond the bar's outline, drawing units.
constexpr Extended ValveReach = 40;
const vh::gdi::Color MeasureRed = vh::gdi::RGB(255, 0, 0);

TGeoPoint PointAt(int x, int y) { return {Extended(x), Extended(y)}; }

// The unit normal of the direction from a to b.
TGeoPoint NormalOf(TGeoPoint a, TGeoPoint b) { return VecTurnedCw(UnitVector(a, b)); }

// The line through p along direction, cut by the two lines; false when it misses one of them.
bool CutLine(TGeoPoint p, TGeoPoint direction, const TGeoLine &from, const TGeoLine &to, TGeoPoint &start,
             TGeoPoint &end)
{
    // Only the bearing of direction matters, not its length, since it merely supplies a second
    // point for the line. The && stops at the first miss, so end stays unset when from is not
    // crossed.
    const TGeoLine line = LineByPoints(p, PntAdd(p, direction));
    return LinesCross(line, from, start) && LinesCross(line, to, end);
}

void DrawSegment(vh::gdi::DeviceContext &dc, TGeoPoint a, TGeoPoint b)
{
    const vh::gdi::TPoint p = PntToTPoint(a);
    const vh::gdi::TPoint q = PntToTPoint(b);
    dc.MoveTo(p.X, p.Y);
    dc.LineTo(q.X, q.Y);
}

void DrawMark(vh::gdi::DeviceContext &dc, TGeoPoint at, int radius)
{
    const vh::gdi::TPoint p = PntToTPoint(at);
    dc.Ellipse(p.X - radius, p.Y - radius, p.X + radius, p.Y + radius);
}

} // namespace

// The segments are worked out once, here, and no other method rebuilds them, so they show the
// construction as it stood when the tool was made. Without a frame the list stays empty and every
// click misses.
TMeasureLenght::TMeasureLenght(TMainFrame *frame) : Frame(frame)
{
    if (Frame)
        AddSegments(*Frame);
}

// Each segment gets its own allocation because First, Second and Hovered point straight at it and
// Click compares those addresses. When the vector grows only the unique_ptrs move, so the
// addresses stay valid.
void TMeasureLenght::Add(TGeoPoint start, TGeoPoint end, const TImpost *bar, const TShpros *muntins,
                         const TVentValve *valve)
{
    Segments.push_back(std::make_unique<TSegment>(TSegment{start, end, bar, muntins, valve}));
}

void TMeasureLenght::AddSegments(const TMainFrame &frame)
{
    for (const TImpost *bar : frame.Bars)
        AddBarSegments(*bar);
    for (const TShpros *set : frame.Shpros) {
        // The scale is a divisor below, so a set without a positive one is skipped together with
        // sets that lack junctions or segments.
        if (!set->Juncs || !set->Segms || !(set->Scale > 0))
            continue;
        const std::vector<TShJunction> &juncs = set->Juncs->Items;
        // Half the bar's width in drawing units: a width of 20 at a scale of 2 gives 5, so the two
        // edges run 5 units either side of the centre line.
        const Extended half = set->ProfileWidth / 2 / set->Scale;
        for (const TShSegment &seg : set->Segms->Items) {
            if (seg.BeginJunc < 0 || seg.EndJunc < 0 || size_t(seg.BeginJunc) >= juncs.size() ||
                size_t(seg.EndJunc) >= juncs.size())
                continue;
            const TGeoPoint a = juncs[size_t(seg.BeginJunc)].Pos;
            const TGeoPoint b = juncs[size_t(seg.EndJunc)].Pos;
            Add(a, b, nullptr, set, nullptr);
            const TGeoPoint shift = PntScale(NormalOf(a, b), half);
            Add(PntAdd(a, shift), PntAdd(b, shift), nullptr, set, nullptr);
            Add(PntSub(a, shift), PntSub(b, shift), nullptr, set, nullptr);
        }
    }
    for (const TVentValve *valve : frame.VentValves) {
        const TImpost *bar = valve->GetImpost();
        if (!bar)
            continue;
        // The ends of the rectangle are its sides across the bar.
        const vh::gdi::TRect &r = valve->Rect;
        const TGeoPoint along = UnitVector(bar->b, bar->e);
        // The bar counts as horizontal when its axis runs at least as far in x as in y. The cuts
        // across it are then exactly vertical, otherwise exactly horizontal, even on a slanting
        // bar.
        const bool acrossX = std::fabs(double(along.X)) >= std::fabs(double(along.Y));
        const TGeoPoint across = acrossX ? TGeoPoint{0, 1} : TGeoPoint{1, 0};
        const Extended mid = acrossX ? Extended(r.Left + r.Right) / 2 : Extended(r.Top + r.Bottom) / 2;
        // Three cuts per valve: its two ends and its middle. With Left 100 and Right 301 on a
        // horizontal bar they stand at x = 100, 301 and 200.5; converting the sum before halving
        // keeps the half.
        const Extended ends[] = {Extended(acrossX ? r.Left : r.Top), Extended(acrossX ? r.Right : r.Bottom), mid};
        const TGeoLine side1 = LineByPoints(bar->b1, bar->e2);
        const TGeoLine side2 = LineByPoints(bar->b2, bar->e1);
        for (const Extended at : ends) {
            const TGeoPoint p = acrossX ? TGeoPoint{at, Extended(r.Top)} : TGeoPoint{Extended(r.Left), at};
            TGeoPoint start, end;
            if (!CutLine(p, across, side1, side2, start, end))
                continue;
            // Both ends are pushed outwards along the cut. If the bar's sides are met at y = 50
            // and y = 70, the segment runs from y = 10 to y = 110.
            const TGeoPoint reach = PntScale(UnitVector(start, end), ValveReach);
            Add(PntSub(start, reach), PntAdd(end, reach), nullptr, nullptr, valve);
        }
    }
    // Sashes are frames themselves, so the recursion reaches sashes nested at any depth. Their
    // segments join the same list, behind those of the frame that holds them.
    for (const TMainFrame *sash : frame.Sashes)
        AddSegments(*sash);
}

void TMeasureLenght::AddBarSegments(const TImpost &bar)
{
    Add(bar.b1, bar.e2, &bar, nullptr, nullptr);
    Add(bar.b2, bar.e1, &bar, nullptr, nullptr);
    Add(bar.b, bar.e, &bar, nullptr, nullptr);
    // Without a positive scale the profile sizes cannot be turned into drawing units, so only the
    // three lines above are offered. At a scale of 2, with GABAR 60 and W2 20, the faces lie 15
    // units from the axis for ZT 'L' and 25 otherwise.
    if (!(bar.Scale > 0))
        return;
    // The profile's outer faces: half its width and the rebate beyond the axis.
    const Extended offset =
        (bar.Prof.ZT == 'L' ? bar.Prof.GABAR / 2 : bar.Prof.GABAR / 2 + bar.Prof.W2) / Extended(bar.Scale);
    const TGeoPoint direction = UnitVector(bar.b, bar.e);
    const TGeoPoint normal = NormalOf(bar.b, bar.e);
    TGeoPoint centre = PntMidpoint(bar.b, bar.e);
    TGeoLine from = LineByPoints(bar.b1, bar.b2);
    TGeoLine to = LineByPoints(bar.e1, bar.e2);
    // The faces of an arc are straight lines parallel to its chord b-e, placed from the arc's
    // middle point. They end level with the arc's first and last points, so the end lines run
    // along the chord's normal instead of through the outline corners.
    if (bar.IsArc()) {
        if (!bar.be)
            return;
        const TGeoPoint first = bar.be->Points[0];
        const TGeoPoint last = bar.be->Points[ArcPointCount - 1];
        centre = bar.be->Middle;
        from = LineByPoints(first, PntAdd(first, normal));
        to = LineByPoints(last, PntAdd(last, normal));
    }
    // Either side's distance from the axis; a split impost's parts each have their own.
    Extended distance[2] = {offset, offset};
    if (const TWSepImpost *split = AsSplit(&bar)) {
        const TGeoPoint towardsB1 = PntSub(bar.b1, bar.b);
        // The sign of the dot product tells whether b1 lies on the side the normal points to. With
        // normal (0, 1) and b1 - b = (0, -5) it is negative, so PartDistance(true) goes into slot
        // 1, which the loop below uses for side -1, again the side of b1.
        const bool part1First = towardsB1.X * normal.X + towardsB1.Y * normal.Y >= 0;
        distance[part1First ? 0 : 1] = split->PartDistance(true) / Extended(bar.Scale);
        distance[part1First ? 1 : 0] = split->PartDistance(false) / Extended(bar.Scale);
    }
    // Slot 0 is measured along the normal and slot 1 against it. A face that runs parallel to one
    // of the end lines has no crossing there and is left out.
    for (const int side : {1, -1}) {
        TGeoPoint start, end;
        if (CutLine(PntAdd(centre, PntScale(normal, distance[side == 1 ? 0 : 1] * side)), direction, from, to, start,
                    end))
            Add(start, end, &bar, nullptr, nullptr);
    }
    // A wooden bar's milled edges between its milling corners.
    if (const TWImpost *wood = AsWooden(&bar)) {
        Add(wood->MillCorners[0], wood->MillCorners[3], &bar, nullptr, nullptr);
        Add(wood->MillCorners[1], wood->MillCorners[2], &bar, nullptr, nullptr);
    }
}

const TMeasureLenght::TSegment *TMeasureLenght::HitTest(int x, int y) const
{
    const TGeoPoint p = PointAt(x, y);
    enum class Source { Valve, Muntins, Bar };
    for (const Source pass : {Source::Valve, Source::Muntins, Source::Bar})
        for (const std::unique_ptr<TSegment> &seg : Segments) {
            const Source source = seg->Valve ? Source::Valve : seg->Muntins ? Source::Muntins : Source::Bar;
            // A segment whose ends coincide has no direction, so no normal could be formed for it.
            if (source != pass || !PntDiffers(seg->Start, seg->End))
                continue;
            TGeoPoint cross;
            // The foot of the perpendicular has to fall on the segment itself, so a point just
            // past an end misses even when that end is within the snap distance.
            if (SegCrossLineByPoints(p, PntAdd(p, NormalOf(seg->Start, seg->End)), seg->Start, seg->End, cross) &&
                PntDistance(cross, p) < SnapDistance)
                return seg.get();
        }
    return nullptr;
}

// On a segment from (0, 0) to (100, 0), the point (98, 2) is about 2.8 away from the end and takes
// (100, 0) with AtEnd set, while (50, 2) takes the foot (50, 0).
TMeasureLenght::TPick TMeasureLenght::PickOn(const TSegment &segment, TGeoPoint p) const
{
    if (PntDistance(p, segment.End) <= SnapDistance)
        return {&segment, segment.End, 1};
    if (PntDistance(p, segment.Start) <= SnapDistance)
        return {&segment, segment.Start, 1};
    TGeoPoint foot = p;
    LinesCross(LineByPoints(segment.Start, segment.End),
               LineByPoints(p, PntAdd(p, NormalOf(segment.Start, segment.End))), foot);
    return {&segment, foot, 0};
}

void TMeasureLenght::Click(int x, int y)
{
    const TSegment *hit = HitTest(x, y);
    if (!hit)
        return;
    const TGeoPoint p = PointAt(x, y);
    // This test comes first, so once a measurement is complete any hit starts a new one, even on
    // the first segment. Only while a single pick stands does clicking its segment again clear it.
    if (First.Segment && Second.Segment) {
        First = PickOn(*hit, p);
        Second = {};
    } else if (First.Segment == hit) {
        First = {};
        Second = {};
    } else if (!First.Segment) {
        First = PickOn(*hit, p);
    } else {
        // An end point is kept as it is, so the distance to it may run at a slant. Any other pick
        // is moved: with the first point (50, 0) on a horizontal edge and a click at (70, 81) on
        // the edge y = 80, the second point becomes (50, 80).
        TPick pick = PickOn(*hit, p);
        if (!pick.AtEnd) {
            // Measured perpendicular to the first segment: where that perpendicular through the
            // first point meets the second segment's line.
            const TGeoPoint normal = NormalOf(First.Segment->Start, First.Segment->End);
            // A second segment at right angles to the first runs parallel to the measuring line
            // and gives no crossing. The click is then dropped and the first pick stays.
            if (!LinesCross(LineByPoints(First.Point, PntAdd(First.Point, normal)), LineByPoints(hit->Start, hit->End),
                            pick.Point))
                return;
        }
        Second = pick;
    }
    Redraw(false);
}

void TMeasureLenght::Hover(const TSegment *segment, int x, int y)
{
    // Leaving a segment redraws once to wipe its highlight; further moves over empty canvas cost
    // no redraw. Over a segment each move redraws, because the marks depend on where the pointer
    // is.
    if (!segment && Hovered) {
        Hovered = nullptr;
        Redraw(false);
        return;
    }
    Hovered = segment;
    MouseX = x;
    MouseY = y;
    if (segment)
        Redraw(true);
}

std::optional<long double> TMeasureLenght::Distance() const
{
    if (!First.Segment || !Second.Segment || !Frame)
        return std::nullopt;
    // Drawing units times the scale give millimetres: 80 units at a scale of 2.5 are 200. The
    // scale is that of the top frame, also for picks on its sashes.
    return std::rint(PntDistance(First.Point, Second.Point) * Extended(Frame->Scale));
}

void TMeasureLenght::DrawOverlay(vh::gdi::DeviceContext &dc, bool hover) const
{
    const vh::gdi::Pen oldPen = dc.SelectPen(vh::gdi::Pen::solid(MeasureRed, 2));
    // The null brush leaves the marks hollow, so the drawing shows through the circles.
    const vh::gdi::Brush oldBrush = dc.SelectBrush(vh::gdi::Brush::null());
    for (const TPick *pick : {&First, &Second}) {
        if (!pick->Segment)
            continue;
        if (pick->AtEnd)
            DrawMark(dc, pick->Point, MarkRadius);
        else
            DrawSegment(dc, pick->Segment->Start, pick->Segment->End);
    }
    if (const std::optional<long double> distance = Distance()) {
        DrawSegment(dc, First.Point, Second.Point);
        const vh::gdi::TPoint mid = PntToTPoint(PntMidpoint(First.Point, Second.Point));
        const vh::gdi::Font oldFont = dc.SelectFont({QStringLiteral("Times New Roman"), 20, 700});
        const unsigned oldAlign = dc.SetTextAlign(vh::gdi::TA_BOTTOM | vh::gdi::TA_CENTER);
        const vh::gdi::BkMode oldMode = dc.SetBkMode(vh::gdi::BkMode::Transparent);
        dc.TextOut(mid.X, mid.Y, vh::text::floatToStr(*distance));
        dc.SetBkMode(oldMode);
        dc.SetTextAlign(oldAlign);
        dc.SelectFont(oldFont);
    }
    if (hover && Hovered) {
        // The returned pen is not kept: oldPen already holds the one to restore at the end.
        dc.SelectPen({vh::gdi::PenStyle::DashDotDot, 1, MeasureRed});
        const TGeoPoint mouse = PointAt(MouseX, MouseY);
        // Both ends of a short segment can be marked at once, although a click there takes End.
        const bool nearStart = PntDistance(mouse, Hovered->Start) <= SnapDistance;
        const bool nearEnd = PntDistance(mouse, Hovered->End) <= SnapDistance;
        if (nearStart)
            DrawMark(dc, Hovered->Start, MarkRadius);
        if (nearEnd)
            DrawMark(dc, Hovered->End, MarkRadius);
        if (!nearStart && !nearEnd)
            DrawSegment(dc, Hovered->Start, Hovered->End);
    }
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);
}

void TMeasureLenght::Redraw(bool hover) const
{
    // The overlay is drawn inside the canvas's callback, over the construction; without a main
    // window or canvas nothing happens.
    TDirectDraw *draw = MainWindow ? MainWindow->GetDirectDraw() : nullptr;
    if (draw)
        draw->DDrawFrameToWindow(
            0, [this, hover](vh::gdi::DeviceContext &dc, QImage &, int, int) { DrawOverlay(dc, hover); });
}

// Any button picks, and the press counts as handled even when it hits no segment.
bool TMeasureLenght::Press(int x, int y, uint8_t /*button*/)
{
    Click(x, y);
    return true;
}

bool TMeasureLenght::Move(int x, int y)
{
    Hover(HitTest(x, y), x, y);
    return true;
}
