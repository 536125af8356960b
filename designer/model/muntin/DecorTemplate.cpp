/*
 * Decor templates arrive as a binary block of fixed-size bar records followed by arc records.
 * ReadTemplateRecords turns the block into plain structs or refuses it whole, so the two builders
 * work from data already checked for size, range and finite points. One builder makes decorative
 * bars and links them by index; the other fills a single muntin layout with lines and arcs. Both
 * derive the middle of an arc from its record and half a bar width, which has to be divided by the
 * frame's scale first.
 */
#include "designer/model/muntin/DecorTemplate.h"

#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/MuntinDefaults.h"
#include "designer/model/opening/Plane.h"
#include "libs/dekplugins/DekPlugin.h"
#include "platform/binary/BinaryIO.h"

#include <cmath>

namespace {

TGeoPoint ReadTemplatePoint(vh::bin::BinaryReader &in)
{
    TGeoPoint p;
    p.X = in.extended();
    p.Y = in.extended();
    // The test is on the value narrowed to double, so a number too large for a double is refused
    // along with infinities and NaN.
    if (!std::isfinite(double(p.X)) || !std::isfinite(double(p.Y)))
        throw vh::bin::FormatError("template point is not finite");
    return p;
}

// The arc's middle point: B moved along the unit vector to A (away from A when the record says
// so) by the offset.
TGeoPoint TemplateArcMiddle(const TTemplateArc &arc, Extended offset)
{
    // With B at (0, 0), A at (10, 0) and an offset of 2, the middle is (2, 0) when TowardsA is set
    // and (-2, 0) when it isn't.
    return PntAdd(arc.B, PntScale(UnitVector(arc.B, arc.A), arc.TowardsA ? offset : -offset));
}

} // namespace

std::optional<std::vector<TTemplateBar>> ReadTemplateRecords(const void *block, int32_t byteSize, int32_t count,
                                                             TTemplateKind kind, int32_t frameBars)
{
    // This is only a lower bound, since the number of arcs isn't known until the shapes are read.
    // It guarantees that the bar records lie within the block, and the product is taken in 64 bits
    // so that it can't overflow.
    if (!block || count < 0 || count > DEK_MAX_BARS || byteSize < int64_t(count) * DEK_BAR_RECORD_SIZE)
        return std::nullopt;
    try {
        vh::bin::BinaryReader in(static_cast<const char *>(block), byteSize);
        std::vector<TTemplateBar> bars(static_cast<size_t>(count));
        int arcs = 0;
        for (TTemplateBar &bar : bars) {
            const int start = in.pos();
            bar.b = ReadTemplatePoint(in);
            bar.e = ReadTemplatePoint(in);
            // Every field is sought from the start of its record, so padding between the fields
            // never shifts the ones after it.
            in.seek(start + DEK_BAR_SHAPE_OFFSET);
            const uint32_t shape = in.u32();
            // A decor template's shape is its first byte, a muntin template's the whole int32;
            // the padding is zero in both.
            if (shape > 1)
                return std::nullopt;
            bar.Shape = shape ? TBarShape::Arc : TBarShape::Straight;
            arcs += int(shape);
            bar.NeighbourB = in.i32();
            bar.NeighbourE = in.i32();
            in.seek(start + DEK_BAR_CORNER_FLAGS_OFFSET);
            bar.CornerFlags = in.u8();
            in.seek(start + DEK_BAR_RECORD_SIZE);
            if (kind == TTemplateKind::Muntin) {
                // A muntin record's neighbours and flags are dropped before the range check, so
                // whatever the plug-in left there can't get the block refused.
                bar.NeighbourB = bar.NeighbourE = 0;
                bar.CornerFlags = 0;
            } else {
                // Neighbours may name bars of the same template: with 4 bars in the frame and 2
                // records, 0 to 6 is accepted, where 5 and 6 are the new bars.
                const int64_t last = int64_t(frameBars) + count;
                for (const int32_t n : {bar.NeighbourB, bar.NeighbourE})
                    if (n < 0 || n > last)
                        return std::nullopt;
            }
        }
        // The arcs are counted now, so the size must match exactly; a block with bytes left over
        // is refused as well as a short one.
        if (int64_t(byteSize) != int64_t(count) * DEK_BAR_RECORD_SIZE + int64_t(arcs) * DEK_ARC_RECORD_SIZE)
            return std::nullopt;
        // Arc records carry no index. They follow the bar records in the order of the arc bars, so
        // the first belongs to the first bar of arc shape.
        for (TTemplateBar &bar : bars) {
            if (bar.Shape != TBarShape::Arc)
                continue;
            const int start = in.pos();
            TTemplateArc arc;
            arc.A = ReadTemplatePoint(in);
            arc.B = ReadTemplatePoint(in);
            in.seek(start + DEK_ARC_FLAG_OFFSET);
            arc.TowardsA = (in.u8() & 1) != 0;
            in.seek(start + DEK_ARC_RECORD_SIZE);
            bar.Arc = arc;
        }
        return bars;
    } catch (const vh::bin::FormatError &) {
        return std::nullopt;
    }
}

// Works in passes: create all bars, append them, link them, then fit them. A record may name a bar
// that comes later in the template, so no link can be resolved until every bar is in the frame's
// list.
void BuildDecorFromTemplate(TMainFrame &frame, double width, const std::vector<TTemplateBar> &bars)
{
    // The frame takes ownership on append; these plain pointers keep the new bars reachable in
    // record order for the later passes.
    std::vector<TImpost *> made;
    std::vector<std::unique_ptr<TDImpost>> pending;
    for (const TTemplateBar &record : bars) {
        auto bar = TDImpost::Create(&frame, TDImpost::DecorRole, frame.ProfSysId, frame.FrameColorId, TDecorSide::Both);
        bar->Shape = record.Shape;
        bar->Links.CornerFlags = record.CornerFlags;
        bar->Ends.JointKindB = bar->Ends.JointKindE = TJointKind::Mechanical;
        bar->b = record.b;
        bar->e = record.e;
        bar->Bound = 1;
        bar->IsDecor = 1;
        if (record.Arc) {
            // The width is a scaled one, while the points are in the frame's coordinates: a width
            // of 30 at a scale of 0.5 gives an offset of 30.
            const Extended offset = width / 2 / frame.Scale;
            bar->ArcMid = TemplateArcMiddle(*record.Arc, offset);
            bar->be = std::make_unique<TGeoArc>();
            ArcBy3Points(&bar->b, &bar->e, bar->ArcMid, *bar->be);
        }
        made.push_back(bar.get());
        pending.push_back(std::move(bar));
    }
    // Appending in record order is what makes the indexes hold: with 4 bars present, record 0
    // becomes neighbour 5, found at Bars[4].
    for (auto &bar : pending)
        frame.Bars.append(std::move(bar));
    // The indexes count the frame's bars with the new ones; the reader has checked them.
    for (size_t i = 0; i < made.size(); ++i) {
        if (bars[i].NeighbourB > 0)
            made[i]->Links.NeighbourB = frame.Bars[bars[i].NeighbourB - 1];
        if (bars[i].NeighbourE > 0)
            made[i]->Links.NeighbourE = frame.Bars[bars[i].NeighbourE - 1];
    }
    // A bar that names a neighbour keeps the ones it names (fitting it along its axis would
    // take the nearest bars instead, the other new ones among them); the designer fits the rest.
    for (size_t i = 0; i < made.size(); ++i) {
        if (bars[i].NeighbourB > 0 || bars[i].NeighbourE > 0)
            made[i]->ExtendToNeighbours();
        else
            made[i]->Move();
        // The axis is taken last, from the ends as fitting left them rather than those of the
        // record.
        made[i]->SetAxis(made[i]->b, made[i]->e);
    }
}

void BuildMuntinsFromTemplate(TMainFrame &frame, const std::vector<TTemplateBar> &bars)
{
    // The opening comes from the frame's selection, not from an argument, so the opening the
    // plug-in was run on must be the selected one.
    TPlane *plane = frame.GetSelectedPlane();
    auto layout = std::make_unique<TShpros>();
    const int32_t system = MuntinDefaults ? MuntinDefaults->DefaultMuntinSystem() : 0;
    const int32_t profile = MuntinDefaults ? MuntinDefaults->DefaultMuntinProfile() : 0;
    layout->Scale = frame.Scale;
    layout->Attach(plane);
    layout->SystemId = system;
    layout->Chamber = 1;
    // The profile is set ahead of the loop because the arc offset there reads ProfileWidth.
    layout->SetProfile(profile);
    for (const TTemplateBar &record : bars) {
        if (!record.Arc) {
            layout->InsertLine(record.b, record.e);
            continue;
        }
        TGeoArc arc;
        const TGeoPoint middle = TemplateArcMiddle(*record.Arc, layout->ProfileWidth / 2 / layout->Scale);
        // A record whose three points give no arc adds nothing, and the remaining records are
        // still inserted.
        if (ArcBy3Points(&record.b, &record.e, middle, arc))
            layout->InsertArc(record.b, record.e, &arc);
    }
    layout->SetProfile(profile);
    layout->Attach(plane);
    layout->Normalize();
    layout->CountJuncs();
    frame.Shpros.append(std::move(layout));
}
