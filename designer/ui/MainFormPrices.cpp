// Recalculating the prices of the open order, the checks before it and the order's totals.
#include "designer/ui/MainForm.h"

#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/money/LaminationRemnants.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/text/Numbers.h"
#include "platform/text/Encoding.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <cmath>
#include <stdexcept>
#include <vector>

// Recalculates the prices of the open order and its totals, after checks that may ask the user
// whether to go on. RecalcPrices is the core: each position's BlockManager updates its prices,
// ShowOrderTotals adds them up, the extras are entered in the price block, and the block is sent
// to the panel. The results live in State and the price block, so the positions must be priced
// before the totals are taken. RecalcPricesOnRequest reports the outcome in the status bar, and
// RecalcAllKeepModified puts the windows' Modified flags back.
bool TForm1::CheckPricePeriod(bool alwaysShow)
{
    const std::optional<TPricePeriodItem> period = FindPricePeriod(State.PricePeriod);
    if (!period) {
        ShowMsg(QStringLiteral("Не настроены ценовые периоды.\nРасчет цены не доступен."),
                vh::ui::MbOk | vh::ui::MbIconError, alwaysShow);
        return false;
    }
    // State.UseAllPricePeriods lifts this refusal and also spares the user the question about a
    // period that is not current.
    if (!period->active && !State.UseAllPricePeriods) {
        ShowMsg(QStringLiteral("Расчет цены в не активном ценовом периоде не доступен."),
                vh::ui::MbOk | vh::ui::MbIconError, alwaysShow);
        return false;
    }
    if (period->active && !period->current && !State.UseAllPricePeriods &&
        ShowMsg(QStringLiteral("Расчет цены будет произведен в ценах не текущего периода.\nПродолжить?"),
                vh::ui::MbYesNo | vh::ui::MbIconQuestion, alwaysShow) != vh::ui::IdYes)
        return false;
    QStringList withoutHardware;
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
        // Triggered rather than just unchecked, so that the command's own handler runs and the
        // window leaves the mode.
        if (window->tbSizeOutAxes->isChecked())
            window->tbSizeOutAxes->trigger();
        if (window->HasFurError())
            withoutHardware << QString::number(window->GetPositionNumber());
    }
    // Here Yes means going back to the design, so it is the answer that returns false; No
    // continues without the missing hardware.
    if (!withoutHardware.isEmpty() &&
        ShowMsg(QStringLiteral("В ") + (State.OfferOpen ? QStringLiteral("предложении") : QStringLiteral("заказе")) +
                    QStringLiteral(" есть позиции (№№ ") + withoutHardware.join(QLatin1Char(',')) +
                    QStringLiteral("), для которых не расчитан комплект фурнитуры.\nРасчет цены будет проходить без "
                                   "ее учета.\nХотите вернуться к проектированию (Да) или продолжить расчет цены "
                                   "(Нет)?"),
                vh::ui::MbYesNo | vh::ui::MbIconWarning, alwaysShow) == vh::ui::IdYes)
        return false;
    return true;
}

// Returns false when the check refuses or an exception stops the calculation, but failure is
// filled only in the second case. The exception does not leave the method.
bool TForm1::RecalcPrices(bool checkFirst, QString *failure)
{
    if (checkFirst && !CheckPricePeriod(false))
        return false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bool done = true;
    try {
        TForm2 *active = TForm2::GetActiveDesignWindow(true);
        if (ListFrm->Count() > 0) {
            // One step more than there are windows: with 5 windows the range is 6, and the first
            // step is taken at once, so the bar moves before any position is priced.
            CreateProgress(ListFrm->Count() + 1);
            StepProgress(1);
        }
        for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
            // The active window waits until after the loop. Windows that stand for a whole block
            // are passed over, as they are in ShowOrderTotals.
            if (window == active || window->BlockPosition || !window->BlockManager)
                continue;
            window->BlockManager->UpdatePricesAll();
            StepProgress(1);
        }
        // Last, so that the status bar shows its prices.
        if (active && active->BlockManager) {
            active->BlockManager->UpdatePricesAll();
            StepProgress(1);
        }
        // The order of these calls matters: the totals read what UpdatePricesAll left in the
        // positions, and the panel should receive the block after the totals and the extras have
        // been written to it.
        ShowOrderTotals();
        CalcDopTotals();
        ShowRemnantsInfo();
        SendPriceToPanel();
        // The panel totals what it was sent and hands its values back into the price block.
        if (PricePanelLibrary.IsLoaded() && PricePanelLibrary.Api().FillPriceInfo)
            PricePanelLibrary.Api().FillPriceInfo();
    } catch (const std::exception &e) {
        done = false;
        if (failure)
            *failure = vh::ui::failureText(e);
    }
    // Reached after success and after a caught error alike, so neither the progress bar nor the
    // wait cursor is left behind.
    CloseProgress();
    QApplication::restoreOverrideCursor();
    return done;
}

void TForm1::RecalcPricesOnRequest(bool reloadDiscounts)
{
    QString failure;
    const bool done = reloadDiscounts ? ReloadDiscountsAndRecalc(false, &failure) : RecalcPrices(false, &failure);
    // Panels[3] holds the order price that ShowOrderTotals has just written. After a failure the
    // note becomes empty, so an earlier success message does not remain.
    FStatusNote = done ? QStringLiteral("Цены пересчитаны. ") + Panels[3]->text() : QString();
    Panels[0]->setText(FStatusNote);
    if (!done)
        ShowMsg(QStringLiteral("Ошибка расчета цены.\n") + failure, vh::ui::MbOk | vh::ui::MbIconError, true);
}

bool TForm1::RecalcAllKeepModified()
{
    // The flags are saved by place in the list, so both walks must meet the windows in the same
    // order. The restoring is needed because pricing may mark windows that the user has not
    // touched.
    std::vector<uint8_t> modified;
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next())
        modified.push_back(window->Modified);
    if (!RecalcPrices(false))
        return false;
    size_t i = 0;
    // A window beyond the saved flags counts as unmodified.
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next(), ++i)
        window->SetModified(i < modified.size() && modified[i]);
    return true;
}

void TForm1::CalcDopTotals()
{
    FillExtraRows();
    TPriceStruct prices = GetPriceStruct();
    // Each key names a group of order items, and its sale sum goes into the paired field of the
    // price block. Without SelDopsWindow the sums stay 0, which also overwrites amounts from an
    // earlier calculation.
    const std::pair<const char *, TPriceAmount> groups[] = {
        {"MSK_", TPriceAmount::setki_kons}, {"PDK_", TPriceAmount::podok_kons}, {"OTL_", TPriceAmount::otliv_kons},
        {"PODS", TPriceAmount::dop_kons},   {"GLSP", TPriceAmount::pack_kons},  {"OTKS", TPriceAmount::otkos_kons}};
    for (const auto &[key, amount] : groups) {
        double purchase = 0, sale = 0;
        if (SelDopsWindow)
            SelDopsWindow->SumGroup(QLatin1String(key), purchase, sale);
        prices.Set(amount, float(sale));
    }
    double purchase = 0, sale = 0;
    if (SelDopsWindow)
        SelDopsWindow->SumAll(purchase, sale);
    // The sale amounts are already in the block by group; of the overall sums the purchase side is
    // kept here.
    State.ItemsPurchase = purchase;
}

void TForm1::CalcRemnantsCost()
{
    // Cleared before the conditions, so an early return leaves no remnants cost from the previous
    // calculation in the order total.
    State.LaminationRemainder = State.RemnantsPurchase = 0;
    if (PRC_L_OST != 1 || !OVBase || !FurDM || !DopsDM)
        return;
    std::vector<TLaminatedGroup> groups;
    for (TForm2 *window = ListFrm->FirstByNumber(); window; window = ListFrm->NextByNumber()) {
        if (window->EditMode != TEditMode::Main || !window->BlockManager)
            continue;
        for (TMainFrame *frame : window->BlockManager->Frames())
            frame->CollectLaminatedBars(groups);
    }
    // The bars of all positions are gathered first and costed in one call, so remnants are worked
    // out for the order as a whole and not position by position.
    const TRemnantCost cost = CostRemnants(*OVBase, *FurDM, *DopsDM, groups);
    State.LaminationRemainder = cost.Sale;
    State.RemnantsPurchase = cost.Purchase;
}

void TForm1::ShowRemnantsInfo()
{
    SendPriceToPanel();
    // The library may be loaded without offering this entry, so the pointer is tested as well.
    if (!PricePanelLibrary.IsLoaded() || !PricePanelLibrary.Api().SetLaminOstInfo)
        return;
    const bool shown = State.LaminationRemainder != 0;
    const QString text =
        shown ? QStringLiteral("Стоимость изделий включает в себя стоимость остатков, составляющую ") +
                    vh::text::formatFloat(QStringLiteral("###0.00"), State.LaminationRemainder)
              : QString();
    // This text goes out in Windows-1251, unlike the price list, which is sent as UTF-8. A zero
    // remainder sends 0 with an empty text, which replaces an earlier notice.
    PricePanelLibrary.Api().SetLaminOstInfo(shown ? 1 : 0, vh::text::toCp1251(text).constData());
}

void TForm1::ShowOrderTotals()
{
    RecalcMontage();
    FillExtraRows();
    RepriceOrderItems();
    CalcRemnantsCost();
    // The totals start from the remnants cost, so CalcRemnantsCost has to run before this line.
    double total = State.LaminationRemainder;
    double secondTotal = State.RemnantsPurchase;
    double area = 0;
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
        // Pending events are handled between windows to keep the program responsive, so other
        // handlers can run in the middle of this loop.
        QCoreApplication::processEvents();
        if (window->EditMode == TEditMode::BlockLayout || window->BlockPosition || !window->BlockManager)
            continue;
        // The position totals are added as they stand; only the area below is multiplied by the
        // number of copies.
        total += window->BlockManager->SaleTotal;
        secondTotal += window->BlockManager->PurchaseTotal;
        const int32_t count = window->GetCopyCount();
        // An unprojected position takes its area from the height and width typed into its fields;
        // any other uses its first frame, and one without frames adds nothing.
        if (window->Unprojected)
            area += vh::text::leadingFloat(window->eHeight->text()) * vh::text::leadingFloat(window->eWidth->text()) *
                    count;
        else if (!window->BlockManager->Frames().isEmpty())
            area += window->BlockManager->Frames().first()->GetArea() * count;
    }
    State.OrderTotal = total;
    State.OrderSecondTotal = secondTotal;
    Panels[3]->setText(total != 0 ? QStringLiteral("Цена заказа: ") + vh::text::floatToStr(total)
                                  : QStringLiteral("Цена заказа: нет"));
    Panels[4]->setText(QStringLiteral("S:") + vh::text::formatFloat(QStringLiteral("###0.00"), area));
    // The price block gets the total rounded to a whole number, halves upwards: 1234.5 becomes
    // 1235 and 1234.4 becomes 1234. State.OrderTotal keeps the unrounded value.
    GetPriceStruct().Set(TPriceAmount::winprice_kons, float(std::floor(total + 0.5)));
    if (PlugIn)
        PlugIn->Apply(1);
}

// Reprices the enabled extras and returns the sum of their prices. Disabled ones keep their last
// price and stay out of the sum; without DopsDM nothing is repriced and the result is 0.
double TForm1::RepriceOrderItems()
{
    double sum = 0;
    for (TPricedExtra &item : State.PricedExtras) {
        if (!item.Enabled || !DopsDM)
            continue;
        // The kind is set on a copy, so the entry stored with the item is not altered by the
        // pricing.
        TDopPriceEntry entry = item.Entry;
        entry.Kind = item.Kind;
        double purchase = 0;
        DopsDM->GetDopPrice(entry, item.Price, purchase);
        sum += item.Price;
    }
    return sum;
}
