// The wood-aluminium bar: construction, its snapshot keys and the choice of its overlay.
#include "designer/model/wood/WAImpost.h"

#include "designer/core/SystemParams.h"
#include "designer/model/WoodLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"

#include <cmath>

namespace {

// The exact flag of a side: bit 7 of its milling's purpose.
constexpr int32_t ExactBit = 0x80;
// The starting depth limit in SelectOverlay. It stands for every bar that is not an impost, and
// for an impost without a wood-aluminium neighbour.
constexpr int32_t NoDepthLimit = 10000;
// Must stay above the rank of any impost. At ten per abutting bar, an impost would need 1000 of
// them to draw level.
constexpr int32_t FrameBarRank = 10000;

} // namespace

// The constructors are protected, so these factories use plain new, which std::make_unique could
// not do, and hand ownership to the caller at once.
std::unique_ptr<TWAImpost> TWAImpost::CreateByProfile(TMainFrame *owner, uint8_t role, int32_t profSys, int32_t colorId)
{
    return std::unique_ptr<TWAImpost>(new TWAImpost(owner, role, profSys, colorId));
}

std::unique_ptr<TWAImpost> TWAImpost::CreateByProfileEx(TMainFrame *owner, uint8_t role, int32_t productType,
                                                        int32_t profSys, int32_t colorId, const QString &zt)
{
    return std::unique_ptr<TWAImpost>(new TWAImpost(owner, role, productType, profSys, colorId, zt));
}

std::unique_ptr<TWAImpost> TWAImpost::CreateFromSaved(TMainFrame *owner, TSaveImpost &saved)
{
    return std::unique_ptr<TWAImpost>(new TWAImpost(owner, saved));
}

std::unique_ptr<TWAImpost> TWAImpost::CreateFromTemplate(TMainFrame *owner, uint8_t role, int32_t profSys,
                                                         int32_t colorId, const TWImpost &templateBar)
{
    std::unique_ptr<TWAImpost> bar(new TWAImpost(owner, role, profSys, colorId));
    // Only the wood comes from the template; the overlay fields keep their defaults until
    // SelectOverlay runs.
    bar->TakeWoodOf(templateBar);
    return bar;
}

std::unique_ptr<TWAImpost> TWAImpost::CreateCopy(const TWImpost &source)
{
    return std::unique_ptr<TWAImpost>(new TWAImpost(&source));
}

TWAImpost::TWAImpost(TMainFrame *owner, uint8_t role, int32_t profSys, int32_t colorId)
    : TWImpost(owner, role, profSys, colorId)
{
    InitDefaults();
}

TWAImpost::TWAImpost(TMainFrame *owner, uint8_t role, int32_t productType, int32_t profSys, int32_t colorId,
                     const QString &zt)
    : TWImpost(owner, role, productType, profSys, colorId, zt)
{
    InitDefaults();
}

TWAImpost::TWAImpost(TMainFrame *owner, TSaveImpost &saved) : TWImpost(owner, saved)
{
    // The defaults must go in before the extras are read, or they would wipe the stored colour and
    // id.
    InitDefaults();
    if (saved.Extras.isEmpty())
        return;
    const TBufData extras(saved.Extras);
    extras.GetString(OverlayColorKey, OverlayColor);
    // Only the colour and the id are read here. Width, depth, edge angles and line counts stay at
    // 0 until SelectOverlay fills them.
    extras.GetInt(OverlayIdKey, OverlayId);
    if (OverlayId == 0) {
        SelectOverlay();
        // The millings come with the frame's bar fields; the choice is made again then.
        ChooseOverlayPending = true;
    }
}

// The overlay fields are reset even when the source is itself a wood-aluminium bar.
TWAImpost::TWAImpost(const TWImpost *source) : TWImpost(source) { InitDefaults(); }

void TWAImpost::InitDefaults()
{
    OverlayId = 0;
    SideOverlayType2 = SideOverlayType1 = 0;
    SideAlDepth2 = SideAlDepth1 = 0;
    EdgeAngle2 = EdgeAngle1 = 0;
    OverlayWidth = OverlayDepth = 0;
    HorLineCount = HorExtraLineCount = VerLineCount = VerExtraLineCount = 0;
    OverlayLength = 0;
    OverlayColor = NoOverlayColor;
    OverlayFlag = 1;
}

void TWAImpost::SaveOwnToSvFrame(TSaveImpost &saved) const
{
    TWImpost::SaveOwnToSvFrame(saved);
    // The extras are read back from the record and extended, so keys already in it survive;
    // starting from an empty buffer would drop them.
    TBufData extras(saved.Extras);
    extras.SetString(OverlayColorKey, OverlayColor);
    extras.SetInt(OverlayIdKey, OverlayId);
    saved.Extras = extras.Serialize();
}

std::unique_ptr<TWImpost> TWAImpost::NewExtensionBar(uint8_t role)
{
    // Without an owner the new bar keeps NoOverlayColor.
    std::unique_ptr<TWAImpost> bar = CreateByProfile(Owner, role, ProfSys, ProfColor);
    if (Owner)
        bar->OverlayColor = Owner->OverlayColorText();
    return bar;
}

int32_t TWAImpost::GetElementType() const
{
    switch (Kind) {
    case TBarKind::FrameBar:
    case TBarKind::DoorFrameBar:
        return 1;
    case TBarKind::SashBar:
        return 2;
    case TBarKind::Impost:
        break;
    }
    // ExtensionBar matters only for bars of kind Impost; frame and sash bars have returned by now.
    return ExtensionBar ? 4 : 3;
}

// Reads the side types from the fields, so SelectOverlay must store them first. The sum makes the
// order of the sides irrelevant.
int32_t TWAImpost::GetOverlayCase() const
{
    const bool horizontal = (PosFlags & PosFlag::Horizontal) != 0;
    const bool bottomFrameBar = GetElementType() == 1 && (PosFlags & PosFlag::Bottom) && horizontal;
    const bool outerHorizontalImpost =
        Kind == TBarKind::Impost && horizontal && Owner && !Owner->ParentFrame && !ExtensionBar;
    // Types 2 and 8 give the even sums 4, 10 and 16, and the extra 1 of a lower horizontal bar
    // makes them odd. A bottom frame bar with types 2 and 8 gives 2 + 8 + 1 = 11, case 6. Any sum
    // not listed is case 0.
    const int32_t sum = SideOverlayType1 + SideOverlayType2 + (bottomFrameBar || outerHorizontalImpost ? 1 : 0);
    switch (sum) {
    case 4:
        return 1;
    case 5:
        return 4;
    case 10:
        return 3;
    case 11:
        return 6;
    case 16:
        return 2;
    case 17:
        return 5;
    default:
        return 0;
    }
}

bool OverlayNeedsExactWidth(int32_t overlayCase, int32_t type1, bool exact1, int32_t type2, bool exact2)
{
    switch (overlayCase) {
    case 1:
    case 4:
        return true;
    case 2:
    case 5:
        return exact1 && exact2;
    // Only a side of type 8 has a say: with type 2 exact and type 8 not exact, the result is
    // false.
    case 3:
    case 6:
        return ((type1 & 8) && exact1) || ((type2 & 8) && exact2);
    default:
        return false;
    }
}

void TWAImpost::SelectOverlay()
{
    if (!WoodDM)
        return;
    // Both sides are read into locals first, so a failure on the second leaves the fields of the
    // first untouched.
    int32_t type1 = 0, type2 = 0, flag1 = 0, flag2 = 0;
    double depth1 = 0, depth2 = 0;
    if (!WoodDM->GetFrezOverlayParams(MillSide1.Id, type1, depth1, flag1) ||
        !WoodDM->GetFrezOverlayParams(MillSide2.Id, type2, depth2, flag2))
        return;
    SideOverlayType1 = type1;
    SideAlDepth1 = depth1;
    SideOverlayType2 = type2;
    SideAlDepth2 = depth2;
    const int32_t elemType = GetElementType();
    const int32_t overlayCase = GetOverlayCase();
    // A bar 80 wide with side depths of 12 and 10 leaves 58 for the overlay.
    const double width = BaseSize - SideAlDepth2 - SideAlDepth1;
    double limit = NoDepthLimit;
    // The neighbours must have chosen their overlays before this. One whose OverlayDepth is still
    // 0 would bring the limit down to 0, which is why SelectOverlays sorts the bars by join rank.
    if (Kind == TBarKind::Impost)
        for (TImpost *neighbour : {Links.NeighbourB, Links.NeighbourE})
            if (const TWAImpost *wa = AsWoodAlu(neighbour); wa && wa->OverlayDepth < limit)
                limit = wa->OverlayDepth;
    const bool exact =
        OverlayNeedsExactWidth(overlayCase, type1, (flag1 & ExactBit) != 0, type2, (flag2 & ExactBit) != 0);
    int32_t found = 0, hor = 0, horExtra = 0, ver = 0, verExtra = 0;
    double depth = 0, angle = 0, gabar = 0;
    if (!WoodDM->FindOverlay(static_cast<int8_t>(overlayCase), elemType, limit, exact, width, OverlayId, found, depth,
                             angle, gabar, hor, horExtra, ver, verExtra)) {
        // The line counts keep their former values here, so OverlayId must be tested before they
        // are used, as CollectOverlayFixings does.
        OverlayId = 0;
        OverlayWidth = OverlayDepth = 0;
        return;
    }
    OverlayId = found;
    OverlayWidth = gabar;
    OverlayDepth = depth;
    // The side type sets the sign: with an angle of 15, type 2 gives 15, type 8 gives -15 and
    // other types give 0.
    const auto edgeAngle = [angle](int32_t sideType) { return sideType == 2 ? angle : sideType == 8 ? -angle : 0.0; };
    EdgeAngle1 = edgeAngle(SideOverlayType1);
    EdgeAngle2 = edgeAngle(SideOverlayType2);
    HorLineCount = hor;
    HorExtraLineCount = horExtra;
    VerLineCount = ver;
    VerExtraLineCount = verExtra;
}

int32_t TWAImpost::GetJoinRank() const
{
    if (Kind != TBarKind::Impost)
        return FrameBarRank;
    // Only bars that end directly on this one count: three of them give 30.
    return 10 * static_cast<int32_t>(Links.Abutting.size());
}

int CompareBarsByJoinRank(const TImpost *a, const TImpost *b)
{
    const TWAImpost *wa = AsWoodAlu(a);
    const TWAImpost *wb = AsWoodAlu(b);
    // A null or purely wooden bar ranks 0, level with an impost nothing ends on. Equal ranks
    // compare as 0, so a stable sort keeps their list order.
    const int32_t ra = wa ? wa->GetJoinRank() : 0;
    const int32_t rb = wb ? wb->GetJoinRank() : 0;
    return ra == rb ? 0 : ra < rb ? 1 : -1;
}

// The spacing runs along StoredLength, not OverlayLength, so the result does not depend on
// CalcOverlayLength having run.
int32_t TWAImpost::CalcOverlayFixings(int32_t &extra) const
{
    double step = 0;
    if (Kind == TBarKind::SashBar)
        step = WA_S_STP;
    else if (Kind != TBarKind::Impost)
        step = WA_R_STP;
    else
        step = (PosFlags & PosFlag::Vertical) ? WA_I_STPV : WA_I_STPH;
    // Cleared before the early returns, so the caller never reads a leftover value.
    extra = 0;
    // A step of 0 or less would divide by zero: no fixings then.
    if (!(step > 0))
        return 0;
    // The platform rounds a value exactly halfway to the even neighbour.
    const double n = std::nearbyint(StoredLength / step + 0.5);
    // Converting a value outside the int32_t range would be undefined, so huge or non-finite
    // results end as no fixings.
    if (!std::isfinite(n) || std::fabs(n) > 1e9)
        return 0;
    const auto count = static_cast<int32_t>(n);
    const bool vertical = (PosFlags & PosFlag::Vertical) != 0;
    // Each position is repeated on every line. A length of 1000 at step 300 gives 3.83, rounded to
    // 4; with 2 basic lines and 1 additional, the result is 8 and extra is 4.
    extra = count * (vertical ? VerExtraLineCount : HorExtraLineCount);
    return count * (vertical ? VerLineCount : HorLineCount);
}
