// Opening a stored order: its header, one hidden design window and button per position, its items
// and installation.
#include "designer/ui/MainForm.h"

#include "designer/core/StartupFlags.h"
#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/data/UserDM.h"
#include "designer/hardware/FurDM.h"
#include "designer/model/stream/SvFrameOps.h"
#include "libs/designreader/SvFrame.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/forms/OpenWinDlg.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/money/PackedPercent.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/util/MessageUtils.h"
#include "platform/binary/BinaryIO.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <optional>

namespace {

constexpr int32_t RightDiscount = 7;
// Stored designs before this version keep their additional items in a form this program cannot
// edit.
constexpr int32_t OldestEditableVersion = 5;

// OpenOrder puts this in the window title before its dialog runs; LoadOrderHeader replaces it with
// the order's number once an order is taken.
const QString NoOrderCaption = QStringLiteral("Нет открытых заказов");

// The first int32 of a design stream; none for a stream too short to hold one.
std::optional<int32_t> StreamVersion(const QByteArray &stream)
{
    // An int32 takes four bytes. OpenPositionWindows counts a missing version as
    // OldestEditableVersion, so an empty design raises no version message.
    if (stream.size() < 4)
        return std::nullopt;
    vh::bin::BinaryReader in(stream);
    return in.i32();
}

} // namespace

// Opens an order chosen by the user. Clearing OrderFromCommandLine lets ShowOpenedPosition bring
// up the price panel again, and the non-null sender() of a signal makes LoadOrderHeader forget a
// previously wanted position.
void TForm1::N10Click()
{
    State.DefaultParamsSet = false;
    OrderFromCommandLine = false;
    for (const char *name : {"ToolButton20", "ToolButton21"})
        vh::ui::setEntryEnabled(Action(QLatin1String(name)), false);
    OpenOrder(sender());
}

// Runs in a fixed order: the unsaved work is settled, the state of the old order is reset, the
// dialog picks or creates an order, then its header and its positions are loaded. A null sender
// keeps State.PositionToShow, so a caller can name the position to be shown.
void TForm1::OpenOrder(QObject *sender)
{
    if (!OVBase)
        return;
    EnsurePricePeriods();
    // A refusal here leaves the title, the stage and the log of the current document untouched;
    // below this point they are reset.
    if (!CheckUnsavedChanges(nullptr))
        return;
    // Has to stay a named local: it lives until the method returns, so it spans the dialog and
    // both loading steps whichever exit is taken.
    const auto heldClose = HoldClosingWhileOpening();
    ResetMsgLog(false);
    State.OrderLog.clear();
    AddLogItem(QStringLiteral("Открытие заказа начало"), nullptr, 0);

    TOpenWinDlg dialog(*OVBase, *this, this);
    dialog.CommPropOpen = State.OfferOpen;
    // The dialog can create an order itself through this callback; the stage made that way is then
    // read back from State.StageId by the callback below. Both capture this form, which outlives
    // the local dialog.
    dialog.CreateOrderRecord = [this](QString &number, bool fromOffer) { return CreateOrderRecord(number, fromOffer); };
    dialog.CreatedStageId = [this] { return State.StageId; };
    setWindowTitle(NoOrderCaption);
    vh::ui::setApplicationTitle(QStringLiteral("Заказ № ---"));
    SetOfferOpen(false);
    State.Ready = false;
    // Reset before the dialog runs, because CreateOrderRecord, called from inside it, stores the
    // new stage's id here. A cancelled dialog leaves -1, meaning no stage.
    State.StageId = -1;
    State.BlockButtonCount = 0;
    State.LaminationRemainder = 0;
    CollapsePricePanel();

    // Writes the closing log line on the early returns below as well as after a complete load.
    const auto finish = qScopeGuard([this] { AddLogItem(QStringLiteral("Открытие заказа окончание"), nullptr, 0); });
    if (!dialog.OpenOrders())
        return;
    vh::db::QueryDataSet &orders = OVBase->LocOrders;
    if (!orders.active() || orders.isEmpty()) {
        // The caller named an order the list does not hold (deleted, or not the user's).
        ShowMsg(QStringLiteral("Заказ не найден."), vh::ui::MbOk | vh::ui::MbIconError);
        SetNoDocumentState(true);
        return;
    }
    // The header goes first: LoadOrderPositions relies on the stage id, the window counts and the
    // positions query that it sets up.
    LoadOrderHeader(sender != nullptr);
    LoadOrderPositions(dialog.CreateNew->isChecked());
}

// Fills State from the current row of LocOrders, so the caller must have that query open and
// standing on the wanted order. With showFirst the remembered position is dropped and the first
// one will be shown.
void TForm1::LoadOrderHeader(bool showFirst)
{
    vh::db::QueryDataSet &orders = OVBase->LocOrders;
    const auto field = [&orders](const char *name) -> vh::db::Field & {
        return orders.fieldByName(QLatin1String(name));
    };
    SetNoDocumentState(false);
    HideControlButtons();
    OVBase->OpenOrderWins();
    if (showFirst)
        State.PositionToShow = -1;
    State.Saved = true;

    State.OrderId = field("ID").asInteger();
    OVBase->OpenPositions(State.OrderId);
    State.WorkshopId = field("WORKSHOP_ID").asInteger();
    OVBase->SkidNacen.close();
    OVBase->SkidNacen.setParam(QStringLiteral("ORD_ID"), State.OrderId);
    OVBase->SkidNacen.open();
    // NAC_IZD gives the mode to start from, 0 meaning markup on items. defaultMode is a separate
    // copy, so it keeps that value whatever UnpackPercent does with markupOnItems.
    bool markupOnItems = NAC_IZD == 0;
    const bool defaultMode = markupOnItems;
    const double discount = UnpackPlainPercent(OVBase->SkidNacen.fieldByName(QStringLiteral("SKID")).asInteger());
    const double markup = UnpackPercent(OVBase->SkidNacen.fieldByName(QStringLiteral("NACEN")).asInteger(),
                                        PercentForm::ModeInHundredths, markupOnItems, defaultMode);
    State.HasRight7 = UserDM && UserDM->CheckRight(RightDiscount, 0);
    // Editing needs the right and both values within the user's limits, ends included. With
    // MAX_RED at 10, an order discount of 10 stays editable; one of 15 switches the button off,
    // yet 15 still goes into State.Discount.
    bool editable = State.HasRight7;
    // A discount or markup beyond what the user may set stays as the order holds it.
    if (discount < State.MIN_RED || discount > State.MAX_RED || markup < State.MIN_CHRG || markup > State.MAX_CHRG)
        editable = false;
    Command(QStringLiteral("ButtSkidka"))->setWanted(editable);
    State.DiscountEditable = editable;
    State.Markup = markup;
    State.Discount = discount;
    SetMarkupOnItems(markupOnItems, false);
    ShowDiscount();

    LoadOrderPricePeriod(field("COST_HIST").asInteger());

    State.OrderNumber = field("NUMBER").asString().trimmed();
    State.DealerId = field("DEALER").asInteger();
    // Must be set before the calls below: LoadStageWindows reads the stage from State, and the
    // stage money is loaded by it.
    State.StageId = field("MAN_ID").asInteger();
    LoadStageWindows();
    if (DopsDM) {
        DopsDM->LoadCustomerDiscounts(State.DealerId);
        // Just receives the second result of LoadStageMoney, which the header has no use for.
        double otherStages = 0;
        DopsDM->LoadStageMoney(State.StageId, otherStages);
    }
    LoadStageData();
    // A threshold, not a single value: 999 is not ready, 1000 and anything above it is.
    State.Ready = field("STATE").asInteger() >= 1000;
    const QString caption = QStringLiteral("Заказ № ") + State.OrderNumber;
    vh::ui::setApplicationTitle(caption);
    setWindowTitle(caption);
    State.DesignedWindows = field("WIN_CNT").asInteger();
    State.PlannedWindows = field("WIN_NUM").asInteger();
    RepriceOrderItems();
}

// The messages only warn; the period is selected in every case. A period that is both inactive and
// not current gives the first message alone, and an id missing from the list gives none.
void TForm1::LoadOrderPricePeriod(int32_t periodId)
{
    if (const std::optional<TPricePeriodItem> period = FindPricePeriod(periodId)) {
        if (!period->active)
            ShowMsg(QStringLiteral("Расчеты цен в выбранном ценовом периоде не доступны!"),
                    vh::ui::MbOk | vh::ui::MbIconError);
        else if (!period->current)
            ShowMsg(QStringLiteral("Расчеты цен будут производиться в не текущем ценовом периоде!"),
                    vh::ui::MbOk | vh::ui::MbIconError);
    }
    SelectPricePeriod(periodId);
}

// Makes periodId the current period for the cost cache, the price panel, the lookups and the price
// base. State.PricePeriod takes the new id even when FurDM refuses the base; the refusal is
// reported by the message and the false result.
bool TForm1::SelectPricePeriod(int32_t periodId, const QString &refusal)
{
    // Compared before State.PricePeriod is overwritten below. Costs cached under another period
    // would be wrong for the new one, while selecting the same period again keeps the cache.
    if (periodId != State.PricePeriod && FurDM)
        FurDM->ClearCostCache();
    // The panel gets the list of periods before SetCurrentPeriod names one of them.
    HandPeriodsToPanel();
    State.PricePeriod = periodId;
    if (PricePanelLibrary.IsLoaded())
        PricePanelLibrary.Api().SetCurrentPeriod(periodId);
    // The lookups are closed while the price base may change under them and reopened afterwards,
    // after a refusal too.
    if (MntgFrm)
        MntgFrm->CloseLookups();
    bool changed = false;
    // 0 and -1 name no period: the current price base stays.
    const bool selected = !FurDM || periodId == 0 || periodId == -1 || FurDM->SelectPriceBase(periodId, changed);
    if (!selected)
        ShowMsg(refusal, vh::ui::MbOk | vh::ui::MbIconError);
    if (MntgFrm)
        MntgFrm->OpenLookups(true);
    return selected;
}

// Converts the period list into the plain arrays the panel library takes: UTF-8 texts paired with
// pointers to records. Does nothing until the library is loaded.
void TForm1::HandPeriodsToPanel()
{
    if (!PricePanelLibrary.IsLoaded())
        return;
    const TPricePeriodList &periods = EnsurePricePeriods();
    // The panel keeps the records' addresses: they live as long as the list.
    FPanelPeriodRecords.clear();
    // The whole vector is filled before the loop below takes any address in it: a vector that
    // grows moves its elements, and pointers taken earlier would dangle.
    for (const auto &[text, period] : periods)
        FPanelPeriodRecords.push_back({period.id, period.enabled, period.active, period.current});
    std::vector<QByteArray> texts;
    std::vector<PricePanelPeriodItem> items;
    // The items point into the bytes held by these texts, so the texts have to live until
    // SetPricePeriod returns. Unlike the records, they are locals and end with this call.
    texts.reserve(periods.size());
    for (qsizetype i = 0; i < periods.size(); ++i) {
        texts.push_back(periods[i].first.toUtf8());
        items.push_back({texts.back().constData(), &FPanelPeriodRecords[static_cast<size_t>(i)]});
    }
    PricePanelLibrary.Api().SetPricePeriod(items.data(), static_cast<int32_t>(items.size()));
}

// Reads the window counts per material for State.StageId, which must be set beforehand. The inner
// join leaves out rows whose material has no entry in materials.
void TForm1::LoadStageWindows()
{
    vh::db::Statement query(OVBase->Tr1,
                            QStringLiteral("select stage_winnum.id, stage_winnum.winnum, stage_winnum.winnum_ns, "
                                           "stage_winnum.winnum_fact, materials.descr, materials.id material_id\n"
                                           "from stage_winnum\n"
                                           "inner join materials on (stage_winnum.material = materials.id)\n"
                                           "where stage_winnum.stage_id = :stage_id"));
    query.setParam(QStringLiteral("stage_id"), State.StageId);
    query.execute();
    // Starting from a fresh head keeps rows of the previous stage from mixing with the new ones.
    OrderHead = TEditedOrderHead{};
    OrderHead.CurrentStageId = State.StageId;
    while (query.fetch())
        OrderHead.LoadedWindows.push_back({query.value(QStringLiteral("MATERIAL_ID")).asString().trimmed(),
                                           query.value(QStringLiteral("WINNUM")).asInt(),
                                           query.value(QStringLiteral("WINNUM_NS")).asInt()});
    // A copy, so that changing StageWindows leaves the rows as loaded intact.
    OrderHead.StageWindows = OrderHead.LoadedWindows;
}

// Expects LoadOrderHeader to have run. An order with designed windows gets them rebuilt by
// OpenPositionWindows; one without them may go on to ask for its first position. newOrder matters
// just for the printing switch at the end.
void TForm1::LoadOrderPositions(bool newOrder)
{
    vh::db::QueryDataSet &positions = OVBase->Positions;
    // An order without positions still gets a progress range of one step instead of zero.
    CreateProgress(std::max(1, positions.recordCount()));
    BuildOrderGlassIds();
    ListFrm->Clear();
    TForm2 *chosen = nullptr;
    // An order without designed windows asks for its first position.
    bool firstPosition = false;
    {
        // Runs when this block ends, by an exception too. The totals are thus computed after the
        // items are loaded, and the one wait cursor pushed below is popped before any later dialog
        // appears.
        const auto restore = qScopeGuard([this] {
            CalcDopTotals();
            QApplication::restoreOverrideCursor();
            CloseProgress();
            ShowCloseButton();
        });
        QApplication::setOverrideCursor(Qt::WaitCursor);
        if (State.DesignedWindows == 0) {
            LoadOrderItems();
            firstPosition = !State.OpeningForBlock;
        } else {
            chosen = OpenPositionWindows();
            if (chosen && chosen->PositionButton)
                chosen->PositionButton->SetPressed(true);
            TSpeedPos::Refresh();
            LoadOrderItems();
        }
    }
    TForm2 *blockWindow = RestoreBlockWindows();
    // OpenPositionWindows filled this map with window pointers as keys; emptying it here keeps a
    // key from outliving its window.
    FStoredBlockData.clear();
    // An order without designed windows gets its menu from the position it creates.
    if (State.DesignedWindows != 0)
        StartGlassMenuUpdate(std::move(FOpenedGlass));
    // A moved-from container has no guaranteed content, and without designed windows nothing was
    // moved at all; clearing leaves it empty on both paths.
    FOpenedGlass.clear();
    // An order that takes no window yet gets its counts through "Инфо/деньги" below instead.
    if (firstPosition && State.PlannedWindows > State.DesignedWindows)
        N9Click();
    // A failure here is shown and loading goes on, so the positions already opened stay usable.
    try {
        LoadOrderMontage();
    } catch (const std::exception &e) {
        vh::ui::messageBox(vh::ui::failureText(e), QStringLiteral("Ошибка открытия монтажа"),
                           vh::ui::MbOk | vh::ui::MbIconError);
    }
    if (PlugIn)
        PlugIn->OpenStageData(State.StageId);
    // A position with a single construction that also stands in the block window is shown there
    // instead. If the chosen window holds A and the block holds A and B, the block is shown; a
    // chosen window with two constructions stays chosen.
    if (chosen && blockWindow && chosen->BlockManager->Frames().size() == 1 &&
        blockWindow->BlockManager->Frames().contains(chosen->BlockManager->Frames().front()))
        chosen = blockWindow;
    if (chosen)
        ShowOpenedPosition(chosen);
    // Filling the windows can leave change marks, which would make a freshly opened order look
    // edited. They are left as they are when the order was to ask for its first position.
    if (!firstPosition)
        for (TForm2 *window = ListFrm->First(); window; window = ListFrm->Next()) {
            window->SetModified(false);
            if (window->BlockManager)
                window->BlockManager->ChangeFlags = 0;
        }
    ShowPositionCounts();
    RecalcAllKeepModified();
    SendPriceToPanel();
    if (State.PlannedWindows == 0) {
        if (PricePanelLibrary.IsLoaded())
            PricePanelLibrary.Api().ShowAllPart();
        RunInfoMoneyCommand();
    }
    if (DCL_DM)
        DCL_DM->LoadStageParams(State.StageId);
    // Printing is off in one case: a new order while NEED_FIELD is 1.
    SetDocumentPrinting(!newOrder || NEED_FIELD != 1);
}

// Builds one hidden window per stored position and returns the one to show, or null when none
// matches. A position whose design cannot be read still gets its window, empty, and its number
// goes into the message at the end.
TForm2 *TForm1::OpenPositionWindows()
{
    vh::db::QueryDataSet &positions = OVBase->Positions;
    TForm2 *chosen = nullptr;
    QStringList refused;
    bool versionChecked = false;
    // For the positions' loop: each position's valves and hand-overs are found among the order's,
    // read once for all; the position buttons are laid out once, after the last.
    std::optional<TFurDM::TKeepOrderRows> orderRows(std::in_place, FurDM);
    // Optional, like the rows above, so that both can be ended by reset() right after the loop and
    // not at the end of the method.
    std::optional<TSpeedPos::TLayoutBatch> buttonLayout(std::in_place);
    for (positions.first(); !positions.eof(); positions.next()) {
        const int32_t pos = positions.fieldByName(QStringLiteral("POS")).asInteger();
        // Has to precede the wins() calls: they read LocWins, which holds the windows of the
        // position loaded here.
        const TStoredPosition stored = OVBase->LoadPositionWindows(State.OrderId, pos);
        const auto wins = [](const char *name) -> vh::db::Field & {
            return OVBase->LocWins.fieldByName(QLatin1String(name));
        };
        const bool unprojected = wins("IS_INFO_ONLY").asInteger() == 1;
        // Checked once per order, on the first position that is not information only. Version 4
        // gives the message, version 5 does not.
        if (!versionChecked && !unprojected) {
            versionChecked = true;
            if (StreamVersion(stored.Design).value_or(OldestEditableVersion) < OldestEditableVersion)
                ShowMsg(QStringLiteral("Для просмотра и редактирования дополнительной комлектации данного\r\n "
                                       "заказа используйте более старую версию OVDesigner.exe!"),
                        vh::ui::MbOk);
        }
        TDesignParams params;
        params.Unprojected = unprojected ? 1 : 0;
        params.Mat = 0;
        params.ParamsFlag = 1;
        params.Sides = 1;
        params.IdClrDop = 1;
        params.IdClr2 = 1;
        params.OrderId = State.OrderId;
        params.FilledHidden = 1;
        auto *window = new TForm2(this, params);
        window->hide();
        window->DrawOnFirstShow = 1;
        ListFrm->Add(window);
        window->SetModified(false);
        window->SetArcToolsEnabled(true);
        window->IdFurSys = State.DefaultFurSystem;
        window->PosNumber = pos;
        window->BlockManager->OpenedStamp = stored.Stamp;

        // No value means damaged or unreadable and gets reported; an empty list is a valid design
        // without constructions and is not.
        std::optional<std::vector<TSaveFrame>> records =
            stored.Damaged ? std::nullopt : window->BlockManager->OpenFrames(stored.Design);
        if (!records)
            refused << QString::number(pos);
        // Every window gets an entry, an empty one if nothing was read. The extras come from the
        // first construction alone.
        FStoredBlockData.insert(window, records && !records->empty() ? records->front().Extras : QByteArray());
        // Gathers glass over all positions into one collection, which LoadOrderPositions hands to
        // the glass menu after the loop.
        if (records)
            for (const TSaveFrame &record : *records)
                GetGlassFromSvFrame(record, FOpenedGlass, nullptr, nullptr);
        const qsizetype frames = window->BlockManager->Frames().size();
        auto *button = new TSpeedPos(Panel1, 0, false, pos, positions.fieldByName(QStringLiteral("WIN_CNT")).asInteger(),
                                     State.OrderId, window);
        button->FInProduction = positions.fieldByName(QStringLiteral("IN_PODUCT_CNT")).asInteger();
        // The window owns its button, so the button goes away together with the window.
        window->PositionButton.reset(button);
        // Zero or a negative PositionToShow takes the first position. For positions 1, 2 and 3, a
        // value of 2 takes the second window, and 5 takes none, so no window is shown.
        if (!chosen && (State.PositionToShow <= 0 || State.PositionToShow == pos))
            chosen = window;
        window->BlockNumber = stored.BlockNum.value_or(0);
        // The window was made with placeholder parameters: its first construction's replace them,
        // captions of the general settings included.
        if (records && !records->empty() && records->front().Scale != 0)
            window->ApplySavedFrameParams(&records->front(), nullptr);
        // Two or more constructions open in the block layout; one or none in the main mode.
        if (!unprojected)
            window->SetEditMode(frames > 1 ? TEditMode::BlockLayout : TEditMode::Main);

        // setText and setChecked emit change signals; the flag marks these as stored values being
        // filled in, not user input.
        window->Loading = 1;
        // The box is the inverse of the stored field: MILL 0 ticks it.
        window->CB_un_stand->setChecked(wins("MILL").asInteger() == 0);
        // Set ahead of LoadStoredUnprojected, which is given no position number.
        State.CurrentPosition = pos;
        if (unprojected) {
            if (!window->LoadStoredUnprojected(*OVBase))
                refused << QString::number(pos);
            window->ePrice->setText(QString::number(wins("COST_PROD").asFloat(), 'f', 2));
        }
        window->eHeight->setText(wins("H").asString());
        window->eWidth->setText(wins("W").asString());
        window->Confirmed = wins("IS_PROECTED").asInteger() == 1 ? 1 : 0;
        window->chConfirm->setChecked(window->Confirmed != 0);
        window->Loading = 0;
        // Comes after the last field is filled, to drop the change flags raised by the filling.
        window->BlockManager->ChangeFlags = 0;
        window->HideOutAxesSizeButton();
        // Every widget made asks to be polished at the next event-loop pass; a widget is polished
        // anyway before it is first shown, so the hidden windows' widgets wait for their own first
        // show instead of all being polished at once. Dropped per window: each later request
        // posted to a widget with one pending walks the whole queue.
        QCoreApplication::removePostedEvents(nullptr, QEvent::PolishRequest);
        StepProgress(1);
    }
    // Ended before the message below, so the buttons are already laid out while it is open.
    buttonLayout.reset();
    orderRows.reset();
    if (!refused.isEmpty())
        ShowMsg(QStringLiteral("Не удалось восстановить конструкции позиций: ") + refused.join(QStringLiteral(", ")) +
                    QStringLiteral(".\nПозиции открыты пустыми."),
                vh::ui::MbOk | vh::ui::MbIconWarning);
    return chosen;
}

void TForm1::ShowOpenedPosition(TForm2 *window)
{
    ListFrm->MakeMdiChild(window);
    window->show();
    // Cleared after show(), since the first showing also draws the window and may mark it as
    // changed.
    window->SetModified(false);
    if (window->PositionButton)
        window->PositionButton->GoToPosition();
    if (PricePanel && !OrderFromCommandLine) {
        // The panel ends up minimized but keeps its maximized state, so restoring it brings it
        // back at full size.
        PricePanel->showMaximized();
        PricePanel->showMinimized();
    }
}
