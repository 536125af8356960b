// The wooden frame's lines of decorative bars: the segments of one line and width counted as one.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/BarEnd.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/wood/WFrame.h"

#include <cmath>
#include <utility>

namespace {

// Joins the decorative bars of a plane that lie on one line and have the same width into one new
// bar. CollectCollinearBars groups the bars plane by plane and MergeBarGroup builds a copy for
// each group, whose ends are taken from the outermost ends found there; the source bars stay
// unchanged. A second pass, run once the copies of the whole frame exist, sets their stored
// lengths and re-marks single bars that cross a merged line in their own plane.
constexpr int32_t LoneBar = 1;
constexpr int32_t MergedLine = 2;

// Tests against the endless line through the first bar, so gaps between segments do not matter.
// Only the other bar is checked for being an arc; the caller has to rule out an arc as the first.
bool OnOneLine(const TImpost &first, const TImpost &other)
{
    if (other.IsArc() || std::fabs(other.Width - first.Width) >= 0.0001)
        return false;
    const TGeoLine line = LineByPoints(first.b, first.e);
    return PntOnLine(other.b, line) && PntOnLine(other.e, line);
}

// One end of a group's bar as the merged bar takes it.
struct TEndTaken {
    TImpost *Bar = nullptr;
    bool AtBegin = true;
    // Position of this end projected on the first bar's direction, which makes the ends of
    // different bars comparable.
    Extended Along = 0;
};

// Needs b and e of the merged bar already set, because the corner sides are measured against that
// new axis. Corners are swapped when the source bar ran the other way.
void TakeEnd(TImpost &to, bool toBegin, const TEndTaken &from, int side)
{
    TImpost &bar = *from.Bar;
    const TBarEnd source = EndOf(bar, from.AtBegin);
    TGeoPoint c1 = from.AtBegin ? bar.b1 : bar.e1;
    TGeoPoint c2 = from.AtBegin ? bar.b2 : bar.e2;
    // b1 and e2 lie on one side of the new axis, b2 and e1 on the other.
    if (SideOfLine(to.b, to.e, c1) != (toBegin ? side : -side))
        std::swap(c1, c2);
    const TBarEnd target = EndOf(to, toBegin);
    target.Point = source.Point;
    target.Neighbour = source.Neighbour;
    target.Joint = source.Joint;
    target.Kind = source.Kind;
    (toBegin ? to.b1 : to.e1) = c1;
    (toBegin ? to.b2 : to.e2) = c2;
}

} // namespace

// Returns null for an empty group and a plain copy for a single bar. Otherwise properties other
// than the ends come from the first bar of the group.
std::unique_ptr<TDImpost> TWFrame::MergeBarGroup(const QList<TImpost *> &group)
{
    if (group.isEmpty())
        return nullptr;
    const TImpost &first = *group.front();
    std::unique_ptr<TDImpost> merged = TDImpost::CreateCopy(first);
    merged->JoinedMarker = LoneBar;
    if (group.size() == 1)
        return merged;
    merged->JoinedMarker = MergedLine;
    // The two outermost ends along the first bar's direction; equal ones keep list order.
    const TGeoPoint ref = UnitVector(first.b, first.e);
    TEndTaken front, back;
    bool any = false;
    for (TImpost *bar : group)
        for (bool atBegin : {true, false}) {
            // The largest projection becomes the new b and the smallest the new e: ends at 0, 40,
            // 40 and 100 give 100 and 0.
            const TEndTaken end{bar, atBegin, PntDot(atBegin ? bar->b : bar->e, ref)};
            if (!any || end.Along > front.Along)
                front = end;
            if (!any || end.Along < back.Along)
                back = end;
            any = true;
        }
    merged->b = front.AtBegin ? front.Bar->b : front.Bar->e;
    merged->e = back.AtBegin ? back.Bar->b : back.Bar->e;
    merged->Mid = PntScale(PntAdd(merged->b, merged->e), 0.5L);
    // The corners keep the first bar's convention: b1 on the same side of the axis's direction.
    const int side = SideOfLine(first.b, first.e, first.b1) < 0 ? -1 : 1;
    TakeEnd(*merged, true, front, side);
    TakeEnd(*merged, false, back, side);
    return merged;
}

void TWFrame::CollectCollinearBars(std::vector<std::unique_ptr<TDImpost>> &merged)
{
    // Plain pointers beside the owning vector stay valid when that vector grows, since only the
    // unique_ptr objects move.
    std::vector<std::pair<TDImpost *, const TPlane *>> pairs;
    for (const TPlane *plane : Planes) {
        QList<TImpost *> work;
        plane->CollectInnerBars(nullptr, work);
        while (!work.isEmpty()) {
            QList<TImpost *> group{work.takeFirst()};
            if (!group.front()->IsArc()) {
                // Bars are compared with the front of the group only. The index stays put after
                // takeAt, because the next bar has moved into that place.
                for (qsizetype i = 0; i < work.size();) {
                    if (OnOneLine(*group.front(), *work[i]))
                        group.append(work.takeAt(i));
                    else
                        ++i;
                }
            }
            std::unique_ptr<TDImpost> bar = MergeBarGroup(group);
            pairs.emplace_back(bar.get(), plane);
            merged.push_back(std::move(bar));
        }
    }
    for (auto &[bar, plane] : pairs) {
        double strip = 0, allowanceB = 0, allowanceE = 0;
        bar->SetStoredLength(bar->EndCutAllowances(strip, allowanceB, allowanceE));
        if (bar->JoinedMarker != LoneBar || bar->IsArc())
            continue;
        // Crossings count only within the same plane. A bar re-marked here acts as a merged line
        // for the bars that come after it.
        for (const auto &[other, otherPlane] : pairs) {
            TGeoPoint crossing;
            if (otherPlane == plane && other->JoinedMarker == MergedLine && !other->IsArc() &&
                SegCrossLineByPoints(bar->b, bar->e, other->b, other->e, crossing)) {
                bar->JoinedMarker = MergedLine;
                break;
            }
        }
    }
}
