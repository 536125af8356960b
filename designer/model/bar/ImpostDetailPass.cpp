// One pass of a bar's detail picture: the points, the turning, the cut length, and the steps in
// their order.
#include "designer/core/SystemParams.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DrawParams.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/bar/ImpostDetailPoints.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WImpost.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <iterator>
#include <vector>

using namespace vh::gdi;

// Runs one measuring pass: with a null dc and drawing 0 the steps lay themselves out but paint
// nothing. It isn't free of side effects, because Draw ends such a pass by storing the middle of
// the strip in Bar.Mid, and the next drawing pass turns about that point.
void TBarDetailPicture::Measure(Extended &width, Extended &height, Extended &top, Extended &bottom, Extended &left,
                                Extended &right)
{
    Extended out[6];
    Draw(nullptr, 0, out);
    width = out[0];
    height = out[1];
    top = out[2];
    bottom = out[3];
    left = out[4];
    right = out[5];
}

// Measuring and painting go through the same steps, and a step grows Layout.Extent whether or not
// it paints, so the measured box matches the painted picture. A new step must likewise reserve its
// room before it tests for drawing.
void TBarDetailPicture::Draw(vh::gdi::DeviceContext *dc, uint8_t drawing, Extended (&out)[6])
{
    // Zeros are what the caller gets after the early return below and after a drawing pass, since
    // neither fills the results.
    std::fill(std::begin(out), std::end(out), Extended(0));
    Layout = TDetailLayout{};
    Layout.Drawing = drawing;
    const TDrawParams *params = Bar.Owner ? GetRootFrame(Bar.Owner)->DrawParams : nullptr;
    if (!params || params->Mode != TDrawParams::DetailMode)
        return;

    // The copy is taken before CollectDetailPoints runs, because the centre of the turn is read
    // from its Mid. It also lets the points be turned without moving the bar itself.
    TDetailCopy turned;
    for (int i = 0; i <= DetailPnt::DimPntE; ++i)
        turned[size_t(i)] = *Bar.PointByIndex(i);
    // Written after the loop, so these two fields decide the outer corners that LayoutDetailStrip
    // takes for a sash bar.
    turned[DetailPnt::OverlapB1] = Bar.OverlapB1;
    turned[DetailPnt::OverlapE2] = Bar.OverlapE2;
    TDetailPoints points;
    CollectDetailPoints(points);

    // The outer end points set Mid back to the middle of the axis; the turn keeps the centre a
    // measuring pass left in it.
    Layout.Centre = turned[DetailPnt::Mid];
    Layout.Dir = UnitVector(Bar.b, Bar.e);
    // Has to run after Dir is set and before the turns below, since it reads Dir and replaces
    // Centre with the middle of the arcs' box.
    if (Bar.IsArc())
        DetailArcExtents();
    const TDetailLayout &layout = Layout;
    // The bar's copy and the dimension points are turned by the same direction about the same
    // centre; otherwise the marks and the chain would slip along the strip.
    RotatePoints(turned, layout.Dir.X, layout.Dir.Y, layout.Centre);
    for (TSizeRef &ref : points.Refs())
        RotatePoints({ref.Pnt, 1}, layout.Dir.X, layout.Dir.Y, layout.Centre);

    // Shifts the end points along X, which is the bar's direction only after the turn. The chain
    // reads the shifted positions later.
    const double cutLength = DetailCutLength(points);
    // An arc bar already has its boxes from DetailArcExtents.
    if (!Bar.IsArc())
        LayoutDetailStrip(turned, params->ImpostWidth);
    const TDetailFonts fonts = MakeDetailFonts(*params);
    const bool paint = drawing && dc;
    Pen previousPen;
    if (paint) {
        previousPen = dc->SelectPen(Pen::solid(RGB(0, 0, 0), params->LineWidth));
        dc->SetTextAlign(TA_BOTTOM | TA_CENTER);
        dc->SetBkMode(BkMode::Transparent);
    }

    // The order matters, as a step places itself on the box left by the earlier ones. The label
    // reads the angle flags and badge size, the arrow reads the angle and label flags, and the
    // chain goes below everything else. DrawPointMarks must precede the chain, which overwrites
    // the Y of the points.
    const int step = params->SizeWidth;
    DrawOpeningMarks(dc, params->Flags, 5);
    DrawDetailOutline(dc);
    DrawGluedBlanks(dc, *params);
    DrawPointMarks(dc, points);
    DrawEndAngles(dc, params->Flags, step, fonts.Horizontal);
    DrawLabel(dc, params->Flags, step, cutLength, fonts.Horizontal);
    DrawDetailArrow(dc, params->Flags, step);
    DrawDetailChain(dc, points, step, fonts);

    // The last four results are margins around the strip: a strip starting at Y 100 in a picture
    // starting at Y 60 gives a top margin of 40.
    if (!drawing) {
        const TDetailBox &strip = layout.StripBox, &all = layout.Extent;
        out[0] = strip.Width();
        out[1] = strip.Height();
        out[2] = strip.MinY - all.MinY;
        out[3] = all.MaxY - strip.MaxY;
        out[4] = strip.MinX - all.MinX;
        out[5] = all.MaxX - strip.MaxX;
        // The drawing pass turns the bar about the middle of the strip.
        Bar.Mid = {strip.MidX(), strip.MidY()};
    }
    if (paint)
        dc->SelectPen(previousPen);
}

// The vertical font is copied after the horizontal one is filled in, so the two differ only in
// escapement, counted in tenths of a degree: 900 is a quarter turn.
TDetailFonts TBarDetailPicture::MakeDetailFonts(const TDrawParams &params)
{
    TDetailFonts fonts;
    fonts.Horizontal.name = params.FontName;
    fonts.Horizontal.height = params.FontSize;
    fonts.Horizontal.weight = 700;
    fonts.Horizontal.charSet = 1;
    fonts.Vertical = fonts.Horizontal;
    fonts.Vertical.escapement = 900;
    return fonts;
}

// The two ends must be added first, the reference end leading: DrawDetailChain compares points 0
// and 1 to find the direction, and DetailCutLength moves just those two.
void TBarDetailPicture::CollectDetailPoints(TDetailPoints &points)
{
    // The frame prepares the reference points before a picture; without one the bar finds its own.
    const TGeoPoint *prepared = Bar.Owner ? Bar.Owner->GetDetailRefPoint(&Bar) : nullptr;
    const TGeoPoint first = prepared ? *prepared : Bar.Owner ? Bar.Owner->DetailRefPointOf(&Bar) : Bar.b;
    const TGeoPoint d = UnitVector(Bar.b, Bar.e);
    // A line through Mid square to the axis splits the bar in halves, and the reference point
    // belongs to the end on its side. With b at (0,0), e at (100,0) and Mid at (50,0), a point at
    // (90,5) counts as the e end.
    const TGeoPoint across = PntAdd(Bar.Mid, TGeoPoint{d.Y, -d.X});
    const bool firstOnE = SideOfLine(Bar.Mid, across, first) == SideOfLine(Bar.Mid, across, Bar.e);
    points.Add(first, firstOnE ? TDetailPoints::EndAtE : TDetailPoints::EndAtB, &Bar);
    points.Add(Bar.GetEndExtent(firstOnE), firstOnE ? TDetailPoints::EndAtB : TDetailPoints::EndAtE, &Bar);

    for (TImpost *x : Bar.Links.Abutting) {
        if (x == Bar.Links.NeighbourB || x == Bar.Links.NeighbourE || x->IsDecor || x->LineOnly || x->IsCoverStrip() ||
            x->ProfType == 2 || (x->Added && !AsWooden(x)))
            continue;
        if (const TGeoPoint *end = x->EndAtNeighbour(&Bar))
            points.Add(*end, TDetailPoints::Abutting, x);
    }
    // One point is added however many handles the bar carries.
    auto isHandle = [](const TFittings *f) { return f->MarkerKind == TFittings::Handle; };
    if (std::any_of(Bar.Fittings.begin(), Bar.Fittings.end(), isHandle))
        points.Add(Bar.HandlePnt, TDetailPoints::Handle, &Bar);
    if (AsWooden(&Bar))
        CollectSashEndPoints(points);
}

void TBarDetailPicture::CollectSashEndPoints(TDetailPoints &points)
{
    const TGeoLine axis = LineByPoints(Bar.b, Bar.e);
    // Dividing by Scale turns a real size into picture units, so an allowance of 10 at Scale 2
    // becomes 5. A zero Scale gives no allowance instead of a division by zero.
    const double pivot = Bar.Scale != 0 ? LN_PVT_DLT / Bar.Scale : 0;
    for (TImpost *s : Bar.SashBars) {
        TWImpost *sash = AsWooden(s);
        if (!sash ||
            std::none_of(sash->Fittings.begin(), sash->Fittings.end(), [](const TFittings *f) { return f->IsHinge(); }))
            continue;
        TWImpost *atB = AsWooden(sash->Links.NeighbourB);
        TWImpost *atE = AsWooden(sash->Links.NeighbourE);
        if (!atB || !atE)
            continue;
        TGeoLine own, ownOther, lineB, otherB, lineE, otherE;
        sash->GetMillingLines(1, own, ownOther);
        atB->GetMillingLines(1, lineB, otherB);
        atE->GetMillingLines(1, lineE, otherE);
        const TGeoPoint u = UnitVector(sash->b, sash->e), n = VecTurnedCw(u);
        // Each end's point a pivot allowance inside the neighbour's milling, carried across to
        // this bar's axis.
        const auto add = [&](const TGeoLine &neighbourLine, Extended shift) {
            TGeoPoint x, onAxis;
            if (!LinesCross(neighbourLine, own, x))
                return;
            x = PntAdd(x, PntScale(u, shift));
            if (LinesCross(LineByPoints(x, PntAdd(x, n)), axis, onAxis))
                points.Add(onAxis, TDetailPoints::SashEnd, s);
        };
        // The signs differ because u runs from b to e: a positive shift leads inwards from the b
        // end, a negative one from the e end.
        add(lineB, pivot);
        add(lineE, -pivot);
    }
}

double TBarDetailPicture::DetailCutLength(TDetailPoints &points)
{
    double strip = 0, allowanceB = 0, allowanceE = 0;
    const double length = Bar.EndCutAllowances(strip, allowanceB, allowanceE);
    if (Bar.IsArc() || Bar.Scale == 0)
        return length;
    // The chain shows the cut length: the ends move out by their allowances.
    const std::span<TSizeRef> refs = points.Refs();
    // After the turn b lies to the left, so its allowance is subtracted and that of e added. An
    // allowance of 6 at Scale 3 moves the b end 2 units left.
    for (size_t i = 0; i < std::min<size_t>(2, refs.size()); ++i)
        refs[i].Pnt->X += refs[i].Kind == TDetailPoints::EndAtB ? -allowanceB / Bar.Scale : allowanceE / Bar.Scale;
    return length;
}

void TBarDetailPicture::DetailArcExtents()
{
    std::vector<TGeoPoint> all;
    for (const std::unique_ptr<TGeoArc> *arc : {&Bar.b1e2, &Bar.e1b2})
        if (*arc)
            all.insert(all.end(), std::begin((*arc)->Points), std::end((*arc)->Points));
    // Without arc points the layout keeps the centre Draw gave it and both arcs stay empty.
    if (all.empty())
        return;
    TDetailLayout &layout = Layout;
    const TDetailBox box = BoxOfPoints(all);
    layout.Centre = {box.MidX(), box.MidY()};
    auto turned = [&layout](const std::unique_ptr<TGeoArc> &arc) {
        std::vector<TGeoPoint> pts;
        if (arc) {
            pts.assign(std::begin(arc->Points), std::end(arc->Points));
            RotatePoints(pts, layout.Dir.X, layout.Dir.Y, layout.Centre);
        }
        return pts;
    };
    layout.ArcB1E2 = turned(Bar.b1e2);
    layout.ArcE1B2 = turned(Bar.e1b2);
    std::vector<TGeoPoint> both = layout.ArcB1E2;
    both.insert(both.end(), layout.ArcE1B2.begin(), layout.ArcE1B2.end());
    // An arc is drawn in its true shape, so the three boxes start equal and the later rows grow
    // Extent alone.
    layout.CornerBox = layout.StripBox = layout.Extent = BoxOfPoints(both);
}
