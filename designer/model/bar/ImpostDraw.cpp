/*
 * Paints one bar of a frame, on the design window or in a picture. TImpost::Draw deals first with
 * bars that need no body and with detail pictures, then chooses brushes for highlight, selection
 * and exclusion. It hands them to a painter, which fills the polygon or arc band that suits the
 * bar's kind, shape and visible side. Tool marks and manual operations follow, so that they lie
 * over the body. Outlines use the pen the caller has selected, and code here that selects another
 * puts the old one back.
 */
#include "designer/model/bar/ImpostDraw.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/DrawParams.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/edit/ImpostGrips.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "designer/model/wood/WSepImpost.h"
#include "platform/text/Numbers.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

// Adds the axis of a bar and, on an arc, its labelled corners. A line-only bar is invisible unless
// this is on.
bool DrawAxesSwitch = false;
// When off, just the body is left out: axes, DrawExtra, tool marks and manual operations still
// follow their own conditions.
bool DrawBarsSwitch = true;

using namespace vh::gdi;

// The half size is an integer division, so an odd size loses a unit: 5 gives a box 4 across. The
// edges are cut towards zero, so size 2 around (10.7, 5.2) gives 9, 4, 11, 6.
vh::gdi::TRect RectAround(TGeoPoint p, int size)
{
    const int half = size / 2;
    return {int(std::trunc(p.X - half)), int(std::trunc(p.Y - half)), int(std::trunc(p.X + half)),
            int(std::trunc(p.Y + half))};
}

namespace {

// Rounds to the nearest pixel, as the arc polylines need; corners of straight bars go through
// PntToTPoint or PntToTPointFrom instead.
TPoint RoundPoint(TGeoPoint p)
{
    return {int(std::lround(double(p.X))), int(std::lround(double(p.Y)))};
}

// One polygon corner: taken by truncation, or rounded relative to an earlier corner so that
// the edge between them keeps its length.
struct Corner {
    TGeoPoint p;
    std::optional<TGeoPoint> from = std::nullopt; // the point it is rounded from
};

// The brushes of one bar's body.
struct BodyBrushes {
    Brush body;
    Brush hatch;
    bool selected = false;
    bool highlighted = false; // the element a picture highlights
};

// Lives for one Draw call and keeps references, so the bar, the device context and the brushes
// must outlive it. The bar must have an Owner, whose HingeSign decides the visible side. wood_ is
// null for a bar that isn't wooden, so test it before use.
class BarPainter {
public:
    // params: the picture parameters, none outside a picture; outAxes: the window shows its
    // imposts' sizes outside the axes.
    BarPainter(TImpost &bar, DeviceContext &dc, const BodyBrushes &brushes, const TDrawParams *params, bool outAxes)
        : bar_(bar), dc_(dc), brushes_(brushes), params_(params), wood_(AsWooden(&bar)), outAxes_(outAxes)
    {}

    // The corners must go round the outline in order, as they are joined in the order given; Fill
    // adds the closing edge.
    void FillCorners(const std::vector<Corner> &corners)
    {
        std::vector<TPoint> pts;
        for (const Corner &c : corners)
            pts.push_back(c.from ? PntToTPointFrom(*c.from, c.p) : PntToTPoint(c.p));
        Fill(pts);
    }

    // Body brush, the hatch on top when selected, then the closed outline with the current pen.
    void Fill(std::vector<TPoint> pts)
    {
        const Region rgn = Region::polygon(pts, FillMode::Winding);
        dc_.FillRgn(rgn, brushes_.body);
        if (brushes_.selected)
            dc_.FillRgn(rgn, brushes_.hatch);
        // Polyline draws just the edges it is given, so the first point is repeated to close the
        // outline. This comes after the region is built, and pts must not be empty.
        pts.push_back(pts.front());
        dc_.Polyline(pts);
    }

    // Joins two arcs into one ring, which works only if b starts at the end of the bar where a
    // stops. Two arcs running the same way would give a band crossing itself.
    std::vector<TPoint> Band(const TGeoArc &a, const TGeoArc &b) const
    {
        std::vector<TPoint> pts;
        for (const TGeoPoint &p : a.Points)
            pts.push_back(RoundPoint(p));
        for (const TGeoPoint &p : b.Points)
            pts.push_back(RoundPoint(p));
        return pts;
    }

    void StrokeArc(const TGeoArc &a)
    {
        std::vector<TPoint> pts;
        for (const TGeoPoint &p : a.Points)
            pts.push_back(RoundPoint(p));
        dc_.Polyline(pts);
    }

    void DrawStraightImpost();
    void DrawSashBar();
    void DrawFrameBar();
    void DrawArcBody();
    void DrawRadiusLabel();

private:
    bool FullFaceVisible() const;
    void DrawEndTriangle(TJointKind jointKind, const TEndJoint &joint, TGeoPoint p1, TGeoPoint mid, TGeoPoint p2);
    // pb and pe of the sash and frame bars: the far side corners moved out by W2 along the ends.
    TGeoPoint FarCornerB() const;
    TGeoPoint FarCornerE() const;
    void DrawFittings(bool backSide);
    // A wooden bar while the window shows sizes outside the axes: its body between the milling
    // corners, its outline sides dashed.
    bool WoodOuterAxes() const { return wood_ && outAxes_; }
    void DrawWoodOuterAxes();
    // The milled sides of a wooden bar in red.
    void DrawMilledSides();

    TImpost &bar_;
    DeviceContext &dc_;
    const BodyBrushes &brushes_;
    const TDrawParams *params_;
    TWImpost *wood_;
    bool outAxes_;
};

// Reads wood_ unchecked, so callers must have tested WoodOuterAxes. The milling body gets a full
// outline, while the bar's own outline shows just its two long sides.
void BarPainter::DrawWoodOuterAxes()
{
    const std::array<TGeoPoint, 4> &c = wood_->MillCorners;
    FillCorners({{c[0]}, {c[1]}, {c[2]}, {c[3]}});
    const Pen old = dc_.SelectPen(Pen::dashed(RGB(100, 100, 100)));
    GeoDrawSegment(dc_, bar_.b1, bar_.e2);
    GeoDrawSegment(dc_, bar_.b2, bar_.e1);
    dc_.SelectPen(old);
}

// Runs after the body is filled, or the fill would hide the lines. A side whose Id is 0 gets none.
void BarPainter::DrawMilledSides()
{
    if (!wood_)
        return;
    // The two parts of a split impost meet on its axis.
    if (AsSplit(&bar_))
        GeoDrawSegment(dc_, bar_.b, bar_.e);
    const Pen old = dc_.SelectPen(Pen::solid(RGB(255, 0, 0), 2));
    if (wood_->MillSide1.Id != 0)
        GeoDrawSegment(dc_, bar_.b1, bar_.e2);
    if (wood_->MillSide2.Id != 0)
        GeoDrawSegment(dc_, bar_.b2, bar_.e1);
    dc_.SelectPen(old);
}

// Reduces HingeSign to -1 or 1, with 0 counting as 1, so callers can test for exactly these two
// values. The owner must exist.
int SideSign(const TImpost &bar) { return bar.Owner->HingeSign < 0 ? -1 : 1; }

// For an outer frame the sign alone decides. In other frames a 'T' profile reverses the answer:
// sign -1 shows the full face without 'T', and sign 1 shows it with 'T'.
bool BarPainter::FullFaceVisible() const
{
    const int s = SideSign(bar_);
    if (bar_.Owner->KindCode == TFrameKind::Outer)
        return s == -1;
    const bool letterT = bar_.Owner->FrameProf.ZT == 'T';
    return (s == -1 && !letterT) || (s == 1 && letterT);
}

// Adds the pointed tip of a welded end, provided one of the two lowest flag bits is set. Just the
// two edges meeting at mid are stroked, as the base lies on the end of the body.
void BarPainter::DrawEndTriangle(TJointKind jointKind, const TEndJoint &joint, TGeoPoint p1, TGeoPoint mid,
                                 TGeoPoint p2)
{
    if (jointKind != TJointKind::Welded || (joint.Flags & 3) == 0)
        return;
    const std::vector<TPoint> tri{PntToTPoint(p1), PntToTPoint(mid), PntToTPoint(p2)};
    // A selected bar's tip gets the hatch alone, without the body brush under it.
    dc_.FillRgn(Region::polygon(tri, FillMode::Winding), brushes_.selected ? brushes_.hatch : brushes_.body);
    GeoDrawSegment(dc_, p1, mid);
    GeoDrawSegment(dc_, mid, p2);
}

void BarPainter::DrawStraightImpost()
{
    TImpost &i = bar_;
    // A bar lacking a neighbour at either end is shown as a bare outline. The return also guards
    // the code below, which reads W2 of both neighbours.
    if (!i.Links.NeighbourB || !i.Links.NeighbourE) {
        dc_.Polyline(std::vector<TPoint>{PntToTPoint(i.b1), PntToTPoint(i.b2), PntToTPoint(i.e1), PntToTPoint(i.e2),
                                         PntToTPoint(i.b1)});
        return;
    }
    if (WoodOuterAxes()) {
        DrawWoodOuterAxes();
        return;
    }
    if (FullFaceVisible()) {
        if (i.ProfType == 6) {
            FillCorners({{i.CoverB1}, {i.CoverB2}, {i.CoverE1}, {i.CoverE2}});
        } else {
            // A decorative bar ends at its own corners; any other bar takes in the points of the
            // bars its ends stop at.
            const TGeoPoint *stopB = i.IsDecor ? nullptr : i.Links.StopB;
            const TGeoPoint *stopE = i.IsDecor ? nullptr : i.Links.StopE;
            // The stop points go between the two corners of their end, so the polygon runs b1,
            // stop, b2, e1, stop, e2 and the end becomes two edges instead of one.
            std::vector<Corner> corners{{i.b1}};
            if (stopB)
                corners.push_back({*stopB});
            corners.push_back({i.b2});
            corners.push_back({i.e1});
            if (stopE)
                corners.push_back({*stopE});
            corners.push_back({i.e2});
            FillCorners(corners);
        }
    } else {
        // The other face is shortened at each end by the neighbour's W2 and widened on both sides
        // by the bar's own. With b1 at (0,10), b2 at (0,-10), the axis along X, a neighbour's W2
        // of 4 and an own W2 of 3, the corners become (4,13) and (4,-13).
        const TGeoPoint ub = UnitVector(i.b, i.Mid), ue = UnitVector(i.e, i.Mid);
        const TGeoPoint db = UnitVector(i.b2, i.b1), de = UnitVector(i.e2, i.e1);
        const Extended wB = i.Links.NeighbourB->W2, wE = i.Links.NeighbourE->W2, w = i.W2;
        const TGeoPoint shiftB = PntScale(ub, wB), shiftE = PntScale(ue, wE);
        FillCorners({{PntAdd(PntAdd(i.b1, shiftB), PntScale(db, w))},
                     {PntSub(PntAdd(i.b2, shiftB), PntScale(db, w))},
                     {PntAdd(PntAdd(i.e1, shiftE), PntScale(de, w))},
                     {PntSub(PntAdd(i.e2, shiftE), PntScale(de, w))}});
    }
    // Tips and milled sides come after the body, whose fill would otherwise cover them.
    DrawEndTriangle(i.Ends.JointKindB, i.Ends.JointB, i.b1, i.b, i.b2);
    DrawEndTriangle(i.Ends.JointKindE, i.Ends.JointE, i.e1, i.e, i.e2);
    DrawMilledSides();
}

TGeoPoint BarPainter::FarCornerB() const
{
    // Dividing by the sine turns a width across the bar into a length along a slanted cut: a W2 of
    // 5 gives 5 at 90 degrees and about 7.07 at 45. A zero sine would divide by zero, so the
    // corner then stays at b1.
    const Extended sinB = std::sin(double(AngleAtVertexDeg(bar_.b1, bar_.Mid, bar_.b)) * M_PI / 180.0);
    return PntAdd(bar_.b1, PntScale(UnitVector(bar_.b2, bar_.b1), sinB != 0 ? bar_.W2 / sinB : 0));
}

// The same at the other end, moving e2 away from e1.
TGeoPoint BarPainter::FarCornerE() const
{
    const Extended sinE = std::sin(double(AngleAtVertexDeg(bar_.e2, bar_.Mid, bar_.e)) * M_PI / 180.0);
    return PntAdd(bar_.e2, PntScale(UnitVector(bar_.e1, bar_.e2), sinE != 0 ? bar_.W2 / sinE : 0));
}

// Must follow the body fill, which would cover the fittings. DrawSashBar passes true when the sash
// is seen from the side with sign -1.
void BarPainter::DrawFittings(bool backSide)
{
    for (TFittings *f : bar_.Fittings) {
        if (backSide)
            f->DrawBackSide(&dc_);
        else
            f->Draw(&dc_);
    }
}

// The profile letter and the visible side choose among four outlines: 'T' from either side, then
// other profiles from either side. Corners with a second point are rounded from it, so the width
// stays the same in pixels along the bar. The view outside the axes returns early and shows
// neither fittings nor milled sides.
void BarPainter::DrawSashBar()
{
    TImpost &i = bar_;
    if (WoodOuterAxes()) {
        DrawWoodOuterAxes();
        return;
    }
    const int s = SideSign(i);
    if (i.ZT == 'T' && s == 1) {
        FillCorners({{i.e2}, {i.b1}, {i.b2, i.b1}, {i.e1, i.e2}});
        DrawFittings(false);
    } else if (i.ZT == 'T') {
        FillCorners({{i.OverlapE1}, {i.OverlapB2}, {i.OverlapB1, i.OverlapB2}, {i.OverlapE2, i.OverlapE1}});
        DrawFittings(true);
    } else if (s == -1) {
        FillCorners({{i.OverlapB2}, {i.b1, i.OverlapB2}, {i.e2, i.OverlapE1}, {i.OverlapE1}});
        DrawFittings(true);
    } else {
        // The inner side line, moved by the overlap difference, cut by both end lines; a picture
        // keeps the side itself.
        TGeoPoint cb = i.b2, ce = i.e1;
        if (!params_ || params_->Mode == 0) {
            const TGeoPoint v = UnitVector(i.b2, i.e1);
            // The shift is square to the side: for a side along X, with W2 12 and W1 5, it is 7
            // units towards larger Y.
            const TGeoPoint shift = PntScale(TGeoPoint{-v.Y, v.X}, i.W2 - i.W1);
            const TGeoLine side = LineByPoints(PntAdd(i.b2, shift), PntAdd(i.e1, shift));
            // Crossing with the end lines keeps the new corners on the bar's cuts; a plain shift
            // would leave them off a slanted end.
            LinesCross(side, LineByPoints(i.b1, i.b2), cb);
            LinesCross(side, LineByPoints(i.e1, i.e2), ce);
        }
        FillCorners({{cb}, {ce}, {FarCornerE(), i.e1}, {FarCornerB(), i.b2}});
        DrawFittings(false);
    }
    DrawMilledSides();
}

// Chooses the outline by visible side and profile letter. A letter other than 'L', 'T' or 'Z' gets
// no body, though its milled sides are still drawn. A 'T' with ProfType 2 arrives here as 'L',
// since TImpost::Draw changes it beforehand.
void BarPainter::DrawFrameBar()
{
    TImpost &i = bar_;
    if (WoodOuterAxes()) {
        DrawWoodOuterAxes();
        return;
    }
    const int s = SideSign(i);
    if (s == -1) {
        if (i.ZT == 'L') {
            FillCorners({{i.b1}, {i.b2, i.b1}, {i.e1, i.e2}, {i.e2}});
        } else if (i.ZT == 'T' || i.ZT == 'Z') {
            FillCorners({{i.OverlapB2}, {i.b1, i.OverlapB2}, {i.e2, i.OverlapE1}, {i.OverlapE1}});
            // The extra line marks the bar's own side inside the wider overlap outline; on the
            // opposite face 'Z' gets it instead of 'T'.
            if (i.ZT == 'T')
                GeoDrawSegment(dc_, i.b2, i.e1);
        }
    } else if (i.ZT == 'L') {
        FillCorners({{i.e1}, {i.b2}, {FarCornerB(), i.b2}, {FarCornerE(), i.e1}});
    } else if (i.ZT == 'T' || i.ZT == 'Z') {
        FillCorners({{i.OverlapB2}, {i.OverlapB1, i.OverlapB2}, {i.OverlapE2, i.OverlapE1}, {i.OverlapE1}});
        if (i.ZT == 'Z')
            GeoDrawSegment(dc_, i.b2, i.e1);
    }
    DrawMilledSides();
}

// An arc neighbour closes the end whatever the joint; otherwise it takes a mechanical joint with
// the lowest flag bit set. A missing neighbour is allowed.
bool EndClosed(const TImpost *neighbour, const TEndJoint &joint, TJointKind jointKind)
{
    return (neighbour && neighbour->IsArc()) || ((joint.Flags & 1) && jointKind == TJointKind::Mechanical);
}

// The caller must make sure be is set, since makeArc and the radii read its centre. The first
// matching branch draws the body, and the tests for b1e2 and e1b2 guard the places where those
// arcs are dereferenced.
void BarPainter::DrawArcBody()
{
    TImpost &i = bar_;
    const bool closedB = EndClosed(i.Links.NeighbourB, i.Ends.JointB, i.Ends.JointKindB);
    const bool closedE = EndClosed(i.Links.NeighbourE, i.Ends.JointE, i.Ends.JointKindE);
    const int s = SideSign(i);
    // Builds an arc about the bar's centre with another radius, for an edge the bar doesn't store.
    // With throughMiddle the middle of the axis arc is handed over as well.
    auto makeArc = [&](TGeoPoint from, TGeoPoint to, Extended radius, bool throughMiddle) {
        TGeoArc arc;
        arc.Centre = i.be->Centre;
        arc.Radius = radius;
        if (throughMiddle)
            arc.Middle = i.be->Points[ArcPointCount / 2];
        ArcMakePolyline(&from, &to, arc, throughMiddle);
        return arc;
    };
    // Unlike Fill it strokes nothing, because the branches below draw the ends only where they are
    // closed.
    auto fillBand = [&](const TGeoArc &a, const TGeoArc &b) {
        const Region rgn = Region::polygon(Band(a, b), FillMode::Winding);
        dc_.FillRgn(rgn, brushes_.body);
        if (brushes_.selected)
            dc_.FillRgn(rgn, brushes_.hatch);
    };
    if (i.Kind == TBarKind::Impost && i.b1e2 && i.e1b2) {
        fillBand(*i.b1e2, *i.e1b2);
        // The band's outline is a closed ring, so an impost shows both ends whatever closedB and
        // closedE say.
        dc_.Polygon(Band(*i.b1e2, *i.e1b2));
    } else if ((i.Kind == TBarKind::SashBar || i.Kind == TBarKind::FrameBar) && WoodOuterAxes()) {
        // Between the milling corners: corner 2 to 3 and corner 4 to 1.
        const std::array<TGeoPoint, 4> &c = wood_->MillCorners;
        const TGeoPoint centre = i.be->Centre;
        // The two arcs run in opposite directions, as Band needs. Both radii are measured at
        // corners of the b end.
        const TGeoArc a = makeArc(c[1], c[2], PntDistance(c[1], centre), false);
        const TGeoArc b = makeArc(c[3], c[0], PntDistance(c[0], centre), false);
        fillBand(a, b);
        StrokeArc(a);
        StrokeArc(b);
        if (closedB)
            GeoDrawSegment(dc_, c[1], c[0]);
        if (closedE)
            GeoDrawSegment(dc_, c[3], c[2]);
        // The bar's own arcs are dashed over the milling body, as DrawWoodOuterAxes does for a
        // straight bar.
        const Pen old = dc_.SelectPen(Pen::dashed(RGB(100, 100, 100)));
        if (i.b1e2)
            StrokeArc(*i.b1e2);
        if (i.e1b2)
            StrokeArc(*i.e1b2);
        dc_.SelectPen(old);
    } else if (i.Kind == TBarKind::SashBar && i.ZT == 'T' && s == -1) {
        const TGeoArc a = makeArc(i.OverlapB2, i.OverlapE1, PntDistance(i.OverlapB2, i.be->Centre), false);
        const TGeoArc b = makeArc(i.OverlapE2, i.OverlapB1, PntDistance(i.OverlapB1, i.be->Centre), false);
        fillBand(a, b);
        StrokeArc(a);
        StrokeArc(b);
        if (closedB)
            GeoDrawSegment(dc_, i.OverlapB2, i.OverlapB1);
        if (closedE)
            GeoDrawSegment(dc_, i.OverlapE1, i.OverlapE2);
    } else if (i.Kind == TBarKind::SashBar && i.ZT == 'Z' && s == -1 && i.e1b2 && i.b1e2) {
        const TGeoArc a = makeArc(i.OverlapB2, i.OverlapE1, PntDistance(i.OverlapB2, i.be->Centre), true);
        fillBand(a, *i.e1b2);
        StrokeArc(a);
        StrokeArc(*i.b1e2);
        if (closedB)
            GeoDrawSegment(dc_, i.OverlapB2, i.b1);
        if (closedE)
            GeoDrawSegment(dc_, i.OverlapE1, i.e2);
    } else if (i.Kind == TBarKind::FrameBar && i.b1e2 && i.e1b2) {
        const Region rgn = Region::polygon(Band(*i.b1e2, *i.e1b2), FillMode::Winding);
        if (i.IsExcluded())
            dc_.FillRgn(rgn, brushes_.body);
        // An ordinary frame arc is left unfilled and shows just its outline. Highlighting wins
        // over selection here, so a bar with both gets no selection hatch.
        if (brushes_.highlighted)
            dc_.FillRgn(rgn, brushes_.body);
        else if (brushes_.selected)
            dc_.FillRgn(rgn, brushes_.hatch);
        StrokeArc(*i.b1e2);
        GeoDrawSegment(dc_, i.b1, i.b2);
        StrokeArc(*i.e1b2);
        GeoDrawSegment(dc_, i.e1, i.e2);
        // Outside a picture the radius is labelled without asking; in a picture the flag decides.
        // The label needs both arcs, which this branch has checked.
        if (!params_ || (params_->Flags & TDrawParams::RadiusLabels))
            DrawRadiusLabel();
    } else if (i.Kind == TBarKind::FrameBar) {
        // With one arc missing, the other is still drawn together with the end line at its start.
        if (i.b1e2) {
            StrokeArc(*i.b1e2);
            GeoDrawSegment(dc_, i.b1, i.b2);
        }
        if (i.e1b2) {
            StrokeArc(*i.e1b2);
            GeoDrawSegment(dc_, i.e1, i.e2);
        }
    }
}

// Within 15 degrees of the direction given by its polar angle in degrees.
bool NearDirection(TGeoPoint u, double directionDeg)
{
    const double deg = double(PntPolarAngle(u)) * 180.0 / M_PI;
    // The difference is folded into 0 to 180, so angles on either side of the wrap compare
    // correctly: -175 against 180 differs by 355, which folds to 5 and counts as near.
    double diff = std::fmod(std::fabs(deg - directionDeg), 360.0);
    if (diff > 180.0)
        diff = 360.0 - diff;
    return diff < 15.0;
}

// Draws a leader from the middle of the larger arc, then a shelf as long as the text, and sets the
// text along the shelf. Both arcs must exist.
void BarPainter::DrawRadiusLabel()
{
    TImpost &i = bar_;
    const TGeoArc &arc = i.b1e2->Radius > i.e1b2->Radius ? *i.b1e2 : *i.e1b2;
    // Scale turns the radius into real units, and the format shows at most one decimal: a radius
    // of 500 at Scale 2.5 reads "R=1250".
    const QString text = vh::text::formatFloat("R=0.#", vh::text::roundTo(arc.Radius * i.Scale, -1));

    Font font;
    font.name = params_ ? params_->FontName : QStringLiteral("Times New Roman");
    font.height = params_ ? params_->FontSize : 20;
    font.weight = params_ ? 400 : 700;
    const Pen oldPen = dc_.SelectPen(Pen::solid(RGB(0, 0, 0), params_ ? params_->LineWidth : 1));
    const Color oldColor = dc_.SetTextColor(RGB(0, 0, 0));
    const Font oldFont = dc_.SelectFont(font);
    // Measured with the font still unturned, because the shelf's length depends on the text and
    // the font's angle depends on the shelf. The turned font is selected further down.
    const TSize extent = dc_.GetTextExtent(text);

    const TGeoPoint mid = arc.Points[ArcPointCount / 2];
    const TGeoPoint u = UnitVector(arc.Centre, mid);
    const int h = (params_ ? params_->SizeWidth : 20) / 2;
    // The label points away from the centre unless that side leaves the construction or points
    // within 15 degrees of left or down (y grows downwards: down is the polar angle of (0, 1)).
    const TPoint inside = PntToTPoint(PntMidpoint(PntMidpoint(i.b, i.e), mid));
    const bool outside = !i.Owner->FindOuterPlaneAt(inside.X, inside.Y);
    const int sigma = outside || NearDirection(u, 180.0) || NearDirection(u, 90.0) ? -1 : 1;
    Extended reach = h;
    // On the inner side the leader has to cross the bar, so it grows by the bar's thickness and 6
    // more. Radii of 500 and 440 with a SizeWidth of 20 give 10 + 60 + 6 = 76.
    if (sigma == -1)
        reach += GeoAbs(i.b1e2->Radius - i.e1b2->Radius) + 6;
    const TGeoPoint p = PntAdd(mid, PntScale(u, sigma * reach));
    GeoDrawSegment(dc_, mid, p);
    const TGeoPoint n{u.Y, -u.X};
    // Multiplying by sigma turns the shelf round when the label goes inwards. For u (0,-1) with
    // sigma 1 and for u (0,1) with sigma -1 the shelf runs to the right, so the text isn't upside
    // down.
    const TGeoPoint q = PntSub(p, PntScale(n, sigma * (extent.cx + 2)));
    // Continues from p, where the leader just drawn ended.
    GeoLineTo(dc_, q.X, q.Y);

    const double dirDeg = double(PntPolarAngle(PntSub(q, p))) * 180.0 / M_PI;
    // The font's angle is in tenths of a degree and counts anticlockwise, while y grows downwards
    // here, hence the minus: a shelf at 30 degrees gives -300.
    font.escapement = font.orientation = int(std::trunc(-dirDeg * 10.0));
    dc_.SelectFont(font);
    const BkMode oldBk = dc_.SetBkMode(BkMode::Transparent);
    const unsigned oldAlign = dc_.SetTextAlign(TA_BOTTOM | TA_CENTER);
    // Half a text height off the shelf, on the side further from the arc.
    const TGeoPoint at = PntAdd(PntMidpoint(p, q), PntScale(u, sigma * (extent.cy / 2.0)));
    const TPoint atPx = PntToTPoint(at);
    dc_.TextOut(atPx.X, atPx.Y, text);
    dc_.SetTextAlign(oldAlign);
    dc_.SetBkMode(oldBk);
    dc_.SelectFont(oldFont);
    dc_.SetTextColor(oldColor);
    dc_.SelectPen(oldPen);
}

// Called only when be is set, which it reads unchecked. The corner labels go to the dc's current
// font and colour.
void DrawArcAxes(TImpost &bar, DeviceContext &dc)
{
    std::vector<TPoint> pts;
    for (const TGeoPoint &p : bar.be->Points)
        pts.push_back(RoundPoint(p));
    dc.Polyline(pts);
    const std::pair<const TGeoPoint *, const char *> corners[]{
        {&bar.b1, "b1"}, {&bar.b2, "b2"}, {&bar.e1, "e1"}, {&bar.e2, "e2"}};
    for (const auto &[p, label] : corners) {
        const TRect box = RectAround(*p, 2);
        dc.FillRect(box, Brush::solid(RGB(0, 0, 0)));
        dc.TextOut(box.Left, box.Top, QString::fromLatin1(label));
    }
}

void DrawToolMark(DeviceContext &dc, TGeoPoint centre)
{
    dc.Ellipse(int(std::trunc(centre.X - 2)), int(std::trunc(centre.Y - 2)), int(std::trunc(centre.X + 2)),
               int(std::trunc(centre.Y + 2)));
}

// The marks of the frame's move and rotate tools on the bar.
void DrawToolMarks(TImpost &bar, DeviceContext &dc)
{
    const TToolMode mode = bar.Owner->EditMode;
    if (mode == TToolMode::Rotate) {
        DrawToolMark(dc, TurnGrip(bar, true));
        DrawToolMark(dc, TurnGrip(bar, false));
    } else if (mode == TToolMode::RotateByAngle && !HasAxisArc(bar) && bar.Kind == TBarKind::Impost) {
        // These marks are for straight imposts. The dashed line to the mouse appears just while
        // grab part 5 or 6 is held, starting at the grip near b for 6 and near e for 5.
        const TGeoPoint nearB = EndGrip(bar, true);
        const TGeoPoint nearE = EndGrip(bar, false);
        DrawToolMark(dc, nearB);
        DrawToolMark(dc, nearE);
        if (bar.Pointer.GrabPart == 5 || bar.Pointer.GrabPart == 6) {
            const Pen old = dc.SelectPen(Pen::dashed(RGB(100, 100, 100)));
            const TGeoPoint from = bar.Pointer.GrabPart == 6 ? nearB : nearE;
            GeoMoveTo(dc, from.X, from.Y);
            LineToInt(dc, bar.Pointer.MousePos.X, bar.Pointer.MousePos.Y);
            dc.SelectPen(old);
        }
    } else if (mode == TToolMode::Move) {
        DrawToolMark(dc, GripCentre(bar));
    }
}

// Each manual operation as a dashed line across the bar, red for "OP_MN_DUB1", else blue.
void DrawManualOperations(TImpost &bar, DeviceContext &dc)
{
    for (const TImpostManualSettedOperation &op : bar.ManualOps) {
        if (op.Side != 0 && op.Side != 1)
            continue;
        // Position is a real size, so 300 at Scale 3 lies 100 units along the bar. Side 0 counts
        // forwards from b2 and side 1 backwards from e1.
        const Extended d = bar.Scale != 0 ? op.Position / bar.Scale : 0;
        const TGeoPoint axis = UnitVector(bar.b, bar.e);
        const TGeoPoint base = op.Side == 0 ? PntAdd(bar.b2, PntScale(axis, d)) : PntSub(bar.e1, PntScale(axis, d));
        const TGeoLine across = LineByPoints(base, PntAdd(base, TGeoPoint{-axis.Y, axis.X}));
        TGeoPoint p1, p2;
        // Crossing with both overlap lines makes the mark span the bar's width including its
        // overlaps.
        LinesCross(across, LineByPoints(bar.OverlapB2, bar.OverlapE1), p1);
        LinesCross(across, LineByPoints(bar.OverlapB1, bar.OverlapE2), p2);
        const Color color = op.CodeText() == QLatin1String("OP_MN_DUB1") ? RGB(255, 0, 0) : RGB(0, 0, 255);
        const Pen old = dc.SelectPen(Pen::dashed(color));
        GeoDrawSegment(dc, p1, p2);
        dc.SelectPen(old);
    }
}

} // namespace

// The order of the early exits matters: a line-only bar is settled before the picture mode is
// looked at, so it never gets a detail picture. Without a dc or an owner nothing is drawn.
void TImpost::Draw(vh::gdi::DeviceContext *dc)
{
    if (!dc || !Owner)
        return;
    if (LineOnly) {
        if (DrawAxesSwitch)
            GeoDrawSegment(*dc, b, e);
        return;
    }
    TMainFrame *root = GetRootFrame(Owner);
    TDrawParams *params = root->DrawParams;
    if (params && params->Mode == TDrawParams::DetailMode) {
        Extended unused[6];
        DrawDetails(dc, 1, unused);
        return;
    }
    // This changes the bar itself, not just its picture, and the new letter stays after drawing.
    // It must come before the painter, which chooses outlines by ZT.
    if (ProfType == 2 && ZT == 'T')
        ZT = 'L';
    if (params) {
        int32_t counter = 0;
        // Stored before the highlight test below, which compares it with the number asked for.
        params->CurrentElemNumber = root->GetImpostNumber(this, counter);
    }

    TDesignWindow *window = root->GetActiveForm();
    const bool outAxes = window && window->SizeOutAxesDown();
    BodyBrushes brushes;
    brushes.selected = window && window->IsElementSelected(this);
    // With split imposts the numbers run over the cut parts: the frame marks the bar it redraws.
    const auto *wood = dynamic_cast<const TWFrame *>(root);
    const bool byPass = wood && wood->HasSepImposts();
    // HiliteElem -1 means nothing is highlighted. With split imposts SecondPass alone decides, and
    // the element number is not compared.
    brushes.highlighted = params && params->HiliteElem != -1 &&
                          (byPass ? params->SecondPass != 0 : params->HiliteElem == params->CurrentElemNumber);
    const Color fill = brushes.highlighted ? RGB(127, 127, 127) : outAxes ? RGB(200, 200, 255) : RGB(255, 255, 255);
    brushes.body = Brush::solid(fill);
    // An excluded bar is hatched in its fill colour, except that white becomes black, since white
    // lines on a white ground wouldn't show.
    if (IsExcluded())
        brushes.body = Brush::hatched(HatchStyle::BDiagonal, fill == RGB(255, 255, 255) ? RGB(0, 0, 0) : fill);
    brushes.hatch = Brush::hatched(HatchStyle::DiagCross, brushes.highlighted ? RGB(127, 0, 0) : RGB(255, 0, 0));

    BarPainter painter(*this, *dc, brushes, params, outAxes);
    if (Shape == TBarShape::Straight) {
        if (DrawBarsSwitch) {
            if (Kind == TBarKind::Impost)
                painter.DrawStraightImpost();
            else if (Kind == TBarKind::SashBar)
                painter.DrawSashBar();
            else if (Kind == TBarKind::FrameBar)
                painter.DrawFrameBar();
        }
        if (DrawAxesSwitch)
            GeoDrawSegment(*dc, b, e);
    } else if (be) {
        // An arc's axis and corner marks are drawn before the body, unlike the axis of a straight
        // bar, so a filled body can cover them.
        if (DrawAxesSwitch)
            DrawArcAxes(*this, *dc);
        if (DrawBarsSwitch)
            painter.DrawArcBody();
    }
    DrawExtra(dc);
    if (Kind != TBarKind::SashBar && Owner->ToolActive)
        DrawToolMarks(*this, *dc);
    if (Shape == TBarShape::Straight)
        DrawManualOperations(*this, *dc);
}
