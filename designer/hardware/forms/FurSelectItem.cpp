/*
 * Moves a sash's hardware lines into an editable copy, changes that copy and writes it back.
 * FurSelectItemOf takes the copy and StoreFurSelectItem returns it; in between, the add, delete,
 * clear and recalculate functions touch the copy and leave the sash's stored lines alone. Four
 * parallel lists describe the lines, so an index must mean the same line in each of them. Sash
 * must point to a living sash for storing and recalculating.
 */
#include "designer/hardware/forms/FurSelectItem.h"

#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "platform/text/Numbers.h"

#include <algorithm>
#include <utility>

bool TFurSelectItem::operator==(const TFurSelectItem &other) const
{
    // Display is compared exactly, without a tolerance, and the sash by its address, so equal
    // hardware on two sashes still differs.
    return Sash == other.Sash && Manual == other.Manual && Display[0] == other.Display[0] &&
           Display[1] == other.Display[1] && PartnerLink == other.PartnerLink && Lines == other.Lines &&
           LineComponents == other.LineComponents && Records == other.Records && Zones == other.Zones;
}

TFurSelectItem FurSelectItemOf(TMainFrame &sash)
{
    TFurSelectItem item;
    item.Sash = &sash;
    // Without the handle height: the display needs the lengths only, and this finds the cover strip.
    TSashExtents extents;
    sash.GetExtents(extents, 2);
    item.Display[0] = extents.Bottom;
    item.Display[1] = std::min(extents.HandleSide, extents.HingeSide);
    // Bit 0 of FrameFlags holds the manual mark; StoreFurSelectItem writes the same bit back.
    item.Manual = sash.FrameFlags & 1;
    // A sash without a cover strip gets 0, and storing then skips the link.
    item.PartnerLink = sash.StulpStrip ? sash.StulpStrip->StulpId : 0;
    item.Lines = sash.InfoLines;
    item.LineComponents = sash.InfoLineComponents;
    item.Records = sash.FurLines;
    item.Zones = sash.FurLineZones;
    return item;
}

void StoreFurSelectItem(const TFurSelectItem &item)
{
    TMainFrame &sash = *item.Sash;
    sash.InfoLines = item.Lines;
    sash.InfoLineComponents = item.LineComponents;
    sash.FurLines = item.Records;
    sash.FurLineZones = item.Zones;
    // Replaces bit 0 and keeps the others: flags 6 with a manual entry become 7, flags 7 with an
    // automatic one become 6.
    sash.FrameFlags = (sash.FrameFlags & ~1) | (item.Manual ? 1 : 0);
    if (sash.StulpStrip)
        sash.StulpStrip->StulpId = item.PartnerLink;
}

QString FurSelectItemText(int index, const TFurSelectItem &item)
{
    return QStringLiteral("Элемент %1 (%2,%3)")
        .arg(index + 1)
        .arg(vh::text::formatFixed(item.Display[0], 2), vh::text::formatFixed(item.Display[1], 2));
}

namespace {

// Appends to the four lists together, which keeps their indexes aligned; lines should be added
// through here.
void AddLine(TFurSelectItem &item, const QString &text, int32_t componentId, const TWorkLine &record, int32_t zone)
{
    item.Lines << text;
    item.LineComponents << componentId;
    item.Records.push_back(record);
    item.Zones.push_back(zone);
}

} // namespace

void AddFurSelectLine(TFurSelectItem &item, const TFurComponentPick &component, int32_t count)
{
    TWorkLine record;
    record.ElemId = component.Id;
    // The costs below are for one piece; the count is kept apart in Quantity and not multiplied
    // in.
    record.Quantity = count;
    // The sale cost stays as stored: no material factor, no price coefficients.
    record.Purchase = component.CostGroup
                          ? component.CostZkup * component.CostGroup->first + component.CostGroup->second
                          : component.CostZkup;
    record.Sale = component.CostProd;
    record.Purpose = component.Purp;
    AddLine(item, component.Descr + QStringLiteral(" - ") + component.Art, component.Id, record, 0);
    item.Manual = 1;
}

bool DeleteFurSelectLine(TFurSelectItem &item, int line)
{
    // This check also covers -1, the row a list reports when nothing is selected. Past it, the
    // four removals rely on the lists being equally long.
    if (line < 0 || line >= item.Count())
        return false;
    item.Lines.removeAt(line);
    item.LineComponents.removeAt(line);
    item.Records.erase(item.Records.begin() + line);
    item.Zones.erase(item.Zones.begin() + line);
    item.Manual = 1;
    return true;
}

void ClearFurSelectItem(TFurSelectItem &item)
{
    // The reset below sets Sash to null, so the pointer is saved first; storing or recalculating
    // the entry afterwards dereferences it.
    TMainFrame *sash = item.Sash;
    item = {};
    item.Sash = sash;
    item.Manual = 1;
}

bool RecalcFurSelectItem(TFurSelectItem &item, THardwareLookup &hardware, QString &message)
{
    TMainFrame &sash = *item.Sash;
    TSashExtents extents;
    sash.GetExtents(extents, 0);
    // A transom sash has its sides exchanged for the calculation: Bottom 900 and HandleSide 500
    // are sent as bottom 500 and handle side 900.
    if (sash.KindCode == TFrameKind::Transom) {
        std::swap(extents.HandleSide, extents.Bottom);
        std::swap(extents.HingeSide, extents.Top);
    }
    TSashHardwareRequest request;
    request.Group = sash.FurGroup;
    // The cast drops the fraction, so 880.7 is sent as 880, whereas the handle height below is
    // rounded to a whole number first.
    request.BottomLength = static_cast<int32_t>(extents.Bottom);
    request.HandleSideLength = static_cast<int32_t>(extents.HandleSide);
    request.TopLength = static_cast<int32_t>(extents.Top);
    request.HingeSideLength = static_cast<int32_t>(extents.HingeSide);
    request.HandleHeight = static_cast<int32_t>(vh::text::roundTo(extents.HandleHeight, 0));
    request.HandleMode = 0;
    request.Sides = GetFrameKindSides(sash.KindCode);
    request.ProfileId = sash.FrameProf.ID;
    request.Spare = extents.Stulp == 1 ? 1 : 0;
    request.Stulp = extents.CoverStrip == 1 ? 1 : 0;
    request.Link = 0;
    request.SpareValue = sash.ExtraColorId;
    request.Color = sash.OverlayColorId;
    request.HandleListProfile = sash.FrameProf.ID;
    request.HandleId = sash.HandleId;
    request.Material = sash.GetMaterialCode();
    request.Backset = sash.GetSashBackset();
    // Totals, handle height and stulp gearbox of the answer are not kept: only its rows are.
    TSashHardwareResult result;
    if (!hardware.CalcSashFurnitura(request, result)) {
        message = result.Message;
        return false;
    }
    // Clearing waits until the calculation has succeeded, which keeps the old lines on a refusal.
    // It also zeroes Display and PartnerLink.
    ClearFurSelectItem(item);
    for (const TSashHardwareRow &row : result.Rows) {
        TWorkLine record;
        record.ElemId = row.Id;
        record.Quantity = row.Cnt;
        record.Purchase = row.CostZkup;
        record.Sale = row.CostProd;
        AddLine(item, row.Descr + QStringLiteral(" - ") + row.Art, row.Id, record, row.Zone);
    }
    // Has to come last, since ClearFurSelectItem marked the entry as manual.
    item.Manual = 0;
    return true;
}
