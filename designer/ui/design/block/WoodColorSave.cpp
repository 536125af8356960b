/*
 * Saves a position's wood colours in steps that build on each other: the colour sets are
 * collected, stored to get their ids, and only then copied into the cutting records. The paint
 * components are replaced in between, and the constructions themselves are updated by a callback
 * left for the commit.
 */
#include "designer/ui/design/block/WoodColorSave.h"
#include "designer/hardware/WoodDM.h"
#include "designer/model/wood/WFrame.h"
#include "designer/ui/design/block/SaveEffects.h"

#include <algorithm>

namespace {

// The result points into sets and holds only while that vector is unchanged; null means no equal
// set.
const TColorSetEntry *EntryOf(const std::vector<TColorSetEntry> &sets, const TWoodColors &colors)
{
    const auto found = std::find_if(sets.begin(), sets.end(), [&](const TColorSetEntry &entry) {
        return TWoodColors::Equals(entry.Colors, colors);
    });
    return found == sets.end() ? nullptr : &*found;
}

void PutIds(QVector<TCutBar> &bars, qsizetype begin, qsizetype end, const TColorSetEntry &entry)
{
    // The range excludes its end and is cut to the list: 3 to 10 on five bars touches bars 3 and
    // 4.
    for (qsizetype i = std::max<qsizetype>(begin, 0); i < std::min(end, bars.size()); ++i) {
        bars[i].Record.WoodColorIn = entry.InsideId;
        bars[i].Record.WoodColorOut = entry.OutsideId;
    }
}

} // namespace

void SaveWoodColors(TWoodDM &wood, int32_t orderId, int32_t pos, int32_t copies,
                    const std::vector<TFrameCutRange> &frames, QVector<TCutBar> &setA, QVector<TCutBar> &setB,
                    TSaveEffects &effects)
{
    std::vector<TColorSetEntry> sets;
    for (const TFrameCutRange &range : frames)
        if (const TWFrame *frame = AsWoodenFrame(range.Frame))
            frame->CollectColorSets(sets, false);
    for (TColorSetEntry &entry : sets)
        wood.SaveUserColors(entry.Colors, entry.InsideId, entry.OutsideId);

    // Deleted once, ahead of the loop: inside it, each construction would remove the components
    // saved for the one before.
    wood.DeleteColorComps(orderId, pos);
    for (const TFrameCutRange &range : frames)
        if (const TWFrame *frame = AsWoodenFrame(range.Frame)) {
            TPaintComponents components;
            frame->CalcPaintCost(components);
            for (const TPaintComponent &component : components)
                wood.SaveColorComp(component, orderId, pos, copies);
        }

    // Every bar of a construction carries its set: the sashes take the outer frame's.
    std::vector<TWFrame *> wooden;
    for (const TFrameCutRange &range : frames)
        if (TWFrame *frame = AsWoodenFrame(range.Frame)) {
            // Without a matching set the records keep the ids they have.
            if (const TColorSetEntry *entry = EntryOf(sets, frame->GetWoodColors())) {
                PutIds(setA, range.BeginA, range.EndA, *entry);
                PutIds(setB, range.BeginB, range.EndB, *entry);
            }
            wooden.push_back(frame);
        }
    // Captured by value because the callback runs after this function's locals are gone; the
    // frames are held by pointer and must live until the commit.
    effects.OnCommit([wooden, sets] {
        for (TWFrame *frame : wooden)
            frame->ApplyUserColorIds(sets);
    });
}
