// The common appends of the bill of materials: a priced line of an element, the lines of the
// items linked to it, and the switches the user set on work elements.
#include "designer/core/ProfileLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/price/PaintSurcharge.h"
#include "designer/model/price/WorkQuantity.h"

#include <algorithm>

namespace {

const QString LinkedPurposes = QStringLiteral("ALL");
// Longer purposes are cut to this length when stored in a line; pricing still gets the full text.
constexpr qsizetype WorkPurposeLength = 4;

} // namespace

// Looks the element up in the frame's override list by owner, element, kind and extra. No stored
// entry means it is in work, because switching an element back on erases its entry. The cast only
// serves the key's non-const frame pointer; the lookup changes nothing.
bool TMainFrame::IsSwitchedOff(const void *owner, int32_t elemId, int32_t kind, int32_t extra) const
{
    const TWorkElem key{
        .Frame = const_cast<TMainFrame *>(this), .Owner = owner, .ElemId = elemId, .Kind = kind, .Extra = extra};
    const TWorkElem *stored = WorkElemOverride(key);
    return stored && stored->Excluded != 0;
}

// The frame itself is keyed with no owner and element 0, so its switch is separate from those of
// its bars and elements.
bool TMainFrame::IsExcludedFromWork() const { return IsSwitchedOff(nullptr, 0, WorkElemKind::Frame); }

bool TMainFrame::HasWorkElems() const
{
    return std::any_of(std::begin(Materials), std::end(Materials),
                       [](const std::vector<TWorkLine> &lines) { return !lines.empty(); });
}

// Fills the line's sale and purchase for one element. The amount is passed apart from the line's
// quantity, because linked items are priced by their unrounded count.
void TMainFrame::PriceWorkLine(TWorkLine &line, const QString &name, uint8_t paintFlags, double amount)
{
    if (!FurDM)
        return;
    const int32_t id = line.ElemId;
    // A missing profile or price unit is reported by the module; the line keeps amounts of 0.
    FurDM->CalcProfileCost(1, &id, 0, name, false, paintFlags, GetMaterialCode(), line.Sale, line.Purchase, &amount);
}

// Clears both results first, so a caller may add them even when no surcharge function is
// installed; that case counts as success. The price part handed on is the one CalculateAllPrice
// set in FurDM.
bool TMainFrame::PaintSurchargeFor(int32_t elemId, double amount, uint8_t paintFlags, char kind, bool firstOfKind,
                                   double &purchase, double &sale)
{
    purchase = sale = 0;
    if (!PaintSurcharge)
        return true;
    return PaintSurcharge(elemId, amount, paintFlags, kind, purchase, sale, firstOfKind ? 1 : 0,
                          FurDM ? FurDM->GetPricePart() : 0);
}

// Prices one element, adds it to the running sums and appends its line. A switched-off element
// leaves neither a line nor an amount, which keeps the sums equal to the lines.
void TMainFrame::AddWorkElem(std::vector<TWorkLine> &lines, int32_t elemId, const QString &purpose, int32_t quantity,
                             uint8_t paintFlags, double &sale, double &purchase, const void *owner, int32_t extra,
                             int32_t kind, bool ignoreSwitches)
{
    if (!ignoreSwitches && IsSwitchedOff(owner, elemId, kind, extra))
        return;
    TWorkLine line;
    line.ElemId = elemId;
    line.Quantity = quantity;
    line.Owner = owner;
    line.Extra = extra;
    PriceWorkLine(line, purpose, paintFlags, quantity);
    sale += line.Sale;
    purchase += line.Purchase;
    line.Purpose = purpose.left(WorkPurposeLength);
    lines.push_back(std::move(line));
}

// Takes purchase before sale, while AddWorkElem takes sale before purchase. Both are plain
// doubles, so a swap compiles without complaint and exchanges the totals.
void TMainFrame::AddLinkedElems(std::vector<TWorkLine> &lines, int32_t elemId, double &purchase, double &sale,
                                const void *owner, int32_t extra, int32_t kind, bool ignoreSwitches)
{
    if (elemId == 0 || !OVBase)
        return;
    for (const TIronRow &row : OVBase->FindIronRows(elemId, LinkedPurposes, QString())) {
        // Each linked item has its own switch, under the main element's owner, kind and extra but
        // with its own id.
        if (!ignoreSwitches && IsSwitchedOff(owner, row.IronId, kind, extra))
            continue;
        TWorkLine line;
        line.ElemId = row.IronId;
        line.Quantity = WholeQuantity(row.Cnt);
        line.Purpose = row.Purp.left(WorkPurposeLength);
        line.Owner = owner;
        line.Extra = extra;
        // Priced by the count as stored: 1.5 is charged as 1.5 although the line holds a whole
        // quantity. Paint comes from the frame's PaintParam, not from the flags of the main
        // element.
        PriceWorkLine(line, QStringLiteral("связанные элементы"), static_cast<uint8_t>(PaintParam), row.Cnt);
        sale += line.Sale;
        purchase += line.Purchase;
        lines.push_back(std::move(line));
    }
}

// The two steps are independent: switching off the main element does not drop its linked items,
// and their counts are not multiplied by its quantity. A quantity of 3 with a linked count of 2
// gives a linked line of 2. Links are followed one level deep.
void TMainFrame::AddWorkElemWithLinked(std::vector<TWorkLine> &lines, int32_t elemId, const QString &purpose,
                                       int32_t quantity, uint8_t paintFlags, double &sale, double &purchase,
                                       const void *owner, int32_t extra, int32_t kind, bool ignoreSwitches)
{
    AddWorkElem(lines, elemId, purpose, quantity, paintFlags, sale, purchase, owner, extra, kind, ignoreSwitches);
    AddLinkedElems(lines, elemId, purchase, sale, owner, extra, kind, ignoreSwitches);
}
