// The plane rebuild: a frame's openings are no primary data, they are traced again from the side
// pieces of its bars after every change, split into the outline of the whole frame and the inner
// openings, and given back what the user had attached to the old ones.
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/muntin/Shpros.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

bool SamePiece(const TSideSeg &a, const TSideSeg &b)
{
    return a.PStart == b.PStart && a.PEnd == b.PEnd && a.Bar == b.Bar;
}

// The side pieces of every bar in bar order; pieces without length, or already pooled, left out.
std::vector<TSideSeg> CollectSidePieces(const TOwnedList<TImpost> &bars)
{
    std::vector<TSideSeg> pool;
    for (TImpost *bar : bars) {
        for (const TSideSeg &piece : bar->GetSideSegments()) {
            if (!piece.PStart || !piece.PEnd || PntEqual(piece.PStart, piece.PEnd))
                continue;
            if (std::none_of(pool.begin(), pool.end(), [&piece](const TSideSeg &p) { return SamePiece(p, piece); }))
                pool.push_back(piece);
        }
    }
    return pool;
}

bool Touches(const TGeoPoint *p, TGeoPoint current)
{
    return GeoAbs(p->X - current.X) < 0.01L && GeoAbs(p->Y - current.Y) < 0.01L;
}

// Three corners or more, or two with an arc side: an arc closed by its chord or by another arc.
bool IsClosedOpening(const TPlane &plane)
{
    const qsizetype n = plane.Vertices.size();
    if (n >= 3)
        return true;
    return n == 2 && std::any_of(plane.Vertices.begin(), plane.Vertices.end(),
                                 [](const TPlaneVertex &v) { return v.SideBar && v.SideBar->IsArc(); });
}

bool SameSegment(const TPrimInf &a, const TPrimInf &b)
{
    const auto same = [](TGeoPoint p, TGeoPoint q) { return p.X == q.X && p.Y == q.Y; };
    return same(a.Start, b.Start) && same(a.End, b.End) && same(a.SideStart, b.SideStart) &&
           same(a.SideEnd, b.SideEnd) && a.Kind == b.Kind && a.Radius == b.Radius && same(a.Centre, b.Centre) &&
           same(a.Middle, b.Middle) && a.Tag == b.Tag && a.Bar == b.Bar;
}

// The openings that hold the first corners of the others: the outlines of the whole frame. An
// opening left alone stays an inner one.
std::vector<TPlane *> FindOuterPlanes(const TMainFrame &frame)
{
    const auto firstInside = [&frame](const TPlane *plane, const TPlane *outer) {
        const TPlaneVertex &first = plane->Vertices.front();
        return first.Corner && frame.CreateContourRegion(outer).contains(PntToTPoint(*first.Corner));
    };
    std::vector<TPlane *> rest(frame.Planes.begin(), frame.Planes.end());
    std::vector<TPlane *> outer;
    while (rest.size() > 1) {
        // The candidate moves on to every later opening that holds its first corner.
        size_t candidate = 0;
        for (size_t i = 1; i < rest.size();) {
            if (firstInside(rest[candidate], rest[i])) {
                rest.erase(rest.begin() + std::ptrdiff_t(candidate));
                candidate = i - 1;
                i = candidate + 1;
            } else {
                ++i;
            }
        }
        TPlane *found = rest[candidate];
        rest.erase(rest.begin() + std::ptrdiff_t(candidate));
        std::erase_if(rest, [&](const TPlane *plane) { return firstInside(plane, found); });
        outer.push_back(found);
    }
    return outer;
}

} // namespace

void TMainFrame::RebuildAllPlanes()
{
    for (TMainFrame *sash : Sashes)
        sash->RebuildPlanes();
    RebuildPlanes();
}

bool TMainFrame::TracePlaneContour(std::vector<TSideSeg> &pool, QList<TPlaneVertex> &vertices, TGeoPoint current)
{
    bool appended = false;
    for (;;) {
        auto touching = pool.end();
        bool atStart = false;
        for (auto it = pool.begin(); it != pool.end(); ++it) {
            atStart = Touches(it->PStart, current);
            if (atStart || Touches(it->PEnd, current)) {
                touching = it;
                break;
            }
        }
        if (touching == pool.end())
            return appended;
        const TSideSeg piece = *touching;
        pool.erase(touching);
        vertices.push_back({atStart ? piece.PStart : piece.PEnd, piece.Bar});
        current = atStart ? *piece.PEnd : *piece.PStart;
        appended = true;
    }
}

void TMainFrame::RebuildPlanes()
{
    // Against re-entry through message pumping; the owning thread may enter again.
    std::lock_guard<QRecursiveMutex> guard(Lock);
    TDesignWindow *window = GetActiveForm();

    // The window keeps pointing at a live opening while the old ones go.
    std::unique_ptr<TPlane> decorCopy;
    if (window && window->DecorPlane && Planes.contains(window->DecorPlane)) {
        decorCopy = TPlane::CreateCopy(*window->DecorPlane);
        window->DecorPlane = decorCopy.get();
    }
    std::vector<std::unique_ptr<TPlane>> excluded;
    KeepExcludedPlanes(excluded);
    std::optional<vh::gdi::Region> selected;
    for (TPlane *plane : Planes)
        if (window && window->MultiSelectionEmpty() && plane->Selected)
            selected = plane->GetInnerRegion();
    Planes.clear();
    for (TShpros *set : Shpros)
        set->Plane = nullptr;
    OuterPlanes.clear();

    std::vector<TSideSeg> pool = CollectSidePieces(Bars);
    while (!pool.empty()) {
        auto plane = std::make_unique<TPlane>(this, FrameProf);
        const TSideSeg seed = pool.front();
        pool.erase(pool.begin());
        plane->AddVertex(seed.PStart, seed.Bar);
        if (TracePlaneContour(pool, plane->Vertices, *seed.PEnd) && IsClosedOpening(*plane))
            Planes.append(std::move(plane));
    }
    for (TPlane *plane : FindOuterPlanes(*this))
        OuterPlanes.append(Planes.take(plane));

    for (TPlane *plane : Planes) {
        plane->RemoveDuplicateVertices();
        plane->ResetSideLengths();
    }
    // The glass of the first corner that holds glass goes to the whole opening.
    for (TPlane *plane : Planes) {
        for (const TPlaneVertex &v : plane->Vertices) {
            const TGlassDescr *glass = v.Corner ? GetPlaneGlass(v.Corner) : nullptr;
            if (glass && glass->IsSet) {
                const TGlassDescr descr = *glass;
                plane->SetGlassDescr(descr);
                break;
            }
        }
    }
    RestoreExcludedFlags(excluded);
    MatchSashPlanes();
    LinkSashesToBars();
    if (selected)
        ReselectPlane(*selected);
    if (decorCopy) {
        // No successor: the window is left with no decor opening rather than a released copy.
        window->DecorPlane = nullptr;
        for (TPlane *plane : Planes) {
            if (!plane->SharesVertices(decorCopy.get()))
                continue;
            window->DecorPlane = plane;
        }
        decorCopy.reset();
    }
    for (TPlane *plane : Planes)
        if (TShpros *set = plane->FindMuntinSet())
            set->Plane = plane;

    TContour contour;
    if (!OuterPlanes.isEmpty() && OuterContourChanged(contour)) {
        OuterContour = std::move(contour);
        const vh::gdi::TPoint centre = OuterPlanes.first()->InnerCentre();
        OuterCentre = PntFromInts(centre.X, centre.Y);
        // Only a changed outline moves the bars' sides; an impost moved inside changes none.
        for (TImpost *bar : Bars)
            bar->ClassifyOrientation();
    }
    GetOuterBoxCorner(OuterBoxCorner);
}

bool TMainFrame::OuterContourChanged(TContour &fresh) const
{
    fresh.Segs = OuterPlanes.isEmpty() ? std::vector<TPrimInf>{} : OuterPlanes.first()->BaseContour();
    if (OuterContour.Segs.empty() || fresh.Segs.size() != OuterContour.Segs.size())
        return true;
    for (size_t i = 0; i < fresh.Segs.size(); ++i)
        if (!SameSegment(fresh.Segs[i], OuterContour.Segs[i]))
            return true;
    return false;
}

void TMainFrame::GetOuterBoxCorner(TGeoPoint &corner) const
{
    if (OuterPlanes.isEmpty()) {
        corner = {0, 0};
        return;
    }
    const vh::gdi::TRect box = CreateContourRegion(OuterPlanes.first()).boundingBox();
    corner = PntFromInts(box.Left, box.Top);
}
