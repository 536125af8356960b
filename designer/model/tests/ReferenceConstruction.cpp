/*
 * Builds a wooden-window model by running the frame code's own operations rather than filling its
 * fields: contour, imposts, openings, then sashes. Fake reference and hardware data must be
 * reachable through the global modules before the contour is created. Each stage relies on the one
 * before: imposts need the outer bars they rest on, RebuildPlanes needs the imposts, and a sash
 * needs an opening to select. The snapshot function runs the same construction and copies its
 * saved form.
 */
#include "designer/model/tests/ReferenceConstruction.h"

#include "designer/geometry/Points.h"
#include "designer/model/opening/Plane.h"

#include <algorithm>

namespace {

// A vertical impost at x from the top frame bar's axis to the bottom one's.
void AddMullion(TMainFrame &frame, TImpost *top, TImpost *bottom, Extended x)
{
    // Only the begin points are read for y, which is enough because both bars are horizontal.
    AddImpostBetween(frame, top, bottom, {x, top->b.Y}, {x, bottom->b.Y});
}

// Selects the opening alone and puts a sash of the kind into it.
void AddSashTo(TMainFrame &frame, TPlane *plane, TFrameKind kind)
{
    // AddSash is given no opening, so the selection tells it where to go. Everything else is
    // deselected first, and the opening is released afterwards.
    frame.DeselectPlanesExcept(nullptr);
    plane->Selected = 1;
    frame.AddSash(kind, TOpeningType::WindowSash, QString(), 0);
    plane->Selected = 0;
}

} // namespace

// Links are kept in both directions: the new bar names its two neighbours, and each neighbour
// lists the bar as abutting. The axis is set last, when kind, joints and links are in place. The
// openings are not refreshed here, so callers run RebuildPlanes once after their last impost.
TImpost *AddImpostBetween(TMainFrame &frame, TImpost *from, TImpost *to, TGeoPoint b, TGeoPoint e)
{
    TImpost *bar = frame.Bars.append(frame.NewBarByProfile(4, frame.ProfSysId, frame.FrameColorId));
    bar->Kind = TBarKind::Impost;
    bar->Bound = 1;
    bar->Ends.JointKindB = bar->Ends.JointKindE = TJointKind::Mechanical;
    bar->Links.NeighbourB = from;
    bar->Links.NeighbourE = to;
    from->Links.Abutting.append(bar);
    to->Links.Abutting.append(bar);
    bar->SetAxis(b, e);
    return bar;
}

ReferenceConstruction::ReferenceConstruction() : ReferenceConstruction(3000, 2000, {600, 1200, 1800, 2400}, true) {}

ReferenceConstruction::ReferenceConstruction(Extended width, Extended height, std::initializer_list<Extended> mullions,
                                             bool innerSashes)
{
    Lookup.CompatRows = {Profile(101, 80, 10, 'L')};
    GlobalDataModules.OVBase = &Lookup;
    GlobalDataModules.FurDM = &Hardware;
    TGlassDescr glass;
    glass.IsSet = 1;
    Frame = TMainFrame::CreateFromContour(width, height, 1, 0, 0, 0, nullptr, 1, 0, glass, 1);
    // The ring runs along the top first: the bars with the smallest and the largest y.
    const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
    // Midpoints tell the bars apart: at a height of 2000 the side bars have theirs near y = 1000,
    // between those of the top and the bottom bar.
    TImpost *top = *std::min_element(Frame->Bars.begin(), Frame->Bars.end(), byY);
    TImpost *bottom = *std::max_element(Frame->Bars.begin(), Frame->Bars.end(), byY);
    for (const Extended x : mullions)
        AddMullion(*Frame, top, bottom, x);
    // Must come before the openings are collected: four mullions turn the single opening into
    // five.
    Frame->RebuildPlanes();
    // A copy, so the loop does not depend on the frame's own list while sashes are being added.
    std::vector<TPlane *> openings(Frame->Planes.begin(), Frame->Planes.end());
    for (TPlane *plane : openings)
        AddSashTo(*Frame, plane, TFrameKind::TurnL);
    const std::vector<TMainFrame *> sashes(Frame->Sashes.begin(), Frame->Sashes.end());
    for (TMainFrame *sash : sashes)
        if (innerSashes && !sash->Planes.isEmpty())
            AddSashTo(*sash, sash->Planes[0], TFrameKind::TiltTurnR);
}

ReferenceConstruction::~ReferenceConstruction()
{
    // The frame goes first, while the global modules still point at live fakes. Left to member
    // destruction, it would go only after the pointers are cleared.
    Frame.reset();
    // Cleared without checking whose fakes they are, so two reference constructions should not be
    // alive at the same time.
    GlobalDataModules.OVBase = nullptr;
    GlobalDataModules.FurDM = nullptr;
}

std::vector<TSaveFrame> ReferenceSnapshots(int count)
{
    const ReferenceConstruction reference;
    // The construction is built and saved once, and the vector is filled with copies. The count
    // must not be negative, as the cast would turn it into a huge size.
    return std::vector<TSaveFrame>(static_cast<size_t>(count), reference.Frame->SaveToSvFrame());
}

bool AddTwoSashesAroundMullion(TMainFrame &frame)
{
    const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
    TImpost *top = *std::min_element(frame.Bars.begin(), frame.Bars.end(), byY);
    TImpost *bottom = *std::max_element(frame.Bars.begin(), frame.Bars.end(), byY);
    AddImpostBetween(frame, top, bottom, {750, top->b.Y}, {750, bottom->b.Y});
    frame.RebuildPlanes();
    for (const bool left : {true, false}) {
        frame.DeselectPlanesExcept(nullptr);
        // In a 1500 wide frame the opening centres lie near 375 and 1125, so each pass selects one
        // side. The sash is added only after this loop over the openings has ended.
        for (TPlane *plane : frame.Planes)
            if ((plane->GetBoxCentre().X < 750) == left)
                plane->Selected = 1;
        frame.AddSash(left ? TFrameKind::TurnL : TFrameKind::TiltTurnR, TOpeningType::WindowSash, QString(), 0);
    }
    // Counts all sashes of the frame, so the frame must have none at the start.
    return frame.Sashes.size() == 2;
}
