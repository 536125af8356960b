// The highlighted element of a frame tree, the hovered bar end, and the preview picture.
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "platform/gdi/DeviceContext.h"

void TMainFrame::RefreshBarItems()
{
    for (TImpost *bar : Bars)
        bar->RefreshListItem();
    for (TMainFrame *sash : Sashes)
        sash->RefreshBarItems();
}

void TMainFrame::ClearHighlight()
{
    HighlightedElement = std::monostate{};
    for (TMainFrame *sash : Sashes)
        sash->ClearHighlight();
}

// The frame's own highlight wins over those of its sashes, which are searched depth first. The
// monostate alternative stands for no highlight.
TMainFrame::THighlight TMainFrame::GetHighlighted() const
{
    if (!std::holds_alternative<std::monostate>(HighlightedElement))
        return HighlightedElement;
    for (const TMainFrame *sash : Sashes)
        if (THighlight found = sash->GetHighlighted(); !std::holds_alternative<std::monostate>(found))
            return found;
    return {};
}

// Matches by the kind of element, not by the object: asking with one bar returns whichever bar is
// highlighted. Sashes are asked before the frame itself, the reverse of the overload above.
TMainFrame::THighlight TMainFrame::GetHighlighted(const THighlight &element)
{
    for (TMainFrame *sash : Sashes)
        if (THighlight found = sash->GetHighlighted(element); !std::holds_alternative<std::monostate>(found))
            return found;
    if (!std::holds_alternative<std::monostate>(HighlightedElement) && HighlightedElement.index() == element.index())
        return HighlightedElement;
    // A query with a bar also changes state. Each frame that finds no match drops its plane
    // selection and its highlight, while a match returns early and leaves the frames not yet
    // reached as they were.
    if (std::holds_alternative<TImpost *>(element)) {
        for (TPlane *plane : Planes)
            plane->Selected = 0;
        HighlightedElement = std::monostate{};
    }
    return {};
}

void TMainFrame::DrawEndMarker(vh::gdi::DeviceContext &dc) const
{
    if (HighlightedJoint) {
        const vh::gdi::TPoint c = PntToTPoint(*HighlightedJoint);
        // A joint at (100, 50) gets a circle in the box from (90, 40) to (110, 60).
        dc.Ellipse(c.X - 10, c.Y - 10, c.X + 10, c.Y + 10);
    }
    for (const TMainFrame *sash : Sashes)
        sash->DrawEndMarker(dc);
}

void TMainFrame::DrawPreview(vh::gdi::DeviceContext &dc, int32_t width, int32_t height)
{
    const TPlane *outer = OuterPlanes.value(0);
    if (!outer)
        return;
    const TGeoPoint c = outer->GetBoxCentre();
    const TGeoPoint m = PntFromInts(width / 2, height / 2);
    const double oldScale = Scale;
    // The opening's centre is brought to the middle of the picture first, so that scaling about
    // that point keeps it there.
    Move(PntSub(m, c));
    SetScale(m, 10.0, false);
    Draw(&dc, nullptr, width, height);
    dc.FrameRgn(vh::gdi::Region::rect(0, 0, width, height), vh::gdi::Brush::solid(vh::gdi::RGB(0, 0, 0)), 1, 1);
    // The real construction was moved and scaled, so both steps are undone: the centre goes back
    // to c, then the old scale is set about c.
    Move(PntSub(c, m));
    SetScale(c, oldScale, false);
}
