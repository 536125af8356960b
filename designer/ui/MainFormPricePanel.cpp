// The bridge to the price panel plug-in: binding, the price list both ways and the callbacks.
#include "designer/core/LocalSettings.h"
#include "designer/core/StartupFlags.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/money/PriceList.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/InstallFolder.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>
#include <QMdiArea>
#include <QMutexLocker>
#include <QToolBar>

namespace {

// The pointer is the one RegisterPricePanelCallbacks hands over as this. It must go out as a
// TForm1 pointer, because a cast from void* makes no adjustment for another base class.
TForm1 &PanelHost(void *object) { return *static_cast<TForm1 *>(object); }

// A callback runs inside the panel's event handler: an error is shown here and never crosses
// back into the panel.
template <class Result, class Work>
Result Guarded(Result fallback, Work &&work)
{
    // If work throws inside runGuarded, result keeps the fallback. The outer catch stops whatever
    // still gets out, such as an error thrown while the message is being shown.
    try {
        Result result = fallback;
        vh::ui::runGuarded([&] { result = work(); });
        return result;
    } catch (...) {
        return fallback;
    }
}

template <class Work>
void Guarded(Work &&work)
{
    // Work without a result goes through the overload above with a dummy zero, so both kinds share
    // one way of handling errors.
    Guarded(0, [&] {
        work();
        return 0;
    });
}

extern "C" {

static PricePanelPoint PanelGetPosMin(void *object)
{
    // The Qt point is turned into a plain structure for the C interface; after an error the panel
    // receives 0, 0.
    const QPoint at = Guarded(QPoint(), [&] { return PanelHost(object).GetPosMin(); });
    return {at.x(), at.y()};
}

static PricePanelPoint PanelGetPosMax(void *object, std::int32_t *bottom)
{
    int lower = 0;
    const QPoint at = Guarded(QPoint(), [&] { return PanelHost(object).GetPosMax(lower); });
    // The panel may pass null when it needs only the returned point.
    if (bottom)
        *bottom = lower;
    return {at.x(), at.y()};
}

static float PanelGetValue(void *object, const char *key)
{
    return Guarded(0.0f, [&] { return PanelHost(object).GetValue(QString::fromUtf8(key)); });
}

static void PanelCalcPrice(void *object)
{
    Guarded([&] { PanelHost(object).CalcPrice(); });
}

static void PanelApplyPriceChange(void *object, const char *list)
{
    Guarded([&] {
        // One change per line; empty parts are dropped, so a closing line break adds no empty
        // change: "a\nb\n" gives two entries.
        PanelHost(object).ApplyPriceChange(QString::fromUtf8(list).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    });
}

static void PanelShowOrderItemsWindow(void *object, std::int32_t x, std::int32_t y)
{
    Guarded([&] { PanelHost(object).ShowOrderItemsWindow(x, y); });
}

static void PanelShowOrderInfo(void *object)
{
    Guarded([&] { PanelHost(object).ShowOrderInfo(); });
}

static void PanelHideOrderInfo(void *object)
{
    Guarded([&] { PanelHost(object).HideOrderInfo(); });
}

static std::uint8_t PanelCheckUserRight(void *object, std::int32_t right)
{
    // An error while checking counts as a denied right, because the fallback is false.
    return Guarded(false, [&] { return PanelHost(object).CheckUserRight(right); }) ? 1 : 0;
}

static void PanelSetCurrentPeriodOut(void *object, std::int32_t periodId)
{
    Guarded([&] { PanelHost(object).SetCurrentPeriodOut(periodId); });
}

static void PanelSetUseAllPricePeriod(void *object, std::uint8_t useAll)
{
    Guarded([&] { PanelHost(object).SetUseAllPricePeriod(useAll != 0); });
}

} // extern "C"

} // namespace

// Loads the plug-in from ConstrPath, takes its panel widget and registers the callbacks, in that
// order. On false the program goes on without a panel: the methods that call into the library test
// IsLoaded() first.
bool TForm1::BindPricePanel()
{
    QString reason;
    if (ConstrPath.isEmpty() || !PricePanelLibrary.Load(ConstrPath, reason))
        return false;
    PricePanel = static_cast<QWidget *>(PricePanelLibrary.Api().GetFinFrame(qApp));
    if (!PricePanel) {
        // The library is released again, since a loaded library without a widget would let those
        // later calls through.
        PricePanelLibrary.Free();
        return false;
    }
    RegisterPricePanelCallbacks();
    return true;
}

// Needs the loaded library and a non-null PricePanel, so it runs last in BindPricePanel. The panel
// is given this as the object of every callback, so the window must outlive the panel's use of
// them.
void TForm1::RegisterPricePanelCallbacks()
{
    const TPricePanelApi &api = PricePanelLibrary.Api();
    api.SetCB_GetPosMin(this, &PanelGetPosMin);
    api.SetCB_GetPosMax(this, &PanelGetPosMax);
    api.SetCB_GetValue(this, &PanelGetValue);
    api.SetCB_CalcPrice(this, &PanelCalcPrice);
    PricePanel->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    // The panel refuses to close; the program ends with its main window all the same.
    PricePanel->setAttribute(Qt::WA_QuitOnClose, false);
    api.SetCB_UpplyChange(this, &PanelApplyPriceChange);
    api.SetCB_ShowSelDops(this, &PanelShowOrderItemsWindow);
    api.SetCurrencyFormat(State.CurrencyFormat.toUtf8().constData());
    api.SetCB_ShowOrderInfo(this, &PanelShowOrderInfo);
    api.SetCB_HideOrderInfo(this, &PanelHideOrderInfo);
    api.SetCB_CheckUsrRght(this, &PanelCheckUserRight);
    api.SetCB_SetCurrentPeriodOut(this, &PanelSetCurrentPeriodOut);
    api.SetCB_SetUseAllPricePeriod(this, &PanelSetUseAllPricePeriod);
}

// Sends the whole price block as UTF-8 text, one line per entry with a line break after each,
// expressed in the order's currency and factor.
void TForm1::SendPriceToPanel()
{
    if (!PricePanelLibrary.IsLoaded())
        return;
    const QStringList lines =
        FormatPriceInfo(GetPriceStruct(), TPriceCurrency{State.CurrencyName, State.PriceFactor, State.CurrencyId});
    QByteArray text;
    for (const QString &line : lines)
        text += line.toUtf8() + '\n';
    PricePanelLibrary.Api().SetPriceToFinFrm(text.constData());
}

void TForm1::ClearPriceBlock()
{
    GetPriceStruct().Clear();
    // Clearing the block alone would leave the old prices standing in the panel.
    SendPriceToPanel();
}

void TForm1::CollapsePricePanel()
{
    if (PricePanelLibrary.IsLoaded())
        PricePanelLibrary.Api().HidePart();
}

void TForm1::PricePanelToTop()
{
    if (PricePanelLibrary.IsLoaded())
        PricePanelLibrary.Api().WinToTop();
}

void TForm1::SetDataSet(const QByteArray &items)
{
    // The length travels with the bytes, so the data may contain zeros.
    if (PricePanelLibrary.IsLoaded())
        PricePanelLibrary.Api().SetDataSet(reinterpret_cast<const std::uint8_t *>(items.constData()), items.size());
}

void TForm1::N101Click()
{
    if (PricePanelLibrary.IsLoaded())
        PricePanelLibrary.Api().ShowAllPart();
}

float TForm1::GetValue(const QString &key) const
{
    // The structure is laid over the bytes of State.PriceBlock and its constructor wants a mutable
    // pointer, hence the const_cast in a const method that only reads.
    const TPriceStruct block(const_cast<char *>(State.PriceBlock.constData()));
    return GetPriceValue(block, TPriceCurrency{State.CurrencyName, State.PriceFactor, State.CurrencyId}, key);
}

void TForm1::ApplyPriceChange(const QStringList &list)
{
    // The call below needs its leading "::": inside the class the plain name finds this method,
    // which hides the free function.
    TPriceStruct block = GetPriceStruct();
    ::ApplyPriceChange(block, list);
}

// The panel keeps between the main tool bar and the bottom of the position area; the position
// bars sit above the area here, so the area's edges are the limits.
QPoint TForm1::GetPosMin() const
{
    // The limit lies 5 pixels above the bottom edge of the area. With a position window active and
    // the block button bar visible, the heights of both lower bars come off too: an edge at 900
    // and bars of 30 and 40 give 825. The mapping to screen coordinates comes last.
    int lower = MdiArea->mapTo(this, QPoint(0, MdiArea->height())).y() - 5;
    if (auto *active = qobject_cast<TForm2 *>(ActiveChildWindow()); active && PnlBlkPosBtn->isVisible())
        lower -= active->ControlBar2->height() + PnlBlkPosBtn->height();
    return mapToGlobal(QPoint(0, lower));
}

QPoint TForm1::GetPosMax(int &bottom) const
{
    // Despite the names, GetPosMin gives the lower edge, with the larger y, and this method
    // returns the upper one. Both values are in screen coordinates.
    bottom = GetPosMin().y();
    int upper = MdiArea->mapTo(this, QPoint(0, 0)).y();
    // Every position window's first bar has one height; any of them will do.
    if (const auto *window = findChild<TForm2 *>())
        upper += window->ControlBar1->height();
    return mapToGlobal(QPoint(0, upper));
}

// Recalculates at the panel's request. It turns the request down while the calculation token is
// taken, switches to the price base of the chosen period if needed, and then reprices the order.
void TForm1::CalcPrice()
{
    bool tokenFree = false;
    {
        // The lock covers just the reading of the flag, so it is no longer held while the message
        // below is shown.
        QMutexLocker lock(&CalcTokenSection);
        tokenFree = State.CalcToken;
    }
    if (!tokenFree) {
        ShowMsg(QStringLiteral("Повторите расчет цены позже!"), vh::ui::MbOk);
        return;
    }
    // Held until the method returns, so the choice of the price base and the recalculation run as
    // one step for everyone who takes this lock.
    QMutexLocker lock(&PriceCalcSection);
    // Must be read before the base changes: reopening the lookups resets the montage options, and
    // afterwards nothing would show that they had been in use.
    const bool montageInUse = MntgFrm && MntgFrm->HasUsedOperations();
    // For the periods 0 and -1 no base is selected, and the calculation goes on with the one
    // already connected.
    if (State.PricePeriod != 0 && State.PricePeriod != -1 && FurDM) {
        bool changed = false;
        if (!FurDM->SelectPriceBase(State.PricePeriod, changed)) {
            ShowMsg(QStringLiteral("Не удалось подключиться к базе ценовых периодов.\nРасчет цены невозможен."),
                    vh::ui::MbOk | vh::ui::MbIconError);
            return;
        }
        // When the selected base was already in use, the extras and montage lookups still fit it
        // and are left alone.
        if (changed) {
            if (SelDopsFrm)
                SelDopsFrm->RepriceAll();
            if (MntgFrm)
                MntgFrm->OpenLookups(true);
            if (montageInUse)
                ShowMsg(QStringLiteral("Внимание! Смена ценового периода привела к сбросу опций монтажа! Рассчитайте "
                                       "монтаж заново."),
                        vh::ui::MbOk);
        }
    }
    ReloadDiscountsAndRecalc(false);
}

// Prepares the open order for new prices and recalculates it: ends the move and rotate modes,
// loads the dealer's discounts, reprices the extras, then runs RecalcPrices without its checks.
// markForSaving also flags the positions as changed; failure, if given, receives the error text.
bool TForm1::ReloadDiscountsAndRecalc(bool markForSaving, QString *failure)
{
    if (State.NoDocument)
        return false;
    State.OrderLog.clear();
    for (TForm2 *window = ListFrm->FirstByNumber(); window; window = ListFrm->NextByNumber()) {
        for (QAction *mode : {window->btMove, window->btRotate}) {
            if (mode->isChecked()) {
                mode->setChecked(false);
                mode->trigger();
                // trigger() flips a checkable action, so after the clearing above it ends up
                // checked again and has to be released once more.
                mode->setChecked(false);
            }
        }
    }
    // Loaded before the repricing, so that the extras and positions below are calculated with this
    // dealer's discounts.
    if (DopsDM)
        DopsDM->LoadCustomerDiscounts(State.DealerId);
    RepriceAndMarkAll(markForSaving);
    return RecalcPrices(false, failure);
}

void TForm1::RepriceAndMarkAll(bool markForSaving)
{
    if (SelDopsFrm)
        SelDopsFrm->RepriceAll();
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
        window->SetModified(true);
        if (!window->BlockManager)
            continue;
        window->BlockManager->ShowPrices(true);
        // Set only where no flag stands yet, so a change already recorded for the position is not
        // overwritten.
        if (markForSaving && window->BlockManager->ChangeFlags == 0)
            window->BlockManager->ChangeFlags = TBlockChange::Position;
    }
}

void TForm1::ShowOrderInfo() { RunInfoMoneyCommand(); }

void TForm1::HideOrderInfo()
{
    HideOrderForm();
    PricePanelToTop();
}

void TForm1::ShowOrderItemsWindow(int x, int y)
{
    // Does nothing while the window is already open, so a repeated request from the panel cannot
    // start a second modal run.
    if (!SelDopsWindow || SelDopsWindow->IsShown())
        return;
    SelDopsWindow->ShowForPosition(0, 0, -1, nullptr, QString());
    SelDopsWindow->move(x, y);
    SelDopsWindow->ShowModal();
    // Set after the window closes without asking for its result, so the items count as changed
    // even if nothing was edited.
    State.ItemsChanged = true;
}

void TForm1::SetCurrentPeriodOut(int32_t periodId)
{
    if (periodId == State.PricePeriod)
        return;
    State.PricePeriod = periodId;
    // The cache is cleared before the windows are told to show prices, so that nothing kept from
    // the former period is reused.
    miClearCacheClick();
    for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
        window->SetModified(true);
        if (window->BlockManager)
            window->BlockManager->ShowPrices(true);
    }
}

// Fills the list on the first call and returns the same one afterwards, so periods altered in the
// database meanwhile do not appear while FPricePeriods is set. Without OVBase the list is empty.
const TPricePeriodList &TForm1::EnsurePricePeriods()
{
    if (!FPricePeriods) {
        FPricePeriods.emplace();
        if (OVBase)
            OVBase->FillAllPricePeriods(*FPricePeriods);
    }
    return *FPricePeriods;
}

std::optional<TPricePeriodItem> TForm1::FindPricePeriod(int32_t id)
{
    for (const auto &[text, period] : EnsurePricePeriods())
        if (period.id == id)
            return period;
    return std::nullopt;
}

std::optional<TPricePeriodItem> TForm1::GetCurrentPricePeriod()
{
    // Unlike FindPricePeriod, this does not load the list: until something has called
    // EnsurePricePeriods there is no answer.
    if (!FPricePeriods)
        return std::nullopt;
    for (const auto &[text, period] : *FPricePeriods)
        if (period.current)
            return period;
    return std::nullopt;
}

void TForm1::SetOfferOpen(bool open)
{
    // The flag and the offer's commands change together here; setting State.OfferOpen elsewhere
    // would leave the menu entries in their old state.
    State.OfferOpen = open;
    for (const char *name : {"ToolButton20", "ToolButton21", "SaveCommProp", "miSaveCommPropAsOrd", "miSaveCommPropAs",
                             "miCommPropPrint", "miCommPropInfo", "btSaveGroup"})
        vh::ui::setEntryEnabled(Action(QLatin1String(name)), open);
}

bool TForm1::ChooseOrderWorkshop(bool)
{
    State.WorkshopId = 0;
    return true;
}

void TForm1::SetMarkup(bool recalculate, double markup)
{
    // An unchanged markup neither marks the percents as changed nor costs a recalculation.
    if (markup == State.Markup)
        return;
    State.Markup = markup;
    State.PercentsChanged = true;
    // With hand prices switched on the new markup is stored, but the order is not recalculated;
    // without LocalSettings it is.
    if (recalculate && !(LocalSettings && LocalSettings->GetHandPrice()))
        ReloadDiscountsAndRecalc(false);
}
