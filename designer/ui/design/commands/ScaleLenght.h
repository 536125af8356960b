#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/ui/design/WindowTool.h"

#include <cstdint>
#include <vector>

class TMainFrame;
namespace vh::gdi {
class DeviceContext;
}

// "Измерить расстояние" (edit mode 5): a polyline clicked point by point over the drawing, each
// segment labelled with its length in whole millimetres, and a dashed line from the last point to
// the pointer. Lengths use the scale of the block's first construction. Never stored.
class TScaleLenght final : public TWindowTool {
public:
    explicit TScaleLenght(TMainFrame *frame);

    void AddPoint(int x, int y);
    // 0, and nothing done, without points.
    int RemoveLastPoint();
    void TrackPointer(int x, int y);
    void Refresh() const;
    // The polyline with its lengths (and the pointer line); false, drawing nothing, without points.
    bool Draw(vh::gdi::DeviceContext &dc) const;
    bool DrawWithPointer(vh::gdi::DeviceContext &dc) const;
    // The segment's length in whole millimetres, a tie to the even one.
    long long LengthMm(TGeoPoint p, TGeoPoint q) const;

    // A left press adds a point, a right press removes the last one.
    bool Press(int x, int y, uint8_t button) override;
    bool Move(int x, int y) override;

    TMainFrame *Frame; // not owned
    int32_t MarkerRadius = 3;
    std::vector<TGeoPoint> Points;
    TGeoPoint Pointer;

private:
    void Redraw(bool withPointer) const;
};
