// The drainage slot of the bill of materials: the pair of drainage caps of an outer frame, in the
// colour of the face the water leaves by.
#include "designer/core/ProfileLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/util/DescrUtils.h"

namespace {

constexpr int32_t ReverseDrainage = 1;
constexpr int32_t NoDrainage = 2;
constexpr int32_t CapCount = 2;
// Outside painting and outside lamination.
constexpr uint8_t OutsideFaceFlags = 5;
// The colour-sides type of drainage caps.
constexpr int32_t DrainageCapSides = 18;

} // namespace

void TMainFrame::CalcDrainage(double &purchase, double &sale, bool ignoreSwitches)
{
    if (ParentFrame)
        return;
    Materials[DrainageSlot].clear();
    TImpost *frameBar = nullptr;
    for (TImpost *bar : Bars)
        if (bar->ProfType == 1 && (ignoreSwitches || !bar->IsExcludedInFrame())) {
            frameBar = bar;
            break;
        }
    if (!frameBar || HasNoOverlapBar() || DrainageMode == NoDrainage)
        return;

    TWorkLine line;
    line.ElemId = OVBase ? OVBase->FindIron(frameBar->ProfId, QStringLiteral("DRNG"), QString()) : 0;
    line.Quantity = CapCount;
    line.Purpose = QStringLiteral("DRNG");
    QString outside, inside, rebate;
    SplitDescr3(frameBar->ColorText, outside, inside, rebate);
    const bool reverse = DrainageMode == ReverseDrainage;
    QString color = reverse ? inside : outside;
    if (!color.isEmpty() && FurDM)
        color = FurDM->MatchPaintCode(DrainageCapSides, color, GetMaterialCode());
    uint8_t capFlags = 0;
    if (!color.isEmpty()) {
        line.Color = color.left(128);
        const auto barFlags = static_cast<uint8_t>(frameBar->ColorMode);
        capFlags = (reverse ? barFlags >> 1 : barFlags) & OutsideFaceFlags;
    }
    if (line.ElemId != 0)
        PriceWorkLine(line, QStringLiteral("дренажные колпачки"), capFlags, CapCount);
    double surchargePurchase = 0, surchargeSale = 0;
    if (capFlags != 0 && line.ElemId != 0 &&
        PaintSurchargeFor(line.ElemId, CapCount, capFlags, 'N', true, surchargePurchase, surchargeSale)) {
        line.Purchase += surchargePurchase;
        line.Sale += surchargeSale;
    }
    sale += line.Sale;
    purchase += line.Purchase;
    // A cap without an element stays: the order save leaves such lines out.
    Materials[DrainageSlot] = {std::move(line)};
}
