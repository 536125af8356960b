// The openings of a row brought to equal light widths by moving the bars between them.
#include "designer/model/edit/BarAlignment.h"

#include "designer/geometry/Contours.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WImpost.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Evens out the clear widths of a row of openings by shifting the bars between them. For each
// opening the surrounding bars are collected, and the bars shared by two openings that also
// separate them become the row's separators. Their number must be one less than the number of
// openings. Each separator then gets a gap record, the row's extent less those gaps is divided
// evenly, and the bars are placed one after another in ascending row order. The checks that can
// refuse come before the first bar is moved, so a refused call leaves the bars where they were.
constexpr Extended VertexOnLineTolerance = 1e-7;
// Begin coordinates closer than this compare as equal, and the stable sort then leaves such bars
// in the order they were found.
constexpr Extended SameBeginTolerance = 1e-8;
// Allowed shortfall of the unit vector's X from 1. As it falls off with the square of the angle,
// 1e-7 admits a tilt of about 0.026 degrees.
constexpr Extended HorizontalTolerance = 1e-7;
// Drawing coordinates are taken to lie between these.
constexpr Extended ExtentLow = 10000000;
constexpr Extended ExtentHigh = 0;

// Across a separating bar: the distance between the light lines on its two sides, and from its
// axis to the light line on the side with the smaller row coordinate.
struct TGapRecord {
    double Span = 0;
    double Offset = 0;
};

int CompareCoordinates(Extended p, Extended q)
{
    if (std::fabs(double(p - q)) < SameBeginTolerance)
        return 0;
    return p < q ? -1 : 1;
}

// The vertex lies on the edge line and between the edge's two corners.
bool OnEdge(TGeoPoint v, const TGeoLine &line, TGeoPoint c1, TGeoPoint c2)
{
    if (GeoAbs(LineValueAt(v, line)) >= VertexOnLineTolerance)
        return false;
    // The vertex is on the endless line by now. Being no farther from either corner than the
    // corners are from each other puts it between them: with corners at 0 and 100, a vertex at 130
    // fails because 130 exceeds 100.
    const double length = double(PntDistance(c2, c1));
    return double(PntDistance(v, c1)) <= length && double(PntDistance(v, c2)) <= length;
}

bool OnSide1(TGeoPoint v, const TImpost &bar)
{
    // A long side joins a corner named b to one named e with the other digit: b1 with e2 here, b2
    // with e1 on the other side.
    return OnEdge(v, LineByPoints(bar.b1, bar.e2), bar.b1, bar.e2);
}

bool OnSide2(TGeoPoint v, const TImpost &bar)
{
    return OnEdge(v, LineByPoints(bar.e1, bar.b2), bar.b2, bar.e1);
}

std::vector<TGeoPoint> CornersOf(const TPlane &plane)
{
    std::vector<TGeoPoint> corners;
    for (const TPlaneVertex &v : plane.Vertices)
        if (v.Corner)
            corners.push_back(*v.Corner);
    return corners;
}

// The bars around the opening, a sash side standing for the bar it rests on; frame sides left out.
std::vector<TImpost *> SupportSet(const TPlane &plane)
{
    std::vector<TImpost *> set;
    // Without an owner the set is empty, so the opening shares no bar with another one.
    if (!plane.Owner)
        return set;
    const std::vector<TGeoPoint> corners = CornersOf(plane);
    for (TImpost *bar : plane.Owner->Bars) {
        const bool touches = std::any_of(corners.begin(), corners.end(), [&](TGeoPoint v) {
            return OnSide1(v, *bar) || OnSide2(v, *bar);
        });
        if (!touches)
            continue;
        // Climbs from sash bar to first parent bar until it reaches a bar that is no sash bar or
        // rests on nothing. The frame-side test follows the climb, so it judges the supporting bar
        // and not the sash side.
        TImpost *support = bar;
        while (support->Kind == TBarKind::SashBar && !support->ParentBars.isEmpty())
            support = support->ParentBars.first();
        if (IsFrameSide(support))
            continue;
        // Several sash sides may lead to the same support, which is kept once.
        if (std::find(set.begin(), set.end(), support) == set.end())
            set.push_back(support);
    }
    return set;
}

QList<TImpost *> SashSidesOn(const TImpost *bar)
{
    QList<TImpost *> sides;
    if (bar->Owner)
        bar->Owner->CollectSashSideBars(bar, sides);
    return sides;
}

// Two selected openings touch the bar's light lines on one side: it does not separate them.
bool SeparatesOpenings(const TImpost &bar, const std::vector<std::vector<TGeoPoint>> &openings)
{
    // The sides are known by the values SideOfAxis gives for b1 and b2. A sash side joins the list
    // of the side its begin point lies on, and is left out if it matches neither.
    const int side1 = bar.SideOfAxis(bar.b1);
    const int side2 = bar.SideOfAxis(bar.b2);
    std::vector<TGeoLine> lines1{LineByPoints(bar.b1, bar.e2)};
    std::vector<TGeoLine> lines2{LineByPoints(bar.e1, bar.b2)};
    for (const TImpost *sash : SashSidesOn(&bar)) {
        const int side = bar.SideOfAxis(sash->b);
        if (side == side1)
            lines1.push_back(LineByPoints(sash->b1, sash->e2));
        else if (side == side2)
            lines2.push_back(LineByPoints(sash->b1, sash->e2));
    }
    int count1 = 0;
    int count2 = 0;
    const size_t lineCount = std::max(lines1.size(), lines2.size());
    for (size_t j = 0; j < lineCount; ++j) {
        for (const std::vector<TGeoPoint> &corners : openings) {
            // The corners passed in are the bar's own even when the line is that of a sash side,
            // so the bar's length limits the test.
            const auto onLine = [&](const std::vector<TGeoLine> &lines, TGeoPoint c1, TGeoPoint c2) {
                return j < lines.size() && std::any_of(corners.begin(), corners.end(), [&](TGeoPoint v) {
                           return OnEdge(v, lines[j], c1, c2);
                       });
            };
            // For one pair of lines an opening counts once, side 1 first. One opening left and one
            // right of an upright bar give 1 and 1, and the bar separates them; two openings
            // stacked on the left give 2 and rule it out.
            if (onLine(lines1, bar.b1, bar.e2))
                ++count1;
            else if (onLine(lines2, bar.b2, bar.e1))
                ++count2;
        }
    }
    return count1 <= 1 && count2 <= 1;
}

Extended RowCoordinate(TGeoPoint p, bool rowIsY)
{
    return rowIsY ? p.Y : p.X;
}

TGeoPoint CrossingOf(const TGeoLine &l1, const TGeoLine &l2)
{
    // The lines must meet: whether LinesCross found a point is not passed on. The callers here
    // cross a bar's normal with lines running along the bars.
    TGeoPoint out;
    LinesCross(l1, l2, out);
    return out;
}

// The gap record of a separating bar; none when more than two sash sides rest on it, for
// which there is no rule.
std::optional<TGapRecord> GapOf(const TImpost &bar, bool rowIsY)
{
    const auto c = [rowIsY](TGeoPoint p) { return RowCoordinate(p, rowIsY); };
    const QList<TImpost *> sashes = SashSidesOn(&bar);
    const TWImpost *wood = AsWooden(&bar);
    TGapRecord gap;
    if (sashes.isEmpty() && wood) {
        // A wooden bar's light ends on its glass-milling lines.
        const int lower = c(bar.b2) <= c(bar.b1) ? 1 : 0;
        gap.Span = wood->SideLinesDistance(0, 0, 1, 0);
        // Here lower is 1 if b2 has the smaller or an equal row coordinate, otherwise 0, so the
        // offset is taken toward the start of the row.
        gap.Offset = wood->SideLinesDistance(2, -1, lower, 0);
    } else if (sashes.isEmpty()) {
        // Without sashes the bar's own edges bound the light: a width of 80 gives a span of 80 and
        // an offset of 40.
        gap.Span = bar.Width;
        gap.Offset = bar.Width / 2;
    } else if (sashes.size() == 1) {
        const TImpost &sash = *sashes.front();
        const TWImpost *woodSash = AsWooden(&sash);
        // Between two straight wooden bars the light lines are their glass-milling lines.
        const bool light = wood && woodSash && !bar.IsArc() && !sash.IsArc();
        // All the points are taken on this one normal, so the distances between them run straight
        // across the bar.
        const TGeoLine normal = BarNormalThroughMiddle(sash);
        const TGeoPoint pa = CrossingOf(normal, light ? wood->GetSideLine(0, 0) : LineByPoints(bar.b1, bar.e2));
        const TGeoPoint pb = CrossingOf(normal, light ? wood->GetSideLine(1, 0) : LineByPoints(bar.e1, bar.b2));
        const TGeoPoint pc = CrossingOf(normal, light ? woodSash->GetSideLine(0, 0) : LineByPoints(sash.b1, sash.e2));
        const TGeoPoint pd = CrossingOf(normal, LineByPoints(bar.b, bar.e));
        // The sash lies on the low side, so its line opens the gap and the bar's far edge closes
        // it. With the sash line at 40, the axis at 100 and the edges at 60 and 140, the offset is
        // 60 and the span 100.
        if (c(pa) > c(pc)) {
            gap.Offset = double(PntDistance(pd, pc));
            gap.Span = double(PntDistance(pc, c(pa) > c(pb) ? pa : pb));
        } else {
            // The sash lies on the high side, so the bar's nearer edge opens the gap. With edges
            // at 60 and 140, the axis at 100 and the sash line at 170, the offset is 40 and the
            // span 110.
            const TGeoPoint pm = c(pa) < c(pb) ? pa : pb;
            gap.Offset = double(PntDistance(pm, pd));
            gap.Span = double(PntDistance(pm, pc));
        }
    } else if (sashes.size() == 2) {
        // With a sash on both sides the gap runs from one sash line to the other and the bar's own
        // edges play no part: lines at 40 and 170 around an axis at 100 give an offset of 60 and a
        // span of 130.
        const TImpost &s1 = *sashes[0];
        const TImpost &s2 = *sashes[1];
        const TGeoLine normal = BarNormalThroughMiddle(s1);
        const TGeoPoint q1 = CrossingOf(normal, LineByPoints(s1.b1, s1.e2));
        const TGeoPoint q2 = CrossingOf(normal, LineByPoints(s2.b1, s2.e2));
        const TGeoPoint q3 = CrossingOf(normal, LineByPoints(bar.b, bar.e));
        gap.Offset = double(PntDistance(q3, c(q1) < c(q2) ? q1 : q2));
        gap.Span = double(PntDistance(q1, q2));
    } else {
        return std::nullopt;
    }
    return gap;
}

} // namespace

int CompareBarsByBeginX(const TImpost *p, const TImpost *q)
{
    return CompareCoordinates(p->b.X, q->b.X);
}

int CompareBarsByBeginY(const TImpost *p, const TImpost *q)
{
    return CompareCoordinates(p->b.Y, q->b.Y);
}

// Refused means that the separators do not fit the number of openings or that one has no gap
// record. An empty list is refused as well, since 0 + 1 is not 0, while a single opening gives
// NoSeparator.
TLightAlignResult AlignPlanesByLight(const QList<TPlane *> &planes)
{
    std::vector<std::vector<TImpost *>> supports;
    std::vector<std::vector<TGeoPoint>> openings;
    for (const TPlane *plane : planes) {
        supports.push_back(SupportSet(*plane));
        openings.push_back(CornersOf(*plane));
    }
    std::vector<TImpost *> candidates;
    for (size_t i = 0; i < supports.size(); ++i)
        for (size_t j = 0; j < supports.size(); ++j) {
            if (i == j)
                continue;
            // A bar around two different openings is a candidate. Each pair comes up in both
            // orders, so the second search keeps the bar from entering twice.
            for (TImpost *bar : supports[i])
                if (std::find(supports[j].begin(), supports[j].end(), bar) != supports[j].end() &&
                    std::find(candidates.begin(), candidates.end(), bar) == candidates.end())
                    candidates.push_back(bar);
        }
    std::vector<TImpost *> separators;
    for (TImpost *bar : candidates)
        if (SeparatesOpenings(*bar, openings))
            separators.push_back(bar);
    // Three openings in a row need exactly two bars between them. Openings that are not neighbours
    // give too few.
    if (separators.size() + 1 != size_t(planes.size()))
        return TLightAlignResult::Refused;
    if (separators.empty())
        return TLightAlignResult::NoSeparator;

    // The first separator decides the direction for all. Horizontal bars divide a row that runs in
    // Y; any other direction is treated as a row in X.
    const TGeoPoint u = UnitVector(separators.front()->b, separators.front()->e);
    const bool rowIsY = GeoAbs(GeoAbs(u.X) - 1) < HorizontalTolerance;
    Extended low = ExtentLow;
    Extended high = ExtentHigh;
    for (const TPlane *plane : planes)
        for (const TPrimInf &segment : plane->OffsetContour(0)) {
            // Reading the segment starts is enough for the corners, since in a closed contour each
            // corner starts a segment.
            low = std::min(low, RowCoordinate(segment.Start, rowIsY));
            high = std::max(high, RowCoordinate(segment.Start, rowIsY));
        }
    double range = double(high - low);

    const auto compare = rowIsY ? CompareBarsByBeginY : CompareBarsByBeginX;
    // The order has to be ascending, because the position below is carried on from one bar to the
    // next.
    std::stable_sort(separators.begin(), separators.end(),
                     [compare](const TImpost *p, const TImpost *q) { return compare(p, q) < 0; });
    std::vector<TGapRecord> gaps;
    for (const TImpost *bar : separators) {
        const std::optional<TGapRecord> gap = GapOf(*bar, rowIsY);
        if (!gap)
            return TLightAlignResult::Refused;
        gaps.push_back(*gap);
        range -= gap->Span;
    }

    // With a row from 0 to 1000 and two bars of span 80 and offset 40, 840 is left and each
    // opening gets 280. The axes go to 320 and 680, and the last opening runs from 720 to 1000.
    const double light = range / double(separators.size() + 1);
    Extended pos = low;
    for (size_t i = 0; i < separators.size(); ++i) {
        TImpost *bar = separators[i];
        // At this point pos is the light line where the current opening begins; the sum leads
        // across the opening and on to the bar's axis.
        pos += light + gaps[i].Offset;
        (rowIsY ? bar->b.Y : bar->b.X) = pos;
        (rowIsY ? bar->e.Y : bar->e.X) = pos;
        // Steps from the axis to the far light line, where the next opening begins.
        pos += gaps[i].Span - gaps[i].Offset;
        // Both ends now have the same row coordinate, so a slightly tilted bar comes out square to
        // the row.
        bar->SetAxis(bar->b, bar->e);
    }
    return TLightAlignResult::Aligned;
}
