// One pass of a bar's detail picture: the points, the turning, the cut length, and the steps in
// their order.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DrawParams.h"
#include "designer/model/Fittings.h"
#include "designer/model/Impost.h"
#include "designer/model/ImpostDetailPoints.h"
#include "designer/model/MainFrame.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <iterator>
#include <vector>

using namespace vh::gdi;

// Not a pure query: the measuring pass also rebuilds DetailLayout and moves Mid to the middle of
// the strip, which the drawing pass then turns about. All six results are zero when the root frame
// is not in detail mode.
void TImpost::MeasureDetails(Extended &width, Extended &height, Extended &top, Extended &bottom, Extended &left,
                             Extended &right)
{
    Extended out[6];
    DrawDetails(nullptr, 0, out);
    width = out[0];
    height = out[1];
    top = out[2];
    bottom = out[3];
    left = out[4];
    right = out[5];
}

void TImpost::DrawDetails(vh::gdi::DeviceContext *dc, uint8_t drawing, Extended (&out)[6])
{
    // Results and layout are cleared before the mode test, so an early return leaves no values
    // from a previous pass.
    std::fill(std::begin(out), std::end(out), Extended(0));
    DetailLayout = TDetailLayout{};
    DetailLayout.Drawing = drawing;
    const TDrawParams *params = Owner ? GetRootFrame(Owner)->DrawParams : nullptr;
    if (!params || params->Mode != TDrawParams::DetailMode)
        return;

    // The turn works on this copy, so the bar's own corner and axis points keep their place in the
    // construction.
    TDetailCopy turned;
    for (int i = 0; i <= DetailPnt::DimPntE; ++i)
        turned[size_t(i)] = *PointByIndex(i);
    turned[DetailPnt::OverlapB1] = OverlapB1;
    turned[DetailPnt::OverlapE2] = OverlapE2;
    TDetailPoints points;
    CollectDetailPoints(points);

    // The outer end points set Mid back to the middle of the axis; the turn keeps the centre a
    // measuring pass left in it.
    DetailLayout.Centre = turned[DetailPnt::Mid];
    DetailLayout.Dir = UnitVector(b, e);
    // Must come before the turning, because for an arc it replaces Centre with the middle of the
    // box around the arc points.
    if (IsArc())
        DetailArcExtents();
    const TDetailLayout &layout = DetailLayout;
    RotatePoints(turned, layout.Dir.X, layout.Dir.Y, layout.Centre);
    // The chain's points are held apart from the copy and need the same turn about the same centre
    // to line up with it.
    for (TSizeRef &ref : points.Refs())
        RotatePoints({ref.Pnt, 1}, layout.Dir.X, layout.Dir.Y, layout.Centre);

    // Follows the turning because it shifts the end points along x, which is the bar's axis only
    // from here on.
    const double cutLength = DetailCutLength(points);
    // An arc already has its boxes from DetailArcExtents.
    if (!IsArc())
        LayoutDetailStrip(turned, params->ImpostWidth);
    const TDetailFonts fonts = MakeDetailFonts(*params);
    // Only the device setup depends on this. The steps below run in the measuring pass too, with a
    // null dc, so that both passes go through the same layout.
    const bool paint = drawing && dc;
    Pen previousPen;
    if (paint) {
        previousPen = dc->SelectPen(Pen::solid(RGB(0, 0, 0), params->LineWidth));
        dc->SetTextAlign(TA_BOTTOM | TA_CENTER);
        dc->SetBkMode(BkMode::Transparent);
    }

    const int step = params->SizeWidth;
    DrawOpeningMarks(dc, params->Flags, 5);
    DrawDetailOutline(dc);
    DrawPointMarks(dc, points);
    DrawEndAngles(dc, params->Flags, step, fonts.Horizontal);
    DrawLabel(dc, params->Flags, step, cutLength, fonts.Horizontal);
    DrawDetailArrow(dc, params->Flags, step);
    DrawDetailChain(dc, points, step, fonts);

    // The margins are what the extent adds around the strip: a strip from y 10 to 30 inside an
    // extent from -15 to 60 gives top 25 and bottom 30. A drawing pass leaves out at zero.
    if (!drawing) {
        const TDetailBox &strip = layout.StripBox, &all = layout.Extent;
        out[0] = strip.Width();
        out[1] = strip.Height();
        out[2] = strip.MinY - all.MinY;
        out[3] = all.MaxY - strip.MaxY;
        out[4] = strip.MinX - all.MinX;
        out[5] = all.MaxX - strip.MaxX;
        // The drawing pass turns the bar about the middle of the strip.
        Mid = {strip.MidX(), strip.MidY()};
    }
    if (paint)
        dc->SelectPen(previousPen);
}

TDetailFonts TImpost::MakeDetailFonts(const TDrawParams &params)
{
    TDetailFonts fonts;
    fonts.Horizontal.name = params.FontName;
    fonts.Horizontal.height = params.FontSize;
    fonts.Horizontal.weight = 700;
    fonts.Horizontal.charSet = 1;
    fonts.Vertical = fonts.Horizontal;
    // GDI counts escapement in tenths of a degree, so the vertical font is the same one turned by
    // 90 degrees.
    fonts.Vertical.escapement = 900;
    return fonts;
}

// The two end points go in first, whichever end the reference lies on; DetailCutLength relies on
// them being the first two entries.
void TImpost::CollectDetailPoints(TDetailPoints &points)
{
    // The frame prepares the reference points before a picture; without one the bar finds its own.
    const TGeoPoint *prepared = Owner ? Owner->GetDetailRefPoint(this) : nullptr;
    const TGeoPoint first = prepared ? *prepared : Owner ? Owner->DetailRefPointOf(this) : b;
    const TGeoPoint d = UnitVector(b, e);
    const TGeoPoint across = PntAdd(Mid, TGeoPoint{d.Y, -d.X});
    // The line through Mid across the axis splits the bar in halves. The reference point counts as
    // the end whose half it lies in, and the second point is then taken from the opposite end.
    const bool firstOnE = SideOfLine(Mid, across, first) == SideOfLine(Mid, across, e);
    points.Add(first, firstOnE ? TDetailPoints::EndAtE : TDetailPoints::EndAtB, this);
    points.Add(GetEndExtent(firstOnE), firstOnE ? TDetailPoints::EndAtB : TDetailPoints::EndAtE, this);

    for (TImpost *x : Abutting) {
        if (x == NeighbourB || x == NeighbourE || x->IsDecor || x->LineOnly || x->IsCoverStrip() ||
            x->ProfType == 2 || x->Added)
            continue;
        if (const TGeoPoint *end = x->EndAtNeighbour(this))
            points.Add(*end, TDetailPoints::Abutting, x);
    }
    // One handle point is added however many handle markers the bar carries.
    auto isHandle = [](const TFittings *f) { return f->MarkerKind == TFittings::Handle; };
    if (std::any_of(Fittings.begin(), Fittings.end(), isHandle))
        points.Add(HandlePnt, TDetailPoints::Handle, this);
}

// Returns the cut length unchanged in each case; the side effect is on the chain's end points,
// which stay put for an arc or when Scale is zero and could not be divided by.
double TImpost::DetailCutLength(TDetailPoints &points)
{
    double strip = 0, allowanceB = 0, allowanceE = 0;
    const double length = EndCutAllowances(strip, allowanceB, allowanceE);
    if (IsArc() || Scale == 0)
        return length;
    // The chain shows the cut length: the ends move out by their allowances.
    const std::span<TSizeRef> refs = points.Refs();
    // After the turn b is on the left, so its allowance moves it towards -x and that of e towards
    // +x. An allowance of 6 at a Scale of 2 shifts the point by 3 drawing units.
    for (size_t i = 0; i < std::min<size_t>(2, refs.size()); ++i)
        refs[i].Pnt->X += refs[i].Kind == TDetailPoints::EndAtB ? -allowanceB / Scale : allowanceE / Scale;
    return length;
}

void TImpost::DetailArcExtents()
{
    std::vector<TGeoPoint> all;
    for (const std::unique_ptr<TGeoArc> *arc : {&b1e2, &e1b2})
        if (*arc)
            all.insert(all.end(), std::begin((*arc)->Points), std::end((*arc)->Points));
    // With neither arc present the layout keeps the centre set from Mid and its empty boxes.
    if (all.empty())
        return;
    TDetailLayout &layout = DetailLayout;
    const TDetailBox box = BoxOfPoints(all);
    // The centre comes from the unturned points and must be set before the lambda below is called,
    // which turns about it.
    layout.Centre = {box.MidX(), box.MidY()};
    auto turned = [&layout](const std::unique_ptr<TGeoArc> &arc) {
        std::vector<TGeoPoint> pts;
        if (arc) {
            // The points are copied first, so the stored arcs stay unturned.
            pts.assign(std::begin(arc->Points), std::end(arc->Points));
            RotatePoints(pts, layout.Dir.X, layout.Dir.Y, layout.Centre);
        }
        return pts;
    };
    layout.ArcB1E2 = turned(b1e2);
    layout.ArcE1B2 = turned(e1b2);
    std::vector<TGeoPoint> both = layout.ArcB1E2;
    both.insert(both.end(), layout.ArcE1B2.begin(), layout.ArcE1B2.end());
    // All three boxes start out equal, so the margins around the strip are zero until something
    // widens the extent.
    layout.CornerBox = layout.StripBox = layout.Extent = BoxOfPoints(both);
}
