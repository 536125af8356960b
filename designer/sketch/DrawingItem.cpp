/*
 * Supplies what sketch items share: defaults for drawing, mouse and editing calls, the handling of
 * their edits, the search for crossings and the point marker. Crossings are gathered by
 * IntersectAll, which goes through the drawing's items and lets IntersectWith append to one list;
 * snap points and EveryCrossing both build on it. The edits come from the drawing, while the item
 * keeps links to them in the order Tab follows. The value text and font of size items are here
 * too.
 */
#include "designer/sketch/DrawingItem.h"

#include "designer/sketch/DrawingWindow.h"
#include "designer/sketch/VHDrawing.h"
#include "platform/text/Numbers.h"

#include <tinyxml.h>

#include <algorithm>
#include <limits>

using namespace vh::gdi;

TDrawingItem::TDrawingItem(TVHDrawing *Drawing) : FDrawing(Drawing) {}

TDrawingItem::~TDrawingItem()
{
    // The window keeps the edits; a gone item only hides them.
    for (TDrwEdit *edit : FEdits)
        edit->SetActive(false);
}

// False from these defaults means that nothing was done, so an item type overrides just the calls
// it supports.
bool TDrawingItem::Draw(DeviceContext &) { return false; }
bool TDrawingItem::DrawBuilding(DeviceContext &) { return false; }
bool TDrawingItem::DrawHot(DeviceContext &) { return false; }
bool TDrawingItem::DrawSelected(DeviceContext &) { return false; }
bool TDrawingItem::MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { return false; }
bool TDrawingItem::MouseMove(Qt::KeyboardModifiers, int, int) { return false; }
bool TDrawingItem::MouseUp(Qt::MouseButton, Qt::KeyboardModifiers, int, int) { return false; }
std::vector<TGeoPoint> TDrawingItem::OwnSnapPoints() { return {}; }
bool TDrawingItem::HitTest(int, int) { return false; }
bool TDrawingItem::Extend(int, int) { return false; }
bool TDrawingItem::Trim(int, int) { return false; }
TRect TDrawingItem::GetBounds() { return {}; }
void TDrawingItem::EnterPoint(TGeoPoint) {}
// A type that overrides neither this nor RestoreState passes through undo and redo with its
// geometry untouched.
TDrawingItemState TDrawingItem::SaveState() { return {}; }
TDrawingItem *TDrawingItem::RestoreState(TDrawingItemState) { return this; }
std::unique_ptr<TiXmlElement> TDrawingItem::ToXml() { return nullptr; }

void TDrawingItem::SetPrompt(const QString &Text) const
{
    if (FDrawing->Form())
        FDrawing->Form()->SetCommandText(Text);
}

TDrwEdit *TDrawingItem::AddEdit(TDrwEditKind Kind)
{
    TDrwEdit *edit = FDrawing->CreateEdit(Kind);
    edit->SetOnTab([this](TDrwEdit &) { NextEdit(); });
    FEdits.push_back(edit);
    return edit;
}

TDrwEdit *TDrawingItem::ActiveEdit() const
{
    // An edit has to be both active and visible to count; a hidden one is passed over even if it
    // is still active.
    const auto live =
        std::find_if(FEdits.begin(), FEdits.end(), [](const TDrwEdit *e) { return e->Active() && e->Visible(); });
    return live == FEdits.end() ? nullptr : *live;
}

void TDrawingItem::NextEdit()
{
    TDrwEdit *active = ActiveEdit();
    const auto at = std::find(FEdits.begin(), FEdits.end(), active);
    if (!active || at == FEdits.end())
        return;
    // Past the last edit it wraps to the first. With a single edit, next is the active one itself,
    // so switching off has to come before switching on, or the edit would end up inactive.
    const auto next = std::next(at) == FEdits.end() ? FEdits.begin() : std::next(at);
    active->SetActive(false);
    (*next)->SetActive(true);
}

std::vector<TGeoPoint> TDrawingItem::GetSnapPoints()
{
    std::vector<TGeoPoint> points = OwnSnapPoints();
    // A list of its own, because IntersectAll clears what it is given and would wipe the item's
    // own snap points.
    std::vector<TGeoPoint> crossings;
    IntersectAll(crossings);
    points.insert(points.end(), crossings.begin(), crossings.end());
    return points;
}

bool TDrawingItem::IntersectWith(TDrawingItem *Other, std::vector<TGeoPoint> &Points)
{
    if (Other != this)
        AppendCrossings(FDrawing->CrossShapeOf(*this), FDrawing->CrossShapeOf(*Other), Points);
    // Tells whether the list holds points at all, including those from earlier calls, not whether
    // this pair crosses.
    return !Points.empty();
}

bool TDrawingItem::IntersectAll(std::vector<TGeoPoint> &Points)
{
    Points.clear();
    // The list may contain this item too; IntersectWith skips it.
    for (TDrawingItem *item : FDrawing->Items())
        IntersectWith(item, Points);
    return !Points.empty();
}

Pen TDrawingItem::HotPen() { return Pen::dotted(RGB(0, 0, 0)); }

void TDrawingItem::DrawMarker(DeviceContext &DC, TGeoPoint P) const
{
    const TRect r = MarkerRect(P);
    DC.FillRect(r, Brush::solid(RGB(0, 0, 255)));
    // The frame comes after the fill, which would otherwise paint over the border.
    DC.FrameRect(r, Brush::solid(RGB(0, 0, 0)));
}

std::vector<TGeoPoint> TDrawingItem::EveryCrossing()
{
    std::vector<TGeoPoint> points;
    IntersectAll(points);
    return points;
}

TRect TDrawingItem::MarkerRect(TGeoPoint P) const
{
    // Held inside the 32-bit range: a point far out saturates at its ends.
    constexpr int half = 5;
    const TPoint c = FDrawing->ModelToPixel(P);
    // Clamping leaves room for half, so the sums below can't overflow: a pixel at 2147483647
    // becomes 2147483642, and the right edge is 2147483647 again.
    const int x = std::clamp(c.X, std::numeric_limits<int>::min() + half, std::numeric_limits<int>::max() - half);
    const int y = std::clamp(c.Y, std::numeric_limits<int>::min() + half, std::numeric_limits<int>::max() - half);
    return {x - half, y - half, x + half, y + half};
}

QString TDrwSize::ValueText(double Value) { return vh::text::formatFloat(QStringLiteral("#####0.##"), Value); }

// Only the escapement varies, so values written at different angles keep the same face, height and
// weight.
Font TDrwSize::ValueFont(int Escapement)
{
    Font font;
    font.name = QStringLiteral("Tahoma");
    font.height = 20;
    font.weight = 700;
    font.escapement = Escapement;
    return font;
}
