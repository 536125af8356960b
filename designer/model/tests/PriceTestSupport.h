#pragma once
#include "designer/model/AdditionalItems.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/ParamScope.h"

#include <optional>
#include <stdexcept>
#include <vector>

// A design window that keeps what the price and the recalculation timer show in it.
class PriceWindow final : public FakeDesignWindow {
public:
    QString ExtraPriceText() const override { return Extra; }
    std::array<int32_t, 4> PaintColorIds() const override { return PaintIds; }
    void SetNonStandardChecked(bool checked) override { NonStdChecked = checked; }
    void SetNonStandardEnabled(bool enabled) override { NonStdEnabled = enabled; }
    void DeleteSubProfile(TMainFrame *frame) override { SubProfileDeleted.push_back(frame); }
    void UncheckSubProfile() override { ++SubProfileUnchecks; }
    void RefreshBlock() override
    {
        if (ThrowOnRefresh)
            throw std::runtime_error("block lost");
        ++BlockRefreshes;
    }
    void ClearSashList() override { ++SashListClears; }
    void SetKitAndNetLists(const QList<TFurInfoLine> &subKits, const QList<TFurInfoLine> &nets) override
    {
        SubKits = subKits;
        Nets = nets;
        ++ListsShown;
    }
    void SetBlockFlags(uint8_t bits) override { BlockFlags |= bits; }

    QString Extra;
    std::array<int32_t, 4> PaintIds{};
    std::optional<bool> NonStdChecked;
    std::optional<bool> NonStdEnabled;
    std::vector<TMainFrame *> SubProfileDeleted;
    int SubProfileUnchecks = 0;
    bool ThrowOnRefresh = false;
    int BlockRefreshes = 0;
    int SashListClears = 0;
    QList<TFurInfoLine> SubKits, Nets;
    int ListsShown = 0;
    uint8_t BlockFlags = 0;
};

// The position's additional items with prices: a net costs 100 x quantity + type for sale and
// half of it to buy, a sub-profile 10 x quantity + its bottom length (mm) and half of it. The
// updates and counts as asked.
struct PricingItems final : FakeAdditionalItems {
    struct Update {
        int32_t ItemId, Count;
        double Sale, Purchase;
        int32_t Length, Width;
        bool operator==(const Update &) const = default;
    };
    std::vector<Update> Updates;
    std::vector<std::pair<int32_t, int32_t>> Counts;
    std::vector<std::pair<int32_t, int32_t>> SubProfilesPriced; // id, bottom length

    void PriceNet(int32_t netType, int32_t quantity, int32_t, int32_t, double &sale, double &purchase) override
    {
        sale = 100.0 * quantity + netType;
        purchase = sale / 2;
    }
    void PriceSubProfile(int32_t subProfId, int32_t quantity, int32_t bottomLength, double &sale,
                         double &purchase) override
    {
        SubProfilesPriced.emplace_back(subProfId, bottomLength);
        sale = 10.0 * quantity + bottomLength;
        purchase = sale / 2;
    }
    void UpdateItem(int32_t itemId, int32_t count, double sale, double purchase, int32_t length, int32_t width) override
    {
        Updates.push_back({itemId, count, sale, purchase, length, width});
    }
    void SetItemCount(int32_t itemId, int32_t count) override { Counts.emplace_back(itemId, count); }
};

// Puts a bar into the frame: a plain vertical bar of the kind with its profile and stored length.
inline TImpost *AddPricedBar(TMainFrame &frame, TBarKind kind, int32_t profId, double length)
{
    TImpost *bar = frame.Bars.append(PlainBar::Make(&frame, 1));
    bar->Kind = kind;
    bar->PosFlags = PosFlag::Vertical;
    bar->ProfId = profId;
    bar->Prof.ID = profId;
    bar->Prof.NotMilled = 1;
    bar->StoredLength = length;
    return bar;
}

// A sash of the frame with the same hardware module.
inline TMainFrame *AddPricedSash(TMainFrame &parent)
{
    TMainFrame *sash = parent.Sashes.append(std::make_unique<TMainFrame>());
    sash->ParentFrame = &parent;
    sash->KindCode = TFrameKind::TurnL;
    sash->FurDM = parent.FurDM;
    sash->OVBase = parent.OVBase;
    return sash;
}

// Switches the whole frame off from work.
inline void SwitchOff(TMainFrame &frame)
{
    frame.Overrides.push_back(TWorkElem{.Frame = &frame, .Kind = WorkElemKind::Frame, .Excluded = 1});
}

// A root frame in reach of the fakes a price and the recalculation timer ask: reference data
// with one compatible profile, the hardware module, the main window, the position's items and a
// window that Show gives the frame.
template <class Hardware>
struct PricedTree {
    FakeProfileLookup Lookup;
    Hardware Hw;
    FakeMainWindow Main;
    PricingItems Items;
    PriceWindow Window;
    TMainFrame Root;

    PricedTree()
    {
        Lookup.CompatRows = {Profile(101, 60, 10, 'L')};
        Root.OVBase = &Lookup;
        Root.FurDM = &Hw;
    }
    void Show() { Root.OwnerForm = &Window; }
};
