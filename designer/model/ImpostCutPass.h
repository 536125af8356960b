#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cstdint>

class TImpost;
class TMainFrame;
struct TCutRecord;
struct TPosList;

// What the first cutting pass has settled about one bar before it walks the bars around it:
// the measuring line P1-P2 and the allowances added to every position along it.
struct TCutPass {
    TImpost *Bar = nullptr;
    TGeoPoint P1, P2;
    TGeoPoint U;           // unit vector from P1 to P2
    double Scale = 0;      // millimetres per drawing unit
    int32_t Sign = 1;      // the owner's hinge sign: multiplies x before x are compared
    double D1 = 0, D2 = 0; // weld deltas of the first and the second end
    double A1 = 0;         // an impost's allowance at a first end with a connector
    double Burn = 0;
    bool FirstAtB = true; // the first end (P1's side) is the b end
    bool ScanAtB = true;  // the holes are scanned from b
    bool Horizontal = false;

    // The foot of q on the measuring line.
    TGeoPoint Project(TGeoPoint q) const;
    // |x - P1| in millimetres, negative when x lies behind P1.
    double SignedDistance(TGeoPoint x) const;
    // |x - P1| in millimetres.
    double Distance(TGeoPoint x) const;
    // What every position along a frame or sash bar (or, for an impost, a1) adds.
    double PositionAllowance() const;
    // The same for a sash bar or a frame bar of kind 3 only, plus a1: handle positions.
    double HandleAllowance() const;
};

// Steps of the first pass over the sashes resting on the bar: handle positions, free-handle
// limits, sash numbers and the lock element. False when free-handle sashes lie on both sides.
bool FillCutSashes(const TCutPass &pass, TCutRecord &record, TPosList &handles, TPosList &sashes);
// The holes of the bars abutting on the bar, in scan order.
void FillCutHoles(const TCutPass &pass, TCutRecord &record);
