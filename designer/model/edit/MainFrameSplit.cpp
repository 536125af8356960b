// The bars on either side of a direction at a point: around a bar's end, or along the two sides
// of an opening's vertex.
#include "designer/model/frame/MainFrame.h"

#include "designer/geometry/Angles.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/opening/Plane.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

bool TMainFrame::GetBarsAroundEnd(const TImpost *bar, bool atBegin, TGeoPoint p, TImpost *&first,
                                  TImpost *&second) const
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
    // Angles measured from the bar's own ray, in [0, 2π); one within 1e-6 of the bar's own is
    // the bar's own, and a bar along it counts as lying on the b1 (e1) side.
    const auto fromOwn = [own](Extended angle) {
        constexpr Extended turn = 2 * std::numbers::pi_v<Extended>;
        constexpr Extended same = 1e-6L;
        Extended a = std::fmod(angle - own, turn);
        if (a < 0)
            a += turn;
        return a < same || a > turn - same ? Extended(0) : a;
    };
    const auto byAngle = [&](const Ray &x, const Ray &y) { return fromOwn(x.Angle) < fromOwn(y.Angle); };
    first = std::max_element(rays.begin(), rays.end(), byAngle)->Bar;
    second = std::min_element(rays.begin(), rays.end(), byAngle)->Bar;
    return true;
}

bool TMainFrame::GetBarsAtVertex(TGeoPoint p, TGeoPoint from, TGeoPoint to, TImpost *&first, TImpost *&second) const
{
    const TPlane *plane = FindPlaneAtPoint(p);
    if (!plane)
        return false;
    const int i = plane->IndexOfVertexPoint(p);
    if (i < 0)
        return false;
    const TGeoPoint before = plane->CornerAt(i - 1), corner = plane->CornerAt(i), after = plane->CornerAt(i + 1);
    // A sash's opening lies on the sash's own bars.
    const TMainFrame &owner = plane->Owner ? *plane->Owner : *this;
    TImpost *barBefore = owner.FindBarBySegment(before, corner);
    TImpost *barAfter = owner.FindBarBySegment(corner, after);
    if (!barBefore || !barAfter)
        return false;
    // first lies on the turned side (d.y, -d.x) of the direction, as GetBarsAroundEnd has it; a
    // side along the direction itself leaves the decision to the other side.
    const int sideBefore = SideOfLine(from, to, before);
    const bool swap = sideBefore != 0 ? sideBefore < 0 : SideOfLine(from, to, after) > 0;
    first = swap ? barAfter : barBefore;
    second = swap ? barBefore : barAfter;
    return true;
}
