/*
 * Moves, mirrors and rescales a muntin layout, puts its junctions in order and writes it out as
 * binary records. Positions are held in model units, and multiplying by Scale gives millimetres.
 * Segments name their junctions by index, so any reordering has to rewrite those indices too.
 * Export writes the lists in their current order and does not sort, so a caller that wants ordered
 * records runs SortJunctions first.
 */
#include "designer/model/muntin/Shpros.h"

#include "designer/geometry/Transforms.h"
#include "platform/binary/BinaryIO.h"

#include <algorithm>
#include <cmath>
#include <utility>

// ---- transformations ----

void TShpros::Move(TGeoPoint v)
{
    const auto add = [v](TGeoPoint &p) { p = {p.X + v.X, p.Y + v.Y}; };
    for (TShJunction &j : Juncs->Items)
        add(j.Pos);
    // Straight bars take their place from the junctions alone; an arc also carries points of its
    // own.
    for (TShSegment &s : Segms->Items)
        if (s.Kind == 1) {
            add(s.Middle);
            add(s.Centre);
        }
}

void TShpros::Mirror(TGeoPoint direction, const TGeoLine &axis)
{
    for (TShJunction &j : Juncs->Items)
        MirrorPoint(j.Pos, direction, axis);
    for (TShSegment &s : Segms->Items) {
        MirrorPoint(s.Centre, direction, axis);
        MirrorPoint(s.Middle, direction, axis);
    }
}

// Keeps the distance to the fixed point the same in millimetres. From Scale 10 to 5 with fixed X
// 100, a point at 130 goes to 160: 30 * 10 and 60 * 5 are both 300.
void TShpros::ScalePoint(TGeoPoint &p, TGeoPoint fixed, double newScale) const
{
    if (p.X == fixed.X && p.Y == fixed.Y)
        return;
    const Extended k = Extended(Scale) / newScale;
    p = {fixed.X + (p.X - fixed.X) * k, fixed.Y + (p.Y - fixed.Y) * k};
}

void TShpros::SetOrigin(TGeoPoint fixed, double newScale, bool rebuild)
{
    if (rebuild && (GridCols >= 1 || GridRows >= 1)) {
        Attach(Plane);
        BuildGrid(GridCols, GridRows);
        CountJuncs();
    } else {
        for (TShJunction &j : Juncs->Items)
            ScalePoint(j.Pos, fixed, newScale);
        for (TShSegment &s : Segms->Items)
            if (s.Kind == 1) {
                ScalePoint(s.Middle, fixed, newScale);
                ScalePoint(s.Centre, fixed, newScale);
                s.Radius = s.Radius * Scale / newScale;
            }
    }
    // Set last, because ScalePoint and the radius above still need the old scale.
    Scale = newScale;
    Origin = fixed;
}

// ---- export ----

namespace {

// Millimetre positions rounded to whole numbers (halves to even), y first, then x.
bool RoundedBefore(TGeoPoint a, TGeoPoint b)
{
    // Rounding first lets nearly level junctions count as one row: y 19.6 and 20.2 both become 20,
    // so x decides.
    const Extended ay = std::nearbyint(a.Y), by = std::nearbyint(b.Y);
    if (ay != by)
        return ay < by;
    return std::nearbyint(a.X) < std::nearbyint(b.X);
}

} // namespace

void TShpros::SwapJunctions(int32_t i, int32_t j)
{
    std::swap(Juncs->Items[size_t(i)], Juncs->Items[size_t(j)]);
    // One chained choice per end, so an end just changed from i to j is not changed back.
    for (TShSegment &s : Segms->Items)
        for (int32_t *end : {&s.BeginJunc, &s.EndJunc})
            *end = *end == i ? j : *end == j ? i : *end;
}

void TShpros::SortJunctions()
{
    const auto mm = [this](int32_t i) {
        const TGeoPoint p = Juncs->Items[size_t(i)].Pos;
        return TGeoPoint{p.X * Scale, p.Y * Scale};
    };
    // The positions are read afresh by index for each comparison, as a swap may have put another
    // junction at i.
    for (int32_t i = 0; i < Juncs->Count(); ++i)
        for (int32_t j = i + 1; j < Juncs->Count(); ++j)
            if (RoundedBefore(mm(j), mm(i)))
                SwapJunctions(i, j);
}

void TShpros::Export(int32_t &juncCount, int32_t &segCount, std::vector<QByteArray> &juncRecords,
                     std::vector<QByteArray> &segRecords) const
{
    juncCount = Juncs->Count();
    segCount = Segms->Count();
    juncRecords.resize(size_t(juncCount));
    segRecords.resize(size_t(segCount));
    for (int32_t i = 0; i < juncCount; ++i) {
        const TShJunction &j = Juncs->Items[size_t(i)];
        QByteArray head;
        vh::bin::BinaryWriter w(&head);
        w.i32(j.ConnectorId);
        w.i32(j.ConnColorId);
        // From the glass box's lower left corner, y upward.
        w.extended(j.Pos.X * Scale - GlassMin.X);
        // With a glass height of 1000, a junction 200 below the top is written as 800.
        w.extended(GlassHeight - (j.Pos.Y * Scale - GlassMin.Y));
        w.i32(j.BarCount);
        // The record has seven angle slots: a junction of more bars gives the seventh the rest
        // of the full turn.
        const int32_t angles = std::min(j.BarCount, ShJunctionAngleSlots);
        if (j.BarCount == 1)
            w.f64(0);
        // Each angle but the last is 90 and the last closes the turn: three bars give 90, 90, 180.
        // A junction without bars writes none.
        for (int32_t k = 0; j.BarCount > 1 && k < angles; ++k)
            w.f64(k + 1 < angles ? 90.0 : 360.0 - 90.0 * (angles - 1));
        QByteArray &record = juncRecords[size_t(i)];
        // Growing an empty record fills it with zeros, so the angle slots that head does not reach
        // read as zero.
        record.resize(ShJunctionRecordSize, '\0');
        record.replace(0, head.size(), head);
    }
    for (int32_t i = 0; i < segCount; ++i) {
        const TShSegment &s = Segms->Items[size_t(i)];
        QByteArray &record = segRecords[size_t(i)];
        record.clear();
        vh::bin::BinaryWriter w(&record);
        for (int32_t v : {s.ProfileId, s.ColorId, s.BeginJunc, s.EndJunc, s.Kind})
            w.i32(v);
        w.extended(s.Radius * Scale);
        for (TGeoPoint p : {s.Centre, s.Middle}) {
            w.extended(p.X * Scale);
            w.extended(p.Y * Scale);
        }
    }
}
