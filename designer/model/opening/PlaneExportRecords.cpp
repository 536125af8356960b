// The dimension lines of an opening's contour and the records in which the window exports them.
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/dimension/SegmentRecords.h"
#include "designer/model/dimension/SizeLineLayout.h"

#include <algorithm>
#include <iterator>

namespace {

// Turns a contour into dimension lines and those lines into export records.
// ContourDimensionRecords drives the path: ContourSizeLines gathers the segment starts and the
// extreme points and lets the size-line layout build the lines, then DimensionLinesToRecords
// orders them and makes one record for each line it keeps. AppendSegmentRecords collects finished
// records in a holder that is created on first use.
constexpr int ContourArcPoints = 50;
constexpr int ContourSizeOffset = 40; // drawing units from the contour to the first row, and between rows
constexpr double ExtensionLength = 20;

TPrimInf LineRecord(const TSizeLine &line)
{
    const double a = line.X1, b = line.X2, o = line.Offset;
    // A horizontal line from 0 to 100 at offset 140 gives (0, 140) to (100, 140), with side points
    // at y 120. A vertical line steps the other way, so at offset -40 its side points are at x
    // -20.
    if (line.IsHorizontal())
        return MakeDimensionRecord({a, o}, {b, o}, {a, o - ExtensionLength}, {b, o - ExtensionLength});
    return MakeDimensionRecord({o, a}, {o, b}, {o + ExtensionLength, a}, {o + ExtensionLength, b});
}

} // namespace

TPrimInf MakeDimensionRecord(TGeoPoint start, TGeoPoint end, TGeoPoint sideStart, TGeoPoint sideEnd)
{
    TPrimInf record;
    record.Start = start;
    record.End = end;
    record.SideStart = sideStart;
    record.SideEnd = sideEnd;
    // The tag is what marks the record as a dimension; fields not set here keep their defaults.
    record.Tag = DimensionRecordTag;
    return record;
}

std::vector<TPrimInf> DimensionLinesToRecords(const TSizeLineList &lines)
{
    const TSizeLine *overallHorizontal = nullptr;
    const TSizeLine *overallVertical = nullptr;
    std::vector<const TSizeLine *> horizontal, vertical;
    for (const TSizeLine *line : lines) {
        // One overall line is kept for each direction, so a later one replaces an earlier one.
        if (line->IsOverall())
            (line->IsHorizontal() ? overallHorizontal : overallVertical) = line;
        else
            (line->IsHorizontal() ? horizontal : vertical).push_back(line);
    }
    std::vector<TPrimInf> records;
    records.reserve(size_t(lines.size()));
    // Overall lines come first, then the horizontal and the vertical ones, each group in the order
    // of the list.
    for (const TSizeLine *line : {overallHorizontal, overallVertical})
        if (line)
            records.push_back(LineRecord(*line));
    for (const auto *row : {&horizontal, &vertical})
        for (const TSizeLine *line : *row)
            records.push_back(LineRecord(*line));
    return records;
}

void AppendSegmentRecords(std::vector<TPrimInf> records, std::optional<SegmentRecordHolder> &holder)
{
    // The holder comes into being even when the records are empty.
    if (!holder)
        holder.emplace();
    holder->Records.insert(holder->Records.end(), std::make_move_iterator(records.begin()),
                           std::make_move_iterator(records.end()));
}

uint8_t TPlane::ContourSizeLines(std::span<const TPrimInf> contour, double scale, TSizeLineList &lines)
{
    const size_t n = contour.size();
    if (n == 0)
        return 0;
    std::vector<TGeoPoint> points;
    std::vector<TPlaneSide> sides(n);
    for (size_t i = 0; i < n; ++i) {
        const TPrimInf &seg = contour[i];
        points.push_back(seg.Start);
        // A side ends where the next segment starts, and the last one wraps to the first.
        sides[i].End = contour[(i + 1) % n].Start;
        if (seg.Kind != 1)
            continue;
        // ExtremePoint samples the arc from the segment's start to the next one's.
        sides[i].IsArc = 1;
        sides[i].Arc = std::make_unique<TGeoArc>();
        sides[i].Arc->Radius = seg.Radius;
        sides[i].Arc->Centre = seg.Centre;
        sides[i].Arc->Middle = seg.Middle;
    }
    // A copy, because points grows inside the loop while ExtremePoint must keep seeing the
    // original starts.
    const std::vector<TGeoPoint> starts = points;
    for (int type = 0; type < 4; ++type)
        points.push_back(ExtremePoint(sides, ContourArcPoints, starts, type));
    // The refs hold addresses inside points, so they are taken only after its last push_back,
    // which could move the elements. A four-sided contour gives eight refs: four starts and four
    // extremes.
    std::vector<TSizeRef> refs;
    for (TGeoPoint &p : points)
        refs.push_back({.Pnt = &p});
    return BuildSizeLinesFromArray(refs, scale, 0, false, lines, ContourSizeOffset, ContourSizeOffset);
}

std::vector<TPrimInf> TPlane::ContourDimensionRecords(std::span<const TPrimInf> contour) const
{
    if (!Owner)
        return {};
    TSizeLineList lines;
    ContourSizeLines(contour, Owner->Scale, lines);
    return DimensionLinesToRecords(lines);
}
