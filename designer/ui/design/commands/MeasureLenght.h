#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/ui/design/WindowTool.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class TImpost;
class TMainFrame;
class TShpros;
class TVentValve;
namespace vh::gdi {
class DeviceContext;
}

// The measuring tool of edit mode 3: two picked edges of a construction and the distance between
// them, measured perpendicular to the first, in whole millimetres. It only reads the model.
class TMeasureLenght final : public TWindowTool {
public:
    // A line that can be picked, drawing units; exactly one source is set, and it decides the
    // order of the hit test: valves, then glazing bars, then bars.
    struct TSegment {
        TGeoPoint Start;
        TGeoPoint End;
        const TImpost *Bar = nullptr;
        const TShpros *Muntins = nullptr;
        const TVentValve *Valve = nullptr;
    };
    struct TPick {
        const TSegment *Segment = nullptr;
        TGeoPoint Point;
        uint8_t AtEnd = 0; // the point is an end of the segment
    };

    // Builds the segments of the construction and of its sashes.
    explicit TMeasureLenght(TMainFrame *frame);

    // The first segment whose perpendicular through the point meets it less than the snap
    // distance away; none.
    const TSegment *HitTest(int x, int y) const;
    // A pick at the point; a miss changes nothing.
    void Click(int x, int y);
    // The move of the mouse over the segment hit there (or none).
    void Hover(const TSegment *segment, int x, int y);
    // The measured distance, millimetres, once both picks are set.
    std::optional<long double> Distance() const;
    // The picks, and with hover the hovered segment, drawn over the construction.
    void DrawOverlay(vh::gdi::DeviceContext &dc, bool hover) const;

    bool Press(int x, int y, uint8_t button) override;
    bool Move(int x, int y) override;

    TMainFrame *Frame; // not owned
    std::vector<std::unique_ptr<TSegment>> Segments;
    TPick First;
    TPick Second;
    const TSegment *Hovered = nullptr;
    int32_t MarkRadius = 3;
    int32_t SnapDistance = 3;
    int32_t MouseX = 0;
    int32_t MouseY = 0;

private:
    void AddSegments(const TMainFrame &frame);
    void AddBarSegments(const TImpost &bar);
    void Add(TGeoPoint start, TGeoPoint end, const TImpost *bar, const TShpros *muntins, const TVentValve *valve);
    // An end of the segment within the snap distance of the point (the end point when both are),
    // else the foot of the perpendicular from the point.
    TPick PickOn(const TSegment &segment, TGeoPoint p) const;
    // The canvas shows the construction again with the overlay.
    void Redraw(bool hover) const;
};
