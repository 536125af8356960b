// The length to which a bar is cut, in millimetres, with what each end adds: the weld
// allowance and burn-off of a mitred end, the technological allowance of a mechanical end and
// its connector, the overhang of a cover strip.
#include "designer/model/bar/Impost.h"

#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/geometry/Angles.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"

#include <algorithm>
#include <numbers>

namespace {

// The weld allowance of a mitred end whose corner angle lies at the vertex between a and c.
double WeldDelta(TProfileLookup *lookup, int32_t profId, TGeoPoint a, TGeoPoint c, TGeoPoint vertex)
{
    return lookup ? lookup->GetWeldDelta(profId, AngleAtVertex(a, c, vertex) * 180 / std::numbers::pi) : 0;
}

} // namespace

double TImpost::EndCutAllowances(double &stripLength, double &allowanceB, double &allowanceE)
{
    stripLength = allowanceB = allowanceE = 0;
    double weldB = 0, weldE = 0;
    if (Kind != TBarKind::Impost) {
        if (Ends.JointKindB == TJointKind::Welded)
            weldB = WeldDelta(OVBase, Prof.ID, e, b1, b);
        if (Ends.JointKindE == TJointKind::Welded)
            weldE = WeldDelta(OVBase, Prof.ID, b, e2, e);
    }
    double length = 0;
    auto grow = [&length](double &allowance, double by) {
        length += by;
        allowance += by;
    };

    if (IsArc()) {
        const double l1 = b1e2 ? static_cast<double>(ArcLength(*b1e2)) : 0;
        double l2 = e1b2 ? static_cast<double>(ArcLength(*e1b2)) : 0;
        if (Kind == TBarKind::SashBar && be) {
            // A sash bar is measured along its overlap line.
            TGeoArc overlap{};
            overlap.Centre = be->Centre;
            overlap.Radius = PntDistance(OverlapB2, be->Centre);
            ArcMakePolyline(&OverlapB2, &OverlapE1, overlap, false);
            l2 = static_cast<double>(ArcLength(overlap));
        }
        length = std::max(l1, l2) * Scale + LN_ARCDELT;
        if (Kind != TBarKind::Impost) {
            if (Ends.JointKindB == TJointKind::Welded)
                grow(allowanceB, weldB + Prof.BURN);
            if (Ends.JointKindE == TJointKind::Welded)
                grow(allowanceE, weldE + Prof.BURN);
        }
        return length;
    }

    length = static_cast<double>(PntDistance(GetEndExtent(true), GetEndExtent(false))) * Scale;
    TProfileRecord connectorB, connectorE;
    if (Ends.JointB.ConnectorId != 0 && OVBase)
        OVBase->GetProfDescr(Ends.JointB.ConnectorId, connectorB);
    if (Ends.JointE.ConnectorId != 0 && OVBase)
        OVBase->GetProfDescr(Ends.JointE.ConnectorId, connectorE);

    if (Kind != TBarKind::Impost) {
        if (Ends.JointKindB == TJointKind::Welded)
            grow(allowanceB, weldB + Prof.BURN);
        else if (Ends.JointKindB == TJointKind::Mechanical && Ends.JointB.ConnectorId != 0)
            grow(allowanceB, Prof.TECHN + connectorB.TECHN);
        if (Ends.JointKindE == TJointKind::Welded)
            grow(allowanceE, weldE + Prof.BURN);
        else if (Ends.JointKindE == TJointKind::Mechanical && Ends.JointE.ConnectorId != 0)
            grow(allowanceE, Prof.TECHN + connectorE.TECHN);
    } else if (ProfType == 6 || ProfType == 12) {
        // A cover strip overhangs by its overlap at both ends, and by its W1 where it meets a bar
        // drawn as a line.
        const double overhang = Prof.W2 - Prof.W1;
        double w = overhang * 2;
        for (const TImpost *neighbour : {Links.NeighbourB, Links.NeighbourE})
            if (neighbour && neighbour->LineOnly)
                w += Prof.W1;
        stripLength = length + w;
        length += w - connectorB.GABAR - connectorE.GABAR;
        allowanceB += overhang - connectorB.GABAR;
        allowanceE += overhang - connectorE.GABAR;
    } else if (ProfType != 2) {
        if (Ends.JointB.ConnectorId != 0)
            grow(allowanceB, Prof.TECHN + connectorB.TECHN);
        else if (Added)
            grow(allowanceB, Prof.TECHN);
        if (Ends.JointE.ConnectorId != 0)
            grow(allowanceE, Prof.TECHN + connectorE.TECHN);
        else if (Added)
            grow(allowanceE, Prof.TECHN);
    }
    return length;
}
