// Mirroring a construction left to right, and flipping it for the other view side.
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/wood/WImpost.h"

#include <algorithm>
#include <vector>

// Reflects a frame tree about a vertical axis. The frame called first derives the axis from its
// outer contour and hands the same normal and line to its sashes, so the whole tree turns about
// one line. Mirror swaps the opening kinds, reorders and refits the bars, then rebuilds the
// openings. FlipView only reflects the bars' points and reverses HingeSign, which Draw uses to
// decide whether bars go under or over the sashes.
std::vector<vh::gdi::TPoint> TMainFrame::OuterContourPoints() const
{
    std::vector<vh::gdi::TPoint> points;
    for (const TPlane *plane : OuterPlanes)
        for (const TPlaneVertex &v : plane->Vertices)
            if (v.Corner)
                points.push_back(PntToTPoint(*v.Corner));
    return points;
}

// An empty box gives false and leaves both outputs untouched. The middle is a whole number: a box
// from 10 to 21 has its axis at 15.
bool TMainFrame::VerticalMirrorAxis(const vh::gdi::TRect &box, TGeoPoint &normal, TGeoLine &line)
{
    if (box.Left == box.Right || box.Top == box.Bottom)
        return false;
    const int xm = (box.Left + box.Right) / 2;
    const TGeoPoint p1 = PntFromInts(xm, box.Top);
    const TGeoPoint p2 = PntFromInts(xm, box.Bottom);
    line = LineByPoints(p1, p2);
    normal = VecTurnedCw(UnitVector(p2, p1));
    return true;
}

void TMainFrame::MirrorAxis(TGeoPoint &normal, TGeoLine &line) const
{
    const std::vector<vh::gdi::TPoint> points = OuterContourPoints();
    VerticalMirrorAxis(vh::gdi::Region::polygon(points, vh::gdi::FillMode::Alternate).boundingBox(), normal, line);
}

namespace {

// Left and right kinds swap in pairs, so mirroring twice restores the kind. Kinds without a side,
// such as Transom, stay as they are.
TFrameKind MirrorKind(TFrameKind kind)
{
    switch (kind) {
    case TFrameKind::TurnL:
        return TFrameKind::TurnR;
    case TFrameKind::TurnR:
        return TFrameKind::TurnL;
    case TFrameKind::TiltTurnL:
        return TFrameKind::TiltTurnR;
    case TFrameKind::TiltTurnR:
        return TFrameKind::TiltTurnL;
    case TFrameKind::StulpR:
        return TFrameKind::StulpL;
    case TFrameKind::StulpL:
        return TFrameKind::StulpR;
    case TFrameKind::Sliding1:
        return TFrameKind::Sliding2;
    case TFrameKind::Sliding2:
        return TFrameKind::Sliding1;
    default:
        return kind;
    }
}

bool IsContourBar(const TImpost *bar) { return bar->Kind == TBarKind::FrameBar || bar->Kind == TBarKind::SashBar; }

// The contour bars chained by their end neighbours from the first one, then the imposts, then the
// rest, each in its old order.
std::vector<TImpost *> MirroredBarOrder(const TOwnedList<TImpost> &bars)
{
    std::vector<TImpost *> order;
    const auto listed = [&order](const TImpost *bar) {
        return std::find(order.begin(), order.end(), bar) != order.end();
    };
    const auto first = std::find_if(bars.begin(), bars.end(), IsContourBar);
    // The number of imposts tells when the chain is complete: with four contour bars and one
    // impost in the list, the search ends once four bars are in order.
    const qsizetype imposts =
        std::count_if(bars.begin(), bars.end(), [](const TImpost *bar) { return bar->Kind == TBarKind::Impost; });
    if (first != bars.end()) {
        order.push_back(*first);
        // Several passes are needed when the list does not follow the chain. For a list A, D, C, B
        // chained A to B to C to D, the passes add B, then C, then D. The limit on passes ends the
        // loop if the chain is broken.
        for (qsizetype pass = 0; pass < bars.size() && qsizetype(order.size()) + imposts < bars.size(); ++pass)
            for (TImpost *bar : bars)
                if (IsContourBar(bar) && !listed(bar) && order.back()->Links.NeighbourE == bar)
                    order.push_back(bar);
    }
    for (TImpost *bar : bars)
        if (bar->Kind == TBarKind::Impost && !listed(bar))
            order.push_back(bar);
    // Also picks up contour bars the chain did not reach; a bar missing from the order would not
    // be moved with the others.
    for (TImpost *bar : bars)
        if (!listed(bar))
            order.push_back(bar);
    return order;
}

} // namespace

// The steps depend on each other: bars are reflected first, then reordered, then refitted, and
// only then are the openings rebuilt from them. With given false, normal and line are filled in
// here for the sashes to reuse.
void TMainFrame::Mirror(TGeoPoint &normal, TGeoLine &line, bool given)
{
    KindCode = MirrorKind(KindCode);
    if (!given)
        MirrorAxis(normal, line);
    for (TImpost *bar : Bars)
        bar->Mirror(normal, line);

    // Worked out after the bars are mirrored, so the chain follows the neighbour links as they
    // stand now.
    const std::vector<TImpost *> order = MirroredBarOrder(Bars);
    // Ownership passes through this list while the bars are reordered, so the objects survive and
    // pointers between them stay valid.
    std::vector<std::unique_ptr<TImpost>> taken;
    for (TImpost *bar : order)
        taken.push_back(Bars.take(bar));
    for (std::unique_ptr<TImpost> &bar : taken)
        Bars.append(std::move(bar));

    if (WoodKind() != TWoodKind::None) {
        // The sides changed places: every wooden bar chooses its millings again, keeping its profile.
        for (TImpost *bar : Bars)
            if (TWImpost *wood = AsWooden(bar))
                wood->SelectProfile(false);
        if (ParentFrame) {
            FitSashToPlane();
        } else {
            // All contour axes are set before the first bar is extended, since extending a bar
            // relies on its neighbours.
            for (TImpost *bar : Bars)
                if (IsContourBar(bar))
                    bar->AxisFromEdge();
            for (TImpost *bar : Bars)
                if (IsContourBar(bar))
                    bar->ExtendToNeighbours();
            // Imposts follow the contour bars they end on. Those marked Added get their manual
            // corners back instead of being extended.
            for (TImpost *bar : Bars)
                if (bar->Kind == TBarKind::Impost) {
                    if (bar->Added)
                        bar->RestoreManualCorners();
                    else
                        bar->ExtendToNeighbours();
                }
            UpdateBarOutlines();
        }
    } else {
        // Here too the contour bars are set before the imposts.
        for (TImpost *bar : Bars)
            if (bar->Kind != TBarKind::Impost)
                bar->SetAxis(bar->b, bar->e);
        for (TImpost *bar : Bars)
            if (bar->Kind == TBarKind::Impost)
                bar->SetAxis(bar->b, bar->e);
    }

    RebuildPlanes();
    for (TShpros *layout : Shpros)
        layout->Mirror(normal, line);
    // The shared axis carries each sash over to the other side of the parent; an axis of its own
    // would only turn it in place.
    for (TMainFrame *sash : Sashes)
        sash->Mirror(normal, line, true);
    // Until the parent's next rebuild matches it again, the sash's opening is its own glass.
    if (ParentFrame && !Planes.isEmpty())
        OwnPlane = TPlane::CreateCopy(*Planes.first());
}

// Opening kinds, bar order and openings are left alone. A second flip restores the sign of
// HingeSign.
void TMainFrame::FlipView(TGeoPoint &normal, TGeoLine &line, bool given)
{
    HingeSign = -HingeSign;
    if (!given)
        MirrorAxis(normal, line);
    for (TImpost *bar : Bars)
        bar->MirrorPoints(normal, line);
    // Sashes take the axis from above, as in Mirror, and each reverses its own HingeSign.
    for (TMainFrame *sash : Sashes)
        sash->FlipView(normal, line, true);
}
