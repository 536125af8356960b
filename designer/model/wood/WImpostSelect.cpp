// The automatic choice of a wooden bar's millings: the operation set of each side from what the
// bar is and what lies against it, the lookup of the milling, and the widths that follow.
#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WImpost.h"

namespace {

bool IsDoorOpeningOf(const TMainFrame *frame) { return frame && IsDoorOpening(frame->OpeningType); }

// A side's milling from the wood lookup: the operation's default, or the kept milling while the
// operation still lists it. Zero when the operation has none.
class TMillingChoice {
public:
    TMillingChoice(TWoodLookup *wood, int32_t profSys) : FWood(wood), FProfSys(profSys) {}

    // The default is looked up afresh only when the operation differs from the last one asked for,
    // so two sides with the same set share one lookup. The kept milling is queried each time.
    // Without a wood lookup the result is an empty milling, which adds no depth.
    TBarFrez Take(int32_t oper, int32_t keptId)
    {
        TBarFrez side;
        if (!FWood)
            return side;
        if (oper != FOper) {
            FOper = oper;
            // Cleared first, so that values of the previous operation cannot remain in the new
            // default.
            FDefault = {};
            FWood->GetFrezForOper(oper, FProfSys, FDefault.Depth, FDefault.Id, FDefault.NeedsExt, FDefault.DepthGlass,
                                  FDefault.DepthTrans, FDefault.DepthImpost, FDefault.VodBort);
        }
        side = FDefault;
        TBarFrez kept;
        if (keptId != 0 && FWood->GetFrezForOperById(oper, FProfSys, keptId, kept.Depth, kept.NeedsExt, kept.DepthGlass,
                                                     kept.DepthTrans, kept.DepthImpost, kept.VodBort)) {
            // Only a kept milling that was found carries the Kept flag. When the operation does
            // not list it, the default is returned with Kept 0, so the hand choice is forgotten
            // and does not come back at a later selection.
            kept.Id = keptId;
            kept.Kept = 1;
            side = kept;
        }
        return side;
    }

private:
    TWoodLookup *FWood;
    int32_t FProfSys;
    int32_t FOper = -1; // the operation of FDefault: each is looked up once in a row
    TBarFrez FDefault;
};

int32_t FoldSash(int32_t r)
{
    // Either sash bit becomes SashAlongside alone: an impost with a sash on the plus side goes
    // from 0x0108 to 0x0088.
    return (r & WoodOper::SashBits) ? (r & ~WoodOper::SashBits) | WoodOper::SashAlongside : r;
}

// The operation sets of the sides of a sash bar, frame bar or door frame bar.
int32_t SideOneOper(int32_t r)
{
    // Orientation, Left and the door sash bit are dropped, while Bottom and the bar kind stay. A
    // vertical frame bar with a sash alongside goes from 0x00A4 to 0x02A0.
    int32_t s1 = (r & ~(WoodOper::DoorSash | WoodOper::Side1 | WoodOper::Vertical | WoodOper::Left)) | WoodOper::Side1;
    if (r & WoodOper::SashBits)
        s1 = (s1 & ~WoodOper::SashBits) | WoodOper::SashAlongside;
    // Only a door frame bar gets its Vertical bit back: 0x0044 becomes 0x0244, whereas a vertical
    // frame bar 0x0024 becomes 0x0220.
    if ((s1 & WoodOper::DoorFrame) && (FoldSash(r) & WoodOper::DoorFrame))
        s1 |= r & WoodOper::Vertical;
    return s1;
}

int32_t SideTwoOper(int32_t r, bool arched)
{
    // An arched frame or door frame gives up all its other bits here; an arched sash bar takes the
    // ordinary path below.
    if (arched && (r & (WoodOper::FrameBar | WoodOper::DoorFrame)))
        return WoodOper::ArchSide2;
    // Side 2 carries no sash bits, even when a sash lies alongside: 0x00A4 becomes 0x0420.
    return ((r & ~(WoodOper::DoorSash | WoodOper::Side2 | WoodOper::Vertical | WoodOper::Left)) | WoodOper::Side2) &
           ~WoodOper::SashBits;
}

} // namespace

// Builds the operation set of the whole bar, before it is divided into sides, and reports in
// sashes which sides have a sash. It only sets those flags, so the caller passes them in cleared.
int32_t TWImpost::BaseOperation(TSideSashes &sashes) const
{
    int32_t r = 0;
    switch (Kind) {
    case TBarKind::Impost:
        r |= WoodOper::Impost;
        break;
    case TBarKind::SashBar:
        r |= WoodOper::SashBar;
        break;
    case TBarKind::DoorFrameBar:
        r |= WoodOper::DoorFrame;
        break;
    case TBarKind::FrameBar:
        // The frame of a door leaf.
        r |= !SashBars.isEmpty() && IsDoorOpeningOf(SashBars.first()->Owner) ? WoodOper::DoorFrame : WoodOper::FrameBar;
        break;
    }
    // With the orientation bits removed, the place must equal Bottom or Left exactly; a
    // combination of places sets neither bit.
    const uint8_t place = PosFlags & ~(PosFlag::Vertical | PosFlag::Horizontal);
    if (place == PosFlag::Bottom)
        r |= WoodOper::Bottom;
    else if (place == PosFlag::Left)
        r |= WoodOper::Left;
    if (PosFlags & PosFlag::Vertical)
        r |= WoodOper::Vertical;
    if (CoverStripClosed)
        r |= WoodOper::CoverStripClosed;
    if (Kind == TBarKind::SashBar && IsDoorOpeningOf(Owner))
        r |= WoodOper::DoorSash;
    if (Kind == TBarKind::Impost && Owner && Owner->WoodKind() == TWoodKind::WoodAluminium &&
        Owner->OpeningType != TOpeningType::None)
        r |= WoodOper::WoodAluSashImpost;
    // b1 lies on side 1, so a sash that begins on the same side of the axis as b1 belongs to side
    // 1. The sash bits below go by the sign alone, whichever side b1 is on.
    const int b1Side = SideOfAxis(b1);
    for (const TImpost *sash : SashBars) {
        const int side = SideOfAxis(sash->b);
        r |= side < 0 ? WoodOper::SashAlongside : WoodOper::SashOnPlusSide;
        (side == b1Side ? sashes.Side1 : sashes.Side2) = true;
    }
    return r;
}

void TWImpost::ReloadProfileHead()
{
    // The head is brought back to its full width before any narrowing; otherwise the milling
    // depths would be subtracted again at every selection. A fixed size overrides the profile's
    // width, and without one BaseSize follows the profile.
    if (OVBase)
        OVBase->GetProfDescr(Prof.ID, Prof);
    if (SizeFixed)
        Prof.GABAR = BaseSize;
    else
        BaseSize = Prof.GABAR;
    RawSize = ProfType == 2 ? BaseSize : BaseSize + 2 * W_FRZDPT3;
}

void TWImpost::NarrowByMillings(double depth)
{
    // Only GABAR shrinks and BaseSize keeps the full width: 78 mm with millings of 4 and 6 mm
    // leaves 68. Expects a head just reloaded by ReloadProfileHead.
    Prof.GABAR -= depth;
    RefreshWidths();
    ZT = Prof.ZT;
}

// Works in a fixed order: operation set, full-width head, milling of each side, narrowing by the
// summed DepthTrans, then the axis of frame bars. Returns the set of the whole bar with its
// working bits, not that of a side.
int32_t TWImpost::SelectProfile(bool removeUnneededExtensions)
{
    if (DrawAsLineOnly() || ProfType == 2) {
        // Clearing the millings also clears their Kept flags, so a hand choice does not outlive
        // this path.
        MillSide1 = MillSide2 = {};
        return 0;
    }
    TSideSashes sashes;
    const int32_t r = BaseOperation(sashes);
    const int32_t e = FoldSash(r);
    ReloadProfileHead();
    // A cover strip has a set width and leaves before the millings are touched or any depth is
    // subtracted.
    if (IsCoverStrip()) {
        Prof.GABAR = 4.0;
        Prof.W1 = Prof.W2 = Prof.W3 = 0;
        return r;
    }
    // The hand-chosen ids must be read before the next step clears both millings. An id of 0 asks
    // for the default.
    const int32_t kept1 = MillSide1.Kept ? MillSide1.Id : 0;
    const int32_t kept2 = MillSide2.Kept ? MillSide2.Id : 0;
    MillSide1 = MillSide2 = {};
    TMillingChoice choice(WoodDM, ProfSys);
    double depth = 0;

    if (Kind != TBarKind::Impost) {
        OperSide1 = SideOneOper(r);
        OperSide2 = SideTwoOper(r, IsArc());
        MillSide1 = choice.Take(OperSide1, kept1);
        MillSide2 = choice.Take(OperSide2, kept2);
        depth = MillSide1.DepthTrans + MillSide2.DepthTrans;
    } else {
        bool free1 = true, free2 = true;
        if (ExtensionBar) {
            // Without a bar to lie on, the extension bar ends with empty millings and the full
            // width.
            if (!LinkedBar)
                return r;
            // The id found is that of the linked bar's side turned to this bar. It may be 0 for a
            // side without milling; -1 means that the two do not lie along each other.
            if (const int32_t facing = FrezFacing(*LinkedBar, this); facing != -1) {
                int32_t impostId = 0, counterId = 0;
                double sum = 0, impostTrans = 0;
                // Only the counter milling's id is used here; the depths come from the row read by
                // that id.
                GetCounterFrez(facing, false, impostId, counterId, sum, impostTrans);
                const int32_t side = SideOnBar(LinkedBar);
                if (side == 0 || side == 1) {
                    TBarFrez &mill = side == 0 ? MillSide1 : MillSide2;
                    mill.Id = counterId;
                    if (!WoodDM || !WoodDM->GetFrezById(counterId, mill.Depth, mill.NeedsExt, mill.DepthGlass,
                                                        mill.DepthTrans, mill.DepthImpost, mill.VodBort))
                        mill = {};
                    (side == 0 ? free1 : free2) = false;
                    depth += mill.DepthTrans;
                }
            }
        }
        // The plain set of an impost side: vertical and horizontal bars ask alike, and sashes are
        // added per side below.
        const int32_t p = r & ~(WoodOper::SashBits | WoodOper::Vertical);
        int32_t recorded = e;
        // With sashes on both sides no side is plain, and the recorded set stays e, which still
        // holds the Vertical bit.
        if (!(sashes.Side1 && sashes.Side2)) {
            recorded = p;
            const auto takePlain = [&](bool free, bool hasSash, TBarFrez &mill, int32_t &oper, int32_t keptId) {
                if (!free || hasSash)
                    return false;
                mill = choice.Take(p, keptId);
                oper = p;
                depth += mill.DepthTrans;
                return true;
            };
            if (takePlain(free1, sashes.Side1, MillSide1, OperSide1, kept1))
                free1 = false;
            if (takePlain(free2, sashes.Side2, MillSide2, OperSide2, kept2))
                free2 = false;
        }
        if (sashes.Side1 || sashes.Side2) {
            // A bar with both orientation flags, or with neither, counts as not horizontal.
            const bool horizontal = !(PosFlags & PosFlag::Vertical) && (PosFlags & PosFlag::Horizontal);
            const bool upper1 = UpperIsSide1();
            const auto takeSash = [&](bool free, bool hasSash, bool side1, TBarFrez &mill, int32_t &oper,
                                      int32_t keptId) {
                if (!free || !hasSash)
                    return;
                if (horizontal) {
                    // The upper side of a horizontal impost asks with Bottom added: from p =
                    // 0x0008 it asks for 0x0089, the lower side for 0x0088. The set recorded in
                    // OperSide does not get this addition.
                    mill = choice.Take(
                        p | (side1 == upper1 ? WoodOper::Bottom | WoodOper::SashAlongside : WoodOper::SashAlongside),
                        keptId);
                    oper = recorded;
                } else {
                    oper = p | WoodOper::SashAlongside;
                    mill = choice.Take(oper, keptId);
                }
                depth += mill.DepthTrans;
            };
            takeSash(free1, sashes.Side1, true, MillSide1, OperSide1, kept1);
            takeSash(free2, sashes.Side2, false, MillSide2, OperSide2, kept2);
        }
    }

    NarrowByMillings(depth);
    // Attached bars go only when neither side needs an extension, and only if the caller asked for
    // it.
    if (removeUnneededExtensions && !MillSide1.NeedsExt && !MillSide2.NeedsExt && Owner)
        Owner->RemoveAttachedImposts(this);
    // The axis is placed from the edge after the narrowing, when the new widths are set.
    if (r & (WoodOper::FrameBar | WoodOper::DoorFrame))
        AxisFromEdge();
    return r;
}

// Gives the set a side asks with, without looking up a milling. It repeats the case choices of
// SelectProfile, so a change to the sets there has to be made here too.
int32_t TWImpost::GetSideOper(bool side1)
{
    if (DrawAsLineOnly() || ProfType == 2) {
        MillSide1 = MillSide2 = {};
        return 0;
    }
    TSideSashes sashes;
    const int32_t r = BaseOperation(sashes);
    if (IsCoverStrip())
        return r;
    if (Kind != TBarKind::Impost)
        return side1 ? SideOneOper(r) : SideTwoOper(r, IsArc());
    // An extension bar gets the whole set, with the sash bits still unfolded.
    if (ExtensionBar)
        return r;
    const int32_t p = r & ~(WoodOper::SashBits | WoodOper::Vertical);
    const bool hasSash = side1 ? sashes.Side1 : sashes.Side2;
    if (!hasSash && !(sashes.Side1 && sashes.Side2))
        return p;
    if (!hasSash)
        return r;
    const bool horizontal = !(PosFlags & PosFlag::Vertical) && (PosFlags & PosFlag::Horizontal);
    if (horizontal && side1 == UpperIsSide1())
        return p | WoodOper::Bottom | WoodOper::SashAlongside;
    return p | WoodOper::SashAlongside;
}

// Reads the depths of the present millings again by id and narrows the full width anew; nothing is
// chosen.
void TWImpost::ReloadMilling()
{
    for (TBarFrez *mill : {&MillSide1, &MillSide2}) {
        const int32_t id = mill->Id;
        const uint8_t kept = mill->Kept;
        if (!WoodDM || !WoodDM->GetFrezById(id, mill->Depth, mill->NeedsExt, mill->DepthGlass, mill->DepthTrans,
                                            mill->DepthImpost, mill->VodBort))
            *mill = {};
        // The id and the Kept flag survive a failed read, which leaves only the depths at 0.
        mill->Id = id;
        mill->Kept = kept;
    }
    ReloadProfileHead();
    if (ProfType == 2 || IsCoverStrip())
        return;
    ProfId = Prof.ID;
    NarrowByMillings(MillSide1.DepthTrans + MillSide2.DepthTrans);
}

// Finds the counter milling of frezId and the default milling of a plain impost, and adds their
// depths: 5 and 6 mm give a depthSum of 11. The return value is true only when the caller asks
// about an extension and the impost milling needs one. Without a wood lookup the outputs stay
// untouched.
bool TWImpost::GetCounterFrez(int32_t frezId, bool wantNeedsExt, int32_t &impostFrezId, int32_t &counterId,
                              double &depthSum, double &impostTrans)
{
    if (!WoodDM)
        return false;
    double counterDepth = 0;
    int32_t counterExt = 0;
    WoodDM->GetContrFrez(frezId, counterDepth, counterId, counterExt);
    const bool sashImpost =
        Owner && Owner->WoodKind() == TWoodKind::WoodAluminium && Owner->OpeningType != TOpeningType::None;
    TBarFrez impost;
    WoodDM->GetFrezForOper(WoodOper::Impost | (sashImpost ? WoodOper::WoodAluSashImpost : 0), ProfSys, impost.Depth,
                           impost.Id, impost.NeedsExt, impost.DepthGlass, impost.DepthTrans, impost.DepthImpost,
                           impost.VodBort);
    impostFrezId = impost.Id;
    impostTrans = impost.DepthTrans;
    depthSum = counterDepth + impost.DepthTrans;
    return wantNeedsExt && impost.NeedsExt == 1;
}

// Tells which side of this bar lies on the other: 0 for side 1 (the line b1 to e2), 1 for side 2
// (b2 to e1), -1 for neither. Both ends of the side must be on the other bar.
int32_t TWImpost::SideOnBar(TImpost *other)
{
    if (!other)
        return -1;
    if (other->ContainsPoint(b1) && other->ContainsPoint(e2))
        return 0;
    if (other->ContainsPoint(b2) && other->ContainsPoint(e1))
        return 1;
    return -1;
}

// Finds the side of other that lies on bar, then compares it with bar's own b1 to tell which of
// bar's millings it meets. The answer is a milling id, so 0 is a valid result and only -1 means no
// contact.
int32_t TWImpost::FrezFacing(TWImpost &bar, const TImpost *other)
{
    if (!other)
        return -1;
    const int barB1 = bar.SideOfAxis(bar.b1);
    if (bar.ContainsPoint(other->b1) && bar.ContainsPoint(other->e2))
        return bar.SideOfAxis(other->b1) == barB1 ? bar.MillSide1.Id : bar.MillSide2.Id;
    if (bar.ContainsPoint(other->b2) && bar.ContainsPoint(other->e1))
        return bar.SideOfAxis(other->b2) == barB1 ? bar.MillSide1.Id : bar.MillSide2.Id;
    return -1;
}
