#pragma once
#include "libs/dekplugins/DekPlugin.h"

#include <QColor>
#include <QPolygonF>
#include <vector>

// What the sample decor plug-ins share: the crossings of a line with the opening's contour, the
// answer block of "_GetGmtr" and the button picture.
namespace vh::dek {

// One bar of a template as a plug-in lays it out; an arc also gives its arc record.
struct TemplateBar {
    TDekPoint b{}, e{};
    bool arc = false;
    std::int32_t neighbourB = 0;
    std::int32_t neighbourE = 0;
    std::uint8_t cornerFlags = 0;
    TDekPoint arcA{}, arcB{}; // the middle reference B and the point A that gives its direction
    bool towardsA = false;
};

// The centre of the box of the contour's ends and arc middles; false without a contour.
bool contourCentre(const TDekContext &context, TDekPoint &centre);
// The first and the last crossing of the line through p in direction d with the contour (arcs
// by their circles, on the side of their middle); false when the line meets it less than twice.
bool contourSpan(const TDekContext &context, TDekPoint p, TDekPoint d, TDekPoint &first, TDekPoint &last);
// The 1-based index of the frame bar whose axis the ray from p in direction d meets first; 0
// when it meets none.
std::int32_t barAcross(const TDekContext &context, TDekPoint p, TDekPoint d);
// The block of "_GetGmtr" in *records (malloc'd), with *count and *byteSize; false when the
// memory is not there.
bool answerTemplate(const std::vector<TemplateBar> &bars, void **records, std::int32_t *count, std::int32_t *byteSize);
// The four 75 x 75 glyphs (up, disabled, down, exclusive) of the polyline in a 0..1 square.
void drawTemplatePicture(const TButtonBitmap *bitmap, const std::vector<QPolygonF> &lines);

} // namespace vh::dek
