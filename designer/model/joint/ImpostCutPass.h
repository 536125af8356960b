#pragma once
#include "designer/geometry/GeoTypes.h"

#include <QList>
#include <cstdint>

class TFittings;
class TImpost;
class TMainFrame;
struct TCutHole;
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
    // The second pass: a free-handle sash on another side is kept, no lock element is looked
    // up, and a free-handle sash's side is that of the bar's axis.
    bool SecondPass = false;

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

// What both passes share of the record head and of the holes.
// The weld allowance of a welded end of a frame or sash bar; 0 at a butt joint and for an impost.
double EndWeldDelta(const TImpost &bar, bool atBegin);
// The end type bit of an end: a 45-degree mitre 0, any other cut, or one that cannot be
// measured, 1.
int32_t EndTypeBit(const TImpost &bar, bool atBegin);
// The reinforcement: a door leaf's handle bar takes the handle reinforcement of its profile when
// there is one, any other bar the plain one; 0 when none.
int32_t CutReinforcementId(const TImpost &bar);
// The owner's sashes close on a cover strip and the first bar under this one is one.
uint8_t CutCoverStripMark(const TImpost &bar);
// The bar's handle markers (hinges are no handles).
QList<TFittings *> HandleMarkers(const TImpost &bar);
// Whether the end neighbour gets a hole: on an impost, and on a frame bar only at a butt joint on
// an impost.
bool EndHoleCounted(const TImpost &bar, bool atBegin);
// Cover strips and profiles of type 19 leave no hole.
bool LeavesHole(const TImpost *bar);
// The crossing of the measuring line with nb's axis, nearer to near for an arc neighbour.
TGeoPoint AxisCrossing(const TCutPass &pass, const TImpost &nb, TGeoPoint near);
// The width of a bar that makes a hole: k overlaps and its visible width.
double HoleWidth(const TImpost &nb, int k);
// k at the first end and along the bar: a type 2 profile counts its overall size only, an L
// section one overlap.
int FirstWidthFactor(const TImpost &nb);
// The end of an abutting bar that touches the bar: b or e.
TGeoPoint TouchingEnd(TImpost &bar, TImpost *abutting);
// The abutting bars that get a hole, in list order: neither end neighbour, no cover strip.
QList<TImpost *> AbuttingHoleBars(const TImpost &bar);
// The hole of an abutting bar where its axis crosses the measuring line, with its width.
TCutHole AbuttingHole(const TCutPass &pass, const TImpost &a);
// The holes of the second pass, scanned from b.
void FillCutHolesAlt(const TCutPass &pass, TCutRecord &record);
