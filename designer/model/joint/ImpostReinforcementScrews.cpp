// The screws that hold a bar's reinforcement: one near each end, and more between them when the
// span is longer than a coloured or uncoloured profile may go without one.
#include "designer/model/bar/Impost.h"

#include "designer/core/ColorLookup.h"
#include "designer/core/SystemParams.h"

#include <cmath>

namespace {

// A painted or laminated bar, or one of a colour with coloured sides.
bool IsColoured(const TImpost &bar)
{
    if (!bar.ColorText.isEmpty() && bar.ColorText != QStringLiteral("@@"))
        return true;
    if (!bar.ColorDM)
        return false;
    int32_t inner = 0, sides = 0, body = 0, outer = 0;
    bar.ColorDM->GetColorParts(bar.ProfColor, inner, sides, body, outer);
    return sides != 0;
}

} // namespace

int32_t TImpost::ReinforcementScrewCount()
{
    const double rest = ReinforcementLength() - 2 * VNT_ENDDST;
    if (rest < VNT_MINDST)
        return 0;
    const double step = IsColoured(*this) ? VNT_MXDSTC : VNT_MXDSTW;
    if (rest > step && step != 0)
        return 2 + static_cast<int32_t>(std::ceil(rest / step));
    return 2;
}
