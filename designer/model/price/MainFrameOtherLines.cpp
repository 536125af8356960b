// The other-elements slot of the bill of materials: the items of purpose "OTH1" attached to the
// bars' profiles, with their linked elements.
#include "designer/core/ProfileLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/price/WorkQuantity.h"

#include <map>

void TMainFrame::CalcOtherElements(double &purchase, double &sale, bool ignoreSwitches)
{
    const QString purpose = QStringLiteral("OTH1");
    std::vector<TWorkLine> lines;
    for (TImpost *bar : Bars) {
        if (!ignoreSwitches && bar->IsExcluded()) // its own flag or its switch
            continue;
        const bool extraRole = bar->ProfType == 2 || bar->IsCoverStrip();
        if (!OVBase || (!bar->IsCoverStrip() && (bar->DrawAsLineOnly() || (bar->IsDecor && !extraRole))))
            continue;
        // By item; a later row of the same item replaces the count.
        std::map<int32_t, double> counts;
        for (const TIronRow &row : OVBase->FindIronRows(bar->ProfId, purpose, QString()))
            counts[row.IronId] = row.Cnt;
        for (const auto &[item, count] : counts)
            AddWorkElemWithLinked(lines, item, purpose, WholeQuantity(count), 0, sale, purchase, bar, 0,
                                  WorkElemKind::OtherElement, ignoreSwitches);
    }
    Materials[OtherSlot] = std::move(lines);
}
