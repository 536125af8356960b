// Wooden extension bars laid into an opening along one of its sides, stacked inward.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/ExtensionBarSource.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WoodBar.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"

namespace {

// Lays a stack of extension bars along the side of an opening nearest to a given point. The side's
// own bar is found first, then the direction into the opening, then the count, width and profile,
// and last the bars, each attached to the one before it. With wood rules the count and width come
// from the total size and the milling allowances, and the values passed in are overwritten.
constexpr int32_t ExtensionProfileType = 18;

} // namespace

void TPlane::AddExtensionBars(int x, int y, int count, bool woodRules, double totalSize, bool byWidth, double width)
{
    const TPlaneVertex *first = nullptr;
    const TPlaneVertex *second = nullptr;
    TExtensionBarSource *source = Owner ? Owner->ExtensionBars() : nullptr;
    if (!source || !NearestEdge(x, y, first, second) || !first->Corner || !second->Corner)
        return;
    const TGeoPoint c1 = *first->Corner;
    const TGeoPoint c2 = *second->Corner;
    TImpost *bar = Owner->FindBarBySegment(c1, c2);
    if (!bar)
        return;
    const int side = bar->SideOfAxis(c1);
    const bool sameSideAsB1 = side == bar->SideOfAxis(bar->b1);
    // The bar's normal toward the opening: each further bar goes on that side of the last.
    TGeoPoint normal = VecTurnedCw(UnitVector(bar->b, bar->e));
    // The turned vector may point either way, so a point one step along it is tested against the
    // opening's side of the axis and the vector is flipped if it misses.
    if (bar->SideOfAxis(PntAdd(PntMidpoint(bar->b, bar->e), normal)) != side)
        normal = PntNeg(normal);

    const int32_t profSys = Owner->ProfSysId;
    const int32_t openingType = static_cast<int32_t>(Owner->OpeningType);
    std::optional<int32_t> profile;
    if (woodRules) {
        double allowance = 0, counterAllowance = 0;
        source->MillingAllowances(WoodOper::ExtensionMilling, profSys, allowance, counterAllowance);
        const std::optional<int32_t> smallest =
            source->SmallestProfileOrWarn(profSys, openingType, ExtensionProfileType);
        if (!smallest || !Owner->OVBase)
            return;
        TProfileRecord record;
        Owner->OVBase->GetProfDescr(*smallest, record);
        // What one bar covers once both millings are taken off; none leaves nothing to divide.
        const double usable = record.GABAR - allowance - counterAllowance;
        if (usable <= 0) {
            ShowMsg(QStringLiteral("Ширина доборника не больше припусков фрезеровки. Доборники не добавлены."), 0);
            return;
        }
        // Rounding and then adding one keeps each share below the usable width. With a total of
        // 250 and a usable width of 100, 2.5 rounds to the even 2, so three bars of 83.3 plus the
        // allowances are laid.
        const long long k = vh::text::roundHalfEven(totalSize / usable);
        count = int(k + 1);
        width = totalSize / double(k + 1) + allowance + counterAllowance;
        byWidth = true;
        // The profile is looked up again because the final width is smaller than what the smallest
        // profile offered.
        profile = source->SmallestProfileFor(profSys, openingType, width, ExtensionProfileType);
        if (!profile)
            return;
    } else if (byWidth) {
        profile = source->SmallestProfileFor(profSys, openingType, width, ExtensionProfileType);
        if (!profile)
            return;
    }

    // A count of zero or less adds nothing. When no width rule applied, profile is still empty
    // here.
    TImpost *last = count > 0 ? source->AddExtensionBar(bar, c1, c2, sameSideAsB1, byWidth, width, profile) : nullptr;
    // The first bar is already laid, so the loop adds count - 1 more, and stops as soon as one
    // can't be added.
    for (int i = 1; i < count && last; ++i) {
        // Tells which long side of the last bar faces into the opening; the next bar takes its two
        // corners from that side.
        const bool b1Side =
            last->SideOfAxis(PntAdd(PntMidpoint(last->b, last->e), normal)) == last->SideOfAxis(last->b1);
        last = b1Side ? source->AddExtensionBar(last, last->b1, last->e2, true, byWidth, width, profile)
                      : source->AddExtensionBar(last, last->e1, last->b2, false, byWidth, width, profile);
    }
}
