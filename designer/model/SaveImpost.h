#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/EndJoint.h"

#include <QByteArray>
#include <cstdint>

// The stored record of one bar in a frame snapshot, as a bar is rebuilt from it.
struct TSaveImpost {
    // Flag byte bits.
    enum : uint8_t { LineOnlyFlag = 1, AddedFlag = 2, AlignedFlag = 4 };

    TGeoPoint Points[12]; // in the bar's point-index order (TImpost::PointByIndex)
    int32_t Shape = 0;
    uint8_t PosFlags = 0;
    int32_t Kind = 0;
    int32_t JointKindB = 0;
    int32_t JointKindE = 0;
    TEndJoint JointB;
    TEndJoint JointE;
    int32_t ProfSys = 0;
    int32_t ProfId = 0;
    int32_t ColorId = 0;
    int32_t ProfType = 0;
    int32_t NbSideB = 0;
    int32_t NbSideE = 0;
    double HandleH = 0; // handle position along the bar, drawing units
    TGeoPoint ArcMid;   // arc bars: the point the axis arc passes through
    uint8_t Flags = 0;
    QByteArray Extras;  // serialised TBufData; empty when there are none
};
