#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/bar/BarKinds.h"

#include <cstdint>
#include <optional>
#include <vector>

class TMainFrame;
class TPlane;
struct TDekPlugin;

// The templates of the decor plug-ins (libs/dekplugins/DekPlugin.h): the block a plug-in answers,
// read and checked whole before anything is built, and the decorative bars or the muntin layout
// built from it.

// An arc record: the arc's middle reference B and the point A that gives the middle's side.
struct TTemplateArc {
    TGeoPoint A, B;
    bool TowardsA = false;
};

// A bar record; an arc bar carries its arc record.
struct TTemplateBar {
    TGeoPoint b, e;
    TBarShape Shape = TBarShape::Straight;
    int32_t NeighbourB = 0; // 1-based into the frame's bars after the new ones are added; 0 none
    int32_t NeighbourE = 0;
    uint8_t CornerFlags = 0;
    std::optional<TTemplateArc> Arc;
};

// What a template is for: decorative bars (its neighbours and corner flags are read) or muntins.
enum class TTemplateKind : uint8_t { Decor = 1, Muntin = 2 };

// The records of a block of byteSize bytes that claims count bar records. None unless all of
// it holds: count 0..1000, byteSize exactly the bar records and one arc record per arc bar, a
// shape of 0 or 1 (a decor shape byte with zero padding, a muntin shape as int32), finite
// points and, for decor, neighbours 0..frameBars + count.
std::optional<std::vector<TTemplateBar>> ReadTemplateRecords(const void *block, int32_t byteSize, int32_t count,
                                                             TTemplateKind kind, int32_t frameBars);

// New decorative bars in the frame, one per record, added to its bars, their neighbours taken
// by index. A bar that names a neighbour is extended onto the ones it names, one that names none
// is fitted between the bars its axis crosses. width is the scaled width passed to the plug-in.
void BuildDecorFromTemplate(TMainFrame &frame, double width, const std::vector<TTemplateBar> &bars);
// A new muntin layout of the records in the frame's selected opening, added to its layouts.
void BuildMuntinsFromTemplate(TMainFrame &frame, const std::vector<TTemplateBar> &bars);

// The type a loaded plug-in answers; none when it lacks "_GetGmtr" or "_GetType".
std::optional<int32_t> TemplateType(const TDekPlugin &plugin);
// Runs the plug-in's template on the opening of the frame and builds it. False when nothing was
// built: the plug-in failed or answered no bars, or its block was refused (the user is told
// and the block freed).
bool ApplyDecorTemplate(const TDekPlugin &plugin, TMainFrame &frame, TPlane &plane);
bool ApplyMuntinTemplate(const TDekPlugin &plugin, TMainFrame &frame, TPlane &plane);
