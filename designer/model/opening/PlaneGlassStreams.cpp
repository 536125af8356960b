// The picture streams of an opening: one of its contours with the arcs' radius and height
// labels and the dimension lines of its box, the decorative bars or the muntins inside it, in
// units of the opening's larger side.
#include "designer/core/PictureStream.h"
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/LineCircle.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/geometry/RegionSearch.h"
#include "designer/model/dimension/SizeLineLayout.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/opening/PlanePictureParts.h"
#include "platform/binary/BinaryIO.h"

#include <QBuffer>

#include <algorithm>
#include <deque>
#include <memory>
#include <vector>

namespace {

// Turns a contour of an opening into a binary picture, returned as bytes or put into a buffer. The
// entry points differ in the contour and flags they pass: the light contour with bars, or the
// glass contour with or without muntins; WriteContour does the rest. It builds the sides, collects
// the points to be dimensioned, lays out the dimension lines and writes the records in a fixed
// order: header, dimension lines, outline switch, contour, arc labels, bars, muntins. Points pass
// through one transform taken from the opening's own bounds, while label values are lengths
// multiplied by Owner->Scale.
constexpr uint8_t CircularLayout = PictureLayout::OneRow | PictureLayout::OneColumn;

} // namespace

// A straight segment comes back with a null Arc, which is how WriteContour later tells the two
// kinds of side apart. A segment stores just its start, so the caller supplies the following one
// for the end point.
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
    // Gives the samples a defined position before ArcFillPoints computes them.
    std::fill(std::begin(arc.Points), std::end(arc.Points), seg.Start);
    ArcFillPoints(&seg.Start, &next.Start, arc, StreamArcPoints, true);
    // The height: from the chord's midpoint along its normal to the arc, at the crossing nearer
    // to the arc's middle.
    const TGeoPoint mid{(seg.Start.X + next.Start.X) / 2, (seg.Start.Y + next.Start.Y) / 2};
    // A second point on the normal through the chord's midpoint; the pair defines the line that is
    // crossed with the circle. For a chord (0,0)-(6,0), centre (3,4) and radius 5, the crossings
    // are (3,-1) and (3,9); with the arc's middle at (3,-1) the first is taken and the height is 1
    // unit.
    const TGeoPoint across = PntAdd(mid, VecTurnedCw(UnitVector(seg.Start, next.Start)));
    TGeoPoint x0, x1, top = mid;
    if (LineCircleCross2(&arc, mid, across, x0, x1))
        top = PntDistance(x0, arc.Middle) < PntDistance(x1, arc.Middle) ? x0 : x1;
    // If the line misses the circle, top is still the chord's midpoint and the height is 0.
    side.Height = static_cast<double>(PntDistance(mid, top)) * scale;
    return side;
}

// The muntin points that take part in the picture's dimension lines: each free junction, and
// for a junction on the contour that ends a single bar running to the contour again, where the
// bar's line leaves the box of the contour.
void AddMuntinPoints(const TShpros &set, TGeoPoint boxMin, TGeoPoint boxMax, std::deque<TGeoPoint> &points)
{
    // The set must have its junction list in place, as it is dereferenced unchecked here.
    const TJuncs &juncs = *set.Juncs;
    for (int32_t i = 0; i < juncs.Count(); ++i) {
        const TShJunction &j = juncs.Items[static_cast<size_t>(i)];
        if (!juncs.IsOnContour(i)) {
            points.push_back(j.Pos);
            continue;
        }
        // A contour junction with several bars, or with none, adds no point.
        if (j.BarCount != 1)
            continue;
        const int32_t seg = set.FindSegmentAt(i);
        if (seg < 0)
            continue;
        const TShSegment &s = set.Segms->Items[static_cast<size_t>(seg)];
        // The segment may be stored in either direction, so the far end is whichever junction is
        // not i.
        const int32_t other = s.BeginJunc == i ? s.EndJunc : s.BeginJunc;
        if (other < 0 || other >= juncs.Count() || !juncs.IsOnContour(other))
            continue;
        TGeoPoint cross[2];
        if (!LineRectCrossings(LineByPoints(j.Pos, juncs.Items[static_cast<size_t>(other)].Pos), boxMin, boxMax,
                               cross))
            continue;
        // The bar's line crosses the box twice; the crossing nearer to this junction belongs to
        // its end. The junction at the other end goes through the same steps on its own turn of
        // the loop.
        points.push_back(PntDistance(cross[0], j.Pos) < PntDistance(cross[1], j.Pos) ? cross[0] : cross[1]);
    }
}


namespace {

void WritePoint(vh::bin::BinaryWriter &out, const TPictureTransform &transform, TGeoPoint p)
{
    const auto [x, y] = transform.Map(p);
    WritePicturePoint(out, {x, y});
}

constexpr int PictureSizeOffset = 40; // from the contour to the first row, and between rows

} // namespace

// Returns an empty array when there is no glass contour to draw. The result has neither bars nor
// muntins, but WriteContour still adds dimension lines and arc labels.
QByteArray TPlane::WriteGlassContourPlain() const
{
    if (!Owner || !Owner->OVBase || Owner->Scale == 0)
        return {};
    const std::vector<TPrimInf> contour = GlassContour();
    if (contour.empty())
        return {};
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    WriteContour(contour, out, false, false);
    return bytes;
}

std::vector<TPrimInf> TPlane::GlassContour() const
{
    if (!Owner || !Owner->OVBase || Owner->Scale == 0)
        return {};
    // The delta is divided by Scale to bring it into drawing units, and negated for OffsetContour:
    // a delta of 15 at scale 2 is passed as -7.5. The guard above keeps a zero Scale out of this
    // division.
    return OffsetContour(-Owner->OVBase->GetGlassDelta(Owner->ProfSysId, SideProfile()) / Owner->Scale);
}

// Measures the opening itself and not the contour being written, so the light and glass pictures
// of one opening share origin and divisor. Bounds of 1200 by 800 from (100, 50) give the origin
// (100, 50), the divisor 1200 and the aspect 1.5. A flat box with zero height reports an aspect of
// 0.
TPictureTransform TPlane::PictureTransform(double *aspect) const
{
    TGeoPoint minX{1e8L, 1e8L}, maxX, minY{1e8L, 1e8L}, maxY;
    GetBoundsEx(minX, maxX, minY, maxY);
    const double w = static_cast<double>(maxX.X - minX.X);
    const double h = static_cast<double>(maxY.Y - minY.Y);
    if (aspect)
        *aspect = h != 0 ? w / h : 0;
    return {.Origin = {minX.X, minY.Y}, .Divisor = std::max(w, h)};
}

namespace {

// Writes the bytes into the buffer (opened for reading and writing when it is closed) and puts it
// back at the start.
void FillBuffer(QBuffer &stream, const QByteArray &bytes)
{
    if (!stream.isOpen())
        stream.open(QIODevice::ReadWrite);
    // A buffer that was already open is written from its current position; the seek afterwards
    // lets the reader begin at byte 0.
    stream.write(bytes);
    stream.seek(0);
}

} // namespace

// Without an owner nothing is encoded, yet the buffer is still opened and rewound, so the caller
// can read it in either case.
void TPlane::WriteContourWithBars(QBuffer &stream) const
{
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    if (Owner)
        WriteContour(LightContour(0), out, true, false);
    FillBuffer(stream, bytes);
}

void TPlane::WriteGlassContour(QBuffer &stream) const
{
    QByteArray bytes;
    vh::bin::BinaryWriter out(&bytes);
    // An empty glass contour leaves the byte array empty, with no header in it.
    if (const std::vector<TPrimInf> contour = GlassContour(); !contour.empty())
        WriteContour(contour, out, false, true);
    FillBuffer(stream, bytes);
}

void TPlane::WriteGlassContourPlain(QBuffer &stream) const { FillBuffer(stream, WriteGlassContourPlain()); }

// Dimension lines precede the contour records in the stream, so the whole layout is finished
// before the first contour point is written. Without an owner or segments it writes nothing.
void TPlane::WriteContour(std::span<const TPrimInf> contour, vh::bin::BinaryWriter &out, bool withBars,
                          bool withMuntins) const
{
    const size_t n = contour.size();
    if (n == 0 || !Owner)
        return;
    const double scale = Owner->Scale;
    double aspect = 0;
    const TPictureTransform transform = PictureTransform(&aspect);

    std::vector<TStreamSide> sides;
    bool circular = true;
    for (size_t i = 0; i < n; ++i) {
        // The modulo closes the contour: the last segment ends where the first one starts.
        sides.push_back(StreamSideOf(contour[i], contour[(i + 1) % n], scale));
        // Stays true just as long as the sides seen so far are arcs; one straight side switches
        // the picture to the layout with dimension lines.
        circular = circular && sides.back().Arc;
    }

    QList<TImpost *> bars;
    if (withBars)
        CollectInnerBars(nullptr, bars);
    // Bars take precedence: with both flags set, the muntins are left out.
    TShpros *muntins = withMuntins && !withBars ? FindMuntinSet() : nullptr;
    if (muntins)
        muntins->Attach(const_cast<TPlane *>(this)); // binds the layout; the opening stays as it is

    if (circular) {
        WritePictureHeader(out, aspect, CircularLayout);
    } else {
        // The dimension points; the lines keep pointers to them while they are laid out.
        std::deque<TGeoPoint> points;
        for (TImpost *bar : bars) {
            auto *decor = dynamic_cast<TDImpost *>(bar);
            if (!decor)
                continue;
            // Has to precede the reads of DimPntB and DimPntE below, which take the ends of the
            // overlay.
            decor->CalcOverlayEnds();
            points.push_back(decor->DimPntB);
            points.push_back(decor->DimPntE);
            if (decor->Shape == TBarShape::Arc && decor->be)
                points.push_back(decor->be->Middle);
        }
        // The two arrays run in parallel: side i goes from starts[i] to planeSides[i].End.
        std::vector<TPlaneSide> planeSides(n);
        std::vector<TGeoPoint> starts;
        for (size_t i = 0; i < n; ++i) {
            starts.push_back(contour[i].Start);
            planeSides[i].End = contour[(i + 1) % n].Start;
            if (contour[i].Kind == 1) {
                planeSides[i].IsArc = 1;
                // ExtremePoint samples the arc from the segment's start to the next one's.
                planeSides[i].Arc = std::make_unique<TGeoArc>();
                planeSides[i].Arc->Radius = contour[i].Radius;
                planeSides[i].Arc->Centre = contour[i].Centre;
                planeSides[i].Arc->Middle = contour[i].Middle;
            }
        }
        TGeoPoint box[4];
        // The order of the four types matters: entries 0 and 3 are handed to AddMuntinPoints as
        // the minimum and maximum corners of the box.
        for (int type = 0; type < 4; ++type)
            box[type] = ExtremePoint(planeSides, StreamArcPoints, starts, type);
        if (muntins)
            AddMuntinPoints(*muntins, box[0], box[3], points);
        points.insert(points.end(), starts.begin(), starts.end());
        points.insert(points.end(), std::begin(box), std::end(box));

        bool lowWider = false, leftTaller = false;
        if (muntins)
            ContourLopsided(contour, lowWider, leftTaller);
        std::vector<TSizeRef> byX;
        // References are taken after the last point has been added, so the list covers the
        // complete set. Adding at the end of a deque does not move its elements, but points must
        // outlive both the references and the lines.
        for (TGeoPoint &p : points)
            byX.push_back({.Pnt = &p});
        // A copy with the same pointers, so each axis has a list of its own.
        std::vector<TSizeRef> byY = byX;
        TSizeLineList lines; // lives only while the stream is written
        TSizeLineTarget target{lines, 0, scale};
        BuildSizeLinesBoth(byX, byY, target, PictureSizeOffset, PictureSizeOffset, 0, false, 0, lowWider, leftTaller);
        for (TSizeLine *line : lines) {
            line->HasValue = 1;
            // X1 and X2 are used for lines of both directions, and fabs makes the order of the
            // ends irrelevant: 100 and 350 at scale 2 give 500.
            line->Value = std::fabs(line->X2 - line->X1) * scale;
        }
        // The header comes before the lines and carries the layout bits, so pruning has to be done
        // by now.
        WritePictureHeader(out, aspect,
                           PruneSizeLines(lines, muntins != nullptr, lowWider, leftTaller) | PictureLayout::AroundBox);
        for (const TSizeLine *line : lines)
            line->WritePicture(out, transform);
    }

    WritePictureHead(out, TPictureRecord::OutlineSwitch, 0);
    int count = 0;
    // An arc's last sample is the next side's start, so it is not counted twice. Three straight
    // sides and one arc give 3 + StreamArcPoints - 1 points. The loop below must write exactly
    // this number: a start for each side plus the inner samples of an arc.
    for (const TStreamSide &side : sides)
        count += side.Arc ? StreamArcPoints - 1 : 1;
    WritePicturePointsHead(out, TPictureRecord::Contour, count);
    for (size_t i = 0; i < n; ++i) {
        WritePoint(out, transform, contour[i].Start);
        if (sides[i].Arc)
            for (int k = 1; k < StreamArcPoints - 1; ++k)
                WritePoint(out, transform, sides[i].Arc->Points[k]);
    }
    for (const TStreamSide &side : sides) {
        if (!side.Arc)
            continue;
        const TGeoPoint *p = side.Arc->Points;
        // Both labels of an arc use the same two anchors: the middle sample and the midpoint of
        // the chord.
        const TGeoPoint chordMid{(p[0].X + p[StreamArcPoints - 1].X) / 2, (p[0].Y + p[StreamArcPoints - 1].Y) / 2};
        for (const auto &[type, value] :
             {std::pair{TPictureRecord::RadiusLabel, static_cast<double>(side.Arc->Radius) * scale},
              std::pair{TPictureRecord::HeightLabel, side.Height}}) {
            // A contour made of arcs alone gets its radius labels without heights.
            if (type == TPictureRecord::HeightLabel && circular)
                continue;
            WritePicturePointsHead(out, type, 2);
            WritePoint(out, transform, p[StreamArcPoints / 2]);
            WritePoint(out, transform, chordMid);
            out.f64(value);
        }
    }
    for (TImpost *bar : bars)
        bar->WritePicture(out, transform);
    if (muntins)
        muntins->WritePicture(out, transform);
}
