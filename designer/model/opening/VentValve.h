#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/model/OwnedList.h"
#include "platform/gdi/DrawingObjects.h"
#include "platform/gdi/Types.h"

#include <cstdint>

class TImpost;
namespace vh::gdi {
class DeviceContext;
}

// A ventilation valve fitted on one bar of a frame: its size and place along the bar, its
// outline in drawing units, its colour and selection. The frame owns its valves; the bar, the
// sash bar it is measured along and the valve list belong to the frame.
class TVentValve {
public:
    // A valve of length × width mm on the bar, offset mm from the start of its span (0:
    // centred), measured along the sash bar alignBar or, without one, along the bar itself;
    // availableLength is the span in mm (0: the bar's own). valid answers whether it overlaps no
    // other valve of the list; the caller drops it when it does.
    TVentValve(TImpost *bar, int32_t dopId, TOwnedList<TVentValve> *list, bool horizontal, double length, double width,
               double offset, bool &valid, double costProd, double costZkup, TImpost *alignBar,
               int32_t availableLength);
    // A valve whose rectangle is already known, as the bars' hit tests and cut records see it.
    TVentValve(TImpost *bar, const vh::gdi::TRect &rect);
    virtual ~TVentValve() = default;
    // A copy links the same bars and list; the edit command keeps one to restore a refused edit.
    TVentValve(const TVentValve &) = default;
    TVentValve &operator=(const TVentValve &) = default;

    // Recomputes the outline from the bar and the offset; false when the rectangle overlaps
    // another valve of the list (touching edges do not). A valve without a list keeps its
    // rectangle.
    bool CalcRect();
    // Toggles the selection when (x, y) lies in the rectangle; with mode 1 (the right button)
    // answers whether it lies there, otherwise false.
    bool HitTest(int32_t x, int32_t y, uint8_t mode);
    // The filled rectangle with its outline and three S marks.
    void Draw(vh::gdi::DeviceContext &dc) const;
    // The valve's image in the axis along the direction, with the frame's mirroring; a
    // horizontal valve with an offset measures it again and writes it to its additional item.
    virtual void Mirror(TGeoPoint direction, const TGeoLine &axis);
    // Stores the valve profile and takes its fill from the profile's VEVA_COLOR when it has one.
    void SetProfile(int32_t profileId);
    // The fill of a colour value (red in the low byte); 0 is light grey.
    void SetColor(vh::gdi::Color color);

    // The running number of the sash the valve is measured along in its construction; -1 for a
    // frame valve or a sash that is not found.
    int32_t GetSashNumber() const;
    // The distance of the centre from the start of the span, mm; 0 for a centred valve.
    double GetCentreDistance() const;
    // The distance of the centre from the far end of the span when it lies past the middle,
    // else 0 (also for a centred valve).
    double GetEndDistance() const;

    const vh::gdi::TRect &GetRect() const { return Rect; }
    TImpost *GetImpost() const { return Impost; }
    int32_t GetDopId() const { return DopId; }
    void SetDopId(int32_t id) { DopId = id; }
    TImpost *GetAlignImpost() const { return AlignImpost; }
    // The centre of the outline, drawing units.
    TGeoPoint Centre() const;

    vh::gdi::TRect Rect;
    TImpost *Impost = nullptr;
    bool Selected = false;
    int32_t DopId = -1; // the valve's additional item of the position
    int32_t ProfId = 0; // the valve's profile
    double Scale = 0;   // millimetres per drawing unit of the valve's drawing
    // The outline: p1 and p2 across the bar at the valve's start, p3 and p4 at its end.
    TGeoPoint Corners[4];
    TImpost *AlignImpost = nullptr;
    uint8_t OnImpost = 0; // stands on an impost, which then may not be deleted
    double CostZkup = 0;  // the purchase and sale amounts stored with its additional item
    double CostProd = 0;
    TOwnedList<TVentValve> *List = nullptr;
    bool Horizontal = false;
    bool Flipped = false; // a vertical bar whose b2 lies left of b1: the valve grows toward smaller x
    int32_t AvailableLength = 0;
    double Length = 0; // mm along the bar
    double Width = 0;  // mm across the bar
    double Offset = 0; // mm from the start of the span to the valve's start; 0 centred
    vh::gdi::Brush Fill;
    vh::gdi::Brush SelectedFill;

private:
    void PlaceCorners();
    void RectFromCorners();
    bool OverlapsOther() const;
};

// Clears the valve's selection mark.
inline void ClearValveMark(TVentValve &valve) { valve.Selected = false; }
