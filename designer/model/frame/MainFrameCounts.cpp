// Counts over the frame tree for the labour cost and the order documents.
#include "designer/geometry/Angles.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

#include <cmath>
#include <numbers>

namespace {

// Whether the bar is taken in a mask of position flags; -1 takes every bar.
bool MatchesMask(const TImpost &bar, int32_t positionMask)
{
    return positionMask == -1 || (bar.PosFlags & positionMask) != 0;
}

// The sizes a sash without an outer opening reports.
constexpr double MissingSashSize = 100000;

constexpr double DegreesPerRadian = 180.0 / std::numbers::pi;

// The end angles of a straight bar, degrees: at the start between its b1 corner and its end
// point, at the end between its e2 corner and its start point, each seen from the middle of the
// end's corners.
struct TEndAngles {
    double A = 0;
    double B = 0;
};

TEndAngles EndAngles(const TImpost &bar)
{
    return {AngleAtVertex(bar.b1, bar.e, PntMidpoint(bar.b1, bar.b2)) * DegreesPerRadian,
            AngleAtVertex(bar.e2, bar.b, PntMidpoint(bar.e1, bar.e2)) * DegreesPerRadian};
}

// An angle that differs from the standard one by a degree or more.
bool Differs(double angle, double standard) { return std::abs(angle - standard) >= 1; }

// A straight bar with an end cut neither square nor, for bars other than imposts, at 45 degrees;
// only ends whose neighbour is not an arc count.
bool HasOddEnd(const TImpost &bar)
{
    const TEndAngles angles = EndAngles(bar);
    const auto odd = [&](double angle, const TImpost *neighbour) {
        if (neighbour && neighbour->IsArc())
            return false;
        if (bar.Kind == TBarKind::Impost)
            return Differs(angle, 90);
        return Differs(angle, 45) && Differs(angle, 90);
    };
    return odd(angles.A, bar.Links.NeighbourB) || odd(angles.B, bar.Links.NeighbourE);
}

// Both ends within a degree of 45.
bool IsMitred(const TEndAngles &angles) { return !Differs(angles.A, 45) && !Differs(angles.B, 45); }

bool HasAcuteEnd(const TImpost &bar)
{
    const TEndAngles angles = EndAngles(bar);
    return !IsMitred(angles) && (angles.A < 45 || angles.B < 45);
}

bool HasObtuseEnd(const TImpost &bar)
{
    const TEndAngles angles = EndAngles(bar);
    const auto obtuse = [](double angle) { return angle > 45 && Differs(angle, 90); };
    return !IsMitred(angles) && (obtuse(angles.A) || obtuse(angles.B));
}

// The welded ends of the bar.
int32_t WeldedEnds(const TImpost &bar)
{
    return (bar.Ends.JointKindB == TJointKind::Welded ? 1 : 0) + (bar.Ends.JointKindE == TJointKind::Welded ? 1 : 0);
}

} // namespace

bool TMainFrame::IsNumberedBar(const TImpost &bar)
{
    return !bar.IsCoverStrip() && bar.ProfType != 2 && !bar.DrawAsLineOnly() && !bar.IsDecor;
}

int32_t TMainFrame::CountBarsOfKind(uint8_t kind, int32_t positionMask) const
{
    int32_t count = 0;
    for (const TImpost *bar : Bars)
        if (static_cast<uint8_t>(bar->Kind) == kind && MatchesMask(*bar, positionMask) && !bar->IsExcludedInFrame() &&
            !bar->DrawAsLineOnly() && !bar->IsDecor)
            ++count;
    for (const TMainFrame *sash : Sashes)
        count += sash->CountBarsOfKind(kind, positionMask);
    return count;
}

int32_t TMainFrame::CountCoverStrips(int32_t positionMask) const
{
    int32_t count = 0;
    for (const TImpost *bar : Bars)
        if (bar->IsCoverStrip() && MatchesMask(*bar, positionMask) && !bar->IsExcludedInFrame())
            ++count;
    for (const TMainFrame *sash : Sashes)
        count += sash->CountCoverStrips(positionMask);
    return count;
}

void TMainFrame::SumPlaneAreas(int32_t &count, QVector<double> *areas) const
{
    for (const TPlane *plane : Planes) {
        if (IsPlaneOccupied(plane) || plane->IsGlassSwitchedOff())
            continue;
        const TGlassDescr *glass = plane->GetGlassDescr();
        if (!glass || glass->PckTp < -1)
            continue;
        if (areas)
            areas->append(static_cast<double>(plane->GlassArea()));
        ++count;
    }
    for (const TMainFrame *sash : Sashes)
        sash->SumPlaneAreas(count, areas);
}

void TMainFrame::CollectSashSizes(int32_t &count, QVector<double> *widths, QVector<double> *heights) const
{
    for (const TMainFrame *sash : Sashes) {
        if (!sash->IsExcludedFromWork()) {
            if (widths && heights) {
                double width = MissingSashSize, height = MissingSashSize;
                if (!sash->OuterPlanes.isEmpty()) {
                    sash->OuterPlanes.first()->GetSize(width, height);
                    width *= Scale;
                    height *= Scale;
                }
                widths->append(width);
                heights->append(height);
            }
            ++count;
        }
        // A sash out of work may still hold sashes in work.
        sash->CollectSashSizes(count, widths, heights);
    }
}

void TMainFrame::SumBarQuantities(int type, int32_t &count) const
{
    if (type == 3) {
        if (!ParentFrame)
            ++count;
        count += static_cast<int32_t>(Sashes.size());
    } else if (type == 2) {
        for (const TPlane *plane : Planes)
            if (plane->HasInnerBars())
                ++count;
    } else {
        int32_t weldedEnds = 0;
        for (const TImpost *bar : Bars) {
            if (type == 7) {
                count += bar->IsDecor ? 1 : 0;
                continue;
            }
            if (bar->IsExcludedInFrame())
                continue;
            const bool straight = !bar->IsArc();
            switch (type) {
            case 0:
                count += bar->IsArc() ? 1 : 0;
                break;
            case 1:
                count += straight && HasOddEnd(*bar) ? 1 : 0;
                break;
            case 4:
                count += straight && IsNumberedBar(*bar) && HasAcuteEnd(*bar) ? 1 : 0;
                break;
            case 5:
                count += straight && IsNumberedBar(*bar) && HasObtuseEnd(*bar) ? 1 : 0;
                break;
            case 6:
                weldedEnds += WeldedEnds(*bar);
                break;
            default:
                break;
            }
        }
        count += weldedEnds / 2;
    }
    for (const TMainFrame *sash : Sashes)
        sash->SumBarQuantities(type, count);
}
