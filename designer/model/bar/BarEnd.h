#pragma once
#include "designer/model/bar/Impost.h"

// One end of a bar: its neighbour, point, joint record and joint kind.
struct TBarEnd {
    TImpost *&Neighbour;
    TGeoPoint &Point;
    TEndJoint &Joint;
    TJointKind &Kind;
};

inline TBarEnd EndOf(TImpost &bar, bool atBegin)
{
    if (atBegin)
        return {bar.Links.NeighbourB, bar.b, bar.Ends.JointB, bar.Ends.JointKindB};
    return {bar.Links.NeighbourE, bar.e, bar.Ends.JointE, bar.Ends.JointKindE};
}
