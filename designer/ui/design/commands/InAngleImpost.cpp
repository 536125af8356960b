// The inner-angle impost tool: its handles, how they are picked and how the tool draws them over
// the canvas's picture.
#include "designer/ui/design/commands/InAngleImpost.h"

#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/Form2.h"
#include "platform/gdi/PaintDeviceContext.h"

#include <QPainter>
#include <algorithm>

namespace {

// Runs the pick of a bar point and an opening corner as a small state machine over square handles.
// Start puts six handles on the bar and others on the corners of the two openings beside it;
// CanvasMouseDown finds the handle under the mouse, whose MouseDown changes its own flags and
// reports to SelectImpostPoint or SelectPlanePoint. Those keep the current pair, the fixed point
// and the button's state, and CloseClick then applies the pair or cancels. Handles hold pointers
// into the bar and the openings, not copies, so Start must run again once these are rebuilt.
constexpr QRgb SelectedColor = qRgb(255, 0, 0);
constexpr QRgb PivotColor = qRgb(0, 0, 0);
constexpr QRgb HoveredColor = qRgb(255, 255, 0);
constexpr QRgb PlainColor = qRgb(0, 0, 255);

// The opening of the frame with the bar's corner among its own corners, else with a corner at its
// place.
TPlane *PlaneWithCorner(const TMainFrame &frame, const TGeoPoint *corner)
{
    // Identity is tried over all openings before position, so that an opening which merely has a
    // corner at the same place does not win over the one that shares the bar's own point.
    for (TPlane *plane : frame.Planes)
        if (plane->IndexOfVertex(corner) >= 0)
            return plane;
    for (TPlane *plane : frame.Planes)
        if (plane->IndexOfVertexPoint(*corner) >= 0)
            return plane;
    return nullptr;
}

int VertexOf(const TPlane &plane, const TGeoPoint *corner)
{
    const int at = plane.IndexOfVertex(corner);
    return at >= 0 ? at : plane.IndexOfVertexPoint(*corner);
}

} // namespace

// ---- Handles.

QRect TIAPnt::Rect() const
{
    if (!Point)
        return {};
    // Centred on the point: with a side of 8, a point at X 100 gives a square from 96 to 103. The
    // coordinates are used as pixels without scaling.
    return {static_cast<int>(Point->X - Side / 2), static_cast<int>(Point->Y - Side / 2), Side, Side};
}

void TIAPnt::Paint(QImage &surface)
{
    if (!Visible || !Point)
        return;
    // One colour is shown when several flags are set: selected wins over pivot, pivot over
    // hovered.
    const QRgb color = Selected ? SelectedColor : Pivot ? PivotColor : Hovered ? HoveredColor : PlainColor;
    // Clipping keeps the direct writes inside the image; a handle wholly outside gives an empty
    // box and the loop does not run.
    const QRect box = Rect().intersected(surface.rect());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(surface.scanLine(y));
        // QRect::right() is the last column inside the box, hence the + 1 for the end of the fill.
        // The cast above needs a surface with 32 bits per pixel.
        std::fill(line + box.left(), line + box.right() + 1, color);
    }
}

void TIAImpPnt::MouseDown()
{
    // The first click picks the moving point, a click on another handle makes that the pivot, and
    // a click on the pivot turns it into the moving point. For example, b1 then e gives b1 moving
    // with pivot e; e once more gives e moving and no pivot.
    TInAngleImpost &tool = *Owner;
    const bool anySelected = std::any_of(tool.ImpostPoints.begin(), tool.ImpostPoints.end(),
                                         [](const auto &handle) { return handle->Selected != 0; });
    if (!anySelected) {
        Selected ^= 1;
        tool.SelectImpostPoint(Selected ? this : nullptr);
        return;
    }
    if (this == tool.CurrentImpost)
        return;
    // Pivot is cleared before the call, because SelectImpostPoint takes a handle as the moving
    // point only when it is not a pivot.
    if (Pivot) {
        Pivot = 0;
        for (const auto &handle : tool.ImpostPoints)
            handle->Selected = 0;
        Selected = 1;
        tool.SelectImpostPoint(this);
        return;
    }
    // The selected handle keeps its flag; SelectImpostPoint clears any earlier pivot.
    Pivot = 1;
    tool.SelectImpostPoint(this);
}

void TIAPlnPnt::Paint(QImage &surface)
{
    // An opening corner that is the very point of a bar handle is left to that handle to draw.
    if (!Owner->IsImpostPoint(Point))
        TIAPnt::Paint(surface);
}

void TIAPlnPnt::MouseDown()
{
    // A second click on the same corner drops the pick and passes null.
    Selected ^= 1;
    Owner->SelectPlanePoint(Selected ? this : nullptr);
}

void TIAPlnPnt::MouseMove() { Hovered = 1; }

void TIAClose::Paint(QImage &surface)
{
    if (!Visible || !Point)
        return;
    const QRect box = Rect();
    // The mark is drawn on a copy of the area and pasted back. The inner block ends the device
    // context before the copy is read.
    QImage under = surface.copy(box);
    {
        vh::gdi::PaintDeviceContext dc(&under);
        const int w = box.width(), h = box.height();
        // The tick wins over the cross, and with neither the area stays as it was. In a 16 by 16
        // box the tick runs from 0,8 through 8,15 to 15,0.
        if (Check) {
            dc.SelectPen(vh::gdi::Pen::solid(vh::gdi::RGB(0, 0, 255), 2));
            dc.MoveTo(0, h / 2);
            dc.LineTo(w / 2, h - 1);
            dc.LineTo(w - 1, 0);
        } else if (Cross) {
            dc.SelectPen(vh::gdi::Pen::solid(vh::gdi::RGB(255, 0, 0), 2));
            dc.MoveTo(0, 0);
            dc.LineTo(w - 1, h - 1);
            dc.MoveTo(w - 1, 0);
            dc.LineTo(0, h - 1);
        }
    }
    QPainter painter(&surface);
    painter.drawImage(box.topLeft(), under);
}

void TIAClose::MouseDown() { Owner->CloseClick(); }

// ---- The tool.

TInAngleImpost::TInAngleImpost(TForm2 *window) : Window(window), CloseButton(std::make_unique<TIAClose>(this)) {}

TInAngleImpost::~TInAngleImpost() = default;

void TInAngleImpost::ClearHandles()
{
    // The plain pointers go first, as two of them point at handles that the clears below destroy.
    // The close button is not touched, since it lives as long as the tool.
    CurrentImpost = nullptr;
    CurrentPlane = nullptr;
    FixedPoint = nullptr;
    PivotPoint = nullptr;
    ImpostPoints.clear();
    PlanePoints.clear();
}

void TInAngleImpost::Start(TImpost *bar)
{
    ClearHandles();
    Bar = bar;
    Plane1 = Plane2 = nullptr;
    m_frame = bar && bar->Owner ? GetRootFrame(bar->Owner) : nullptr;
    if (!bar || !bar->Owner)
        return;
    Plane1 = PlaneWithCorner(*bar->Owner, &bar->b1);
    Plane2 = PlaneWithCorner(*bar->Owner, &bar->b2);
    if (Plane1 && Plane2) {
        // Each opening leaves out the two corners of the bar side it borders, b1-e2 or b2-e1,
        // compared by address. Corner handles are made only if both openings were found.
        const auto addCorners = [this](const TPlane *plane, const TGeoPoint *skip1, const TGeoPoint *skip2) {
            for (const TPlaneVertex &v : plane->Vertices)
                if (v.Corner && v.Corner != skip1 && v.Corner != skip2)
                    PlanePoints.push_back(std::make_unique<TIAPlnPnt>(v.Corner, this));
        };
        addCorners(Plane1, &bar->b1, &bar->e2);
        addCorners(Plane2, &bar->b2, &bar->e1);
    }
    // The order decides the picking: HandleAt searches from the back, so the axis ends b and e win
    // where they overlap an outline corner.
    for (TGeoPoint *point : {&bar->b1, &bar->b2, &bar->e1, &bar->e2, &bar->b, &bar->e})
        ImpostPoints.push_back(std::make_unique<TIAImpPnt>(point, this));
    for (const auto &handle : ImpostPoints)
        handle->Visible = true;
    for (const auto &handle : PlanePoints)
        handle->Visible = true;
    CloseButton->Point = &bar->Mid;
    CloseButton->ShowCheck(false);
    CloseButton->Visible = true;
    // Must be set before the redraw, which does nothing while the tool is inactive.
    Active = 1;
    Redraw();
}

TDirectDraw *TInAngleImpost::GetCanvas() const
{
    // The form showing the root frame is preferred, and the tool's own window stands in when there
    // is none. A canvas bound to another control is not drawn on.
    auto *form = m_frame ? dynamic_cast<TForm2 *>(m_frame->GetActiveForm()) : nullptr;
    if (!form)
        form = Window;
    TDirectDraw *draw = form->GetDirectDraw();
    return draw && draw->BoundControl == form ? draw : nullptr;
}

void TInAngleImpost::Redraw()
{
    if (!Active)
        return;
    TDirectDraw *draw = GetCanvas();
    if (!draw || !draw->HasSurfaces())
        return;
    // Drawn on a fresh copy, so the handles do not stay in the back buffer and old positions
    // vanish with the next redraw.
    Picture = draw->Back().copy();
    for (const auto &handle : ImpostPoints)
        handle->Paint(Picture);
    for (const auto &handle : PlanePoints)
        handle->Paint(Picture);
    CloseButton->Paint(Picture);
    // The dash-dot line joins the picked corner to the point opposite the moving one, and needs
    // all three pointers because they are dereferenced here.
    if (CurrentImpost && CurrentPlane && FixedPoint) {
        vh::gdi::PaintDeviceContext dc(&Picture);
        dc.SelectPen({vh::gdi::PenStyle::DashDot, 1, vh::gdi::RGB(0, 0, 255)});
        const vh::gdi::TPoint from = PntToTPoint(*CurrentPlane->Point);
        const vh::gdi::TPoint to = PntToTPoint(*FixedPoint);
        dc.MoveTo(from.X, from.Y);
        dc.LineTo(to.X, to.Y);
    }
    draw->DDrawFrameToWindow(0,
                             [this](vh::gdi::DeviceContext &dc, QImage &, int, int) { dc.DrawImage(0, 0, Picture); });
}

TIAPnt *TInAngleImpost::HandleAt(int x, int y) const
{
    if (!Active)
        return nullptr;
    if (CloseButton->Contains(x, y))
        return CloseButton.get();
    // The later handle lies above the earlier one, the bar's above the openings'.
    for (auto it = ImpostPoints.rbegin(); it != ImpostPoints.rend(); ++it)
        if ((*it)->Contains(x, y))
            return it->get();
    for (auto it = PlanePoints.rbegin(); it != PlanePoints.rend(); ++it)
        if ((*it)->Contains(x, y))
            return it->get();
    return nullptr;
}

bool TInAngleImpost::CanvasMouseDown(int x, int y)
{
    TIAPnt *handle = HandleAt(x, y);
    if (handle)
        handle->MouseDown();
    return handle != nullptr;
}

void TInAngleImpost::CanvasMouseMove(int x, int y)
{
    if (!Active)
        return;
    bool changed = false;
    // Hover flags are cleared before the handle under the mouse sets its own, so a handle the
    // mouse has left is repainted too.
    for (const auto &handle : PlanePoints)
        if (handle->Hovered) {
            handle->Hovered = 0;
            changed = true;
        }
    if (TIAPnt *handle = HandleAt(x, y)) {
        handle->MouseMove();
        changed = changed || handle->Hovered;
    }
    if (changed || (CurrentImpost && CurrentPlane))
        Redraw();
}

bool TInAngleImpost::IsImpostPoint(const TGeoPoint *point) const
{
    // Compares addresses, so a different point at the same coordinates does not count; CloseClick
    // compares positions instead.
    return std::any_of(ImpostPoints.begin(), ImpostPoints.end(),
                       [point](const auto &handle) { return handle->Point == point; });
}

void TInAngleImpost::ShowCheckState() { CloseButton->ShowCheck(CurrentImpost && CurrentPlane); }

void TInAngleImpost::SelectImpostPoint(TIAImpPnt *handle)
{
    // Picking the current moving point again changes nothing.
    if (handle && handle == CurrentImpost && !handle->Pivot)
        return;
    // A pivot leaves the moving point as it was, so the pair of moving point and pivot survives
    // the call.
    if (handle && !handle->Pivot)
        CurrentImpost = handle;
    ShowCheckState();
    if (!handle) {
        Redraw();
        return;
    }
    // With no pivot flag left, the stored point would name a former pivot.
    if (!std::any_of(ImpostPoints.begin(), ImpostPoints.end(), [](const auto &h) { return h->Pivot != 0; }))
        PivotPoint = nullptr;
    if (handle->Selected) {
        for (const auto &other : ImpostPoints)
            if (other.get() != handle)
                other->Selected = 0;
        TImpost &bar = *Bar;
        TGeoPoint *const moving = handle->Point;
        // Each point's fixed partner: the other axis end, or the other end of its outline edge.
        const std::pair<TGeoPoint *, TGeoPoint *> partners[] = {{&bar.b, &bar.e},   {&bar.e, &bar.b},
                                                                {&bar.b1, &bar.e2}, {&bar.e2, &bar.b1},
                                                                {&bar.b2, &bar.e1}, {&bar.e1, &bar.b2}};
        for (const auto &[point, partner] : partners)
            if (point == moving)
                FixedPoint = partner;
        const bool movesB = moving == &bar.b || moving == &bar.b1 || moving == &bar.b2;
        // The corners hidden for the previous moving point come back before the new ones are
        // hidden.
        for (const auto &plane : PlanePoints)
            plane->Visible = true;
        // Each opening borders one side of the bar, with one corner at the moving end and one at
        // the fixed end. If b moves, these are b1 and e2 here, and b2 and e1 for the other
        // opening.
        if (Plane1)
            HideFixedNeighbour(Plane1, movesB ? &bar.e2 : &bar.b1, movesB ? &bar.b1 : &bar.e2);
        if (Plane2)
            HideFixedNeighbour(Plane2, movesB ? &bar.e1 : &bar.b2, movesB ? &bar.b2 : &bar.e1);
    }
    if (handle->Pivot) {
        for (const auto &other : ImpostPoints)
            if (other.get() != handle)
                other->Pivot = 0;
        PivotPoint = handle->Point;
    }
    Redraw();
}

void TInAngleImpost::HideFixedNeighbour(TPlane *plane, const TGeoPoint *fixedCorner, const TGeoPoint *movingCorner)
{
    const int at = VertexOf(*plane, fixedCorner);
    if (at < 0)
        return;
    const qsizetype n = plane->Vertices.size();
    // Adding n before taking 1 keeps the index from going negative: for corner 0 of 4 it gives 3.
    const TGeoPoint *before = plane->Vertices[(at + n - 1) % n].Corner;
    const TGeoPoint *after = plane->Vertices[(at + 1) % n].Corner;
    const auto isMoving = [movingCorner](const TGeoPoint *corner) {
        return corner == movingCorner || (corner && PntEqual(corner, movingCorner));
    };
    // One neighbour of the fixed corner is the bar's moving corner and the other is the one to
    // hide. With corners b1, e2, P, Q and e2 fixed, b1 is the moving one and P is hidden.
    const TGeoPoint *away = isMoving(before) ? after : before;
    for (const auto &handle : PlanePoints)
        if (handle->Point == away) {
            handle->Visible = false;
            handle->Selected = 0;
            // A hidden corner cannot stay picked, so the pick is dropped and the button loses its
            // tick.
            if (CurrentPlane == handle.get()) {
                CurrentPlane = nullptr;
                ShowCheckState();
            }
        }
}

void TInAngleImpost::SelectPlanePoint(TIAPlnPnt *handle)
{
    // Null is accepted: it clears every corner's flag and leaves no current corner.
    if (handle == CurrentPlane)
        return;
    for (const auto &other : PlanePoints)
        if (other.get() != handle)
            other->Selected = 0;
    CurrentPlane = handle;
    ShowCheckState();
    Redraw();
}

void TInAngleImpost::CloseClick()
{
    if (!CloseButton->Check) {
        Cancel(true);
        return;
    }
    // If Apply refuses, the pair stays picked and another corner can be chosen. After success
    // Start has made new handles, and the steps below work on those.
    if (CurrentImpost && CurrentPlane && !Apply())
        return;
    CloseButton->ShowCheck(false);
    // Corners lying where a bar point lies are removed. The current pick is cleared inside the
    // test, before the handle it points at is destroyed.
    std::erase_if(PlanePoints, [this](const std::unique_ptr<TIAPlnPnt> &plane) {
        const bool onBar = std::any_of(ImpostPoints.begin(), ImpostPoints.end(),
                                       [&plane](const auto &handle) { return PntEqual(handle->Point, plane->Point); });
        if (onBar && plane.get() == CurrentPlane)
            CurrentPlane = nullptr;
        return onBar;
    });
    Redraw();
}

void TInAngleImpost::Cancel(bool redraw)
{
    Picture = QImage();
    // Cleared before the window redraws, so that Redraw leaves the finished picture alone.
    Active = 0;
    CloseButton->Visible = false;
    // It pointed at the bar's Mid and must not outlive the tool's hold on the bar.
    CloseButton->Point = nullptr;
    ClearHandles();
    Bar = nullptr;
    m_frame = nullptr;
    Plane1 = Plane2 = nullptr;
    if (redraw)
        Window->RedrawConstruction();
}

void TInAngleImpost::ForgetFrame(const TMainFrame *frame)
{
    // The construction is being replaced: the window redraws once it is done.
    if (Active && m_frame == frame)
        Cancel(false);
}
