// A sash's hardware lines: taken from the hardware module's answer, priced from the stored kit,
// and the sash's item in the window's hardware list.
#include "designer/model/DesignWindow.h"
#include "designer/model/frame/MainFrame.h"
#include "platform/text/Numbers.h"

void TMainFrame::TakeKitFromResult(const TSashHardwareResult &result, bool takeAll)
{
    std::vector<TWorkLine> lines;
    std::vector<int32_t> zones;
    QStringList texts;
    QList<int32_t> components;
    for (const TSashHardwareRow &row : result.Rows) {
        if (!takeAll && IsKitRowSwitchedOff(row.Id))
            continue;
        texts << row.Descr + QStringLiteral(" - ") + row.Art;
        components << row.Id;
        TWorkLine line;
        line.ElemId = row.Id;
        line.Quantity = row.Cnt;
        line.Purchase = row.CostZkup;
        line.Sale = row.CostProd;
        lines.push_back(line);
        zones.push_back(row.Zone);
    }
    if (lines == FurLines && zones == FurLineZones)
        return;
    FurLines = std::move(lines);
    FurLineZones = std::move(zones);
    InfoLines = texts;
    InfoLineComponents = components;
    GetRootFrame(this)->FurListChanged = 1;
}

// The override list is not looked up yet: no kit row is switched off.
bool TMainFrame::IsKitRowSwitchedOff(int32_t componentId) const
{
    // A hardware line's switch: kind 10 on the sash, no owner, the component as element.
    const TWorkElem *stored =
        WorkElemOverride({.Frame = const_cast<TMainFrame *>(this), .ElemId = componentId, .Kind = 10});
    return stored && stored->Excluded != 0;
}

void TMainFrame::AddKitPrices()
{
    const TKitPricePairs pairs = FurDM ? FurDM->KitPricePairs() : TKitPricePairs{};
    double sale = 0, purchase = 0;
    for (const TWorkLine &line : FurLines) {
        sale += static_cast<double>(vh::text::roundTo(line.Sale * pairs.SaleK + pairs.SaleB, -2));
        purchase += static_cast<double>(vh::text::roundTo(line.Sale * pairs.PurchaseK + pairs.PurchaseB, -2));
    }
    AddToRootPrice(sale, purchase);
}

void TMainFrame::AddToRootPrice(double sale, double purchase)
{
    TMainFrame *root = GetRootFrame(this);
    root->SetPrice(root->GetPrice() + sale);
    root->PurchaseSum += purchase;
}

bool TMainFrame::IsKitManual(bool pricePass)
{
    if (!(FrameFlags & 1))
        return false;
    if (pricePass)
        AddKitPrices();
    SetFurInfo(QStringLiteral("Фурнитура сформирована вручную"), false);
    return true;
}

void TMainFrame::SetFurInfo(const QString &text, bool error)
{
    if (TDesignWindow *window = GetActiveForm())
        window->SetFurInfoItem(this, text, error);
}

void TMainFrame::RemoveFurInfo()
{
    if (TDesignWindow *window = GetActiveForm())
        window->RemoveFurInfoItem(this);
}
