// Turning a glass unit or sandwich filling over, outer side in.
#include "designer/core/GlassDescr.h"

#include <utility>

namespace {

constexpr int32_t OneChamber = 1;
constexpr int32_t TwoChambers = 2;
constexpr int32_t Sandwich = -1;
constexpr int32_t SandwichSecondSpacer = -1; // the filling's facings are the second and third panes

// The first spacer kind of a sandwich holds two pairs of side bits (1 and 2, 4 and 8).
int32_t SwapSideBits(int32_t kind)
{
    return ((kind & 1) << 1) | ((kind & 2) >> 1) | ((kind & 4) << 1) | ((kind & 8) >> 1);
}

} // namespace

bool TGlassDescr::IsAsymmetric(const TGlassDescr *descr)
{
    if (!descr)
        return false;
    const TGlassDescr &d = *descr;
    switch (d.PckTp) {
    case OneChamber:
        return d.GlsTp[0] != d.GlsTp[1] || d.GlsSz[0] != d.GlsSz[1];
    case TwoChambers:
        return d.GlsTp[0] != d.GlsTp[2] || d.GlsSz[0] != d.GlsSz[2] || d.FlrTp[0] != d.FlrTp[1] ||
               d.FlrSz[0] != d.FlrSz[1];
    case Sandwich:
        return d.FlrTp[1] == SandwichSecondSpacer && d.GlsTp[1] != d.GlsTp[2];
    default:
        return false;
    }
}

void TGlassDescr::Flip(TGlassDescr &descr)
{
    if (!IsAsymmetric(&descr))
        return;
    switch (descr.PckTp) {
    case OneChamber:
        std::swap(descr.GlsTp[0], descr.GlsTp[1]);
        std::swap(descr.GlsSz[0], descr.GlsSz[1]);
        break;
    case TwoChambers:
        std::swap(descr.GlsTp[0], descr.GlsTp[2]);
        std::swap(descr.GlsSz[0], descr.GlsSz[2]);
        std::swap(descr.FlrTp[0], descr.FlrTp[1]);
        std::swap(descr.FlrSz[0], descr.FlrSz[1]);
        break;
    default: // a sandwich: IsAsymmetric admits no other kind
        std::swap(descr.GlsTp[1], descr.GlsTp[2]);
        descr.FlrTp[0] = SwapSideBits(descr.FlrTp[0]);
        break;
    }
}
