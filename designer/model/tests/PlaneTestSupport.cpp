/*
 * Builds openings by hand for tests, turning a list of corners, with optional arc middles, into a
 * plane whose sides each lie on a bar of their own. Open does the work: it averages the given
 * points to find the inside, places each bar's edges and axis outward from there, and adds one
 * vertex per side to the plane. Rectangle and the shape functions only supply corner lists to it.
 * The frame owns the results, so the returned pointers are valid only while the fixture lives.
 */
#include "designer/model/tests/PlaneTestSupport.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double BarWidth = 60;

// The unit normal of p→q pointing away from the inside point.
TGeoPoint Outward(TGeoPoint p, TGeoPoint q, TGeoPoint inside)
{
    TGeoPoint n = VecTurnedCw(UnitVector(p, q));
    // A positive product means n points inward. For the side (0, 0) to (1000, 0) with the inside
    // at (500, 250), n = (0, 1) gives 250 and is turned to (0, -1).
    if (PntDot(n, PntSub(inside, p)) > 0)
        n = PntNeg(n);
    return n;
}

// The point at distance r from c toward p.
TGeoPoint Radial(TGeoPoint c, TGeoPoint p, Extended r) { return PntAdd(c, PntScale(UnitVector(c, p), r)); }

std::unique_ptr<TGeoArc> Arc3(TGeoPoint s, TGeoPoint e, TGeoPoint m)
{
    auto arc = std::make_unique<TGeoArc>();
    ArcBy3Points(&s, &e, m, *arc);
    return arc;
}

} // namespace

// Frame is bound to the object Owner holds, so Owner has to be declared before it in the struct.
OpeningFixture::OpeningFixture(std::unique_ptr<TMainFrame> frame) : Owner(std::move(frame)), Frame(*Owner)
{
    Frame.Scale = 1;
}

TPlane *OpeningFixture::Open(const std::vector<OpeningSide> &list, double w2)
{
    TGeoPoint inside;
    int count = 0;
    for (const OpeningSide &s : list) {
        inside = PntAdd(inside, s.Corner);
        ++count;
        // The middle counts too: for a half circle over its chord the corners alone average to a
        // point on the chord, which tells neither side from the other.
        if (s.Middle) {
            inside = PntAdd(inside, *s.Middle);
            ++count;
        }
    }
    inside = PntDiv(inside, count);

    auto *plane = new TPlane(&Frame, Frame.FrameProf);
    Frame.Planes.append(std::unique_ptr<TPlane>(plane));
    // Only this list starts again; the bars and planes of an earlier opening stay in the frame.
    Bars.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        const TGeoPoint p = list[i].Corner;
        const TGeoPoint q = list[(i + 1) % list.size()].Corner;
        auto *bar = new OpeningBar(&Frame);
        Frame.Bars.append(std::unique_ptr<TImpost>(bar));
        Bars.push_back(bar);
        bar->Scale = 1;
        bar->W2 = w2;
        bar->Width = BarWidth;
        if (!list[i].Middle) {
            // The axis runs so that b1 lies against the quarter turn of b→e, as on frame bars.
            const TGeoPoint n = Outward(p, q, inside);
            // True exactly when Outward had to flip the turned normal; the bar then runs p→q,
            // otherwise q→p.
            const bool forward = PntDot(n, VecTurnedCw(UnitVector(p, q))) < 0;
            const TGeoPoint from = forward ? p : q;
            const TGeoPoint to = forward ? q : p;
            bar->b2 = from;
            bar->e1 = to;
            bar->b1 = PntAdd(from, PntScale(n, BarWidth));
            bar->e2 = PntAdd(to, PntScale(n, BarWidth));
            bar->b = PntAdd(from, PntScale(n, BarWidth / 2));
            bar->e = PntAdd(to, PntScale(n, BarWidth / 2));
            bar->Mid = PntMidpoint(bar->b, bar->e);
            // Either choice is the bar's own point at corner p, so the vertices follow the list's
            // order whichever way the bar runs.
            plane->AddVertex(forward ? &bar->b2 : &bar->e1, bar);
            continue;
        }
        const TGeoPoint m = *list[i].Middle;
        bar->Shape = TBarShape::Arc;
        bar->b1 = p;
        bar->e2 = q;
        bar->b1e2 = Arc3(p, q, m);
        const TGeoPoint c = bar->b1e2->Centre;
        // Corners (0, 500) and (1000, 500) with middle (500, 0) give centre (500, 500) and r =
        // 500. The inside (500, 333.3) is 166.7 from the centre, so s = 1, the axis radius is 530
        // and the outer one 560.
        const Extended r = bar->b1e2->Radius;
        // Outward is away from the centre when the inside lies within the circle.
        const Extended s = PntDistance(inside, c) < r ? 1 : -1;
        const Extended outer = r + s * BarWidth;
        const Extended axis = r + s * BarWidth / 2;
        bar->b2 = Radial(c, p, outer);
        bar->e1 = Radial(c, q, outer);
        // The outer arc runs back from q to p, against the inner one, so that the outline b1, e2,
        // e1, b2 goes round in one direction.
        bar->e1b2 = Arc3(bar->e1, bar->b2, Radial(c, m, outer));
        bar->b = Radial(c, p, axis);
        bar->e = Radial(c, q, axis);
        bar->ArcMid = Radial(c, m, axis);
        bar->be = Arc3(bar->b, bar->e, bar->ArcMid);
        bar->Mid = bar->ArcMid;
        plane->AddVertex(&bar->b1, bar);
    }
    return plane;
}

TPlane *OpeningFixture::Rectangle(TGeoPoint topLeft, TGeoPoint bottomRight, double w2)
{
    // The sides come in the order top, right, bottom, left, which is also the order of Bars.
    return Open({{topLeft}, {{bottomRight.X, topLeft.Y}}, {bottomRight}, {{topLeft.X, bottomRight.Y}}}, w2);
}

std::vector<TGeoPoint> TurnedSquare(TGeoPoint centre, double side, double degrees)
{
    std::vector<TGeoPoint> corners;
    const double h = side / 2;
    const double a = degrees * std::numbers::pi / 180;
    // Each corner is rotated about the origin, then shifted to the centre. Side 400 turned by 30
    // about (500, 500) puts the first corner, (-200, -200), at about (426.8, 226.8).
    for (const TGeoPoint &p : {TGeoPoint{-h, -h}, TGeoPoint{h, -h}, TGeoPoint{h, h}, TGeoPoint{-h, h}})
        corners.push_back(
            {centre.X + p.X * std::cos(a) - p.Y * std::sin(a), centre.Y + p.X * std::sin(a) + p.Y * std::cos(a)});
    return corners;
}

namespace Shapes {

TPlane *Rectangle(OpeningFixture &f) { return f.Rectangle({0, 0}, {1000, 500}); }
TPlane *RectangleHalfOff(OpeningFixture &f) { return f.Open({{{0, 0}}, {{1000, 0}}, {{1000.5, 500}}, {{0, 500}}}); }
TPlane *ArchedTop(OpeningFixture &f)
{
    return f.Open({{{0, 200}, TGeoPoint{500, 0}}, {{1000, 200}}, {{1000, 500}}, {{0, 500}}});
}
TPlane *Triangle(OpeningFixture &f) { return f.Open({{{100, 100}}, {{300, 120}}, {{200, 300}}}); }
TPlane *TurnedBy30(OpeningFixture &f)
{
    const std::vector<TGeoPoint> c = TurnedSquare({500, 500}, 400, 30);
    return f.Open({{c[0]}, {c[1]}, {c[2]}, {c[3]}});
}
TPlane *ArcWithChord(OpeningFixture &f) { return f.Open({{{0, 500}, TGeoPoint{500, 0}}, {{1000, 500}}}); }
TPlane *Negative(OpeningFixture &f) { return f.Rectangle({-300, -200}, {-100, -50}); }
TPlane *Pentagon(OpeningFixture &f) { return f.Open({{{0, 0}}, {{100, 0}}, {{150, 50}}, {{100, 100}}, {{0, 100}}}); }

} // namespace Shapes
