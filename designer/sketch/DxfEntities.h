#pragma once
#include "designer/geometry/GeoTypes.h"

#include <QByteArray>
#include <vector>

// The entities of a DXF ENTITIES section. Read from a file they hold its coordinates (y up);
// built from a sketch they hold model coordinates (y down). Angles in degrees, counter-clockwise.
struct TDXFLine {
    TGeoPoint FBegin;
    TGeoPoint FEnd;
};

struct TDXFPnt {
    TGeoPoint FPoint;
};

struct TDXFCircle {
    TGeoPoint FCenter;
    double FRadius = 0;
};

struct TDXFArc {
    TGeoPoint FCenter;
    double FRadius = 0;
    TGeoPoint FBegin;
    TGeoPoint FEnd;
    TGeoPoint FMiddle; // a point of the arc between its ends
    double FStartAngle = 0;
    double FEndAngle = 0;
};

// Where a section's content lies in the text: after its name, up to after its ENDSEC (or the end
// of a text cut off before it).
struct TDXFSection {
    qsizetype FStart = 0;
    qsizetype FEnd = 0;
};

struct TDXFSectionEntities : TDXFSection {
    // The LINE entities as the contour reading takes them.
    std::vector<TDXFLine> FContourLines;
    std::vector<TDXFLine> FLines;
    std::vector<TDXFPnt> FPoints;
    std::vector<TDXFCircle> FCircles;
    std::vector<TDXFArc> FArcs;
};
