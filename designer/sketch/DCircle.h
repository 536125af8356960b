#pragma once
#include "designer/sketch/DrawingItem.h"

// A full circle of the sketch, and the base of the arc and of the centre-point circle tool.
class TDCircle : public TDrawingItem {
public:
    // The empty circle a tool starts from.
    explicit TDCircle(TVHDrawing *Drawing);
    // A complete circle.
    TDCircle(TVHDrawing *Drawing, TGeoPoint Center, double Radius);

    bool Draw(vh::gdi::DeviceContext &DC) override;
    bool DrawHot(vh::gdi::DeviceContext &DC) override;
    bool DrawSelected(vh::gdi::DeviceContext &DC) override;
    bool MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    std::vector<TGeoPoint> OwnSnapPoints() override;
    // Within 3 pixels of the circle line.
    bool HitTest(int X, int Y) override;
    // The clicked piece between crossings goes: an arc of the rest replaces the circle.
    bool Trim(int X, int Y) override;
    vh::gdi::TRect GetBounds() override;
    TDrawingItemState SaveState() override;
    TDrawingItem *RestoreState(TDrawingItemState S) override;
    std::unique_ptr<TiXmlElement> ToXml() override;

    // The whole circle and its centre cross with the current pen.
    void DrawCircle(vh::gdi::DeviceContext &DC) const;
    TGeoPoint Center() const { return FCenter; }
    double Radius() const { return FRadius; }

protected:
    // The bounding box of the circle in pixels, and the centre cross.
    vh::gdi::TRect PixelBox() const;
    void DrawCenterCross(vh::gdi::DeviceContext &DC) const;

    TGeoPoint FCenter;
    double FRadius = 0;
};
