// An opening in the decor layout mode: how it is drawn, which decorative bar lies under the
// mouse, the highlighted section of a bar, and the clicks on its bars and size lines.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/DrawColors.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MouseButton.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/PlaneFillColors.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>

namespace {

constexpr vh::gdi::Color DecorGlassFill = 16777040;
constexpr int InsetSize = 200;

// The bar's ends and the ends of the other decorative bars that lie on its axis, in order
// along it.
std::vector<TGeoPoint> SectionPoints(const TImpost &bar, const QList<TImpost *> &bars)
{
    // The bar's own ends come first, so even a bar that nothing else touches yields one section.
    std::vector<TGeoPoint> points{bar.b, bar.e};
    for (const TImpost *other : bars) {
        if (other == &bar)
            continue;
        // Points equal to the bar's own ends are left out, as they would add a section of no
        // length.
        for (const TGeoPoint p : {other->b, other->e})
            if (bar.PointOnAxis(p) && !PntEqual(&p, &bar.b) && !PntEqual(&p, &bar.e))
                points.push_back(p);
    }
    const TGeoPoint start = bar.b;
    // The begin point stays in place and the rest are ordered by distance from it. A bar from 0 to
    // 100 with other ends at 60 and 30 gives 0, 30, 60, 100, so that neighbours in the list bound
    // one section.
    std::sort(points.begin() + 1, points.end(), [&](TGeoPoint p, TGeoPoint q) {
        return PntDistance(start, p) < PntDistance(start, q);
    });
    return points;
}

} // namespace

// Paints from back to front: fill, frame, bars, size lines, highlight. Each step may cover the one
// before, so the order decides what stays visible. The result is true even without a device
// context.
bool TPlane::DrawDecorLayout(vh::gdi::DeviceContext *dc)
{
    if (!dc)
        return true;
    const vh::gdi::Region region = RegionOfSegments(LightContour(0));
    vh::gdi::Color fill = White;
    // Selection wins over the glass colour; an opening with neither selection nor glass
    // description stays white.
    if (Selected) {
        fill = PlaneSelectedFill;
    } else if (const TGlassDescr *glass = GetGlassDescr()) {
        fill = glass->PckTp == -2 ? White : glass->PckTp == -1 ? PlaneFillingFill : DecorGlassFill;
    }
    dc->FillRgn(region, vh::gdi::Brush::solid(fill));
    dc->FrameRgn(region, vh::gdi::Brush::solid(Black), 1, 1);
    if (DecorBars)
        for (TImpost *bar : *DecorBars)
            bar->Draw(dc);
    dc->SetTextAlign(vh::gdi::TA_BOTTOM | vh::gdi::TA_CENTER);
    dc->SetBkMode(vh::gdi::BkMode::Transparent);
    // The fonts come from the owner, so an opening without one shows its bars but no size lines.
    if (DecorLines && Owner)
        for (TSizeLine *line : *DecorLines)
            line->Draw(dc, Owner->VertLabelFont, Owner->LabelFont, false, QStringLiteral("#"));
    if (HighlightRegion)
        dc->FillRgn(*HighlightRegion, vh::gdi::Brush::solid(Red));
    return true;
}

// Where bars overlap, the one earlier in DecorBars is returned.
TImpost *TPlane::DecorBarAt(int32_t x, int32_t y) const
{
    if (!DecorBars)
        return nullptr;
    for (TImpost *bar : *DecorBars)
        if (bar->GetRegion().contains(x, y))
            return bar;
    return nullptr;
}

vh::gdi::Region TPlane::SectionRegion(TGeoPoint a, TGeoPoint b, double halfWidth)
{
    // The normal has the length halfWidth and is both added and subtracted, so the side it turns
    // to makes no difference to the area covered.
    const TGeoPoint n = PntScale(VecTurnedCw(UnitVector(a, b)), halfWidth);
    const auto whole = [](TGeoPoint p) {
        return vh::gdi::TPoint{static_cast<int32_t>(p.X), static_cast<int32_t>(p.Y)};
    };
    // The corners go round the outline, a+n, b+n, b-n, a-n, so its edges do not cross. Fractions
    // are cut off: a corner at 10.9 becomes 10.
    const vh::gdi::TPoint corners[4] = {whole(PntAdd(a, n)), whole(PntAdd(b, n)), whole(PntSub(b, n)),
                                        whole(PntSub(a, n))};
    return vh::gdi::Region::polygon(corners, vh::gdi::FillMode::Winding);
}

// Returns true when the mouse position was used for a drag or a highlighted section. In other
// cases any highlight left from before is removed and the result is false.
bool TPlane::HandleDecorMouse(int32_t x, int32_t y)
{
    if (!Owner)
        return false;
    TImpost *bar = DecorBarAt(x, y);
    TDImpost *decor = bar ? const_cast<TDImpost *>(AsDecor(bar)) : nullptr;
    TDesignWindow *window = Owner->GetActiveForm();
    const auto repaint = [window] {
        if (window)
            window->RedrawConstruction();
    };
    const TToolMode mode = Owner->EditMode;
    if (mode == TToolMode::Move || mode == TToolMode::Rotate) {
        // DragTo runs only for a bar whose pointer is grabbed. Once it reports a move, the size
        // lines are laid out again before the repaint, since they were measured from the old ends.
        if (decor && decor->Pointer.IsGrabbed() && decor->DragTo(x, y)) {
            DecorSizeLines();
            repaint();
            return true;
        }
    } else if (mode == TToolMode::SectionHighlight && decor && DecorBars) {
        const std::vector<TGeoPoint> points = SectionPoints(*decor, *DecorBars);
        // Half the profile width, turned into model units: GABAR 60 at scale 10 gives 3. A zero
        // scale counts as 1 to avoid the division by zero.
        const double half = decor->Prof.GABAR / 2 / (decor->Scale != 0 ? decor->Scale : 1);
        for (size_t i = 0; i < points.size(); ++i) {
            // The last index wraps to the first point, so that section spans the whole bar; it is
            // tried only after the shorter ones have missed.
            const vh::gdi::Region section = SectionRegion(points[i], points[(i + 1) % points.size()], half);
            if (!section.contains(x, y))
                continue;
            // Moving within the section already highlighted causes no redraw.
            if (!HighlightRegion || !(*HighlightRegion == section)) {
                HighlightRegion = section;
                repaint();
            }
            return true;
        }
    }
    // Reached when no section lies under the mouse or the mode is another one; the repaint happens
    // once, as the region is then gone.
    if (HighlightRegion) {
        HighlightRegion.reset();
        repaint();
    }
    return false;
}

bool TPlane::HitTestDecor(int32_t x, int32_t y, uint8_t button, Qt::KeyboardModifiers shift)
{
    bool hit = false;
    // HitEdit stands left of the ||, so it runs for each line even after one was hit. Swapping the
    // operands would leave the later lines uncalled.
    if (DecorLines)
        for (TSizeLine *line : *DecorLines)
            hit = line->HitEdit(x, y) || hit;
    // Outside the inner region the result rests on the inset square alone: a click strictly inside
    // its 200 by 200 units ends the editing.
    if (!GetInnerRegion().contains(x, y)) {
        TDesignWindow *window = Owner ? Owner->GetActiveForm() : nullptr;
        if (!window)
            return false;
        const vh::gdi::TPoint inset = window->GetInsetOrigin(InsetSize, InsetSize);
        if (x > inset.X && x < inset.X + InsetSize && y > inset.Y && y < inset.Y + InsetSize) {
            window->CloseDecorEditing();
            return true;
        }
        return false;
    }
    // The first bar that accepts the click ends the search. With Shift and the left button it also
    // becomes the root frame's highlighted element.
    if (DecorBars)
        for (TImpost *bar : *DecorBars) {
            if (!bar->ShowPopupMenu(x, y, button, shift))
                continue;
            if (button == MouseButton::Left && (shift & Qt::ShiftModifier) && Owner)
                GetRootFrame(Owner)->HighlightedElement = bar;
            return true;
        }
    return hit;
}
