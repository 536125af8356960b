#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/bar/BarKinds.h"
#include "designer/model/bar/EndJoint.h"
#include "platform/gdi/Region.h"

#include <QList>
#include <cstdint>
#include <optional>

class TImpost;

// What ties a bar to the bars around it: the neighbours its ends lie on, the bars that cut its
// corners where two bars meet, the bars abutting on its sides and the points of other bars its
// corners and ends are pinned or tied to. A trial edit keeps and puts back the whole set.
struct TBarLinks {
    TImpost *NeighbourB = nullptr;
    TImpost *NeighbourE = nullptr;
    int32_t NbSideB = 0; // +1 or -1: the side of the begin neighbour's axis this bar lies on
    int32_t NbSideE = 0;
    TImpost *NeighbourB1 = nullptr; // the bar that cuts the corner at b1 where two bars meet
    TImpost *NeighbourB2 = nullptr;
    TImpost *NeighbourE1 = nullptr;
    TImpost *NeighbourE2 = nullptr;
    TGeoPoint *CornerPnt[4] = {}; // the points of other bars at b1, b2, e1, e2
    uint8_t CornerFlags = 0;      // CornerFlag bits: corners pinned (CornerPnt), ends stopped
    TGeoPoint *StopB = nullptr;   // points of the corner neighbours at which the ends stop
    TGeoPoint *StopE = nullptr;
    TGeoPoint *LinkB = nullptr; // a sash bar's ends tied to points of parent-frame bars
    TGeoPoint *LinkE = nullptr;
    QList<TImpost *> Abutting; // bars whose ends abut on this bar's sides, from b to e
};

// How a bar's ends are joined and where they can be hit.
struct TBarEnds {
    TJointKind JointKindB = TJointKind::Welded;
    TJointKind JointKindE = TJointKind::Welded;
    TEndJoint JointB;
    TEndJoint JointE;
    std::optional<vh::gdi::Region> RgnB; // hit regions around the ends
    std::optional<vh::gdi::Region> RgnE;
    uint8_t EndMarkB = 0;
    uint8_t EndMarkE = 0;
};
