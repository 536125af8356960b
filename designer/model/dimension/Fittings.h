#pragma once
#include "designer/geometry/GeoTypes.h"
#include "platform/gdi/DrawingObjects.h"
#include "platform/gdi/Types.h"

#include <QImage>
#include <QString>
#include <cstdint>
#include <memory>

class TImpost;
namespace vh::gdi {
class DeviceContext;
}

// The drawn marker of a sash handle or hinge on a bar: a rectangle of fixed real size
// (MarkW x MarkL millimetres) placed against one point of the bar, the anchor. The handle's
// marker can be dragged along its bar in free position and opens the handle position menu.
// The marker holds neither its bar nor its anchor; it owns only its picture.
class TFittings {
public:
    // Marker kinds; the two hinge kinds are treated alike.
    enum : uint8_t { Handle = 0, Hinge1 = 1, Hinge2 = 2 };
    // Handle position modes, as the bar's HandleMode.
    enum : uint8_t { ModeFixed = 0, ModeFree = 1, ModeMiddle = 2, ModeBalcony = 3 };
    // Which point of the marker lies on the anchor: a corner (C1, C2, C3, C4) or the centre.
    enum : uint8_t { AtC1 = 5, AtC2 = 6, AtC3 = 17, AtC4 = 18, AtCentre = 32 };

    explicit TFittings(TImpost *bar);
    virtual ~TFittings();
    TFittings(const TFittings &) = delete;
    TFittings &operator=(const TFittings &) = delete;

    // Takes kind, direction of the length, anchor, anchor code and scale, and places the marker.
    void Setup(uint8_t kind, TGeoPoint dir, TGeoPoint *anchor, uint8_t code, double scale);
    // Places the corners and the centre from the anchor at that scale.
    void Recalc(double scale);
    void UpdateBox();
    // The 30 x 30 square around the centre of Box, right and bottom edges excluded.
    bool HitTest(int32_t x, int32_t y) const;
    bool IsHinge() const { return MarkerKind == Hinge1 || MarkerKind == Hinge2; }

    // A press at (x, y) (button 0 left, 1 right, 2 middle): true when it hit this handle. A left
    // press starts dragging; a right press shows the handle position menu of the active window.
    bool ShowPositionMenu(int32_t x, int32_t y, uint8_t button);
    // While dragging, moves a handle in free position to the pointer, projected onto the bar;
    // otherwise a hit test. True while dragging.
    bool DragTo(int32_t x, int32_t y);
    bool EndDrag();
    // The status-line text of a handle; empty for a hinge.
    QString PositionText() const;

    void MoveBy(TGeoPoint offset);
    // Scales the corners and the centre about the origin from Scale to the new scale.
    void Rescale(TGeoPoint origin, double scale);
    void ScalePoint(TGeoPoint &p, TGeoPoint origin, double scale) const;
    // Mirrors the corners and the centre along the direction across the axis; the placement
    // (Dir, Anchor, AnchorCode) stays.
    void Mirror(TGeoPoint direction, const TGeoLine &axis);
    // Keeps a copy of the picture.
    void SetPicture(const QImage &picture);

    // Front view: handles only, framed light grey.
    void Draw(vh::gdi::DeviceContext *dc);
    // Back view: handles framed black, hinges as white rectangles outlined with the current pen.
    void DrawBackSide(vh::gdi::DeviceContext *dc);
    // The handle's picture, or failing that its plate and lever, framed with the brush.
    void DrawShape(vh::gdi::DeviceContext &dc, const vh::gdi::Brush &frameBrush);

    TGeoPoint Centre;
    uint8_t MarkerKind = Handle;
    uint8_t PosMode = ModeFixed;
    TGeoPoint Dir;
    TGeoPoint *Anchor = nullptr;
    uint8_t AnchorCode = 0;
    double Scale = 0; // millimetres per drawing unit of the last placement
    TImpost *Bar = nullptr;
    double MarkW = 0; // millimetres across Dir
    double MarkL = 0; // millimetres along Dir
    bool Dragging = false;
    int32_t MarkerValue = 0; // the position's item count, handed down by the design window
    std::unique_ptr<QImage> Picture;
    vh::gdi::TRect Box;
    TGeoPoint Corners[4]; // C1-C2 and C3-C4 the short sides, C1 and C4 opposite

private:
    // The unit normal of Dir, a quarter turn counter-clockwise (y down).
    TGeoPoint Normal() const;
    void DrawWithBrush(vh::gdi::DeviceContext &dc, vh::gdi::Color color);
};
