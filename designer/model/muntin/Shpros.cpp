/*
 * Ties a muntin layout to an opening and keeps its graph of bars in order. Attach takes the scale,
 * the glass and light contours and the properties form from the opening, then fits the layout and
 * lays out its dimension lines. The graph consists of junctions and of segments that name their
 * two junctions by index, so removing a junction affects the segments as well. Normalize tidies
 * that graph, and the remaining queries read it for selection, shape and position. Geometry is in
 * model units; multiplying by Scale gives millimetres.
 */
#include "designer/model/muntin/Shpros.h"

#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/ShPropsForm.h"
#include "designer/model/muntin/ShSizeLines.h"

#include <cmath>
#include <limits>

// NaN marks the origin and the scale as not yet set; Attach tests for it, so zero would be taken
// for a real value.
TShpros::TShpros()
    : Origin{std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()},
      Juncs(std::make_unique<TJuncs>(this)), Segms(std::make_unique<TSegms>(this)),
      Scale(std::numeric_limits<double>::quiet_NaN()), SizeLines(std::make_unique<TShSizeLines>(this))
{}

// Defined here, where ShSizeLines.h makes TShSizeLines a complete type, as deleting it requires.
TShpros::~TShpros() = default;

TProfileLookup *TShpros::Lookup() const { return Plane && Plane->Owner ? Plane->Owner->OVBase : nullptr; }

// May be called again for a new opening or after a rescale. With no plane, or a plane without a
// frame, only Plane and Editor change; the contours and boxes keep their former contents.
void TShpros::Attach(TPlane *plane)
{
    Editor = nullptr;
    Plane = plane;
    if (!plane || !plane->Owner)
        return;
    TMainFrame *frame = plane->Owner;
    // Only the first attachment adopts the frame's scale here. Scale has to be settled before the
    // contours, because the millimetre regions, the boxes and the glass offset are computed with
    // it.
    if (std::isnan(Scale))
        Scale = frame->Scale;
    if (!std::isnan(Origin.X) && !std::isnan(Origin.Y))
        SetOrigin(Origin, frame->Scale, false); // the layout follows its frame's rescale
    // The delta is divided into model units and its sign reversed: 12 at scale 4 gives -3. Without
    // a profile lookup the offset is 0.
    GlassOffset = frame->OVBase ? -frame->OVBase->GetGlassDelta(frame->ProfSysId, plane->SideProfile()) / Scale : 0;
    SetContour(Glass, plane->OffsetContour(GlassOffset));
    SetContour(Light, plane->LightContour(0));

    const auto box = [this](const TShContour &c, TGeoPoint &min, TGeoPoint &max) {
        ContourSegmentsBounds(c.Segs, min, max);
        min = {min.X * Scale, min.Y * Scale};
        max = {max.X * Scale, max.Y * Scale};
    };
    box(Glass, GlassMin, GlassMax);
    box(Light, LightMin, LightMax);
    GlassWidth = double(GlassMax.X - GlassMin.X);
    GlassHeight = double(GlassMax.Y - GlassMin.Y);
    LightWidth = double(LightMax.X - LightMin.X);
    LightHeight = double(LightMax.Y - LightMin.Y);

    // The assignment inside the condition is intended: Editor stays null when the window has no
    // properties form, and users of it must check.
    if (TDesignWindow *window = GetRootFrame(frame)->GetActiveForm())
        if ((Editor = window->ShPropsForm())) {
            Editor->SetGlassSize(GlassWidth, GlassHeight);
            // The dimension lines are rebuilt below, so a form still showing one of them would
            // refer to a line that no longer exists.
            if (Editor->GetMode() == TShPropsMode::SizeLine)
                Editor->Clear();
        }
    // The dimension lines are measured from the junctions, so they are laid out only after the
    // fitting.
    FitToContour();
    RebuildSizeLines();
}

// ---- contours ----

void TShpros::SetContour(TShContour &contour, std::vector<TPrimInf> segs) const
{
    // After the move segs is no longer usable; both regions are built from contour.Segs.
    contour.Segs = std::move(segs);
    contour.Region = MakeContourRegion(contour.Segs, 1);
    contour.RegionMm = MakeContourRegion(contour.Segs, Scale);
}

// Kind 1 is an arc and is replaced by a polyline; other segments contribute their start point
// alone. The segments must follow one another round the contour, because each end is supplied by
// the next start and the polygon closes itself.
vh::gdi::Region TShpros::MakeContourRegion(std::span<const TPrimInf> segs, double factor)
{
    const auto scaled = [factor](TGeoPoint p) { return TGeoPoint{p.X * factor, p.Y * factor}; };
    std::vector<vh::gdi::TPoint> points;
    for (const TPrimInf &s : segs) {
        points.push_back(PntToTPoint(scaled(s.Start)));
        if (s.Kind != 1)
            continue;
        TGeoArc arc{};
        arc.Centre = scaled(s.Centre);
        arc.Radius = s.Radius * factor;
        arc.Middle = scaled(s.Middle);
        const TGeoPoint start = scaled(s.Start), end = scaled(s.End);
        ArcMakePolyline(&start, &end, arc, true);
        // The first and last arc points are skipped: the start is already in the list and the end
        // is the next segment's start.
        for (int k = 1; k < ArcPointCount - 1; ++k)
            points.push_back(PntToTPoint(arc.Points[k]));
    }
    return vh::gdi::Region::polygon(points, vh::gdi::FillMode::Winding);
}

// Must agree with MakeContourRegion, which adds one start and ArcPointCount - 2 inner points for
// an arc. Three straight segments and one arc give 3 + ArcPointCount - 1.
int32_t TShpros::ContourPointCount(std::span<const TPrimInf> segs)
{
    int32_t n = 0;
    for (const TPrimInf &s : segs)
        n += s.Kind == 1 ? ArcPointCount - 1 : 1;
    return n;
}

int32_t TShpros::HalfWidth() const
{
    // Cut to whole model units, but never 0, so a thin bar keeps some width: 26 at scale 4 gives
    // 3.25 and thus 3, while 2 at scale 4 gives 0.5 / 2 = 0.25 and thus 1. An unset or zero scale
    // makes h not finite, and the range test then keeps it from the integer conversion.
    const double h = ProfileWidth * 0.5 / Scale;
    const int32_t whole = std::isfinite(h) && std::fabs(h) < 1e9 ? int32_t(h) : 0;
    return whole == 0 ? 1 : whole;
}

void TShpros::GetGlassBounds(TGeoPoint &min, TGeoPoint &max) const
{
    // Without a plane min and max are left as the caller set them.
    if (Plane)
        ContourSegmentsBounds(Glass.Segs, min, max);
}

bool TJuncs::IsOnContour(int32_t index) const
{
    const TGeoPoint p = Items[size_t(index)].Pos;
    for (const TPrimInf &s : Owner->Glass.Segs) {
        const Extended d = s.Kind == 1 ? DistToCircle(p, s.Centre, s.Radius) : DistToLineSigned(p, s.Start, s.End);
        // The distance is compared in millimetres, so the tolerance of 1 mm is the same at each
        // scale.
        if (std::fabs(d) * Owner->Scale < 1)
            return true;
    }
    return false;
}

// ---- the graph ----

void TShpros::MergeCollinear()
{
    auto &segs = Segms->Items;
    // Runs from the highest index down, so deleting a junction does not disturb the lower ones
    // still to be visited.
    for (int32_t r = Juncs->Count() - 1; r >= 0; --r) {
        if (Juncs->Items[size_t(r)].BarCount != 2)
            continue;
        int32_t found[2] = {-1, -1};
        int n = 0;
        for (int32_t i = 0; i < Segms->Count() && n < 2; ++i)
            if (segs[size_t(i)].BeginJunc == r || segs[size_t(i)].EndJunc == r)
                found[n++] = i;
        // BarCount is a stored number; unless two segments really end here, there is nothing to
        // join.
        if (n < 2)
            continue;
        const auto farEnd = [&](int32_t i) {
            const TShSegment &s = segs[size_t(i)];
            return s.BeginJunc == r ? s.EndJunc : s.BeginJunc;
        };
        const int32_t f1 = farEnd(found[0]), f2 = farEnd(found[1]);
        const Extended d =
            DistToLineSigned(Juncs->Items[size_t(r)].Pos, Juncs->Items[size_t(f1)].Pos, Juncs->Items[size_t(f2)].Pos);
        // More than 1 mm off the line between the far ends means a real bend, which stays. At
        // scale 4 a deviation of 0.2 units is 0.8 mm and merges, while 0.3 units is 1.2 mm and
        // does not.
        if (std::fabs(d) * Scale > 1)
            continue;
        // The kept segment is stretched to the second far end before anything is removed, since
        // the reference may not stay valid afterwards. The junction goes last, when neither
        // segment uses it any more.
        TShSegment &kept = segs[size_t(found[0])];
        (kept.BeginJunc == r ? kept.BeginJunc : kept.EndJunc) = f2;
        Segms->Remove(found[1]);
        Juncs->Delete(r);
    }
}

// Merging coincident junctions can leave a segment with both ends on one junction, so the
// degenerate segments are deleted last.
void TShpros::Normalize()
{
    MergeCollinear();
    Juncs->MergeCoincident();
    Segms->DeleteDegenerate();
}

// Returns the lowest index when several segments meet at the junction, and -1 when none does.
int32_t TShpros::FindSegmentAt(int32_t junction) const
{
    for (int32_t i = 0; i < Segms->Count(); ++i)
        if (Segms->Items[size_t(i)].BeginJunc == junction || Segms->Items[size_t(i)].EndJunc == junction)
            return i;
    return -1;
}

namespace {

// At least one segment is selected, all selected pass the test, and their begin junctions have
// the same coordinate within 0.001.
template <typename Test, typename Coord>
bool AllSelectedAlong(const TShpros &layout, Test test, Coord coord)
{
    bool any = false;
    Extended first = 0;
    for (int32_t i = 0; i < layout.Segms->Count(); ++i) {
        const TShSegment &s = layout.Segms->Items[size_t(i)];
        if (!s.Selected)
            continue;
        const Extended c = coord(layout.Juncs->Items[size_t(s.BeginJunc)].Pos);
        // Each coordinate is compared with the first selected one rather than its neighbour, so
        // small differences cannot add up along the selection.
        if (!(layout.Segms.get()->*test)(i) || (any && std::fabs(c - first) > 0.001))
            return false;
        if (!any)
            first = c;
        any = true;
    }
    return any;
}

} // namespace

// True only if the selected bars lie on one line: two horizontal bars at y 100 and 200 give false,
// as does an empty selection.
bool TShpros::AllSelectedHorizontal() const
{
    return AllSelectedAlong(*this, &TSegms::IsHorizontal, [](TGeoPoint p) { return p.Y; });
}

bool TShpros::AllSelectedVertical() const
{
    return AllSelectedAlong(*this, &TSegms::IsVertical, [](TGeoPoint p) { return p.X; });
}

// Arcs need no common coordinate; an empty selection gives false here too.
bool TShpros::AllSelectedArcs() const
{
    bool any = false;
    for (const TShSegment &s : Segms->Items)
        if (s.Selected) {
            if (s.Kind != 1)
                return false;
            any = true;
        }
    return any;
}

bool TShpros::HasNonOrthogonal() const
{
    // An arc counts as non-orthogonal even when its two ends are level.
    for (int32_t i = 0; i < Segms->Count(); ++i)
        if (Segms->IsArc(i) || (!Segms->IsHorizontal(i) && !Segms->IsVertical(i)))
            return true;
    return false;
}

// Positions are tested unscaled and rounded to whole points, so the region has to be in model
// units, not millimetres.
bool TShpros::HasJunctionIn(const vh::gdi::Region &region) const
{
    for (const TShJunction &j : Juncs->Items)
        if (region.contains(PntToTPoint(j.Pos)))
            return true;
    return false;
}
