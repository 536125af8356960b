// A door threshold fitted into the bottom bar of an opening: the bar cut to the piece between the
// side bars, or, in construction variant 1, running on under them with frame-profile bars laid
// along it; and the selection of an opening by its side bars.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/bar/SideSeg.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <algorithm>

namespace {

// The end point of the bar at which its neighbour is the other bar; none.
TGeoPoint *EndAt(TImpost *bar, const TImpost *other)
{
    if (bar->Links.NeighbourB == other)
        return &bar->b;
    if (bar->Links.NeighbourE == other)
        return &bar->e;
    return nullptr;
}

// The end of the bar nearer to the point.
bool NearerBegin(const TImpost &bar, TGeoPoint p) { return PntDistance(bar.b, p) <= PntDistance(bar.e, p); }

void SetEndJoint(TImpost &bar, bool atBegin, uint8_t flags)
{
    (atBegin ? bar.Ends.JointKindB : bar.Ends.JointKindE) = TJointKind::Mechanical;
    (atBegin ? bar.Ends.JointB : bar.Ends.JointE).Flags = flags;
}

// Where the bar's axis meets the other bar's axis, as a distance along the bar from its begin.
Extended CrossingAlong(const TImpost &bar, const TImpost &other)
{
    TGeoPoint cross;
    if (!LinesCross(LineByPoints(bar.b, bar.e), LineByPoints(other.b, other.e), cross))
        return -1;
    return PntDistance(bar.b, cross);
}

// Keeps the abutting bars whose crossing lies on the bar's span, in order from its begin.
void KeepAbuttingOnSpan(TImpost &bar)
{
    bar.Links.Abutting = bar.AbuttingInOrder();
    const Extended length = PntDistance(bar.b, bar.e);
    bar.Links.Abutting.removeIf([&](const TImpost *other) {
        const Extended at = CrossingAlong(bar, *other);
        return at < -1e-6L || at > length + 1e-6L;
    });
}

} // namespace

std::unique_ptr<TImpost> TMainFrame::CopyBar(const TImpost &bar) const { return TImpost::CreateCopy(bar); }

void TMainFrame::FitThreshold(TImpost *left, TImpost *right, TImpost *bottom, bool gap, double heightMm, int32_t profId,
                              TFrameKind sashKind)
{
    if (!left || !right || !bottom)
        return;
    const int32_t variant = OVBase ? OVBase->GetSysConstruct(ProfSysId) : 0;
    if (variant == 1 && !gap) {
        LayThresholdOnFrame(left, right, bottom, gap, heightMm, profId);
        return;
    }
    // The side bars run through to the threshold.
    for (TImpost *side : {left, right})
        if (TGeoPoint *end = EndAt(side, bottom))
            SetEndJoint(*side, end == &side->b, 1);

    // Each end of the bottom bar abuts on the side bar nearer to it; a bottom bar running on past
    // the side bar leaves its outer part behind as a bar of its own.
    for (const bool atBegin : {true, false}) {
        TGeoPoint &end = atBegin ? bottom->b : bottom->e;
        TImpost *side = PntDistance(end, *(EndAt(left, bottom) ? EndAt(left, bottom) : &left->b)) <=
                                PntDistance(end, *(EndAt(right, bottom) ? EndAt(right, bottom) : &right->b))
                            ? left
                            : right;
        TImpost *&neighbour = atBegin ? bottom->Links.NeighbourB : bottom->Links.NeighbourE;
        if (neighbour == side) {
            SetEndJoint(*bottom, atBegin, 2);
            continue;
        }
        TGeoPoint *sideEnd = EndAt(side, bottom);
        if (!sideEnd)
            sideEnd = NearerBegin(*side, end) ? &side->b : &side->e;
        const TGeoPoint cut = *sideEnd;
        TImpost *old = neighbour;
        TImpost *piece = Bars.append(CopyBar(*bottom));
        // The piece keeps the old end and ends at the side bar.
        (atBegin ? piece->e : piece->b) = cut;
        (atBegin ? piece->Links.NeighbourE : piece->Links.NeighbourB) = side;
        SetEndJoint(*piece, !atBegin, 2);
        if (old) {
            if (old->Links.NeighbourB == bottom)
                old->Links.NeighbourB = piece;
            if (old->Links.NeighbourE == bottom)
                old->Links.NeighbourE = piece;
        }
        (sideEnd == &side->b ? side->Links.NeighbourB : side->Links.NeighbourE) = piece;
        end = cut;
        neighbour = side;
        SetEndJoint(*bottom, atBegin, 2);
        side->RemoveAbutting(piece);
        piece->RemoveAbutting(side);
        side->AddAbutting(piece);
        KeepAbuttingOnSpan(*piece);
        // The bars now standing on the piece name it.
        for (TImpost *other : piece->Links.Abutting) {
            if (other->Links.NeighbourB == bottom)
                other->Links.NeighbourB = piece;
            if (other->Links.NeighbourE == bottom)
                other->Links.NeighbourE = piece;
            bottom->RemoveAbutting(other);
        }
        piece->SetAxis(piece->b, piece->e);
        if (old)
            old->SetAxis(old->b, old->e);
    }
    for (TImpost *side : {left, right}) {
        bottom->RemoveAbutting(side);
        side->AddAbutting(bottom);
    }
    KeepAbuttingOnSpan(*bottom);
    bottom->SetAxis(bottom->b, bottom->e);
    bottom->UpdateSettings(gap, heightMm, profId);

    for (TImpost *side : {left, right}) {
        if (TGeoPoint *end = EndAt(side, bottom))
            *end = PntDistance(*end, bottom->b) <= PntDistance(*end, bottom->e) ? bottom->b : bottom->e;
        side->SetAxis(side->b, side->e);
    }

    if (IsStulpKind(sashKind))
        CarryThresholdPastCoverStrip(bottom);

    SortImposts();
    RebuildPlanes();
    if (!Sashes.isEmpty())
        LinkSashesToBars();
    // A bar laid on the threshold is the opening's bottom now.
    if (!SelectPlaneWithSides(left, right, bottom))
        SelectPlaneWithSides(left, right, nullptr);
}

void TMainFrame::CarryThresholdPastCoverStrip(TImpost *bottom)
{
    for (const bool atBegin : {true, false}) {
        TImpost *strip = atBegin ? bottom->Links.NeighbourB : bottom->Links.NeighbourE;
        if (!strip || !strip->IsCoverStrip())
            continue;
        TImpost *beyond = nullptr;
        for (TImpost *other : strip->Links.Abutting)
            if (other != bottom && other->Kind == TBarKind::FrameBar) {
                beyond = other;
                break;
            }
        if (!beyond)
            continue;
        // The frame bar beyond the strip gives the threshold its far end and neighbour.
        const bool farIsBegin = beyond->Links.NeighbourE == strip;
        TImpost *farNeighbour = farIsBegin ? beyond->Links.NeighbourB : beyond->Links.NeighbourE;
        (atBegin ? bottom->Links.NeighbourB : bottom->Links.NeighbourE) = farNeighbour;
        (atBegin ? bottom->b : bottom->e) = farIsBegin ? beyond->b : beyond->e;
        if (farNeighbour) {
            if (farNeighbour->Links.Abutting.contains(beyond)) {
                farNeighbour->RemoveAbutting(beyond);
                farNeighbour->AddAbutting(bottom);
            }
            if (farNeighbour->Links.NeighbourB == beyond)
                farNeighbour->Links.NeighbourB = bottom;
            if (farNeighbour->Links.NeighbourE == beyond)
                farNeighbour->Links.NeighbourE = bottom;
        }
        strip->RemoveAbutting(beyond);
        strip->RemoveAbutting(bottom);
        // The strip's through ends now end on the threshold.
        TGeoPoint cross;
        const bool crosses = LinesCross(LineByPoints(strip->b, strip->e), LineByPoints(bottom->b, bottom->e), cross);
        for (const bool stripBegin : {true, false}) {
            TEndJoint &joint = stripBegin ? strip->Ends.JointB : strip->Ends.JointE;
            if ((joint.Flags & 3) != 1 || !crosses)
                continue;
            const bool nearer = PntDistance(stripBegin ? strip->b : strip->e, cross) <=
                                PntDistance(stripBegin ? strip->e : strip->b, cross);
            if (!nearer)
                continue;
            joint.Flags = static_cast<uint8_t>((joint.Flags & ~3) | 3);
            (stripBegin ? strip->Links.NeighbourB : strip->Links.NeighbourE) = bottom;
            (stripBegin ? strip->b : strip->e) = cross;
        }
        bottom->AddAbutting(strip);
        bottom->SetAxis(bottom->b, bottom->e);
        strip->SetAxis(strip->b, strip->e);
        RemoveImpost(beyond, false).reset();
        return;
    }
}

void TMainFrame::LayThresholdOnFrame(TImpost *left, TImpost *right, TImpost *bottom, bool gap, double heightMm,
                                     int32_t profId)
{
    if (bottom->Added) {
        // The bar laid on an earlier threshold closed the opening; the threshold stays.
        RemoveImpost(bottom, false).reset();
        SortImposts();
        RebuildPlanes();
        SelectPlaneWithSides(left, right, nullptr);
        return;
    }
    for (TImpost *other : bottom->Links.Abutting)
        if (TGeoPoint *end = EndAt(other, bottom))
            SetEndJoint(*other, end == &other->b, other->Kind == TBarKind::Impost ? 3 : 2);
    SetEndJoint(*bottom, true, 1);
    SetEndJoint(*bottom, false, 1);
    bottom->SetAxis(bottom->b, bottom->e);
    const int32_t profSys = bottom->ProfSys, colorId = bottom->ProfColor;

    bottom->UpdateSettings(gap, heightMm, profId);
    for (const bool atBegin : {true, false})
        if (TImpost *neighbour = atBegin ? bottom->Links.NeighbourB : bottom->Links.NeighbourE)
            if (TGeoPoint *end = EndAt(neighbour, bottom))
                *end = atBegin ? bottom->b : bottom->e;
    for (TImpost *other : bottom->Links.Abutting) {
        if (other->Kind == TBarKind::Impost)
            other->ExtendToNeighbours();
        other->SetAxis(other->b, other->e);
    }

    if (LaysFrameBarsOnThreshold()) {
        // The pieces along the side that faces the openings, between the bars standing on it.
        const TGeoLine inner = LineByPoints(bottom->b1, bottom->e2);
        const std::vector<TSideSeg> pieces = bottom->GetSideSegments();
        for (const TSideSeg &seg : pieces) {
            if (!seg.PStart || !seg.PEnd || PntEqual(seg.PStart, seg.PEnd))
                continue;
            if (GeoAbs(LineValueAt(*seg.PStart, inner)) > 1e-7L || GeoAbs(LineValueAt(*seg.PEnd, inner)) > 1e-7L)
                continue;
            LayAddedBar(seg, UnitVector(bottom->b, bottom->e), profSys, colorId);
        }
    }
    SortImposts();
    RebuildPlanes();
    if (!Sashes.isEmpty())
        LinkSashesToBars();
    // A bar laid on the threshold is the opening's bottom now.
    if (!SelectPlaneWithSides(left, right, bottom))
        SelectPlaneWithSides(left, right, nullptr);
}

TImpost *TMainFrame::LayAddedBar(const TSideSeg &piece, TGeoPoint along, int32_t profSys, int32_t colorId)
{
    const TGeoPoint across = VecTurnedCw(along);
    std::unique_ptr<TImpost> made = TImpost::CreateByProfile(this, 1, profSys, colorId);
    made->Kind = TBarKind::Impost;
    made->Mid = PntSub(PntMidpoint(*piece.PStart, *piece.PEnd), PntScale(across, made->Width / 2));
    made->b = PntAdd(made->Mid, along);
    made->e = PntSub(made->Mid, along);
    made->Ends.JointKindB = made->Ends.JointKindE = TJointKind::Mechanical;
    made->Ends.JointB.Flags = made->Ends.JointE.Flags = 3;
    made->Inserted = 1;
    made->Added = 1;
    made->Move();
    TImpost *bar = Bars.append(std::move(made));
    bar->FindNeighbours();
    bar->SetAxis(bar->b, bar->e);
    return bar;
}
