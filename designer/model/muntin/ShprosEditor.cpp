// The interactive muntin editor: the design window forwards its mouse events in model units to
// the layout under edit, which selects, draws and drags bars, pans the construction and keeps
// the properties form showing the selection.
#include "designer/model/muntin/Shpros.h"

#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/Measure.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MouseButton.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/ShPropsForm.h"
#include "designer/model/muntin/ShSizeLines.h"

#include <cmath>
#include <cstdlib>

namespace {

// Farther than this across the bar, in whole units, a release moves the selected bar.
constexpr int DragThreshold = 3;

bool IsToBars(TShLineMode mode) { return mode == TShLineMode::HorizontalToBars || mode == TShLineMode::VerticalToBars; }

bool IsVerticalTool(TShLineMode mode) { return mode == TShLineMode::Vertical || mode == TShLineMode::VerticalToBars; }

} // namespace

// Null without a plane or an owning frame, so callers test the result. A window in hand therefore
// also proves that Plane and its owner exist, which Reset relies on.
TDesignWindow *TShpros::Window() const
{
    return Plane && Plane->Owner ? GetRootFrame(Plane->Owner)->GetActiveForm() : nullptr;
}

// Toggles every bar under the point, so a click on a crossing can change several. Without keep the
// old selection is dropped first and a hit always ends up selected; with keep a second hit
// unselects. The result tells that something was hit, even if that only unselected it.
bool TShpros::SelectAt(Extended x, Extended y, bool keep, bool updateForm)
{
    if (!keep)
        ClearSelection();
    const TGeoPoint p{x, y};
    bool toggled = false;
    for (int32_t i = 0; i < Segms->Count(); ++i) {
        TShSegment &s = Segms->Items[size_t(i)];
        bool hit = false;
        if (s.Kind == 1) {
            std::vector<vh::gdi::TPoint> band;
            for (const TGeoPoint &q : Segms->Outline(i))
                band.push_back(PntToTPoint(q));
            hit = !band.empty() && vh::gdi::Region::polygon(band, vh::gdi::FillMode::Winding).contains(PntToTPoint(p));
        } else {
            const Extended d =
                DistToLineSigned(p, Juncs->Items[size_t(s.BeginJunc)].Pos, Juncs->Items[size_t(s.EndJunc)].Pos);
            // The distance is in model units and ProfileWidth in millimetres, hence Scale. At
            // Scale 10 and a width of 26, anything nearer than 1.3 units hits.
            hit = std::fabs(d) * Scale < ProfileWidth * 0.5;
        }
        if (hit) {
            s.Selected = s.Selected ? 0 : 1;
            toggled = true;
        }
    }
    if (updateForm)
        UpdateEditor();
    return toggled;
}

bool TShpros::ClickSelect(uint8_t button, Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    TDesignWindow *window = Window();
    if (button != MouseButton::Left || !window)
        return false;
    const bool toggled = SelectAt(x, y, shift.testFlag(Qt::ShiftModifier), false);
    // Keeps ShprosSets listing this layout once, and just while it has a selected bar.
    if (SelectedCount() == 0)
        window->ShprosSets.removeAll(this);
    else if (!window->ShprosSets.contains(this))
        window->ShprosSets.append(this);
    return toggled;
}

// Decides what the gesture will be: Pressed for a bar to place or drag, Panning for moving the
// construction. The bar itself is added or moved in MouseUp.
void TShpros::MouseDown(uint8_t button, Qt::KeyboardModifiers shift, int32_t x, int32_t y)
{
    if (button != MouseButton::Left)
        return;
    const TGeoPoint p{double(x), double(y)};
    if (Glass.Region.isEmpty() || !Glass.Region.contains(x, y)) {
        if (SizeLines->HitTest(button, shift, x, y))
            return;
        SizeLines->ClearSelection();
        ClearSelection();
        ClearEditor();
        Panning = 1;
        CursorPoint = p;
        return;
    }
    SizeLines->ClearSelection();
    Pressed = 1;
    PressPoint = CursorPoint = p;
    if (LineMode != TShLineMode::Select)
        return;
    // With no tool chosen, a press that hits no bar pans even inside the glass.
    if (!SelectAt(p.X, p.Y, shift.testFlag(Qt::ShiftModifier), true)) {
        ClearSelection();
        ClearEditor();
        Pressed = 0;
        Panning = 1;
    } else if (EditMode == 0) {
        Pressed = 0; // the standard mode only selects
    }
}

void TShpros::MouseMove(Qt::KeyboardModifiers, int32_t x, int32_t y)
{
    if (!Plane || !Plane->Owner)
        return;
    if (Panning) {
        TMainFrame *root = GetRootFrame(Plane->Owner);
        // CursorPoint follows every step, so each call shifts by the last step only: going from
        // 100 to 104 to 109 moves the frame by 4, then 5.
        root->Move({x - CursorPoint.X, y - CursorPoint.Y});
        root->BuildSizeLines(0);
        CursorPoint = {double(x), double(y)};
        Attach(Plane); // the contours follow the construction
        Redraw();
    } else if (Pressed && Glass.Region.contains(x, y)) {
        // Positions outside the glass are ignored, so the preview stays at the last point inside.
        CursorPoint = {double(x), double(y)};
    }
}

void TShpros::MouseUp(uint8_t button, Qt::KeyboardModifiers, int32_t x, int32_t y)
{
    if (button != MouseButton::Left)
        return;
    if (Pressed) {
        CursorPoint = {double(x), double(y)};
        // A release outside the glass changes no bar, but the form is still refreshed and the
        // press ended.
        if (Glass.Region.contains(x, y)) {
            bool changed = false;
            if (LineMode != TShLineMode::Select) {
                AddLine(x, y, LineMode);
                EndLineMode(); // one bar per choice of the tool
                changed = true;
            } else if (SelectedCount() == 1) {
                const int32_t i = SelectedIndex(0);
                const bool vertical = Segms->IsVertical(i);
                if (vertical || Segms->IsHorizontal(i)) {
                    // Only the shift across the bar counts. A vertical bar pressed at x 100 stays
                    // for a release at 103 and moves for one at 104, whatever y did.
                    const Extended across = vertical ? x - PressPoint.X : y - PressPoint.Y;
                    if (std::abs(int(across)) > DragThreshold) {
                        // The old bar goes first so that the new run does not meet it. Its
                        // direction was read beforehand, since after the deletion i may name
                        // another bar.
                        Segms->Delete(i);
                        Normalize();
                        AddLine(x, y, vertical ? TShLineMode::VerticalToBars : TShLineMode::HorizontalToBars);
                        changed = true;
                    }
                }
            }
            if (changed)
                RebuildSizeLines();
        }
        UpdateEditor();
        Pressed = 0;
    }
    if (Panning)
        Panning = 0;
}

// Shows where the pending bar would run and also writes its position to the form, so drawing has
// an effect beyond the canvas. In Select mode it needs exactly one selected bar.
void TShpros::DrawPreview(vh::gdi::DeviceContext &dc) const
{
    if (!Pressed || !Window())
        return;
    TGeoPoint a = CursorPoint, b = CursorPoint;
    bool vertical = false;
    if (LineMode == TShLineMode::Select) {
        if (SelectedCount() != 1)
            return;
        const int32_t i = SelectedIndex(0);
        vertical = Segms->IsVertical(i);
        if ((!vertical && !Segms->IsHorizontal(i)) || !RunAndSnap(CursorPoint, vertical, true, a, b))
            return; // an arc or a slanted bar shows nothing
    } else {
        vertical = IsVerticalTool(LineMode);
        const bool toBars = IsToBars(LineMode);
        // Both ends start at the cursor, so the run fills in just the coordinate along the bar.
        if (!(vertical ? RunVertical(a, toBars, a.Y, b.Y) : RunHorizontal(a, toBars, a.X, b.X)))
            return;
        SnapEnds(a, b, vertical ? TShAxis::Vertical : TShAxis::Horizontal);
    }
    const vh::gdi::TPoint from = PntToTPoint(a), to = PntToTPoint(b);
    DrawLineInt(dc, from.X, from.Y, to.X, to.Y);
    if (!Editor)
        return;
    if (vertical) {
        Editor->SetMode(TShPropsMode::Vertical);
        // Turns a model position into millimetres from the glass box: at Scale 10, X 150 and
        // GlassMin.X 300 give 1200.
        Editor->SetVertOffset(double(a.X * Scale - GlassMin.X));
    } else {
        Editor->SetMode(TShPropsMode::Horizontal);
        Editor->SetHorzOffset(double(a.Y * Scale - GlassMin.Y));
    }
}

// SelectedIndex counts from the end, so with several bars the offset shown is that of the last
// selected one in the list. Both end offsets are given only for a single bar, and a mixed
// selection clears the form.
void TShpros::UpdateEditor()
{
    if (!Editor)
        return;
    const int32_t count = SelectedCount();
    if (count == 0) {
        ClearEditor();
        return;
    }
    const TShSegment &s = Segms->Items[size_t(SelectedIndex(0))];
    const auto offset = [this](int32_t junction) {
        const TGeoPoint p = Juncs->Items[size_t(junction)].Pos;
        return TGeoPoint{p.X * Scale - GlassMin.X, p.Y * Scale - GlassMin.Y};
    };
    const TGeoPoint begin = offset(s.BeginJunc);
    if (count == 1) {
        Editor->SetBeginOffset(begin);
        Editor->SetEndOffset(offset(s.EndJunc));
    }
    if (AllSelectedHorizontal()) {
        Editor->SetMode(TShPropsMode::Horizontal);
        Editor->SetHorzOffset(double(begin.Y));
    } else if (AllSelectedVertical()) {
        Editor->SetMode(TShPropsMode::Vertical);
        Editor->SetVertOffset(double(begin.X));
    } else if (AllSelectedArcs()) {
        Editor->SetMode(TShPropsMode::Arc);
    } else if (count == 1) {
        Editor->SetMode(TShPropsMode::Slanted);
    } else {
        ClearEditor();
    }
}

void TShpros::ClearEditor()
{
    if (Editor)
        Editor->Clear();
}

void TShpros::DeleteSelected()
{
    Segms->DeleteSelected();
    RebuildSizeLines();
    UpdateEditor();
}

void TShpros::EndLineMode()
{
    TDesignWindow *window = Window();
    if (!window)
        return;
    LineMode = TShLineMode::Select;
    window->PressShModeSel();
}

void TShpros::Redraw() const
{
    if (TDesignWindow *window = Window())
        window->RedrawConstruction();
}

// Ends the editing of this layout and puts the window back in its main mode. The window's
// EditedShpros pointer is cleared before an empty layout is deleted, so the deletion has to stay
// last.
void TShpros::Reset()
{
    Panning = 0;
    Pressed = 0;
    ClearSelection();
    CountJuncs();
    TMainFrame *frame = Plane ? Plane->Owner : nullptr;
    if (frame)
        GetRootFrame(frame)->SetModified(true);
    if (TDesignWindow *window = Window()) {
        window->EditedShpros = nullptr;
        window->SetModified(true);
        window->SetEditMode(TEditMode::Main);
        if (!window->PropsPanelWide())
            window->TogglePropsPanel();
        window->HideShPropsForm();
        // The frame cannot be null here, as Window() needs a plane and an owner to give a window.
        TDesignWindow *block = GetRootFrame(frame)->OwnerWindow;
        if (FromBlock && block)
            block->ShowBlockLayout();
        else
            window->RedrawConstruction();
    }
    FromBlock = 0;
    if (frame && IsEmpty())
        frame->DeleteShpros(this); // destroys this layout: nothing of it is used after
}
