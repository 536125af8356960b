// Turning an opening's glass over, outer side in: the descriptor turns and the muntins of a
// two-chamber unit go to the other chamber.
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"

namespace {

constexpr int32_t TwoChambers = 2;
constexpr int32_t OuterChamber = 1;
constexpr int32_t InnerChamber = 2;

} // namespace

bool TPlane::CanFlipGlass() const
{
    const TGlassDescr *glass = GetGlassDescr();
    return TGlassDescr::IsAsymmetric(glass) || (glass && glass->PckTp == TwoChambers && FindMuntinSet());
}

bool TPlane::FlipGlass()
{
    const TGlassDescr *glass = GetGlassDescr();
    if (!glass)
        return false;
    TGlassDescr turned = *glass;
    TGlassDescr::Flip(turned);
    if (turned.PckTp == TwoChambers)
        if (TShpros *layout = FindMuntinSet())
            layout->Chamber = layout->Chamber == InnerChamber ? OuterChamber : InnerChamber;
    SetGlassDescr(turned);
    return true;
}
