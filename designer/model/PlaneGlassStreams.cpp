// The glass row's picture of an opening: its glass contour as a picture stream, with the arcs'
// radius and height labels and the dimension lines of its box, in units of the opening's larger
// side.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/MainFrame.h"
#include "designer/model/Plane.h"
#include "platform/binary/BinaryIO.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int StreamArcPoints = 50;
constexpr uint8_t CircularLayout = 3;
constexpr uint8_t LayoutBit = 16;

// One contour side as the picture treats it: the arc polyline from its start to the next side's
// start, and the arc's height over its chord in millimetres; no arc for a straight side.
struct TStreamSide {
    std::unique_ptr<TGeoArc> Arc;
    double Height = 0;
};

TStreamSide StreamSideOf(const TPrimInf &seg, const TPrimInf &next, double scale)
{
    TStreamSide side;
    if (seg.Kind != 1)
        return side;
    side.Arc = std::make_unique<TGeoArc>();
    TGeoArc &arc = *side.Arc;
    arc.Radius = seg.Radius;
    arc.Centre = seg.Centre;
    arc.Middle = seg.Middle;
    std::fill(std::begin(arc.Points), std::end(arc.Points), seg.Start);
    ArcFillPoints(&seg.Start, &next.Start, arc, StreamArcPoints, true);
    // The height: from the chord's midpoint along its normal to the arc, at the crossing nearer
    // to the arc's middle.
    const TGeoPoint mid{(seg.Start.X + next.Start.X) / 2, (seg.Start.Y + next.Start.Y) / 2};
    const TGeoPoint across = PntAdd(mid, VecTurnedCw(UnitVector(seg.Start, next.Start)));
    TGeoPoint x0, x1, top = mid;
    if (LineCircleCross2(&arc, mid, across, x0, x1))
        top = PntDistance(x0, arc.Middle) < PntDistance(x1, arc.Middle) ? x0 : x1;
    side.Height = static_cast<double>(PntDistance(mid, top)) * scale;
    return side;
}

void WritePoint(vh::bin::BinaryWriter &out, const TPictureTransform &transform, TGeoPoint p)
{
    const auto [x, y] = transform.Map(p);
    out.f32(x);
    out.f32(y);
}

} // namespace

QByteArray TPlane::WriteGlassContourPlain() const
{
    if (!Owner || !Owner->OVBase || Owner->Scale == 0)
        return {};
    const double scale = Owner->Scale;
    const std::vector<TPrimInf> contour =
        OffsetContour(-Owner->OVBase->GetGlassDelta(Owner->ProfSysId, SideProfile()) / scale);
    if (contour.empty())
        return {};
    const size_t n = contour.size();

    TGeoPoint minX{1e8L, 1e8L}, maxX, minY{1e8L, 1e8L}, maxY;
    GetBoundsEx(minX, maxX, minY, maxY);
    const double w = static_cast<double>(maxX.X - minX.X);
    const double h = static_cast<double>(maxY.Y - minY.Y);
    const TPictureTransform transform{.Origin = {minX.X, minY.Y}, .Divisor = std::max(w, h)};

    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    out.f64(h != 0 ? w / h : 0);

    std::vector<TStreamSide> sides;
    std::vector<TGeoPoint> starts;
    bool circular = true;
    for (size_t i = 0; i < n; ++i) {
        sides.push_back(StreamSideOf(contour[i], contour[(i + 1) % n], scale));
        circular = circular && sides.back().Arc;
        starts.push_back(contour[i].Start);
    }

    if (circular) {
        out.u8(CircularLayout);
    } else {
        TSizeLineList lines;
        out.u8(ContourSizeLines(contour, scale, lines) | LayoutBit);
        for (const TSizeLine *line : lines)
            line->WritePicture(out, transform);
    }

    out.i32(9);
    out.i32(0);
    out.i32(2);
    int32_t count = 0;
    for (const TStreamSide &side : sides)
        count += side.Arc ? StreamArcPoints - 1 : 1;
    out.i32(8 * count);
    for (size_t i = 0; i < n; ++i) {
        WritePoint(out, transform, starts[i]);
        if (sides[i].Arc)
            for (int k = 1; k < StreamArcPoints - 1; ++k)
                WritePoint(out, transform, sides[i].Arc->Points[k]);
    }
    for (const TStreamSide &side : sides) {
        if (!side.Arc)
            continue;
        const TGeoPoint *p = side.Arc->Points;
        const TGeoPoint chordMid{(p[0].X + p[StreamArcPoints - 1].X) / 2, (p[0].Y + p[StreamArcPoints - 1].Y) / 2};
        for (const auto &[type, value] :
             {std::pair{6, static_cast<double>(side.Arc->Radius) * scale}, std::pair{7, side.Height}}) {
            if (type == 7 && circular)
                continue;
            out.i32(type);
            out.i32(16);
            WritePoint(out, transform, p[StreamArcPoints / 2]);
            WritePoint(out, transform, chordMid);
            out.f64(value);
        }
    }
    return bytes;
}
