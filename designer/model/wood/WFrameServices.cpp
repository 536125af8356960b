// The wooden frame's bar order, the bars its extension bars lie along, the bar left between two
// sashes made a frame bar, the sizes outside the axes and the sash backset.
#include "designer/core/ProfileLookup.h"
#include "designer/core/ProfileRecord.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/BarEnd.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"

#include <algorithm>
#include <cmath>

namespace {

// Bars are ranked here by weights that hold only between two given bars, and SortedBars is rebuilt
// from them. Turning a bar into a frame bar leaves the rebuilding to TMainFrame, then finds the
// bar that appeared by comparing lists and sets its wooden joints. The remaining methods search
// the bars for a property or pass a question to WoodDM, with zero or an empty optional as the
// answer when there is nothing to report.
bool IsImpost(const TImpost *bar) { return bar && bar->Kind == TBarKind::Impost; }

// What bar weighs against other in the frame model's order.
int OrderWeight(const TImpost &bar, const TImpost &other)
{
    int weight = bar.Links.Abutting.isEmpty() ? 0 : 1;
    // A bar that is no impost starts three higher, so with one joint flagged 2 and nothing
    // abutting it weighs 4. An impost with abutting bars that ends on two bars of other kinds
    // weighs 1 + 2 = 3.
    if (!IsImpost(&bar)) {
        weight += 3;
        weight += (bar.Ends.JointB.Flags & 2) ? 1 : 0;
        weight += (bar.Ends.JointE.Flags & 2) ? 1 : 0;
    } else {
        for (const TImpost *nb : {bar.Links.NeighbourB, bar.Links.NeighbourE})
            weight += (nb && !IsImpost(nb)) ? 1 : 0;
    }
    // The bar that the other one ends on gains a point, which is why a weight has meaning only for
    // this pair.
    if (other.Links.NeighbourB == &bar || other.Links.NeighbourE == &bar)
        ++weight;
    return weight;
}

bool Heavier(const TImpost *x, const TImpost *y) { return OrderWeight(*x, *y) > OrderWeight(*y, *x); }

// A wooden end set by hand with the flags.
void SetWoodJoint(TBarEnd end, uint8_t flags)
{
    end.Joint.Flags = flags;
    end.Kind = TJointKind::Mechanical;
}

} // namespace

void TWFrame::SortImposts()
{
    // The pairwise weights need not be transitive, which a library sort requires; an insertion
    // sort over them is defined for any weights and keeps equal bars in list order.
    SortedBars.clear();
    for (TImpost *bar : Bars)
        SortedBars.append(bar);
    for (qsizetype i = 1; i < SortedBars.size(); ++i) {
        TImpost *bar = SortedBars[i];
        qsizetype j = i;
        // The bar moves forward only past the neighbour it outweighs at that moment. It stops at
        // the first one it does not outweigh, even if a lighter bar stands further ahead.
        while (j > 0 && Heavier(bar, SortedBars[j - 1])) {
            SortedBars[j] = SortedBars[j - 1];
            --j;
        }
        SortedBars[j] = bar;
    }
}

bool TWFrame::IsExtensionSource(const TImpost *bar) const
{
    // The link alone decides; the ExtensionBar flag of the linking bar is not looked at.
    for (const TImpost *x : Bars)
        if (const TWImpost *w = AsWooden(x); w && w->LinkedBar == bar)
            return true;
    return false;
}

// The answer comes from the first sash bar in list order that carries a handle marker and has a
// backset other than zero. A zero backset does not end the search.
int32_t TWFrame::GetSashBackset() const
{
    for (const TImpost *bar : Bars) {
        const TWImpost *w = AsWooden(bar);
        if (!w || w->Kind != TBarKind::SashBar)
            continue;
        bool handle = false;
        for (const TFittings *marker : w->Fittings)
            handle = handle || marker->MarkerKind == TFittings::Handle;
        if (!handle)
            continue;
        int32_t backset = w->Prof.DORM;
        if (w->SizeFixed && w->OVBase) {
            TProfileRecord stored;
            w->OVBase->GetProfDescr(w->Prof.ID, stored);
            // For a fixed size the stored backset is shifted by the difference between the bar's
            // own base size and the stored width. With a stored DORM of 30, a GABAR of 68 and a
            // BaseSize of 78 the result is 40; a fraction is cut off, not rounded.
            backset = static_cast<int32_t>(std::trunc(stored.DORM - stored.GABAR + w->BaseSize));
        }
        if (backset != 0)
            return backset;
    }
    return 0;
}

bool TWFrame::ReplaceBarByFrameBar(TImpost *bar)
{
    if (!Bars.contains(bar))
        return false;
    // Neighbours and the bar list are noted before the rebuild. After it these pointers are only
    // compared, and nothing is read through bar any more.
    const TImpost *oldNeighbours[2] = {bar->Links.NeighbourB, bar->Links.NeighbourE};
    const QList<TImpost *> before(Bars.begin(), Bars.end());
    if (!TMainFrame::RebuildAroundImpost(bar))
        return false;
    // Only the first bar that was not in the list before is treated as the new one. If none was
    // added the rebuild still counts as done, and no joints are touched.
    const auto added = std::find_if(Bars.begin(), Bars.end(), [&](TImpost *x) { return !before.contains(x); });
    if (added == Bars.end())
        return true;
    // The new bar's ends on frame bars become lug ends set by hand; a frame bar it took over from
    // the old bar gets the pin end against it.
    TImpost &made = **added;
    for (const bool atBegin : {true, false}) {
        TBarEnd end = EndOf(made, atBegin);
        TImpost *nb = end.Neighbour;
        if (!nb || nb->Kind != TBarKind::FrameBar)
            continue;
        SetWoodJoint(end, 1);
        // A frame bar that was not the old bar's neighbour at this same end keeps its own joint;
        // only the new bar's end is changed.
        if (nb != oldNeighbours[atBegin ? 0 : 1])
            continue;
        // EndAtNeighbour answers with the address of one of nb's own end points, so comparing it
        // with the address of b tells the begin from the end.
        if (TGeoPoint *nbEnd = nb->EndAtNeighbour(&made))
            SetWoodJoint(EndOf(*nb, nbEnd == &nb->b), 2);
    }
    RecalcBars();
    RebuildPlanes();
    return true;
}

bool TWFrame::ConvertToFrameBar(TImpost *bar)
{
    if (!Bars.contains(bar))
        return false;
    // Only the profile is dealt with here; unlike ReplaceBarByFrameBar, this method itself starts
    // no recalculation or rebuilding of planes.
    GiveFrameBarProfile(bar);
    return true;
}

void TWFrame::SetSizeOutAxes(bool outside)
{
    for (TImpost *bar : Bars)
        if (TWImpost *w = AsWooden(bar); w && w->Kind == TBarKind::Impost)
            w->SizeOutAxes = outside ? 1 : 0;
    for (TMainFrame *sash : Sashes)
        if (TWFrame *wooden = AsWoodenFrame(sash))
            wooden->SetSizeOutAxes(outside);
    // The sashes were handled by the recursion above, and BuildSizeLines goes down into them
    // itself, so only the frame without a parent starts it.
    if (!ParentFrame)
        BuildSizeLines(0);
    if (TDesignWindow *window = GetActiveForm())
        window->RedrawConstruction();
}

void TWFrame::MillingAllowances(int32_t operation, int32_t profSys, double &allowance, double &counterAllowance)
{
    // Both results are zeroed first so that the early returns leave defined values. The counter
    // allowance needs the frezId found by the first lookup, so it stays 0 when that lookup fails.
    allowance = 0;
    counterAllowance = 0;
    if (!WoodDM)
        return;
    int32_t frezId = 0, needsExt = 0, vodBort = 0, counterId = 0;
    double glassDepth = 0, transDepth = 0, impostDepth = 0;
    if (!WoodDM->GetFrezForOper(operation, profSys, allowance, frezId, needsExt, glassDepth, transDepth, impostDepth,
                                vodBort))
        return;
    WoodDM->GetContrFrez(frezId, counterAllowance, counterId, needsExt);
}

std::optional<int32_t> TWFrame::SmallestProfileOrWarn(int32_t profSys, int32_t openingType, int32_t profType)
{
    // An id of 0 stands for no profile, and a frame without WoodDM gives the same empty answer.
    const int32_t id = WoodDM ? WoodDM->GetProfForSizeOrWarn(profSys, openingType, profType) : 0;
    return id != 0 ? std::optional<int32_t>(id) : std::nullopt;
}

std::optional<int32_t> TWFrame::SmallestProfileFor(int32_t profSys, int32_t openingType, double size, int32_t profType)
{
    const int32_t id = WoodDM ? WoodDM->GetProfForSize(profSys, openingType, profType, static_cast<float>(size)) : 0;
    return id != 0 ? std::optional<int32_t>(id) : std::nullopt;
}

TImpost *TWFrame::AddExtensionBar(TImpost *bar, TGeoPoint corner1, TGeoPoint corner2, bool sameSideAsB1, bool byWidth,
                                  double width, std::optional<int32_t> profile)
{
    TWImpost *w = AsWooden(bar);
    // A bar that is not wooden gets no extension bar. A missing profile is passed on as 0, which
    // leaves the choice to the role's first profile.
    return w ? w->AddExtensionBar(corner1, corner2, sameSideAsB1, byWidth, width, profile.value_or(0)) : nullptr;
}
