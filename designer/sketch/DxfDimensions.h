#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/sketch/DxfText.h"

// The DIMENSION entities of a drawing and the anonymous blocks (*D1, *D2, ...) that draw them: a
// CAD program shows a dimension by the lines, arrows and text of its block, and drops one whose
// block is missing. The text stands beside the dimension line, along it, away from what is
// measured.
class TDxfDimensions {
public:
    // A radius dimension from the centre to the point of the arc, its text halfway.
    void AddRadius(TDxfText &entities, TGeoPoint centre, TGeoPoint onArc);
    // An aligned dimension whose line runs from start to end, measuring from sideStart to
    // sideEnd, the ends of its extension lines.
    void AddAligned(TDxfText &entities, TGeoPoint start, TGeoPoint end, TGeoPoint sideStart, TGeoPoint sideEnd);
    // The box of what the blocks draw.
    const TDxfBox &Box() const;
    // The BLOCKS section, or nothing when no dimension was added.
    QByteArray BlocksSection() const;

private:
    // Starts the next block; its name.
    QByteArray BeginBlock();
    void EndBlock();
    void Segment(TGeoPoint from, TGeoPoint to);
    // A filled arrowhead with its tip at tip, pointing away from toward.
    void Arrow(TGeoPoint tip, TGeoPoint toward);
    // The measure centred at middle, along the line from a to b; where the text's middle lands.
    TGeoPoint Label(const QByteArray &text, TGeoPoint middle, TGeoPoint a, TGeoPoint b, TGeoPoint side);

    TDxfText m_blocks;
    int m_count = 0;
};
