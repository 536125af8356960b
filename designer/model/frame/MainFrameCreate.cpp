// The outer frames of a new construction: an empty one, a rectangle of a given size, and one
// from the contour a shape plug-in returns.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/FloatFault.h"
#include "designer/geometry/GeoStore.h"
#include "designer/geometry/OffsetCorner.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "libs/shapes/ShapePlugIn.h"
#include "platform/binary/BinaryIO.h"

#include <optional>

namespace {

// The frame profile of the system from its compatibility list, narrowed by W2.
void LoadFrameProfile(TMainFrame &frame, int32_t colorId)
{
    if (frame.OVBase &&
        frame.OVBase->GetCompatProfile(frame.ProfSysId, 1, true, true, frame.FrameProf.ID, colorId, frame.WindowType))
        frame.OVBase->GetProfileParamsShort(frame.FrameProf);
    frame.FrameProf.GABAR -= frame.FrameProf.W2;
    frame.FrameColorId = frame.FrameProf.COLOR_ID;
}

// A welded frame bar of the frame's profile, appended to its bars.
TImpost *AddFrameBar(TMainFrame &frame, int32_t colorId)
{
    TImpost *bar = frame.Bars.append(frame.NewBarByProfile(1, frame.ProfSysId, colorId));
    bar->Kind = TBarKind::FrameBar;
    bar->Bound = 1;
    bar->Ends.JointKindB = bar->Ends.JointKindE = TJointKind::Welded;
    return bar;
}

std::vector<TImpost *> BarsOf(const TMainFrame &frame)
{
    return std::vector<TImpost *>(frame.Bars.begin(), frame.Bars.end());
}

// The dimension lines of a new outer frame, shown.
void LayOutSizeLines(TMainFrame &frame)
{
    frame.BuildSizeLines(0);
    frame.DisplayFlags |= 2;
}

// A vertex of a plug-in contour and the arc of the segment that starts at it, if any.
struct TContourVertex {
    TGeoPoint Point;
    std::optional<TGeoArc> Arc; // centre, radius and middle point
};

// The vertices of the contour; none when the contour is damaged. The plug-in host checked the
// contour it read, but a contour may come from elsewhere, so this reader trusts none of it.
std::optional<std::vector<TContourVertex>> ReadContour(const TShapeContour &contour)
{
    std::vector<TContourVertex> vertices;
    vh::bin::BinaryReader in(contour.Points);
    try {
        for (const int32_t kind : contour.Flags) {
            if (kind == SHAPE_CORNER_FLAG) {
                vertices.push_back({readGeoPoint(in), std::nullopt});
                if (!GeoFinite(vertices.back().Point))
                    return std::nullopt;
            } else if (kind == SHAPE_ARC_FLAG) {
                if (vertices.empty() || vertices.back().Arc)
                    return std::nullopt;
                TGeoArc arc{};
                arc.Centre = readGeoPoint(in);
                arc.Middle = readGeoPoint(in);
                arc.Radius = in.f64();
                in.i32(); // the sense: the inside is found from the contour's region instead
                if (!GeoFinite(arc) || !(arc.Radius > 0))
                    return std::nullopt;
                vertices.back().Arc = arc;
            } else {
                return std::nullopt;
            }
        }
    } catch (const vh::bin::FormatError &) {
        return std::nullopt;
    }
    if (!in.atEnd())
        return std::nullopt;
    const bool anyArc = std::any_of(vertices.begin(), vertices.end(), [](const auto &v) { return v.Arc.has_value(); });
    if (vertices.size() < 2 || (vertices.size() == 2 && !anyArc))
        return std::nullopt;
    return vertices;
}

} // namespace

std::unique_ptr<TMainFrame> TMainFrame::CreateEmpty() { return std::make_unique<TMainFrame>(); }

int32_t TMainFrame::SashHingeSign(const TMainFrame &parent)
{
    return parent.FrameProf.ZT == 'T' && parent.ParentFrame ? -parent.HingeSign : parent.HingeSign;
}

std::unique_ptr<TMainFrame> TMainFrame::CreateFromContour(double width, double height, double scale, Extended x,
                                                          Extended y, uint8_t windowType, TDesignWindow *owner,
                                                          int32_t profSys, int32_t colorId, const TGlassDescr &glass,
                                                          uint8_t openingType)
{
    return CreateFromContourOn(std::make_unique<TMainFrame>(), width, height, scale, x, y, windowType, owner, profSys,
                               colorId, glass, openingType);
}

std::unique_ptr<TMainFrame> TMainFrame::CreateFromContourOn(std::unique_ptr<TMainFrame> frame, double width,
                                                            double height, double scale, Extended x, Extended y,
                                                            uint8_t windowType, TDesignWindow *owner, int32_t profSys,
                                                            int32_t colorId, const TGlassDescr &glass,
                                                            uint8_t openingType)
{
    const FloatFlagsHold heldFlags;
    frame->Building = 1;
    frame->OwnerForm = owner;
    frame->ProfSysId = profSys;
    frame->WindowType = windowType;
    frame->OpeningType = static_cast<TOpeningType>(openingType);
    LoadFrameProfile(*frame, colorId);
    frame->Scale = scale == -1 ? (width - frame->FrameProf.GABAR + frame->FrameProf.W2) / 300 : scale;

    const Extended w = width / frame->Scale, h = height / frame->Scale;
    const TGeoPoint corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    for (int i = 0; i < 4; ++i) {
        TImpost *bar = AddFrameBar(*frame, colorId);
        bar->b1 = corners[i];
        bar->e2 = corners[(i + 1) % 4];
    }
    const std::vector<TImpost *> ring = BarsOf(*frame);
    LinkRing(ring);
    // Every axis from the corners first: setting an axis recuts the outline corners the
    // neighbours' bisectors start from.
    for (TImpost *bar : ring)
        bar->AxisEndsFromCorners();
    frame->ContourBarsLinked();
    for (TImpost *bar : ring)
        bar->SetAxis(bar->b, bar->e);
    frame->RebuildPlanes();
    frame->RefreshOwnerWindow();
    frame->CommonGlass = glass;
    frame->CommonGlass.IsSet = 1;
    frame->SetGlassForAll(frame->CommonGlass);
    LayOutSizeLines(*frame);
    frame->EditMode = TToolMode::None;
    frame->FinishNewOuterFrame();
    frame->Building = 0;
    return frame;
}

std::unique_ptr<TMainFrame> TMainFrame::CreateFromPoints(const TShapeContour &contour, double scale, uint8_t windowType,
                                                         TDesignWindow *owner, int32_t profSys, int32_t colorId)
{
    return CreateFromPointsOn(std::make_unique<TMainFrame>(), contour, scale, windowType, owner, profSys, colorId);
}

std::unique_ptr<TMainFrame> TMainFrame::CreateFromPointsOn(std::unique_ptr<TMainFrame> frame,
                                                           const TShapeContour &contour, double scale,
                                                           uint8_t windowType, TDesignWindow *owner, int32_t profSys,
                                                           int32_t colorId)
{
    const std::optional<std::vector<TContourVertex>> vertices = ReadContour(contour);
    if (!vertices)
        return nullptr;
    const std::vector<TContourVertex> &v = *vertices;
    const size_t n = v.size();

    frame->Building = 1;
    frame->Scale = scale;
    frame->OwnerForm = owner;
    frame->ProfSysId = profSys;
    frame->WindowType = windowType;
    frame->OpeningType = TOpeningType::WindowSash;
    LoadFrameProfile(*frame, colorId);
    for (size_t i = 0; i < n; ++i)
        AddFrameBar(*frame, colorId);
    const std::vector<TImpost *> ring = BarsOf(*frame);
    // The bars' outline lies on the contour, as a rectangular frame's lies on its corners: the axis
    // is half the bar's own width inside, which leaves out the overlap strip of a T or Z profile.
    const Extended half = ring.front()->Width / 2;

    // Each segment's arc record, and the contour's region that tells the inside.
    std::vector<std::optional<TGeoArc>> arcs(n);
    TContour outline;
    for (size_t i = 0; i < n; ++i) {
        TPrimInf seg;
        seg.Start = v[i].Point;
        seg.End = v[(i + 1) % n].Point;
        if (v[i].Arc) {
            arcs[i] = *v[i].Arc;
            ArcMakePolyline(&seg.Start, &seg.End, *arcs[i], true);
            seg.Kind = 1;
            seg.Radius = static_cast<double>(v[i].Arc->Radius);
            seg.Centre = v[i].Arc->Centre;
            seg.Middle = v[i].Arc->Middle;
        }
        outline.Segs.push_back(seg);
    }
    const vh::gdi::Region inside = ContourToRegion(&outline);
    // The inset corner at vertex i, between segment i - 1 and segment i.
    std::vector<TGeoPoint> corners(n);
    for (size_t i = 0; i < n; ++i) {
        const size_t prev = (i + n - 1) % n;
        const TGeoPoint points[3] = {v[prev].Point, v[i].Point, v[(i + 1) % n].Point};
        const TGeoArc *edgeArcs[2] = {arcs[prev] ? &*arcs[prev] : nullptr, arcs[i] ? &*arcs[i] : nullptr};
        const Extended widths[2] = {half, half};
        corners[i] = OffsetCornerPoint(points, edgeArcs, widths, &inside);
        if (PntCompare(corners[i], {})) // the kernel's answer for edges that do not meet
            return nullptr;
    }
    for (size_t i = 0; i < n; ++i) {
        TImpost *bar = ring[i];
        bar->b = corners[i];
        bar->e = corners[(i + 1) % n];
        bar->Mid = PntMidpoint(bar->b, bar->e);
        if (!arcs[i])
            continue;
        // The arc's middle point moved half the width along the radius, to the inside.
        const TGeoPoint radial = UnitVector(arcs[i]->Centre, arcs[i]->Middle);
        TGeoPoint middle = PntAdd(arcs[i]->Middle, PntScale(radial, -half));
        if (!inside.contains(PntToTPoint(middle)))
            middle = PntAdd(arcs[i]->Middle, PntScale(radial, half));
        auto axis = std::make_unique<TGeoArc>();
        if (!ArcBy3Points(&bar->b, &bar->e, middle, *axis))
            return nullptr;
        bar->be = std::move(axis);
        bar->Shape = TBarShape::Arc;
        bar->ArcMid = middle;
    }
    LinkRing(ring);
    frame->ContourBarsLinked();
    for (TImpost *bar : ring)
        bar->SetAxis(bar->b, bar->e);
    frame->RebuildPlanes();
    frame->HorzSizesKnown = frame->VertSizesKnown = 1;
    LayOutSizeLines(*frame);
    if (owner) {
        // The window's glass, its new-frame values spent, then its position parameters.
        const TGlassDescr glass = owner->GlassDescription();
        frame->SetGlassForAll(glass);
        owner->ClearNewFrameValues();
        frame->CommonGlass = glass;
        frame->CommonGlass.IsSet = 1;
        frame->SetGlassForAll(frame->CommonGlass);
        const TPositionParams params = owner->PositionParams();
        frame->BeadId = params.IdShtp;
        frame->BeadStyleId = params.IdShtpStyle;
        frame->BeadResId = params.IdShtpRes;
        frame->FurSysId = params.IdFurSys;
        frame->SubFurId = params.IdSubFur;
        frame->RefreshOwnerWindow();
        owner->SetCurrentFrame(frame.get());
    }
    frame->FinishNewOuterFrame();
    frame->Building = 0;
    if (owner)
        owner->SetBlockModified();
    return frame;
}

void TMainFrame::FinishNewOuterFrame()
{
    SortImposts();
    OnRecalcTimer();
}

std::unique_ptr<TImpost> TMainFrame::NewBarByProfile(uint8_t profType, int32_t profSys, int32_t colorId)
{
    return TImpost::CreateByProfile(this, profType, profSys, colorId);
}

std::unique_ptr<TImpost> TMainFrame::NewBarByProfileEx(uint8_t profType, int32_t openingType, int32_t profSys,
                                                       int32_t colorId, const QString &zt)
{
    return TImpost::CreateByProfileEx(this, profType, openingType, profSys, colorId, zt);
}

void LinkRing(std::span<TImpost *const> ring)
{
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        TImpost *previous = ring[(i + n - 1) % n];
        TImpost *next = ring[(i + 1) % n];
        ring[i]->Links.NeighbourB = previous;
        ring[i]->Links.NeighbourE = next;
        previous->Links.Abutting.append(ring[i]);
        next->Links.Abutting.append(ring[i]);
    }
}
