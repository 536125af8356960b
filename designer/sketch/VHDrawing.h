#pragma once
#include "designer/geometry/GeoTypes.h"
#include "designer/sketch/DrawMode.h"
#include "designer/sketch/DrawingItem.h"
#include "designer/sketch/SketchItemKinds.h"

#include <QByteArray>
#include <Qt>
#include <memory>
#include <optional>
#include <vector>

class TDUndo;
class TDrawingWindow;

// A snap point under the cursor: its pixel and its model point.
struct TBindPoint {
    vh::gdi::TPoint Pixel;
    TGeoPoint Point;
};

// The sketch behind the sketch editor window: its items in drawing and file order, the active
// tool, the view between model coordinates (y down) and pixels of the drawing area, the
// selection, the snap points and the undo stack. It owns every item it was given, removed ones
// included, for as long as an undo step names them.
class TVHDrawing {
public:
    explicit TVHDrawing(TDrawingWindow *Form, TSketchItemKinds Kinds = SketchItemKinds());
    ~TVHDrawing();
    TVHDrawing(const TVHDrawing &) = delete;
    TVHDrawing &operator=(const TVHDrawing &) = delete;

    // Frees every item and starts a new, empty undo history.
    void Clear();

    TGeoPoint PixelToModel(int X, int Y) const;
    // Truncated toward zero.
    vh::gdi::TPoint ModelToPixel(TGeoPoint P) const;
    TGeoPoint ModelToPixelF(TGeoPoint P) const;
    Extended ModelToPixelLen(double L) const;

    // Appends an item the sketch owns (made by a tool, or taken back by undo), with its snap
    // points; with Undo a new step records it as added.
    void AddItem(TDrawingItem *Item, bool Undo);
    TDrawingItem *AddItem(std::unique_ptr<TDrawingItem> Item, bool Undo);
    // Takes the item out of the array and forgets it as current and hot item; with Undo a new
    // step records it as removed. The item stays alive while a step names it.
    void RemoveItem(TDrawingItem *Item, bool Undo);
    int IndexOfItem(const TDrawingItem *Item) const;
    // The first item in array order hit at the pixel; null when none.
    TDrawingItem *ItemAt(int X, int Y) const;
    void RebuildSnapPoints();
    // The model points of the selected sketch points, in selection order; false when none.
    bool SelectedPoints(std::vector<TGeoPoint> &Points) const;

    // Before the base point is placed a tool is kept for after it: the first click places it.
    void SetMode(TDrawMode Mode);
    TDrawMode GetMode() const { return FMode; }
    // The tool the user chose: the one kept while the base point is awaited.
    TDrawMode ChosenTool() const { return FMode == TDrawMode::dmBasePoint ? FToolAfterBasePoint : FMode; }
    // What the window's prompt says in the current mode.
    QString Prompt() const;
    // The current item, created for the tool when there is none; null when the tool has no item.
    TDrawingItem *CreateToolItem();
    void CancelTool();

    void MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MouseMove(Qt::KeyboardModifiers Shift, int X, int Y);
    void MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y);
    void MouseWheel(Qt::KeyboardModifiers Shift, int WheelDelta, vh::gdi::TPoint MousePos, bool &Handled);
    void KeyDown(int &Key, Qt::KeyboardModifiers Shift);
    void SetMouse(int X, int Y);
    void GetDrawArea(vh::gdi::TPoint &TopLeft, vh::gdi::TPoint &BottomRight) const;

    // The layers the window composes, in the order it draws them.
    void DrawItems(vh::gdi::DeviceContext &DC);
    void DrawCursor(vh::gdi::DeviceContext &DC);
    void DrawSnap(vh::gdi::DeviceContext &DC);
    void DrawTools(vh::gdi::DeviceContext &DC);
    void DrawRubber(vh::gdi::DeviceContext &DC);
    void DrawOverlays(vh::gdi::DeviceContext &DC);
    void AddOverlay(TDrawingItem *Item);
    void ClearOverlays();

    // Fits the sketch, with its origin, to the drawing area.
    void ShowAll();
    // The union of the items' bounds widened to hold the origin; false without items.
    bool GetExtent(vh::gdi::TRect &R) const;
    // Whether the sketch reaches farther from its origin than any real one (1 km): a damaged or
    // foreign file, of which the view can show only the part near the origin.
    bool ExtentIsAbsurd() const;
    // The items whose bounds lie strictly inside the model rectangle.
    void ItemsInRect(std::vector<TDrawingItem *> &List, int Left, int Top, int Right, int Bottom) const;
    void ToggleSelected(TDrawingItem *Item);

    // The sketch file: the XML text of the items (no terminating zero), and loading one, which
    // replaces the sketch. Elements that cannot be read are left out.
    QByteArray SaveToXml() const;
    void LoadFromXml(const QByteArray &Text);

    // What the items use.
    TDrawingItem *Current() const { return FCurrent; }
    void SetCurrent(TDrawingItem *Item) { FCurrent = Item; }
    const TBindPoint *Snap() const { return FSnap ? &*FSnap : nullptr; }
    vh::gdi::TPoint Mouse() const { return FMouse; }
    TDrawingWindow *Form() const { return FForm; }
    TDUndo *Undo() const { return FUndo.get(); }
    // A new edit of the window, kept as long as the sketch.
    TDrwEdit *CreateEdit(TDrwEditKind Kind);
    // The item a tool built becomes the sketch's to keep; the pointer stays valid.
    TDrawingItem *Adopt(std::unique_ptr<TDrawingItem> Item);
    // How the crossing search sees the item.
    TCrossShape CrossShapeOf(const TDrawingItem &Item) const;
    // Frees the removed items that no undo step, selection, current, hot item or overlay names
    // any more; the undo stack calls it when it drops steps.
    void FreeUnnamedItems();
    // Frees a tool item that has done its work (the oval once its arcs joined the sketch); it is
    // nobody's current item any more and must not be used after.
    void FreeTool(TDrawingItem *Item) { FreeItem(Item); }

    const std::vector<TDrawingItem *> &Items() const { return FItems; }
    const std::vector<TDrawingItem *> &Selection() const { return FSelection; }
    const std::vector<TDrawingItem *> &Overlays() const { return FOverlays; }
    const std::vector<TGeoPoint> &SnapPoints() const { return FSnapPoints; }
    TDrawingItem *HotItem() const { return FHotItem; }
    double Scale() const { return FScale; }
    TGeoPoint Origin() const { return FOrigin; }
    bool OriginSet() const { return FOriginSet; }
    bool RubberOpen() const { return FRubber; }
    const TSketchItemKinds &Kinds() const { return FKinds; }
    std::size_t OwnedCount() const { return FOwned.size(); }

private:
    bool UpdateSnap(int X, int Y);
    void FreeItem(TDrawingItem *Item);
    void DeleteSelection();

    TDrawMode FMode = TDrawMode::dmBasePoint;
    TDrawMode FToolAfterBasePoint = TDrawMode::dmNone;
    TGeoPoint FOrigin;
    bool FOriginSet = false;
    double FScale = 1.0;
    vh::gdi::TPoint FMouse;
    TGeoPoint FRubberStart;
    bool FRubber = false;
    std::vector<TGeoPoint> FSnapPoints;
    std::vector<TDrawingItem *> FOverlays;
    std::vector<TDrawingItem *> FItems;
    TDrawingItem *FCurrent = nullptr;
    TDrawingItem *FHotItem = nullptr;
    TDrawingItem *FOldHot = nullptr;
    std::vector<TDrawingItem *> FSelection;
    std::optional<TBindPoint> FSnap;
    TDrawingWindow *FForm;
    std::unique_ptr<TDUndo> FUndo;

    TSketchItemKinds FKinds;
    // The window's edits outlive the items that show them; items are freed before them.
    std::vector<std::unique_ptr<TDrwEdit>> FEditStore;
    std::vector<std::unique_ptr<TDrawingItem>> FOwned;
};

// One wheel step of the view scale: larger when WheelDelta is above 0.
double WheelScale(double Scale, int WheelDelta);
// The snap order: by x, then by y; of points closer than 1e-10 one is kept.
void SortSnapPoints(std::vector<TGeoPoint> &Points);
