#pragma once
#include "designer/sketch/DrawingItem.h"

// A marked point of the sketch, drawn as a small cross; a snap point for later constructions.
class TDrwPoint : public TDrawingItem {
public:
    // The point tool's item, placed by the next click or typed point.
    explicit TDrwPoint(TVHDrawing *Drawing);
    // A placed point.
    TDrwPoint(TVHDrawing *Drawing, TGeoPoint P);

    bool Draw(vh::gdi::DeviceContext &DC) override;
    bool DrawHot(vh::gdi::DeviceContext &DC) override;
    bool DrawSelected(vh::gdi::DeviceContext &DC) override;
    bool MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y) override;
    bool MouseMove(Qt::KeyboardModifiers Shift, int X, int Y) override;
    std::vector<TGeoPoint> OwnSnapPoints() override;
    // Closer than 3 pixels.
    bool HitTest(int X, int Y) override;
    vh::gdi::TRect GetBounds() override;
    void EnterPoint(TGeoPoint P) override;
    TDrawingItemState SaveState() override;
    TDrawingItem *RestoreState(TDrawingItemState S) override;
    std::unique_ptr<TiXmlElement> ToXml() override;

    // The cross about the point's pixel with the current pen.
    void DrawCross(vh::gdi::DeviceContext &DC) const;
    TGeoPoint Point() const { return FPoint; }

private:
    void Place(TGeoPoint P);

    TGeoPoint FPoint;
};
