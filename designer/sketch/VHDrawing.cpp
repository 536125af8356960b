/*
 * Keeps the items of a sketch and turns mouse and key events into drawing, selecting, editing and
 * deleting. FOwned alone owns the items; FItems, the selection, the overlays, the current and hot
 * links and the undo steps only point at them, so each of these must let go before an item is
 * freed. A click either feeds the current item, lets the active tool act, selects what lies under
 * the mouse or starts a selection box. Removed items stay owned so that undo can bring them back,
 * until FreeUnnamedItems finds that nothing points at them.
 */
#include "designer/sketch/VHDrawing.h"

#include "designer/geometry/Points.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/DrwPoint.h"

#include <algorithm>
#include <unordered_set>

using namespace vh::gdi;

namespace {

template <typename T>
bool Contains(const std::vector<T *> &list, const T *item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Modes without a case give an empty string, which clears the command text when SetMode passes it
// on.
QString ModePrompt(TDrawMode Mode)
{
    switch (Mode) {
    case TDrawMode::dmSegment:
    case TDrawMode::dmCircle:
    case TDrawMode::dmArc:
    case TDrawMode::dmLinearSize:
    case TDrawMode::dmParalSize:
        return QStringLiteral("Выбор первой точки");
    case TDrawMode::dmTrim:
        return QStringLiteral("Выбор объекта для обрезания");
    case TDrawMode::dmExtend:
        return QStringLiteral("Выбор объекта для удлинения");
    case TDrawMode::dmOval:
        return QStringLiteral("Выбор первой точки первой оси");
    case TDrawMode::dmBasePoint:
        return QStringLiteral("Укажите базовую точку");
    default:
        return {};
    }
}

// The tools whose click builds an item.
bool CreatesItems(TDrawMode Mode)
{
    switch (Mode) {
    case TDrawMode::dmSegment:
    case TDrawMode::dmCircle:
    case TDrawMode::dmArc:
    case TDrawMode::dmPoint:
    case TDrawMode::dmLinearSize:
    case TDrawMode::dmParalSize:
    case TDrawMode::dmOval:
        return true;
    default:
        return false;
    }
}

} // namespace

TVHDrawing::TVHDrawing(TDrawingWindow *Form, TSketchItemKinds Kinds)
    : FForm(Form), FUndo(std::make_unique<TDUndo>(this)), FKinds(std::move(Kinds))
{}

TVHDrawing::~TVHDrawing()
{
    // Items hide their edits as they go, so they go first.
    FOwned.clear();
}

// Drops everything that points at items before freeing them. Mode and origin are left alone;
// LoadFromXml resets those itself.
void TVHDrawing::Clear()
{
    FItems.clear();
    FSnapPoints.clear();
    ClearOverlays();
    // Nothing may point at the items freed below.
    FSelection.clear();
    FCurrent = FHotItem = FOldHot = nullptr;
    FSnap.reset();
    // The old undo steps point at items too, so they are replaced while those items still exist.
    FUndo = std::make_unique<TDUndo>(this);
    FOwned.clear();
}

// Takes ownership only: the item is not yet part of the drawing until it is put in FItems. The
// returned pointer stays valid when FOwned grows, because the vector moves the owners and not the
// items.
TDrawingItem *TVHDrawing::Adopt(std::unique_ptr<TDrawingItem> Item)
{
    FOwned.push_back(std::move(Item));
    return FOwned.back().get();
}

TDrwEdit *TVHDrawing::CreateEdit(TDrwEditKind Kind)
{
    FEditStore.push_back(std::make_unique<TDrwEdit>(FForm, Kind));
    return FEditStore.back().get();
}

// Expects an item that has already been adopted. Its snap points are simply merged in, as adding
// cannot make the existing ones stale.
void TVHDrawing::AddItem(TDrawingItem *Item, bool Undo)
{
    Q_ASSERT(std::any_of(FOwned.begin(), FOwned.end(), [Item](const auto &owned) { return owned.get() == Item; }));
    FItems.push_back(Item);
    const std::vector<TGeoPoint> points = Item->GetSnapPoints();
    FSnapPoints.insert(FSnapPoints.end(), points.begin(), points.end());
    SortSnapPoints(FSnapPoints);
    if (Undo)
        FUndo->NewStep()->AddItem(Item, TUndoKind::ukAdded);
}

TDrawingItem *TVHDrawing::AddItem(std::unique_ptr<TDrawingItem> Item, bool Undo)
{
    TDrawingItem *item = Adopt(std::move(Item));
    AddItem(item, Undo);
    return item;
}

// Takes the item out of the drawing but does not free it, since an undo step may need to put it
// back.
void TVHDrawing::RemoveItem(TDrawingItem *Item, bool Undo)
{
    // The step is opened while the item is still in the array, so dropping the undone steps
    // cannot free it.
    TDUndoNode *step = Undo ? FUndo->NewStep() : nullptr;
    const auto at = std::find(FItems.begin(), FItems.end(), Item);
    if (at != FItems.end()) {
        FItems.erase(at);
        // Snap points do not record which item they came from, so the list is rebuilt instead of
        // trimmed.
        RebuildSnapPoints();
    }
    if (FHotItem == Item)
        FHotItem = nullptr;
    if (FOldHot == Item)
        FOldHot = nullptr;
    if (FCurrent == Item)
        FCurrent = nullptr;
    // A removed item shows no selection markers.
    std::erase(FSelection, Item);
    if (step)
        step->AddItem(Item, TUndoKind::ukRemoved);
}

int TVHDrawing::IndexOfItem(const TDrawingItem *Item) const
{
    const auto at = std::find(FItems.begin(), FItems.end(), Item);
    return at == FItems.end() ? -1 : int(at - FItems.begin());
}

// Where items overlap, the one earliest in FItems wins.
TDrawingItem *TVHDrawing::ItemAt(int X, int Y) const
{
    for (TDrawingItem *item : FItems)
        if (item->HitTest(X, Y))
            return item;
    return nullptr;
}

// Items other than points are passed over. Points is emptied first, so a false result comes with
// an empty list.
bool TVHDrawing::SelectedPoints(std::vector<TGeoPoint> &Points) const
{
    Points.clear();
    for (const TDrawingItem *item : FSelection)
        if (const auto *point = dynamic_cast<const TDrwPoint *>(item))
            Points.push_back(point->Point());
    return !Points.empty();
}

// Clears the drawing's own links to the item and then destroys it. Undo steps are not searched, so
// the caller must pass an item that no step names.
void TVHDrawing::FreeItem(TDrawingItem *Item)
{
    std::erase(FItems, Item);
    std::erase(FSelection, Item);
    std::erase(FOverlays, Item);
    for (TDrawingItem **link : {&FCurrent, &FHotItem, &FOldHot})
        if (*link == Item)
            *link = nullptr;
    std::erase_if(FOwned, [Item](const auto &owned) { return owned.get() == Item; });
}

void TVHDrawing::FreeUnnamedItems()
{
    // Gathers every item still pointed at, undo steps included; whatever FOwned holds beyond these
    // can go.
    std::unordered_set<const TDrawingItem *> named(FItems.begin(), FItems.end());
    named.insert(FSelection.begin(), FSelection.end());
    named.insert(FOverlays.begin(), FOverlays.end());
    named.insert({FCurrent, FHotItem, FOldHot});
    FUndo->AddNamed(named);
    // Collected first because FreeItem erases from FOwned, which would break the loop running over
    // it.
    std::vector<TDrawingItem *> unnamed;
    for (const auto &owned : FOwned)
        if (!named.contains(owned.get()))
            unnamed.push_back(owned.get());
    for (TDrawingItem *item : unnamed)
        FreeItem(item);
}

void TVHDrawing::SetMode(TDrawMode Mode)
{
    if (Mode == FMode)
        return;
    // While a base point is awaited, a newly chosen tool is only remembered. Choosing dmSegment
    // here leaves FMode at dmBasePoint; the click that sets the origin then switches to dmSegment
    // and shows its prompt.
    if (FMode == TDrawMode::dmBasePoint) {
        FToolAfterBasePoint = Mode;
        return;
    }
    FMode = Mode;
    if (FForm)
        FForm->SetCommandText(ModePrompt(Mode));
}

QString TVHDrawing::Prompt() const { return ModePrompt(FMode); }

// Returns the current item if there is one, so a second call does not start another. The result is
// null when the mode has no tool or its factory creates nothing.
TDrawingItem *TVHDrawing::CreateToolItem()
{
    if (!FCurrent) {
        const auto tool = FKinds.Tools.find(FMode);
        if (tool != FKinds.Tools.end() && tool->second)
            if (std::unique_ptr<TDrawingItem> item = tool->second(*this))
                FCurrent = Adopt(std::move(item));
    }
    return FCurrent;
}

// Frees an item still being built, but merely lets go of a complete one, which stays in the
// drawing. The mode is kept, so the tool remains chosen.
void TVHDrawing::CancelTool()
{
    if (FCurrent || !FSelection.empty()) {
        if (FCurrent && !FCurrent->IsComplete())
            FreeItem(FCurrent);
        FSelection.clear();
        FCurrent = nullptr;
        if (FForm)
            FForm->Redraw(false);
    }
    if (FRubber) {
        FRubber = false;
        if (FForm)
            FForm->Redraw(false);
    }
}

// Cases are tried in order: the right button, the second click of a selection box, a Shift click,
// then a plain click. The first three return early; only a plain click reaches the tools and the
// current item.
void TVHDrawing::MouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    bool handled = false;
    // A selection box exists only without a tool, so choosing one abandons a box already begun.
    if (FMode != TDrawMode::dmNone)
        FRubber = false;
    if (Button == Qt::RightButton) {
        if (!FSelection.empty() && FForm) {
            TPoint topLeft, bottomRight;
            GetDrawArea(topLeft, bottomRight);
            FForm->PopupContextMenu({X, Y + topLeft.Y});
        }
        return;
    }
    if (FRubber) {
        FRubber = false;
        // The corners may be clicked in any order, so they are sorted: (50, 10) and (20, 40) give
        // the box from (20, 10) to (50, 40). The first corner is held in model coordinates, and
        // both are turned into pixels for the search.
        const TGeoPoint a = FRubberStart, b = PixelToModel(X, Y);
        const TPoint lo = PntToTPoint({std::min(a.X, b.X), std::min(a.Y, b.Y)});
        const TPoint hi = PntToTPoint({std::max(a.X, b.X), std::max(a.Y, b.Y)});
        ItemsInRect(FSelection, lo.X, lo.Y, hi.X, hi.Y);
        if (FForm)
            FForm->Redraw(false);
        return;
    }
    if (Shift & Qt::ShiftModifier) {
        // With a tool active or an item half built, Shift clears the selection; otherwise it adds
        // the item under the mouse or takes it out again.
        if (FMode != TDrawMode::dmNone || (FCurrent && !FCurrent->IsComplete()))
            FSelection.clear();
        else if (TDrawingItem *item = ItemAt(X, Y))
            ToggleSelected(item);
        if (FForm)
            FForm->Redraw(false);
        return;
    }

    // A plain click starts from an empty selection, so it leaves at most the one item it picks
    // selected.
    FSelection.clear();
    if (!FCurrent) {
        TDrawingItem *picked = nullptr;
        if (FMode == TDrawMode::dmBasePoint) {
            FOrigin = {Extended(X), Extended(Y)};
            FOriginSet = true;
            handled = true;
            // Takes up the tool that SetMode remembered; dmNone if none was chosen meanwhile.
            FMode = FToolAfterBasePoint;
            FToolAfterBasePoint = TDrawMode::dmNone;
            if (FForm)
                FForm->SetCommandText(ModePrompt(FMode));
        } else if (CreatesItems(FMode)) {
            // The new item receives this same click below, so the click that creates it also
            // counts as its first.
            FCurrent = CreateToolItem();
        } else if (FMode == TDrawMode::dmTrim || FMode == TDrawMode::dmExtend) {
            picked = ItemAt(X, Y);
            // When the item refuses the trim or extension, handled stays false and the click goes
            // on to select it. On success its shape has changed, and the snap points with it.
            if (picked && (FMode == TDrawMode::dmTrim ? picked->Trim(X, Y) : picked->Extend(X, Y))) {
                RebuildSnapPoints();
                handled = true;
            }
        } else if (FMode == TDrawMode::dmFillet || FMode == TDrawMode::dmProfile) {
            picked = ItemAt(X, Y);
            if (picked && FForm)
                FMode == TDrawMode::dmFillet ? FForm->PickFilletItem(picked) : FForm->PickProfileItem(picked);
            // Set even when no item was hit, so a miss neither selects anything nor starts a
            // selection box.
            handled = true;
        }
    }
    if (FCurrent)
        handled = FCurrent->MouseDown(Button, Shift, X, Y);
    // Reached when neither tool nor current item took the click: an item under the mouse is
    // selected and becomes current, and empty ground becomes the first corner of a selection box.
    if (!handled && FSelection.empty() && !FRubber) {
        if (TDrawingItem *item = ItemAt(X, Y)) {
            FCurrent = item;
            ToggleSelected(item);
            handled = true;
        } else {
            FRubberStart = PixelToModel(X, Y);
            FRubber = true;
        }
    } else {
        FRubber = false;
    }
    if (!handled)
        FCurrent = nullptr;
    else if (FForm)
        FForm->Redraw(FCurrent == nullptr);
}

void TVHDrawing::MouseMove(Qt::KeyboardModifiers Shift, int X, int Y)
{
    FMouse = {X, Y};
    FOldHot = FHotItem;
    FHotItem = nullptr;
    // While a box is being drawn, no item is highlighted and the snap is left as it was.
    if (!FRubber) {
        if (FCurrent) {
            FCurrent->MouseMove(Shift, X, Y);
        } else {
            // Without a current item, the first one that accepts the move becomes the hot item,
            // and those after it do not hear of the move.
            for (TDrawingItem *item : FItems)
                if (item->MouseMove(Shift, X, Y)) {
                    FHotItem = item;
                    break;
                }
        }
        UpdateSnap(X, Y);
    }
    // A snapped position is shown in place of the mouse's own. Model y runs down, so its sign is
    // turned for display: 30 is shown as -30.
    const TGeoPoint shown = FSnap ? FSnap->Point : PixelToModel(FMouse.X, FMouse.Y);
    if (FForm) {
        FForm->ShowX(double(shown.X));
        FForm->ShowY(double(-shown.Y));
        FForm->Redraw(false);
    }
}

void TVHDrawing::MouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int X, int Y)
{
    // The current item gets the release alone, whether it uses it or not.
    if (FCurrent) {
        FCurrent->MouseUp(Button, Shift, X, Y);
        return;
    }
    for (TDrawingItem *item : FItems)
        if (item->MouseUp(Button, Shift, X, Y))
            return;
}

void TVHDrawing::KeyDown(int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_Escape) {
        CancelTool();
    } else if (Key == Qt::Key_Delete && (FCurrent || !FSelection.empty())) {
        DeleteSelection();
    }
}

void TVHDrawing::DeleteSelection()
{
    // A current item outside the selection is handled on its own. With it complete and three
    // others selected, two undo steps arise: one holding it and one holding the three.
    if (FCurrent && !Contains(FSelection, FCurrent)) {
        // An item still being built is dropped like a cancelled tool: undo never brings back
        // half an item.
        if (FCurrent->IsComplete())
            RemoveItem(FCurrent, true);
        else
            FreeItem(FCurrent);
    }
    if (!FSelection.empty()) {
        // One step takes the whole selection, so a single undo restores all of it; RemoveItem is
        // therefore told not to open its own.
        TDUndoNode *step = FUndo->NewStep();
        // A copy, because RemoveItem erases each item from FSelection during the loop.
        const std::vector<TDrawingItem *> selected = FSelection;
        for (TDrawingItem *item : selected) {
            RemoveItem(item, false);
            step->AddItem(item, TUndoKind::ukRemoved);
        }
    }
    FSelection.clear();
    if (FForm)
        FForm->Redraw(true);
}

void TVHDrawing::SetMouse(int X, int Y) { FMouse = {X, Y}; }

void TVHDrawing::GetDrawArea(TPoint &TopLeft, TPoint &BottomRight) const
{
    // Without a form both corners stay at zero.
    TopLeft = BottomRight = {};
    if (FForm)
        FForm->GetDrawArea(TopLeft, BottomRight);
}

void TVHDrawing::ToggleSelected(TDrawingItem *Item)
{
    if (Contains(FSelection, Item))
        std::erase(FSelection, Item);
    else
        FSelection.push_back(Item);
}

void TVHDrawing::AddOverlay(TDrawingItem *Item) { FOverlays.push_back(Item); }

// Overlays are only pointed at, so this frees nothing; items named nowhere else go with the next
// FreeUnnamedItems.
void TVHDrawing::ClearOverlays() { FOverlays.clear(); }
