// The open order's additional items read back into the additional-items window, with the vent
// valves, nets and sub-profiles they give to the position windows.
#include "designer/ui/MainForm.h"

#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/ListWidgetPositionList.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/items/OrderItemsLoad.h"
#include "designer/orders/offers/OfferItemRecords.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The main window's position windows as the item loaders reach them.
class TMainItemWindows final : public TItemWindows {
public:
    // Holds a reference to the window list, which must outlive this object.
    explicit TMainItemWindows(TListFrm &list) : FList(list) {}

    bool HasWindow(int32_t pos) override { return Window(pos) != nullptr; }
    TPositionList *ItemList(int32_t pos) override
    {
        TForm2 *window = Window(pos);
        if (!window)
            return nullptr;
        // Each call makes a new wrapper around the window's list widget and keeps it in FLists.
        // The returned pointer is therefore valid as long as this object lives, and growth of the
        // vector does not move the wrapper it points to.
        FLists.push_back(std::make_unique<TListWidgetPositionList>(window->LstAllDops, window));
        return FLists.back().get();
    }
    TMainFrame *FirstFrame(int32_t pos) override
    {
        TForm2 *window = Window(pos);
        // A missing window, a missing block manager and an empty construction list all give null,
        // so the caller has one case to check.
        if (!window || !window->BlockManager || window->BlockManager->Frames().isEmpty())
            return nullptr;
        return window->BlockManager->Frames().first();
    }
    void SetSubProfile(int32_t pos, int32_t profId, int32_t locId) override
    {
        if (TForm2 *window = Window(pos))
            window->SetSubProfile(profId, locId);
    }
    void SetPlaneMosquitoNet(int32_t pos, int32_t opening, int32_t locId, int32_t netType) override
    {
        if (TForm2 *window = Window(pos))
            window->SetPlaneMosquitoNet(opening, locId, netType);
    }
    QList<int32_t> PositionNumbers() override
    {
        QList<int32_t> numbers;
        for (TForm2 *window = FList.FirstByNumber(); window; window = FList.NextByNumber())
            numbers << window->GetPositionNumber();
        return numbers;
    }

private:
    // Gives null for an unknown position number. The setters above then do nothing.
    TForm2 *Window(int32_t pos) const { return FList.FindByNumber(pos); }

    TListFrm &FList;
    std::vector<std::unique_ptr<TListWidgetPositionList>> FLists;
};

} // namespace

// Rebuilds the list from the database for the current order. It is cleared first, so without the
// database module it ends up empty and does not keep the ids of an earlier order.
void TForm1::BuildOrderGlassIds()
{
    State.OrderGlassIds.clear();
    if (!OVBase)
        return;
    OVBase->OpenOrderGlassList(State.OrderId);
    vh::db::DataSet &rows = OVBase->OrdGlassList;
    for (rows.first(); !rows.eof(); rows.next())
        State.OrderGlassIds << rows.fieldByName(QStringLiteral("ID")).asInteger();
    rows.close();
    // The ids are kept in descending order: 3, 9, 5 becomes 9, 5, 3.
    std::sort(State.OrderGlassIds.begin(), State.OrderGlassIds.end(), std::greater<>());
}

// Does nothing unless the items window and both data modules exist. The loader gets the glass ids
// as BuildOrderGlassIds last left them, so that method has to run first for the same order.
void TForm1::LoadOrderItems()
{
    if (!SelDopsWindow || !OVBase || !FurDM)
        return;
    // Declared as a named local so that the list wrappers it owns last through the whole load.
    TMainItemWindows windows(*ListFrm);
    TOrderItemsLoader(*SelDopsWindow, *OVBase, *FurDM, windows).LoadFromDatabase(State.OrderId, &State.OrderGlassIds);
}

void TForm1::LoadOfferItems(vh::bin::BinaryReader &in)
{
    if (!SelDopsWindow || !OVBase || !FurDM) {
        // Without the window the blocks are still passed over.
        ReadOfferItemRecords(in);
        // Both reads are needed, in this order, to move the stream past the item block and then
        // the net block. Their results are dropped; without them whatever reads the stream next
        // would start in the middle of this data.
        ReadOfferNetRecords(in);
        return;
    }
    TMainItemWindows windows(*ListFrm);
    // The loader reads from the same stream, and the position windows are reached as in the
    // database load.
    TOrderItemsLoader(*SelDopsWindow, *OVBase, *FurDM, windows).LoadFromOffer(in);
}
