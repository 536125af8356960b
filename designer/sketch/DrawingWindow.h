#pragma once
#include "platform/gdi/DrawingObjects.h"
#include "platform/gdi/Types.h"

#include <QString>

class TDrawingItem;
class TDrwEdit;

// What the sketch model and its items ask of the sketch editor window. The window implements
// it; tests use a small fake. Pixel positions are those of the drawing area unless said.
class TDrawingWindow {
public:
    virtual ~TDrawingWindow() = default;

    // The prompt under the drawing.
    virtual void SetCommandText(const QString &Text) = 0;
    // Repaints the drawing area; Full also redraws the items layer.
    virtual void Redraw(bool Full) = 0;
    // The drawing area in client coordinates: below the tool bar, above the bottom panel.
    virtual void GetDrawArea(vh::gdi::TPoint &TopLeft, vh::gdi::TPoint &BottomRight) = 0;
    // The model point under the cursor in the X and Y boxes.
    virtual void ShowX(double Value) = 0;
    virtual void ShowY(double Value) = 0;
    // The context menu of a selection, at a point of the client area.
    virtual void PopupContextMenu(vh::gdi::TPoint ClientPos) = 0;
    // An item picked with the fillet or the set-profile tool.
    virtual void PickFilletItem(TDrawingItem *Item) = 0;
    virtual void PickProfileItem(TDrawingItem *Item) = 0;

    // The live value edit of an item, shown by the window as its own edit box: its text, place,
    // visibility or size changed.
    virtual void EditChanged(TDrwEdit &Edit) = 0;
    // The edit becomes the window's active control with all its text selected.
    virtual void FocusEdit(TDrwEdit &Edit) = 0;
    // Width and cell height of a text in a font, measured on the window's canvas.
    virtual vh::gdi::TSize MeasureText(const QString &Text, const vh::gdi::Font &Font) = 0;
};
