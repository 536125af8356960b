/*
 * Rebuilds the links that tie dimension lines and connectors to the points of the block's
 * constructions. Arrange drops the old links, gathers the points of each frame together with both
 * ends of each connector, and sorts them into XIndex and YIndex. The dimension lines then take the
 * entries that lie at their coordinate, and LinkConnector gives each connector the points of the
 * constructions that touch it. Entries hold pointers to points, not copies, so links and indexes
 * have to be renewed together.
 */
#include "designer/ui/design/block/BlockManager.h"

#include "designer/geometry/Lines.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/dimension/SizeLine.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr Extended LineTolerance = 1e-9L;
constexpr Extended CornerTolerance = 0.00001L;

bool NearPoint(TGeoPoint p, TGeoPoint q)
{
    return std::hypot(p.X - q.X, p.Y - q.Y) < CornerTolerance;
}

// Entries made for a connector's own ends carry no bar, so they have no root and yield null.
TMainFrame *RootOf(const TBlockPointEntry &entry)
{
    if (!entry.Bar || !entry.Bar->Owner)
        return nullptr;
    return GetRootFrame(entry.Bar->Owner);
}

// The entries whose points lie on a side of the connector and whose construction touches it
// between its corners or at one of them.
void LinkConnector(TBlockConnector *connector, const std::vector<TBlockPointEntry> &candidates)
{
    const TGeoPoint c[4] = {connector->Corner(0), connector->Corner(1), connector->Corner(2), connector->Corner(3)};
    const TGeoLine side1 = LineByPoints(c[0], c[3]);
    const TGeoLine side2 = LineByPoints(c[1], c[2]);
    // Two passes are needed because one touching point brings in its whole construction. With a
    // side running from y 0 to 100, a frame with points at 50 and 150 on that line gets both
    // linked, since 50 lies between the corners. A frame whose points are at 150 and 250 gets
    // neither.
    std::vector<TBlockPointEntry> onSides;
    for (const TBlockPointEntry &e : candidates)
        if (PntOnLine(*e.Pnt, side1) || PntOnLine(*e.Pnt, side2))
            onSides.push_back(e);
    QList<TMainFrame *> touching;
    for (const TBlockPointEntry &e : onSides) {
        TMainFrame *root = RootOf(e);
        if (!root || touching.contains(root))
            continue;
        const TGeoPoint p = *e.Pnt;
        if (PntBetween(p, c[0], c[3]) || PntBetween(p, c[1], c[2])
            || std::any_of(std::begin(c), std::end(c), [&](TGeoPoint q) { return NearPoint(p, q); }))
            touching.append(root);
    }
    for (const TBlockPointEntry &e : onSides)
        if (TMainFrame *root = RootOf(e); root && touching.contains(root))
            connector->LinkPoint(e);
}
} // namespace

void TBlockManager::Arrange()
{
    // Without an open order the existing links and indexes stay as they were.
    if (!OrderOpen())
        return;
    for (TBlockSizeLine *line : SizeLines)
        line->LinkedPoints.clear();
    for (TBlockConnector *connector : Connectors)
        connector->ClearLinks();
    XIndex.clear();
    YIndex.clear();

    std::vector<TSizeRef> refs;
    int32_t count = 0;
    for (TMainFrame *frame : m_frames)
        frame->CountElements(refs, count, TMainFrame::TDimPointCollect::Fill);
    XIndex.reserve(refs.size() + size_t(Connectors.size()) * 2);
    for (const TSizeRef &ref : refs)
        XIndex.push_back({ref.Pnt, ref.Bar, nullptr, ref.Kind});
    for (TBlockConnector *connector : Connectors) {
        XIndex.push_back({connector->StartPoint(), nullptr, connector, 0});
        XIndex.push_back({connector->EndPoint(), nullptr, connector, 0});
    }
    // With no points at all the method ends here, links cleared, and SyncPlacements is not called.
    if (XIndex.empty())
        return;
    // Both indexes hold the same entries in different orders, so their sizes match and the single
    // counter below can walk both.
    YIndex = XIndex;
    std::sort(XIndex.begin(), XIndex.end(), [](const auto &a, const auto &b) { return a.Pnt->X < b.Pnt->X; });
    std::sort(YIndex.begin(), YIndex.end(), [](const auto &a, const auto &b) { return a.Pnt->Y < b.Pnt->Y; });

    // A horizontal line holds the points on the vertical through its end, a vertical line those
    // on the horizontal through its start.
    for (size_t i = 0; i < XIndex.size(); ++i)
        for (TBlockSizeLine *line : SizeLines) {
            if ((line->Flags & TBlockSizeLine::AlongX) && std::fabs(XIndex[i].Pnt->X - line->End) < LineTolerance)
                line->LinkedPoints.append(XIndex[i]);
            else if ((line->Flags & TBlockSizeLine::AlongY) && std::fabs(YIndex[i].Pnt->Y - line->Start) < LineTolerance)
                line->LinkedPoints.append(YIndex[i]);
        }

    // Connector ends are left out, so a connector is linked to points of constructions and not to
    // its own ends or another connector's.
    std::vector<TBlockPointEntry> candidates;
    for (const TBlockPointEntry &e : XIndex)
        if (!e.Connector)
            candidates.push_back(e);
    for (TBlockConnector *connector : Connectors)
        LinkConnector(connector, candidates);
    SyncPlacements();
}
