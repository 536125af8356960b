// Taking a sash out of its parent frame: its net item, the door threshold it needed, the opening
// it leaves with its glass, its cover strips and the stulp leaf that loses its partner.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

namespace {

// Takes a sash out of its frame and puts the opening it leaves in order. While the sash is still
// in the frame, RemoveSash deals with its net item and threshold, hands its glass to the freed
// plane, reworks the cover strips and cuts the links from the frame bars. Only then does it take
// the sash out of Sashes, close a door opening with a new bar where asked, destroy the sash and
// work out the root's opening type again.
TImpost *FirstParent(const TImpost *bar) { return bar->ParentBars.value(0); }

// Whether the door threshold under the removed sash is to be dealt with: the other sashes of a
// one-piece door frame may still stand on it.
bool ThresholdFreed(const TMainFrame &frame, const TMainFrame &removed)
{
    for (const TMainFrame *other : frame.Sashes) {
        if (other == &removed)
            continue;
        const TOpeningType type = other->OpeningType;
        // This test stands first, so a sash with a line-only attachment answers true before the
        // door test below can answer false. It relies on the order of the TOpeningType values.
        if (type >= TOpeningType::BalconyDoor && other->HasLineOnlyAttachedBar())
            return true;
        if (IsDoorOpening(type) || (type == TOpeningType::BalconyDoor && other->HasNoOverlapBar()))
            return false;
    }
    return true;
}

// The glass of the first of the sash's openings that carries one, else of its last.
const TGlassDescr *GlassOfSash(const TMainFrame &sash)
{
    const TGlassDescr *glass = nullptr;
    for (const TPlane *plane : sash.Planes) {
        glass = plane->GetGlassDescr();
        if (glass && glass->IsSet)
            break;
    }
    return glass;
}

TPlane *PlaneOfSash(const TMainFrame &frame, const TMainFrame &sash)
{
    for (TPlane *plane : frame.Planes)
        if (sash.OwnPlane && plane->SharesVertices(sash.OwnPlane.get()))
            return plane;
    return nullptr;
}

} // namespace

// Returns false, before the frame is touched, when the sash is not a direct child or its net item
// could not be deleted.
bool TMainFrame::RemoveSash(TMainFrame *sash, bool partner, bool stulp, bool threshold, int32_t itemFlag)
{
    if (!Sashes.contains(sash))
        return false;
    TDesignWindow *window = GetActiveForm();
    if (sash->MosNetItemId != -1 && window && !window->DeleteDopItem(sash->MosNetItemId, itemFlag))
        return false;
    const int32_t variant = OVBase ? OVBase->GetSysConstruct(ProfSysId) : 0;
    // From here on partner says whether the threshold may be dealt with. The same flag, when
    // false, is one of the conditions for CloseDoorOpening below.
    if (partner && variant == 1 && Sashes.size() > 1)
        partner = ThresholdFreed(*this, *sash);

    const TOpeningType type = sash->OpeningType;
    if ((IsDoorOpening(type) || (type == TOpeningType::BalconyDoor && sash->HasNoOverlapBar())) && partner) {
        TImpost *sill = nullptr;
        bool onStrip = false;
        for (const TImpost *bar : sash->Bars)
            if (TImpost *parent = FirstParent(bar)) {
                // If several parent bars qualify, the last one is taken as the sill.
                if (parent->ProfType == 2 || parent->LineOnly)
                    sill = parent;
                if (parent->IsCoverStrip())
                    onStrip = true;
            }
        // Variant 0 splits the sill where the sash also lay on a cover strip and otherwise
        // rebuilds around it. Variant 1 rebuilds only for a line-only sill and just releases the
        // joints of a real one.
        if (sill && variant == 0)
            onStrip ? SplitBarAtCoverStrip(sash, sill) : RebuildAroundImpost(sill);
        else if (sill && variant == 1)
            sill->LineOnly ? RebuildAroundImpost(sill) : ReleaseImpostJoints(sill);
    }

    if (TPlane *freed = PlaneOfSash(*this, *sash)) {
        SelectPlane(freed, true);
        // SelectPlane with clearOthers only clears the other marks, so this plane's own mark is
        // set here.
        freed->Selected = 1;
        if (const TGlassDescr *glass = GlassOfSash(*sash))
            freed->SetGlassDescr(*glass);
    }

    if (!sash->IsStulpSash() || stulp)
        for (const TImpost *bar : sash->Bars) {
            TImpost *strip = FirstParent(bar);
            if (!strip || !strip->IsCoverStrip())
                continue;
            strip->ReplaceProfile(sash->ProfSysId, sash->FrameColorId, 4, false);
            strip->SetAxis(strip->b, strip->e);
            RecalcBars();
            if (sash->IsStulpSash())
                continue;
            // The leaves that met the removed sash on this strip become ordinary turn sashes. The
            // break leaves only the loop over one leaf's bars, so the remaining leaves are still
            // checked.
            for (TMainFrame *leaf : Sashes)
                if (leaf != sash && leaf->IsStulpSash())
                    for (TImpost *own : leaf->Bars)
                        if (own->ParentBars.contains(strip)) {
                            leaf->TurnStulpLeaf(own, sash->HandleId);
                            break;
                        }
        }

    // The frame bars hold plain pointers to the sash's bars, so these are dropped before the sash
    // is destroyed.
    for (TImpost *bar : Bars)
        for (const TImpost *own : sash->Bars)
            if (own->Kind != TBarKind::Impost)
                bar->SashBars.removeAll(const_cast<TImpost *>(own));
    // Ownership moves here, and the sash stays alive because CloseDoorOpening still needs its
    // plane to find the freed opening.
    std::unique_ptr<TMainFrame> removed = Sashes.take(sash);

    if (WoodKind() == TWoodKind::None && IsDoorOpening(type) && !partner && variant == 1 && threshold)
        CloseDoorOpening(*removed);
    removed.reset();
    TMainFrame *root = GetRootFrame(this);
    root->OpeningType = root->GetMaxOpeningType();
    return true;
}

// Meant for stulp leaves only, as any kind other than StulpR becomes TurnL.
void TMainFrame::TurnStulpLeaf(TImpost *bar, int32_t handleId)
{
    KindCode = KindCode == TFrameKind::StulpR ? TFrameKind::TurnR : TFrameKind::TurnL;
    HandleMode = 0;
    HandleId = handleId;
    uint8_t mode = 0;
    if (FurDM)
        if (const int32_t byDefault = FurDM->GetDefaultHandle(FurSysId); byDefault != -1)
            mode = static_cast<uint8_t>(byDefault);
    PlaceHandleMarker(bar, mode, std::nullopt, false, 0);
}

void TMainFrame::CloseDoorOpening(const TMainFrame &removed)
{
    TPlane *freed = PlaneOfSash(*this, removed);
    if (!freed)
        return;
    // GetSelectedPlaneSides reads the first selected plane, so the mark has to be set before it is
    // called.
    freed->Selected = 1;
    TImpost *up = nullptr, *down = nullptr, *left = nullptr;
    GetSelectedPlaneSides(up, down, left);
    if (!up || !down || !left)
        return;
    // The pieces of the horizontal side that run exactly between the two side bars.
    const TGeoLine sideLine = LineByPoints(left->b1, left->e2);
    const TSideSeg *piece = nullptr;
    // This vector must outlive the call to LayAddedBar, since piece points into it.
    const std::vector<TSideSeg> pieces = left->GetSideSegments();
    for (const TSideSeg &seg : pieces) {
        if (!seg.PStart || !seg.PEnd || PntEqual(seg.PStart, seg.PEnd))
            continue;
        const TGeoPoint a = *seg.PStart, b = *seg.PEnd;
        if (GeoAbs(LineValueAt(a, sideLine)) > 1e-7L || GeoAbs(LineValueAt(b, sideLine)) > 1e-7L)
            continue;
        // The piece may run either way between the side bars, so both pairings of its ends are
        // tried.
        if ((up->ContainsPoint(a) && down->ContainsPoint(b)) || (up->ContainsPoint(b) && down->ContainsPoint(a))) {
            piece = &seg;
            break;
        }
    }
    if (!piece)
        return;
    // The new bar takes profile and colour from the neighbour at the B end, or from the side bar
    // itself when there is none.
    const TImpost *source = left->Links.NeighbourB ? left->Links.NeighbourB : left;
    LayAddedBar(*piece, UnitVector(left->b, left->e), source->ProfSys, source->ProfColor);
    SortImposts();
    RebuildPlanes();
}
