// The price of a construction: the hardware, the material pass and the nets of the tree, then the
// order's markup and discount and the extra price typed in the window.
#include "designer/geometry/FloatFault.h"
#include "designer/model/AdditionalItems.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/util/MoneyText.h"
#include "platform/text/Numbers.h"

namespace {

// The price part of a root switched off from work that still has a sash in work.
constexpr int32_t SashOnlyPricePart = 10;

// A sash of the tree is in work; a switched-off sash is looked through to its own sashes.
bool HasSashInWork(const TMainFrame &frame)
{
    // The first sash in work ends the search, so only switched-off sashes are descended into; a
    // frame without sashes gives false.
    for (const TMainFrame *sash : frame.Sashes)
        if (!sash->IsExcludedFromWork() || HasSashInWork(*sash))
            return true;
    return false;
}

double RoundToCents(double value) { return static_cast<double>(vh::text::roundTo(value, -2)); }

} // namespace

// The answer is taken from the root, so every frame of one tree gets the same part. It is 10 only
// when there is an owner form, the root is switched off and some sash is still in work; otherwise
// 0.
int32_t TMainFrame::PricePartForWork() const
{
    const TMainFrame *root = GetRootFrame(this);
    return OwnerForm && root->IsExcludedFromWork() && HasSashInWork(*root) ? SashOnlyPricePart : 0;
}

double TMainFrame::CalculateAllPrice(bool ignoreSwitches)
{
    const FloatFlagsHold heldFlags;
    // Price and PurchaseSum are added to further down, so without this reset a second call would
    // pile its sums on the first.
    SetPrice(0);
    Weight = 0;
    PurchaseSum = 0;
    // Set before the hardware and material steps, because PaintSurchargeFor reads the part back
    // from FurDM while lines are being priced.
    if (FurDM)
        FurDM->SetPricePart(PricePartForWork());

    LogFrame(this, QStringLiteral("Получение фурнитуры из CalculateAllPrice начало"));
    CheckFurniture(true, ignoreSwitches);
    LogFrame(this, QStringLiteral("Получение фурнитуры из CalculateAllPrice конец"));

    LogFrame(this, QStringLiteral("заполнение цен комплектующих начало"));
    double purchase = 0, sale = 0;
    int32_t glazedCount = 0;
    CalcMaterials(purchase, sale, true, 0, 0, Weight, glazedCount, ignoreSwitches);
    LogFrame(this, QStringLiteral("заполнение цен комплектующих конец"));
    SetPrice(GetPrice() + sale);
    PurchaseSum += purchase;

    // Keeps the net and reserved sums aside for GetPriceParts; they do not enter the formula
    // below.
    UpdateNetAndReservedSums();

    const double markup = MainWindow ? MainWindow->Markup() * 0.01 : 0;
    const double discount = MainWindow ? MainWindow->Discount() * 0.01 : 0;
    const TDesignWindow *window = GetActiveForm();
    // Read afresh on every pass, so without an active form an earlier extra price drops to 0.
    ExtraPrice = window ? ParseFloat(window->ExtraPriceText()) : 0;
    // The extra price escapes the markup but not the discount: 1000 with markup 10, extra 50 and
    // discount 20 gives (1100 + 50) * 0.8 = 920. The purchase sum gets neither.
    SetPrice((GetPrice() * (1 + markup) + ExtraPrice) * (1 - discount));
    SetPrice(RoundToCents(GetPrice()));
    PurchaseSum = RoundToCents(PurchaseSum);
    return GetPrice();
}

// In both arrays index 0 is purchase and index 1 is sale. They are zeroed first because the
// calculation adds to what it is handed.
void TMainFrame::UpdateNetAndReservedSums()
{
    NetSums[0] = NetSums[1] = 0;
    CalcNetPrices(NetSums[0], NetSums[1]);
    ReservedSums[0] = ReservedSums[1] = 0;
    CalcReservedPart(ReservedSums[0], ReservedSums[1]);
}

// Bit 1 of the mask takes out the reserved sums and bit 2 the nets; 3 takes out both, 0 neither.
// The multiplier scales only the part removed: price 920, net sale 30, mask 2, multiplier 2 gives
// 860.
void TMainFrame::GetPriceParts(int32_t mask, int32_t multiplier, double &purchase, double &price) const
{
    price = Price;
    purchase = PurchaseSum;
    if (mask & 1) {
        price -= multiplier * ReservedSums[1];
        purchase -= multiplier * ReservedSums[0];
    }
    if (mask & 2) {
        price -= multiplier * NetSums[1];
        purchase -= multiplier * NetSums[0];
    }
}

// Adds the nets of this frame and its sashes to the caller's sums, and also writes each net's
// fresh price and size into its additional item, so a call is not a mere query. The window is
// looked up through the root, which gives sashes the same order quantity.
void TMainFrame::CalcNetPrices(double &purchase, double &sale)
{
    const TDesignWindow *window = GetRootFrame(this)->GetActiveForm();
    if (MosNetItemId != -1 && OwnPlane && window && AdditionalItems) {
        int32_t width = 0, height = 0;
        GetNetSize(MosNetType, width, height);
        const int32_t quantity = window->Quantity();
        double netSale = 0, netPurchase = 0;
        // Both calls take height before width and sale before purchase, the reverse of GetNetSize
        // and of this method's own parameters.
        AdditionalItems->PriceNet(MosNetType, quantity, height, width, netSale, netPurchase);
        AdditionalItems->UpdateItem(MosNetItemId, quantity, netSale, netPurchase, height, width);
        purchase += netPurchase;
        sale += netSale;
    }
    // Outside the condition above, so sashes are visited even when this frame has no net.
    for (TMainFrame *sash : Sashes)
        sash->CalcNetPrices(purchase, sale);
}

void TMainFrame::CalcReservedPart(double & /*purchase*/, double & /*sale*/) {}
