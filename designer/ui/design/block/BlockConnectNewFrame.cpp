// A construction the new-product wizard placed into a block is joined to its neighbours: the
// straight sides it shares with them, merged into runs, each closed by a joint block of the first
// compatible connector profile that the constructions' points are pulled onto.
#include "designer/core/ProfileLookup.h"
#include "designer/core/ProfileRecord.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/RegionSearch.h"
#include "designer/model/DataModules.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/SoedAlignFrm.h"
#include "designer/ui/design/block/SoedBlock.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The sum of two exactly opposite unit vectors has length 0; for small deviations that length is
// about the angle in radians, so 0.01 allows roughly 0.57 degrees.
constexpr Extended OppositeTolerance = 0.01L;
constexpr Extended BeyondTolerance = 1e-6L;
constexpr Extended EndTolerance = 0.00001L;
constexpr Extended UprightTolerance = 1e-7L;
constexpr double AxisTolerance = 1e-6;

// A straight side of a construction shared with the new one, and the block already on it.
struct TSharedEdge {
    TGeoPoint First, Second;
    TSoedBlock *Existing = nullptr;
};

// Arcs are left out because a shared side is handled as the straight segment from b2 to e1.
bool IsStraightFrameBar(const TImpost *bar) { return bar->Kind == TBarKind::FrameBar && !bar->IsArc(); }

// The side from the second to the third outline corner.
TGeoPoint SideDirection(const TImpost *bar) { return UnitVector(bar->b2, bar->e1); }

bool NearEnd(TGeoPoint v, TGeoPoint p, TGeoPoint q)
{
    return PntDistance(v, p) < EndTolerance || PntDistance(v, q) < EndTolerance;
}

// The run grows over the side of the existing block that lies on its line.
void CoverExistingSide(std::pair<TGeoPoint, TGeoPoint> &run, const TSoedBlock *existing)
{
    TGeoPoint first, second;
    // Without a block, or when it has no side on this line, the run stays as it is.
    if (!existing || !existing->SideOnLine(LineByPoints(run.first, run.second), first, second))
        return;
    run = ExtendSegment(run.first, run.second, first);
    run = ExtendSegment(run.first, run.second, second);
}

// The first compatible connector profile of the window's system and colour as one piece.
std::optional<TDescrSoedBlock> FirstConnectorPiece(const TForm2 *window)
{
    TProfileLookup *lookup = GlobalDataModules.OVBase;
    // The calls below read the row this search finds, so it has to come first. Without a window,
    // system and colour are passed as 0.
    if (!lookup || !lookup->GetCompatProfile(window ? window->IdProfSys : 0, SoedProfType, false, true, -1,
                                             window ? window->IdClr : 0, SoedWinType))
        return std::nullopt;
    TProfileRecord row;
    lookup->GetProfileParamsShort(row);
    TDescrSoedBlock piece;
    piece.Descr = lookup->GetCompatDescr().trimmed();
    piece.ProfId = row.ID;
    piece.Width = row.GABAR;
    piece.Count = 1;
    TProfileRecord profile;
    lookup->GetProfDescr(row.ID, profile);
    piece.ConstrFlag = profile.CONSTRUCT == 1 ? 1 : 0;
    return piece;
}

} // namespace

std::pair<TGeoPoint, TGeoPoint> ExtendSegment(TGeoPoint a, TGeoPoint b, TGeoPoint q)
{
    // The two unit vectors cancel when q lies on the far side of a. With a (0,0), b (10,0) and q
    // (-5,0) the result is (10,0) to (-5,0), so the direction turns round; q (15,0) gives (0,0) to
    // (15,0), and q (4,0) changes nothing. q is expected on the segment's line.
    if (PntLength(PntAdd(UnitVector(a, b), UnitVector(a, q))) < BeyondTolerance)
        return {b, q};
    return {a, PntDistance(a, q) > PntDistance(a, b) ? q : b};
}

// Stops at the first matching pair of bars, so a call yields at most one shared side. On false,
// first and second keep what the caller had in them, while existing is null.
bool TBlockManager::FindSharedEdge(TMainFrame *a, TMainFrame *b, TGeoPoint &first, TGeoPoint &second,
                                   TSoedBlock *&existing) const
{
    existing = nullptr;
    for (TImpost *barA : a->Bars) {
        if (!IsStraightFrameBar(barA))
            continue;
        const vh::gdi::Region regionA = barA->GetRegion();
        if (regionA.isEmpty())
            continue;
        const vh::gdi::TRect boxA = regionA.boundingBox();
        const TGeoPoint dA = SideDirection(barA);
        for (TImpost *barB : b->Bars) {
            if (!IsStraightFrameBar(barB))
                continue;
            const TGeoPoint dB = SideDirection(barB);
            // Facing sides run in opposite directions, so their unit vectors nearly cancel;
            // parallel sides running the same way add up to length 2 and are passed over.
            if (!UnitVecsParallel(dA, dB) || PntLength(PntAdd(dA, dB)) > OppositeTolerance)
                continue;
            const vh::gdi::Region regionB = barB->GetRegion();
            // Contact is judged by the bounding boxes of the two bar regions, not by their exact
            // outlines.
            if (regionB.isEmpty() || !RectsTouch(boxA, regionB.boundingBox()))
                continue;
            TImpost *shorter = PntDistance(barB->b2, barB->e1) < PntDistance(barA->b2, barA->e1) ? barB : barA;
            first = shorter->b2;
            second = shorter->e1;
            existing = FindConnectorOfBar(shorter);
            return true;
        }
    }
    return false;
}

// Takes at most one shared side per neighbour, merges sides on one line into a run, then places a
// block per run and pulls the touching constructions onto it. The frame must already be in
// m_frames, or CollectFramesAtSegment would not find it.
void TBlockManager::ConnectNewFrame(TMainFrame *frame)
{
    QList<TSharedEdge> edges;
    for (TMainFrame *other : m_frames) {
        TSharedEdge edge;
        if (other != frame && FindSharedEdge(other, frame, edge.First, edge.Second, edge.Existing))
            edges.append(edge);
    }
    while (!edges.isEmpty()) {
        QList<TSharedEdge> group{edges.takeFirst()};
        const TGeoLine line = LineByPoints(group.first().First, group.first().Second);
        // takeAt moves the next edge into index i, so i advances only when nothing was taken.
        for (qsizetype i = 0; i < edges.size();) {
            if (PntOnLine(edges[i].First, line) && PntOnLine(edges[i].Second, line))
                group.append(edges.takeAt(i));
            else
                ++i;
        }
        std::pair<TGeoPoint, TGeoPoint> run{group.first().First, group.first().Second};
        CoverExistingSide(run, group.first().Existing);
        // Sides (0,0)-(0,100) and (0,100)-(0,250) grow the run to (0,0)-(0,250), which a single
        // block then closes.
        for (qsizetype i = 1; i < group.size(); ++i) {
            run = ExtendSegment(run.first, run.second, group[i].First);
            run = ExtendSegment(run.first, run.second, group[i].Second);
            CoverExistingSide(run, group[i].Existing);
        }
        const std::optional<TDescrSoedBlock> piece = FirstConnectorPiece(Owner);
        // This run's edges have already left the list, so the loop still ends; the run just gets
        // no block.
        if (!piece)
            continue;
        auto *block = static_cast<TSoedBlock *>(Connectors.append(
            std::make_unique<TSoedBlock>(std::vector{*piece}, this, run.first, run.second, TGeoPoint{}, 0, Scale)));
        QList<TMainFrame *> touching;
        CollectFramesAtSegment(touching, run.first, run.second);
        AlignFramesToConnector(touching, *block);
        // Aligning moves points and takes them out of the dimension lines, so the links are
        // rebuilt before the next run reads them.
        Arrange();
    }
    // The new blocks' items are written here too: no later step would write them.
    RelinkConnectors(true);
}

void TBlockManager::CollectFramesAtSegment(QList<TMainFrame *> &list, TGeoPoint p, TGeoPoint q) const
{
    for (TMainFrame *frame : m_frames) {
        if (frame->OuterPlanes.isEmpty() || list.contains(frame))
            continue;
        const std::vector<TGeoPoint> vertices = frame->OuterPlanes.first()->GetVertexArray();
        for (size_t i = 0; i < vertices.size(); ++i) {
            const TGeoPoint v = vertices[i];
            const TGeoPoint w = vertices[(i + 1) % vertices.size()];
            // The outline touches when a corner lies on the segment, when an edge has both its
            // ends at the segment's ends, or when an end of the segment lies on an edge. The last
            // case catches a segment shorter than the edge, which holds no corner.
            if (PntBetween(v, q, p) || (NearEnd(v, p, q) && NearEnd(w, p, q)) || PntBetween(p, v, w) ||
                PntBetween(q, v, w)) {
                list.append(frame);
                break;
            }
        }
    }
}

void TBlockManager::AlignFramesToConnector(const QList<TMainFrame *> &frames, TSoedBlock &connector)
{
    const TGeoPoint start = *connector.StartPoint();
    const TGeoPoint end = *connector.EndPoint();
    const bool upright = std::fabs(start.X - end.X) < UprightTolerance;
    const bool level = std::fabs(start.Y - end.Y) < UprightTolerance;
    // A slanted block has no single X or Y to match the dimension lines against, so no
    // construction is moved.
    if ((!upright && !level) || frames.isEmpty())
        return;
    const bool alongX = connector.Orientation() & TBlockSizeLine::AlongX;
    bool moved = false;
    for (TBlockSizeLine *line : SizeLines) {
        if (!(line->Flags & connector.Orientation()))
            continue;
        const bool onAxis =
            ((line->Flags & TBlockSizeLine::AlongY) && std::fabs(line->Start - connector.AxisCoord) < AxisTolerance) ||
            ((line->Flags & TBlockSizeLine::AlongX) && std::fabs(line->End - connector.AxisCoord) < AxisTolerance);
        if (!onAxis)
            continue;
        for (qsizetype i = 0; i < line->LinkedPoints.size();) {
            // Taken as a copy because removeAt below would invalidate a reference into the list.
            const TBlockPointEntry entry = line->LinkedPoints[i];
            const bool ours = entry.Bar && std::any_of(frames.begin(), frames.end(), [&](const TMainFrame *f) {
                                  return f->ContainsImpost(entry.Bar);
                              });
            if (!ours) {
                ++i;
                continue;
            }
            // The point goes to the block's edge on its bar's side. With start.X 100, SideMin 95
            // and SideMax 105, a bar centred at 300 gets 105 and one centred at 40 gets 95.
            // Writing through Pnt changes the pointed-to coordinate itself.
            if (alongX)
                entry.Pnt->X = start.X < entry.Bar->Mid.X ? connector.SideMax : connector.SideMin;
            else
                entry.Pnt->Y = start.Y < entry.Bar->Mid.Y ? connector.SideMax : connector.SideMin;
            connector.LinkedPoints.push_back(entry);
            line->LinkedPoints.removeAt(i);
            moved = true;
        }
    }
    if (!moved)
        return;
    // One moved point is enough to rebuild all the listed constructions.
    for (TMainFrame *frame : frames) {
        frame->UpdateFrameBarJoints(0);
        frame->RebuildPlanes();
        frame->RecalcBars();
        frame->BuildSizeLines(0);
    }
    // The moved points may include a base point, so the placements are brought up to date last.
    SyncPlacements();
}
