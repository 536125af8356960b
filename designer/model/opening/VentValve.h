#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/Types.h"

#include <cstdint>

class TImpost;
namespace vh::gdi {
class DeviceContext;
}

// A ventilation valve fitted on one bar of a frame, as the bars see it: its rectangle in drawing
// units and its selection mark. The frame owns its valves.
class TVentValve {
public:
    TVentValve(TImpost *bar, const vh::gdi::TRect &rect) : Rect(rect), Impost(bar) {}
    virtual ~TVentValve() = default;

    // Toggles the selection when (x, y) lies in the rectangle; with mode 1 (the right button)
    // answers whether it lies there, otherwise false.
    bool HitTest(int32_t x, int32_t y, uint8_t mode);
    // The valve's rectangle in the current pen and brush.
    virtual void Draw(vh::gdi::DeviceContext &dc) const;
    // Recomputes the rectangle from the bar after the bar moved; the valves of the valve module
    // do it, a plain valve keeps its rectangle.
    virtual void CalcRect() {}
    const vh::gdi::TRect &GetRect() const { return Rect; }
    TImpost *GetImpost() const { return Impost; }
    int32_t GetDopId() const { return DopId; }
    // The bar of the sash whose position the valve is measured along; none for a frame valve.
    TImpost *GetAlignImpost() const { return AlignImpost; }

    vh::gdi::TRect Rect;
    TImpost *Impost = nullptr;
    bool Selected = false;
    int32_t DopId = -1; // the valve's additional item of the position
    int32_t ProfId = 0;  // the valve's profile
    double Scale = 0;    // millimetres per drawing unit of the valve's drawing
    TGeoPoint Corner1, Corner2; // opposite corners of the valve's rectangle, drawing units
    TImpost *AlignImpost = nullptr;
    uint8_t OnImpost = 0; // stands on an impost, which then may not be deleted
    double CostZkup = 0; // the purchase and sale amounts stored with its additional item
    double CostProd = 0;
};

// Clears the valve's selection mark.
inline void ClearValveMark(TVentValve &valve) { valve.Selected = false; }
