// The strip of a bar's detail picture: its corners, its outline and the marks along its sides
// where sashes rest.
#include "designer/geometry/GeoDraw.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DrawParams.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "platform/gdi/DeviceContext.h"

#include <algorithm>
#include <utility>

using namespace vh::gdi;

namespace {

// Indexes of the strip corners at each end: the corner of the b2-e1 side first.
constexpr std::pair<size_t, size_t> EndB{0, 3};
// Both constants index Layout.Source and Layout.Strip, whose four corners go round in the order
// b2, e1, e2, b1.
constexpr std::pair<size_t, size_t> EndE{1, 2};
// The corner pairs whose slant the strip keeps: j, the second, is tested for lying lower.
constexpr std::pair<size_t, size_t> SlantB{0, 3};
constexpr std::pair<size_t, size_t> SlantE{2, 1};

// The crossing of two lines each given by two points; p unchanged when they do not cross.
void CrossInto(TGeoPoint &p, TGeoPoint a1, TGeoPoint a2, TGeoPoint b1, TGeoPoint b2)
{
    TGeoPoint x;
    if (LinesCross(LineByPoints(a1, a2), LineByPoints(b1, b2), x))
        p = x;
}

// Starting from the last point lets the loop close the outline by itself. The span must not be
// empty, as back() is taken unchecked.
void StrokeClosed(DeviceContext &dc, std::span<const TGeoPoint> points)
{
    GeoMoveTo(dc, points.back().X, points.back().Y);
    for (const TGeoPoint &p : points)
        GeoLineTo(dc, p.X, p.Y);
}

} // namespace

// Fills Source with the real turned corners, then derives CornerBox, StripBox, Extent and Strip
// from them in that order. DrawEndAngles later reads Source, because Strip has an altered height.
// Dir and Centre must already be set.
void TBarDetailPicture::LayoutDetailStrip(const TDetailCopy &turned, int32_t impostWidth)
{
    TDetailLayout &layout = Layout;
    namespace P = DetailPnt;
    const bool sash = Bar.Kind == TBarKind::SashBar;
    std::array<TGeoPoint, 4> &src = layout.Source;
    src = sash ? std::array{turned[P::OverlapB2], turned[P::OverlapE1], turned[P::OverlapE2], turned[P::OverlapB1]}
               : std::array{turned[P::B2], turned[P::E1], turned[P::E2], turned[P::B1]};

    // An end that abuts its neighbour mechanically is cut along the neighbour's inner line.
    for (const bool atBegin : {true, false}) {
        TImpost *nb = atBegin ? Bar.Links.NeighbourB : Bar.Links.NeighbourE;
        const bool mechanical = (atBegin ? Bar.Ends.JointKindB : Bar.Ends.JointKindE) == TJointKind::Mechanical;
        if ((Bar.Kind != TBarKind::SashBar && Bar.Kind != TBarKind::FrameBar) || !nb || !mechanical ||
            ((atBegin ? Bar.Ends.JointB : Bar.Ends.JointE).Flags & 2) == 0)
            continue;
        const auto [inner, outer] = atBegin ? EndB : EndE;
        // Taken from the bar itself, not from the turned copy, because the neighbour's lines they
        // are crossed with haven't been turned either. The result is turned below to match the
        // other corners.
        TGeoPoint corners[2] = {sash ? (atBegin ? Bar.OverlapB2 : Bar.OverlapE1) : (atBegin ? Bar.b2 : Bar.e1),
                                sash ? (atBegin ? Bar.OverlapB1 : Bar.OverlapE2) : (atBegin ? Bar.b1 : Bar.e2)};
        if (sash) {
            CrossInto(corners[0], nb->OverlapE1, nb->OverlapB2, Bar.OverlapE1, Bar.OverlapB2);
            CrossInto(corners[1], nb->OverlapE1, nb->OverlapB2, Bar.OverlapE2, Bar.OverlapB1);
        } else if (nb->ProfType != 2) {
            CrossInto(corners[0], nb->b2, nb->e1, Bar.b2, Bar.e1);
            CrossInto(corners[1], nb->b2, nb->e1, Bar.b1, Bar.e2);
        } else {
            // A neighbour with ProfType 2 leaves the corners of a frame bar as they were.
            continue;
        }
        RotatePoints(corners, layout.Dir.X, layout.Dir.Y, layout.Centre);
        src[inner] = corners[0];
        src[outer] = corners[1];
    }

    layout.CornerBox = BoxOfPoints(src);
    const Extended h = layout.CornerBox.MidY();
    // Integer division drops the odd unit: a width of 25 gives a half of 12 and a strip 24 high,
    // centred on the real corners.
    const int w = impostWidth / 2;
    layout.StripBox = layout.CornerBox;
    layout.StripBox.MinY = h - w;
    layout.StripBox.MaxY = h + w;
    // Extent starts afresh from the strip here, so steps that reserve room around it must come
    // later.
    layout.Extent = layout.StripBox;

    std::array<TGeoPoint, 4> &strip = layout.Strip;
    for (size_t i = 0; i < 4; ++i) {
        // A corner level with the upper edge of the real box goes to the strip's top and any other
        // to its bottom, even one that lies in between.
        const bool top = GeoAbs(src[i].Y - layout.CornerBox.MinY) <= 1e-5L;
        strip[i] = {src[i].X, top ? layout.StripBox.MinY : layout.StripBox.MaxY};
    }
    // Each end keeps the slant of its real cut over the strip's height.
    for (const auto &[i, j] : {SlantB, SlantE}) {
        // A square end has no slant to carry over.
        if (GeoAbs(src[i].X - src[j].X) <= 1e-5L)
            continue;
        const TGeoLine edge = LineByPoints(src[i], src[j]);
        TGeoPoint atSide1, atSide2;
        if (!LinesCross(edge, LineByPoints(strip[0], strip[1]), atSide1) ||
            !LinesCross(edge, LineByPoints(strip[2], strip[3]), atSide2))
            continue;
        const Extended run = GeoAbs(atSide1.X - atSide2.X);
        TGeoPoint &left = strip[i].X <= strip[j].X ? strip[i] : strip[j];
        TGeoPoint &right = &left == &strip[i] ? strip[j] : strip[i];
        // For corners 0 at (0,0) and 3 at (40,40) and a strip from Y 10 to 30, the cut meets the
        // sides at X 10 and 30, a run of 20. Corner 3 is lower, so the left corner stays at 0 and
        // the right one moves from 40 to 20, which keeps the 45 degree cut.
        if (src[j].Y > src[i].Y)
            right.X = left.X + run;
        else
            left.X = right.X - run;
    }
}

void TBarDetailPicture::DrawDetailOutline(vh::gdi::DeviceContext *dc)
{
    const TDetailLayout &layout = Layout;
    if (!layout.Drawing || !dc)
        return;
    if (!Bar.IsArc()) {
        StrokeClosed(*dc, layout.Strip);
        return;
    }
    for (const std::vector<TGeoPoint> *arc : {&layout.ArcB1E2, &layout.ArcE1B2}) {
        if (arc->empty())
            continue;
        GeoMoveTo(*dc, arc->front().X, arc->front().Y);
        for (const TGeoPoint &p : *arc)
            GeoLineTo(*dc, p.X, p.Y);
    }
    // The two arcs run in opposite directions, so the first point of one lies at the same end of
    // the bar as the last point of the other.
    if (!layout.ArcB1E2.empty() && !layout.ArcE1B2.empty()) {
        GeoDrawSegment(*dc, layout.ArcB1E2.front(), layout.ArcE1B2.back());
        GeoDrawSegment(*dc, layout.ArcB1E2.back(), layout.ArcE1B2.front());
    }
}

void TBarDetailPicture::DrawOpeningMarks(vh::gdi::DeviceContext *dc, int32_t flags, int half)
{
    if (!(flags & TDrawParams::SashMarks) || !Bar.Owner)
        return;
    TDetailLayout &layout = Layout;
    struct Piece {
        TGeoPoint Ends[2];
        bool Sash;
    };
    std::vector<Piece> pieces;
    for (const TSideSeg &seg : Bar.GetSideSegments()) {
        if (!seg.PStart || !seg.PEnd)
            continue;
        for (const TPlane *plane : Bar.Owner->Planes) {
            // The first plane whose side holds the segment decides its mark, and the break keeps a
            // segment from being marked twice.
            if (plane->SideContainsPoints(*seg.PStart, *seg.PEnd)) {
                pieces.push_back({{*seg.PStart, *seg.PEnd}, plane->HasSash()});
                break;
            }
        }
    }
    bool above = false, below = false;
    for (Piece &piece : pieces) {
        RotatePoints(piece.Ends, layout.Dir.X, layout.Dir.Y, layout.Centre);
        // Marks on an arc stay at their turned points and reserve no room, as neither above nor
        // below is set.
        if (Bar.IsArc())
            continue;
        // Beside the strip, on the side the piece lies on.
        for (TGeoPoint &p : piece.Ends) {
            // Compared with the real corner box, because the pieces lie on the real sides; their Y
            // is then replaced by a place beside the strip.
            const bool top = GeoAbs(p.Y - layout.CornerBox.MinY) <= 0.0001L;
            p.Y = top ? layout.StripBox.MinY - 10 : layout.StripBox.MaxY + 10;
            p.X = std::clamp(p.X, layout.StripBox.MinX, layout.StripBox.MaxX);
            (top ? above : below) = true;
        }
    }
    // The 16 units hold the 10 unit gap plus the mark's half height, which is 3 for a band and 5
    // for a compact sign with the half that Draw passes. Reserving them before the test for
    // drawing lets the measuring pass count them.
    if (above)
        layout.Extent.MinY -= 16;
    if (below)
        layout.Extent.MaxY += 16;
    layout.SashMarks = !pieces.empty();
    if (!layout.Drawing || !dc)
        return;

    for (const Piece &piece : pieces) {
        const auto [p1, p2] = piece.Ends;
        if (flags & TDrawParams::CompactDetail) {
            const TGeoPoint m = PntMidpoint(p1, p2);
            // Compact signs stand at the middle of the piece: an arrowhead pointing right where
            // the plane has a sash, a plus where it has none.
            if (piece.Sash) {
                GeoDrawSegment(*dc, {m.X - half, m.Y - half}, {m.X + half, m.Y});
                GeoDrawSegment(*dc, {m.X - half, m.Y + half}, {m.X + half, m.Y});
            } else {
                GeoDrawSegment(*dc, {m.X - half, m.Y}, {m.X + half, m.Y});
                GeoDrawSegment(*dc, {m.X, m.Y - half}, {m.X, m.Y + half});
            }
            continue;
        }
        // Otherwise a band 6 units high runs the length of the piece, green with a sash and blue
        // without.
        const std::vector<TPoint> band{PntToTPoint({p1.X, p1.Y - 3}), PntToTPoint({p2.X, p2.Y - 3}),
                                       PntToTPoint({p2.X, p2.Y + 3}), PntToTPoint({p1.X, p1.Y + 3})};
        dc->FillRgn(Region::polygon(band, FillMode::Winding),
                    Brush::solid(piece.Sash ? RGB(0, 255, 0) : RGB(0, 0, 255)));
    }
}
