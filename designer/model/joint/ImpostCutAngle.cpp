// The class of the angle at which a cut line meets the bar's axis, for the cutting record.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Points.h"

#include <cmath>
#include <numbers>

uint8_t TImpost::CutAngleClass(TGeoPoint p1, TGeoPoint p2) const
{
    const TGeoPoint cut = PntSub(p1, p2), axis = PntSub(b, e);
    const double c = static_cast<double>(PntDot(cut, axis) / PntLength(cut) / PntLength(axis));
    if (std::isnan(c) || c < -1 || c > 1)
        return 255;
    const double alpha = std::acos(std::fabs(c));
    constexpr double pi = std::numbers::pi;
    if (std::fabs(alpha - pi / 2) < 1e-6)
        return 1;
    if (Kind != TBarKind::Impost && std::fabs(alpha - pi / 4) < 1e-6)
        return 0;
    return 2;
}
