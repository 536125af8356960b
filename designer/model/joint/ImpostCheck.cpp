// The geometry check of a bar: both ends cut again against their neighbours, each by the joint
// that its kind, joint kind and the shapes of the two bars call for.
#include "designer/model/bar/Impost.h"

#include "designer/geometry/Points.h"

#include <cmath>

namespace {

// Cuts one end of a frame, sash or impost bar against its neighbour.
void JoinEndByKind(TImpost &bar, TGeoPoint *end, TImpost *neighbour)
{
    if (!neighbour)
        return; // an open contour: the end keeps its corners
    const bool atB = end == &bar.b;
    const bool arc = bar.IsArc(), arcQ = neighbour->IsArc();
    if (bar.Kind == TBarKind::Impost) {
        if (!arc && !arcQ)
            bar.JoinEnd(end, neighbour);
        else if (arc && arcQ)
            bar.JoinArcs(neighbour, atB);
        else
            bar.JoinEndOutline(neighbour, end);
        return;
    }
    const TJointKind jointKind = atB ? bar.Ends.JointKindB : bar.Ends.JointKindE;
    if (arc && arcQ)
        bar.JoinArcs(neighbour, atB);
    else if (arc || arcQ)
        bar.JoinEndArc(neighbour, end, jointKind == TJointKind::Welded ? TJointKind::Welded : TJointKind::Mechanical);
    else if (jointKind == TJointKind::Welded)
        bar.JoinWelded(neighbour);
    else
        bar.JoinWith(neighbour);
}

} // namespace

void TImpost::CheckGeometry()
{
    if (std::isnan(static_cast<double>(b.X)) || std::isnan(static_cast<double>(e.X)))
        return;
    if (Kind == TBarKind::DoorFrameBar)
        return;
    if (Kind == TBarKind::Impost) {
        if (Bound == 1)
            Mid = PntMidpoint(b, e);
        if (!Links.NeighbourB || !Links.NeighbourE) {
            // A straight impost is cut square where it has no neighbour; an arc one waits for both.
            if (!IsArc()) {
                if (!Links.NeighbourB)
                    JoinEnd(&b, nullptr);
                if (!Links.NeighbourE)
                    JoinEnd(&e, nullptr);
            }
            return;
        }
    }
    JoinEndByKind(*this, &b, Links.NeighbourB);
    JoinEndByKind(*this, &e, Links.NeighbourE);
}
