#pragma once
#include "designer/geometry/GeoTypes.h"

#include <cstdint>

// The corner where two straight edges (lines A and B) meet two arc circles (P and Q).

// Candidate flags.
enum : std::uint8_t { CandNone = 0, CandFound = 1, CandPreferred = 2, CandChosen = 3 };

// The crossings of lines A and B with circles P and Q, grouped by circle and by line.
struct TArcCornerCands {
    TGeoPoint CircleP[2]; // A with P, B with P
    std::uint8_t CirclePFlags[2];
    TGeoPoint CircleQ[2]; // A with Q, B with Q
    std::uint8_t CircleQFlags[2];
    TGeoPoint LineA[2]; // A with P, A with Q
    std::uint8_t LineAFlags[2];
    TGeoPoint LineB[2]; // B with P, B with Q
    std::uint8_t LineBFlags[2];
};

using CandPoints = TGeoPoint[2];
using CandFlags = std::uint8_t[2];

// Fills the record with the crossings nearest to q; a missing one keeps (0, 0) and flag 0.
void ArcCornerCandidates(TGeoPoint q, TGeoPoint a1, TGeoPoint a2, TGeoPoint b1, TGeoPoint b2, const TGeoArc *p,
                         const TGeoArc *qArc, TArcCornerCands &cands);
// Every flagged point exactly equal to p gets flag 2.
void MarkEqualCandidates(TGeoPoint p, const CandPoints &points, CandFlags &flags);
// The flagged point of the group farthest from p gets flag 2, and so does the same point in
// the two further groups.
void MarkFarthestCandidate(TGeoPoint p, const CandPoints &points, CandFlags &flags, const CandPoints &points2,
                           CandFlags &flags2, const CandPoints &points3, CandFlags &flags3);
// The chosen corner from the circle groups; other receives the other point of its group.
// m is read only when both points of the group are flagged; without m the second is chosen.
// (0, 0) and other untouched when the group has no crossing.
TGeoPoint PickCornerCandidate(const TGeoArc *m, CandPoints &circleP, CandFlags &circlePFlags, CandPoints &circleQ,
                              CandFlags &circleQFlags, TGeoPoint &other);
// The corner of the joint and its partner on the other line and circle. False, with both
// (0, 0), when the chosen circle has no crossing: there is no joint.
bool ArcCornerPoints(TGeoPoint q, TGeoPoint a1, TGeoPoint a2, TGeoPoint b1, TGeoPoint b2, const TGeoArc *p,
                     const TGeoArc *qArc, const TGeoArc *m, TGeoPoint &corner, TGeoPoint &partner);
