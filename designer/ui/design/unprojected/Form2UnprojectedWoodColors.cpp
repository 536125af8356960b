// The colour sets of an unprojected position's wooden elements, stored with the position.
#include "designer/core/CutRecord.h"
#include "designer/hardware/WoodDM.h"
#include "designer/model/wood/WFrame.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/SaveEffects.h"
#include "designer/ui/design/panel/PositionLists.h"

#include <QTreeWidget>
#include <algorithm>

// Bars and list items are paired by position alone: bars must hold one record for each item that
// has a Descr, in list order. The wooden elements (Mat 'W') are first reduced to their distinct
// colour sets, so a set shared by several elements goes to SaveUserColors once.
void TForm2::SaveUnprojWoodColors(QVector<TCutBar> &bars, TSaveEffects &effects)
{
    if (!WoodDM)
        return;
    // The elements in the order their records were appended.
    std::vector<TUnprojImpostDescr *> elements;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (auto *item = dynamic_cast<TImpListItem *>(ListView1->topLevelItem(i)); item && item->Record.Descr)
            elements.push_back(item->Record.Descr.get());
    std::vector<TColorSetEntry> sets;
    const auto find = [&sets](const TWoodColors &colors) {
        return std::find_if(sets.begin(), sets.end(),
                            [&](const TColorSetEntry &entry) { return TWoodColors::Equals(entry.Colors, colors); });
    };
    // An entry starts with the ids of the first element that uses the set. Three wooden elements
    // with sets A, B, A give two entries, and both A elements later get the ids of the first
    // entry.
    for (const TUnprojImpostDescr *element : elements)
        if (element->Mat == 'W' && find(element->WoodColors) == sets.end())
            sets.push_back({element->WoodColors, element->WdColorIn, element->WdColorOut});
    for (TColorSetEntry &entry : sets)
        WoodDM->SaveUserColors(entry.Colors, entry.InsideId, entry.OutsideId);
    // Elements of another material are skipped but still use up their index k, which keeps the
    // later ones in step with bars.
    for (size_t k = 0; k < elements.size() && k < size_t(bars.size()); ++k) {
        TUnprojImpostDescr &element = *elements[k];
        const auto entry = find(element.WoodColors);
        if (element.Mat != 'W' || entry == sets.end())
            continue;
        bars[qsizetype(k)].Record.WoodColorIn = entry->InsideId;
        bars[qsizetype(k)].Record.WoodColorOut = entry->OutsideId;
        effects.Change(element.WdColorIn, entry->InsideId);
        effects.Change(element.WdColorOut, entry->OutsideId);
    }
}
