// The bars that meet a bar's end at a point, ordered by the bar's sides.
#include "designer/model/MainFrame.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/Points.h"
#include "designer/model/Impost.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

bool TMainFrame::SplitBarAt(const TImpost *bar, bool atBegin, TImpost *&first, TImpost *&second, TGeoPoint p) const
{
    struct Ray {
        Extended Angle;
        TImpost *Bar;
    };
    // The polar angle grows from +x toward +y, so the ray just below the bar's own lies on the
    // side of its turned direction N(d) = (d.y, -d.x), where its b2 and e2 corners lie.
    std::vector<Ray> rays;
    const Extended own = PntPolarAngle(UnitVector(p, atBegin ? bar->e : bar->b));
    for (TImpost *other : Bars) {
        if (other == bar)
            continue;
        const std::pair<const TGeoPoint *, const TGeoPoint *> sides[] = {
            {&other->b1, &other->e2}, {&other->b2, &other->e1}, {&other->e1, &other->b2}, {&other->e2, &other->b1}};
        for (const auto &[corner, along] : sides) {
            if (PntEqual(corner, &p)) {
                rays.push_back({PntPolarAngle(UnitVector(p, *along)), other});
                break;
            }
        }
    }
    if (rays.size() < 2)
        return false;
    // Angles measured from the bar's own ray, in [0, 2π): a bar along the same ray counts as
    // lying on the b1 (e1) side.
    const auto fromOwn = [own](Extended angle) {
        constexpr Extended turn = 2 * std::numbers::pi_v<Extended>;
        const Extended a = std::fmod(angle - own, turn);
        return a < 0 ? a + turn : a;
    };
    const auto byAngle = [&](const Ray &x, const Ray &y) { return fromOwn(x.Angle) < fromOwn(y.Angle); };
    first = std::max_element(rays.begin(), rays.end(), byAngle)->Bar;
    second = std::min_element(rays.begin(), rays.end(), byAngle)->Bar;
    return true;
}
