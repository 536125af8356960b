// The installation of the open order and the order-wide windows of installation and items.
#include "designer/ui/MainForm.h"

#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/montage/InstallationItems.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/PositionDescr.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

// A position's description as the installation takes it: a product record (group 2).
MontageInputRec MontageRecordOf(const TPositionDescr &d)
{
    // The numeric fields go over by position: the three values fill prm1 to prm3, the factor goes
    // to prm4 and the price to prm5.
    MontageInputRec r;
    r.WinTp = d.Kind;
    r.GeoTp = d.Shape;
    r.prm1 = d.Value1;
    r.prm2 = d.Value2;
    r.prm3 = d.Value3;
    r.prm4 = d.Factor;
    r.prm5 = d.Price;
    r.WinCnt = d.Count;
    r.NumPos = d.Position;
    r.DESCR = d.Text;
    r.MON_GROUP = d.Mark;
    return r;
}

// MONT, DEMONT and OTDELKA of the price block: the installation's totals of its three services.
void StoreMontageTotals(TPriceStruct prices, TMntgStore &montage)
{
    // The service codes 1, 2 and 3 must stay paired with these three amounts. The totals are
    // narrowed to float for the price block.
    prices.Set(TPriceAmount::mont_kons, float(montage.GetTotalCost(1)));
    prices.Set(TPriceAmount::demont_kons, float(montage.GetTotalCost(2)));
    prices.Set(TPriceAmount::otdelka_kons, float(montage.GetTotalCost(3)));
}

} // namespace

// Builds the installation's input afresh on each call: first one record per position that can
// describe itself, then the records that come from the additional items. Windows without a block
// manager, or whose description fails, give no record.
std::vector<MontageInputRec> TForm1::BuildMontageRecords()
{
    std::vector<MontageInputRec> records;
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
        TPositionDescr descr;
        if (window->BlockManager && window->BlockManager->DescribePosition(&descr))
            records.push_back(MontageRecordOf(descr));
    }
    // The records are appended to the same list, after those of the positions. Without either
    // window the list holds positions only.
    if (SelDopsWindow && MntgFrm)
        CollectInstallationItems(SelDopsWindow->DopInf, *MntgFrm, records);
    return records;
}

void TForm1::LoadOrderMontage()
{
    if (!MntgFrm)
        return;
    // The positions are loaded first, then the installation stored under the order number. An open
    // offer skips the second step.
    MntgFrm->LoadPositions(BuildMontageRecords());
    if (!State.OfferOpen)
        MntgFrm->LoadOrder(State.OrderId);
}

void TForm1::RecalcMontage()
{
    if (!MntgFrm)
        return;
    // The contents are refreshed before the totals are read, so that the price block gets amounts
    // for the present positions and items.
    MntgFrm->RefreshOrderContents(BuildMontageRecords());
    AddLogItem(QStringLiteral("Произошел перерасчет монтажей"), nullptr, 0);
    StoreMontageTotals(GetPriceStruct(), *MntgFrm);
}

// Preparation can end in a refusal, in which case the window does not open. After it closes the
// installation counts as changed, as the modal result is not looked at.
void TForm1::ToolButton30Click()
{
    if (!PrepareMontageWindow())
        return;
    vh::ui::showModal(MntgFrm);
    MontageWindowClosed();
}

// Checks that the installation window can be opened and refreshes its contents. Returns false
// without a document, without the window, when the user declines the calculation, or when the
// calculation fails.
bool TForm1::PrepareMontageWindow()
{
    if (State.NoDocument || !MntgFrm)
        return false;
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
        if (window->BlockPosition || !window->BlockManager || !window->BlockManager->PricesShown())
            continue;
        if (ShowMsg(QStringLiteral("Не за все окна расчитана цена.\nРасчет монтажа невозможен без стоимости окон.\n"
                                   "Рассчитать цену сейчас?"),
                    vh::ui::MbYesNo | vh::ui::MbIconWarning) != vh::ui::IdYes)
            return false;
        if (!RecalcPrices())
            return false;
        // One question is enough, since RecalcPrices is called for the order and not for this
        // window; the remaining windows are not checked.
        break;
    }
    MntgFrm->RefreshOrderContents(BuildMontageRecords());
    return true;
}

void TForm1::MontageWindowClosed()
{
    State.MontageChanged = true;
    AddLogItem(QStringLiteral("Произошло изменение монтажей"), nullptr, 0);
    // The totals must be in the price block before SendPriceToPanel is called, or the panel would
    // be sent the amounts from before the window was opened.
    StoreMontageTotals(GetPriceStruct(), *MntgFrm);
    SendPriceToPanel();
}

void TForm1::ToolButton32Click()
{
    // A window that is already shown is left alone, so a second click can't start another modal
    // run on it.
    if (State.NoDocument || !SelDopsWindow || SelDopsWindow->IsShown())
        return;
    SelDopsWindow->ShowForPosition(0, 0, -1, nullptr, QString());
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        // Centres the window: on a 1920 by 1080 screen, a window of 800 by 600 gets its corner at
        // 560, 240.
        SelDopsWindow->move(area.width() / 2 - SelDopsWindow->width() / 2,
                            area.height() / 2 - SelDopsWindow->height() / 2);
    }
    // The digest is taken after ShowForPosition, so only changes made during the modal run count.
    // Equal digests leave the totals, the log and the changed flag untouched, whichever way the
    // window was closed.
    const QString before = SelDopsWindow->GetItemsDigest();
    SelDopsWindow->ShowModal();
    if (SelDopsWindow->GetItemsDigest() == before)
        return;
    AddLogItem(QStringLiteral("Произошло изменение комплекта допов"), nullptr, 0);
    // Item totals are recalculated first, because the panel is sent prices on the next line.
    CalcDopTotals();
    SendPriceToPanel();
    State.ItemsChanged = true;
}
