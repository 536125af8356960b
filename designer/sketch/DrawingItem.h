#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/sketch/DrwEdit.h"
#include "platform/gdi/DeviceContext.h"

#include <Qt>
#include <cstdint>
#include <memory>
#include <vector>

class TiXmlElement;
class TVHDrawing;

// The values that define an item's geometry, for undo only (never stored). Each item class
// gives the layout it uses; the rest stays zero.
struct TDrawingItemState {
    TGeoPoint Points[4];
    double Value = 0;
};

// An element of a sketch: point, segment, circle, arc, oval, dimension or a tool that builds
// one. The sketch owns its items and calls them; X and Y arguments are pixels of the drawing
// area, geometry is kept in model coordinates.
class TDrawingItem {
public:
    // FState of an item that is finished; any other value means it is still being built.
    static constexpr std::uint8_t Complete = 7;

    explicit TDrawingItem(TVHDrawing *Drawing);
    virtual ~TDrawingItem();
    TDrawingItem(const TDrawingItem &) = delete;
    TDrawingItem &operator=(const TDrawingItem &) = delete;

    // The operations every item class may give its own version of, with the base behaviour:
    // nothing, false, empty or all zero.
    virtual bool Draw(vh::gdi::DeviceContext &DC);
    virtual bool DrawBuilding(vh::gdi::DeviceContext &DC);
    virtual bool DrawHot(vh::gdi::DeviceContext &DC);
    virtual bool DrawSelected(vh::gdi::DeviceContext &DC);
    virtual bool MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    virtual bool MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    virtual bool MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    // The characteristic points: ends, centres, the point itself.
    virtual std::vector<TGeoPoint> OwnSnapPoints();
    virtual bool HitTest(int X, int Y);
    virtual bool Extend(int X, int Y);
    virtual bool Trim(int X, int Y);
    // Model units, each coordinate truncated toward zero.
    virtual vh::gdi::TRect GetBounds();
    // A point typed into the window's X and Y boxes: the next construction click.
    virtual void EnterPoint(TGeoPoint P);
    virtual TDrawingItemState SaveState();
    virtual TDrawingItem *RestoreState(TDrawingItemState S);
    // The item's element of the sketch file; null for items that are not stored.
    virtual std::unique_ptr<TiXmlElement> ToXml();

    // A new edit of the sketch window in FEdits, its Tab moving on to the next edit.
    TDrwEdit *AddEdit(TDrwEditKind Kind);
    // The first active, visible edit; null when none.
    TDrwEdit *ActiveEdit() const;
    // Makes the edit after the active one live, the first after the last.
    void NextEdit();
    // The characteristic points followed by the crossings with every other item.
    std::vector<TGeoPoint> GetSnapPoints();
    // Appends the crossings of this item with Other; true when Points holds any afterwards.
    bool IntersectWith(TDrawingItem *Other, std::vector<TGeoPoint> &Points);
    // The crossings with every item of the sketch; true when there is any.
    bool IntersectAll(std::vector<TGeoPoint> &Points);
    // The 10 x 10 pixel marker square about P.
    vh::gdi::TRect MarkerRect(TGeoPoint P) const;

    std::uint8_t State() const { return FState; }
    bool IsComplete() const { return FState == Complete; }
    bool Hot() const { return FHot; }
    const std::vector<TDrwEdit *> &Edits() const { return FEdits; }

protected:
    // The hover look's pen: dotted black, one pixel.
    static vh::gdi::Pen HotPen();
    // The sketch window's prompt, when there is a window.
    void SetPrompt(const QString &Text) const;
    // The selection marker at P: the marker square filled blue and framed black.
    void DrawMarker(vh::gdi::DeviceContext &DC, TGeoPoint P) const;
    // The crossings with every item: what trim and extend cut at.
    std::vector<TGeoPoint> EveryCrossing();

    std::vector<TDrwEdit *> FEdits;
    TVHDrawing *FDrawing;
    bool FHot = false;
    std::uint8_t FState = 0;
};

// The base of the linear and the arc dimension.
class TDrwSize : public TDrawingItem {
public:
    using TDrawingItem::TDrawingItem;

    // A measured value as dimensions write it: "#####0.##" with the system's decimal separator.
    static QString ValueText(double Value);
    // The font of the value: Tahoma, 20 pixels, bold, the text line at Escapement (tenths of a
    // degree).
    static vh::gdi::Font ValueFont(int Escapement = 0);
};
