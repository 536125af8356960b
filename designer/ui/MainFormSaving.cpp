// Saving the open order: its refusals first, then the order row, its positions, its own items, the
// money sheet, the purchase costs and the stage data written in one transaction of the reference
// module and committed once.
#include "designer/ui/MainForm.h"

#include "designer/data/DealerBalanceRule.h"
#include "designer/data/OVBase.h"
#include "designer/data/OrderStates.h"
#include "designer/data/PositionChanged.h"
#include "designer/data/UserDM.h"
#include "designer/hardware/FurDM.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WFrame.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/items/RowValues.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/money/PackedPercent.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/block/SaveEffects.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/DiskSpace.h"
#include "platform/db/Statement.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

#include <QApplication>
#include <QMutexLocker>
#include <QScopeGuard>
#include <cmath>
#include <exception>

namespace {

// Rights that CheckBeforeSave asks for when the ONLY_PAYD parameter is "1": this one from
// OrderStateDesigned on, the next one from OrderStateReady on.
constexpr int32_t RightSaveDesigned = 39;
constexpr int32_t RightSaveReady = 40;
// The state a request for production goes back to when its items are taken out of the order.
constexpr int32_t WithdrawnRequestState = 1100;

void ShowSaveWarning(const QString &text) { ShowMsg(text, vh::ui::MbOk | vh::ui::MbIconWarning); }

// Words for the status question of CheckBeforeSave. Only exact codes are matched, so a value
// between two of them, such as 1250, gets the default text.
QString OrderStateName(int32_t state)
{
    switch (state) {
    case 1100:
        return QStringLiteral("Частично оптимизирован");
    case 1200:
        return QStringLiteral("Оптимизирован");
    case 1300:
        return QStringLiteral("Частично в производстве");
    case 1400:
        return QStringLiteral("Выполнен");
    case 3000:
        return QStringLiteral("Архив");
    default:
        return QStringLiteral("Готов к производству");
    }
}

// The column name is pasted into the SQL because a parameter cannot stand for a name, so callers
// pass literals only. A missing order row gives 0. The caller picks the transaction: the checks
// read through Tr1, while SaveOrder compares the price period inside TrW.
int32_t OrderColumnValue(vh::db::Transaction &tr, const char *column, int32_t orderId)
{
    vh::db::Statement query(tr, QStringLiteral("select %1 from ORDERS_LIST where ID = :ID").arg(QLatin1String(column)));
    query.setParam(QStringLiteral("ID"), orderId);
    query.execute();
    return query.fetch() ? query.value(QLatin1String(column)).asInt() : 0;
}

// A null trans counts as 0, so only items carrying a non-zero trans are found. The grouping merely
// shortens the result, and the first fetched row already answers the question.
bool OrderHasOrderedItems(TOVBase &base, int32_t orderId)
{
    vh::db::Statement query(base.Tr1, QStringLiteral("select dop_elems.trans from dop_elems inner join ORDERS_LIST orders on "
                                                     "orders.id = dop_elems.ord_id where orders.id = :ord_id and "
                                                     "coalesce(dop_elems.trans,0) <> 0 group by dop_elems.trans"));
    query.setParam(QStringLiteral("ord_id"), orderId);
    query.execute();
    return query.fetch();
}

// One filled slot is enough; a frame whose slots are all empty, or which has no slots, has no
// bill.
bool FrameHasBillOfMaterials(const TMainFrame &frame)
{
    for (const std::vector<TWorkLine> &slot : frame.Materials)
        if (!slot.empty())
            return true;
    return false;
}

// The position windows in plain order and by number, taken before anything walks the list again.
QList<TForm2 *> WindowsInPlainOrder(TListFrm &list)
{
    QList<TForm2 *> windows;
    for (TForm2 *window = list.First(); window; window = list.Next())
        windows << window;
    return windows;
}

QList<TForm2 *> WindowsInNumberOrder(TListFrm &list)
{
    QList<TForm2 *> windows;
    for (TForm2 *window = list.FirstByNumber(); window; window = list.NextByNumber())
        windows << window;
    return windows;
}

} // namespace

void TForm1::ConnectSavingCommands()
{
    for (const char *name : {"N13", "ToolButton7"})
        Command(QLatin1String(name))->handle(this, &TForm1::N13Click);
    Command(QStringLiteral("N98"))->handle(this, &TForm1::N98Click);
    Command(QStringLiteral("N22"))->handle(this, &TForm1::N22Click);
}

// An open offer takes precedence and never reaches the order path. A negative OrderId means that
// no order is open, and the command then does nothing.
void TForm1::N13Click()
{
    if (State.OfferOpen) {
        SaveOffer(false);
        return;
    }
    if (State.OrderId < 0)
        return;
    SaveOpenOrder();
}

// Stores the hardware of all positions by marking each window and running the ordinary SaveOrder.
// The HardwareOnly flag makes that save skip the removal of deleted positions.
void TForm1::N98Click()
{
    if (ShowMsg(QStringLiteral("Вы хотите сохранить фурнитуру для данного заказа?"),
                vh::ui::MbYesNo | vh::ui::MbIconWarning) != vh::ui::IdYes)
        return;
    if (!UserDM || !UserDM->CheckRight(RightSaveOrder, 1) || State.OfferOpen || State.OrderId < 0)
        return;
    const QList<TForm2 *> windows = WindowsInPlainOrder(*ListFrm);
    for (TForm2 *window : windows) {
        window->BlockManager->ChangeFlags = TBlockChange::Position | TBlockChange::HardwareOnly;
        // Without Resave, SaveOrder would pass over the windows that are not Modified.
        window->Resave = 1;
    }
    SaveOrder();
    // The marks go whether or not the save succeeded, otherwise the next ordinary save would still
    // be taken for a hardware-only one.
    for (TForm2 *window : windows) {
        window->BlockManager->ChangeFlags = 0;
        window->Resave = 0;
    }
}

// A window whose ArcToolsEnabled is off counts as having no sizes. All such positions are gathered
// into one message, in number order: for 2 and 5 it reads "В позициях №2,5 не установлены
// размеры." followed by the caller's trailer. An empty list passes.
bool TForm1::CheckDimensionsSet(const QString &trailer)
{
    QStringList numbers;
    for (TForm2 *window : WindowsInNumberOrder(*ListFrm))
        if (!window->ArcToolsEnabled)
            numbers << QString::number(window->PosNumber);
    if (numbers.isEmpty())
        return true;
    ShowMsg(QStringLiteral("В позици") + (numbers.size() == 1 ? QStringLiteral("и") : QStringLiteral("ях №")) +
                numbers.join(QLatin1Char(',')) + QStringLiteral(" не установлены размеры.\n") + trailer,
            vh::ui::MbOk | vh::ui::MbIconError);
    return false;
}

// Refusals that need no write, asked in a fixed order, where the first one met ends the check.
// Some of them return false without a word of their own; SaveOrder adds the general "not saved"
// warning to each.
bool TForm1::CheckBeforeSave()
{
    if (State.OrderId < 0 || !OVBase)
        return false;
    const TDealerVerdict dealer = CheckDealerBalance(*OVBase, State.DealerId);
    if (dealer.Verdict == TDealerVerdict::Objection) {
        ShowSaveWarning(dealer.Text);
        return false;
    }
    // Copies are counted, not windows: positions with 3 and 2 copies make 5, which passes a plan
    // of 5 and is refused for a plan of 4.
    int32_t designed = 0;
    for (TForm2 *window : WindowsInPlainOrder(*ListFrm))
        designed += window->GetCopyCount();
    if (designed > State.PlannedWindows) {
        ShowMsg(QStringLiteral("Количество спроектированных окон (%1) превысило количество запланированных (%2).\n"
                               "Сохранение спроектированных окон невозможно.\n"
                               "Приведите в соответствие количества окон и повторите попытку сохранения.")
                    .arg(designed)
                    .arg(State.PlannedWindows),
                vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    if (!CheckDimensionsSet(QStringLiteral("Сохранение спроектированных окон невозможно.\n"
                                           "Проставьте размеры в данных позициях.")))
        return false;
    // The stored state limits saving only under this parameter. It is read from the database, not
    // from the form's State, and a missing UserDM counts as a missing right.
    if (OVBase->GetParam(QStringLiteral("ONLY_PAYD"), false).trimmed() == QLatin1String("1")) {
        const int32_t state = OrderColumnValue(OVBase->Tr1, "STATE", State.OrderId);
        if (state >= OrderStateReady && !(UserDM && UserDM->CheckRight(RightSaveReady, 1)))
            return false;
        if (state >= OrderStateDesigned && !(UserDM && UserDM->CheckRight(RightSaveDesigned, 1)))
            return false;
    }
    // This is a question, not a ban: the answer "No" alone stops the save. The status named in it
    // is the one stored in the database.
    if (State.Ready) {
        const int32_t state = OrderColumnValue(OVBase->Tr1, "STATE", State.OrderId);
        if (ShowMsg(QStringLiteral("Окна заказа имеют установленный статус \"") + OrderStateName(state) +
                        QStringLiteral("\",\nтакой же статус получат вновь спроектированные окна.\n"
                                       "Вы действительно хотите сохранить эти окна?"),
                    vh::ui::MbYesNo | vh::ui::MbIconWarning) == vh::ui::IdNo)
            return false;
    }
    // The cast gives null for a position without a single frame and for a frame that is not a
    // TWFrame, so both are skipped. The first frame that fails ends the check.
    for (TForm2 *window : WindowsInNumberOrder(*ListFrm))
        if (auto *wooden = dynamic_cast<TWFrame *>(window->BlockManager->GetSingleFrame()))
            if (!wooden->CheckImpostShelfWidth())
                return false;
    return true;
}

// Calls ShowPrices for single-frame positions that are modified, carry the Position flag, do not
// show prices yet and have no bill of materials. SaveOrder runs it before RecalcPrices; positions
// that fail one of these conditions are left alone.
void TForm1::CheckCalcKomplekt()
{
    for (TForm2 *window : WindowsInNumberOrder(*ListFrm)) {
        TBlockManager &block = *window->BlockManager;
        TMainFrame *frame = block.GetSingleFrame();
        if (frame && window->Modified && (block.ChangeFlags & TBlockChange::Position) && !block.PricesShown() &&
            !FrameHasBillOfMaterials(*frame))
            block.ShowPrices(true);
    }
}

// The list of removed positions is only read here. SaveOrder clears it after the commit, so a save
// that was rolled back can carry out the same deletions again.
void TForm1::DeleteRemovedPositions()
{
    if (State.OfferOpen || !OVBase)
        return;
    for (const int32_t pos : std::as_const(State.DeletedPositions)) {
        AddLogItem(QStringLiteral("Удаление позиции"), nullptr, pos);
        OVBase->DeletePosition(State.OrderId, pos);
    }
}

// Carries the items taken out of the order over to the database and sets the state of the requests
// they belonged to. The rows of DelInf stay until SaveOrder has committed, because they are needed
// again if the save fails.
void TForm1::ApplyItemDeletions()
{
    if (!SelDopsWindow || !FurDM)
        return;
    vh::db::MemDataSet &rows = SelDopsWindow->DelInf;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString purpose = FieldText(rows, "PURP");
        const int32_t trans = FieldInt(rows, "TRANS");
        // Rows with MSK in their purpose are deleted by their ID alone and have a request state of
        // their own, so they skip the matching by size below.
        if (purpose.contains(QLatin1String("MSK"))) {
            FurDM->DeleteNetsForPos(FieldInt(rows, "ID"));
            FurDM->SetNetTransState(trans, WithdrawnRequestState);
            continue;
        }
        // For these rows neither an item is deleted nor a request state changed here.
        if (purpose.contains(QLatin1String("GLS")))
            continue;
        const int32_t length = FieldInt(rows, "L");
        // The unit decides how the length is matched. With L = 2500, units 1 and 1000000 give one
        // piece of length 2500, units 1000 give a count of 2500 and a length of 2500, and other
        // units leave both at 0.
        double count = 0;
        int32_t pieceLength = 0;
        switch (FieldInt(rows, "UNITS")) {
        case 1:
        case 1000000:
            count = 1;
            pieceLength = length;
            break;
        case 1000:
            count = length;
            pieceLength = length;
            break;
        default:
            break;
        }
        FurDM->DeleteMatchingItems(State.OrderId, purpose, FieldInt(rows, "ID"), pieceLength, count,
                                   FieldInt(rows, "W"), FieldText(rows, "KRAS"), FieldInt(rows, "POS"));
        FurDM->SetDopTransState(trans, WithdrawnRequestState);
    }
}

// Replaces the order's own items and the VEVA items of all positions: the stored rows are deleted
// first, then written anew from DopInf. Positions whose VEVA item could not be stored are added to
// lostValves, each once, for the warning after the commit.
void TForm1::SaveOrderItems(QList<int32_t> &lostValves)
{
    if (!SelDopsWindow || !FurDM || !OVBase)
        return;
    TSelDopsStore &store = *SelDopsWindow;
    vh::db::MemDataSet &rows = store.DopInf;
    // The guard lifts the filter on every way out, exceptions included; otherwise later readers of
    // DopInf would see only these rows.
    rows.setFilter(QStringLiteral("POS = 0 or PURP = 'VEVA'"));
    rows.setFiltered(true);
    const auto filterOff = qScopeGuard([&rows] { rows.setFiltered(false); });
    OVBase->WinsClear.setParam(QStringLiteral("ORD_ID"), State.OrderId);
    OVBase->WinsClear.setParam(QStringLiteral("POS"), 0);
    OVBase->WinsClear.execute();
    // VEVA items carry a position number, so clearing position 0 does not cover them. This delete
    // spans all positions, which is why the filter above lets the VEVA rows of every position
    // through.
    vh::db::Statement(OVBase->TrW,
                      QStringLiteral("delete from dop_elems where ord_id=%1 and purp='VEVA'").arg(State.OrderId))
        .execute();
    for (rows.first(); !rows.eof(); rows.next()) {
        const QString purpose = FieldText(rows, "PURP");
        const int32_t count = FieldInt(rows, "CNT");
        // Rows that already name a request are not written again.
        if (FieldInt(rows, "TRANS") != 0)
            continue;
        if (purpose.contains(QLatin1String("MSK"))) {
            // Of the MSK rows only those with exactly MSKO are stored. Refusing a count of 0 or
            // less here also keeps the divisions below from dividing by zero.
            if (purpose != QLatin1String("MSKO") || count <= 0)
                continue;
            // The row holds the cost of all its pieces, while each net is stored singly with its
            // share: COST_PROD 900 with CNT 3 becomes three nets of 300.
            for (int32_t i = 0; i < count; ++i)
                FurDM->SaveNets(State.OrderId, 0, FieldInt(rows, "ID"), FieldInt(rows, "W"), FieldInt(rows, "L"),
                                FieldFloat(rows, "COST_ZCUP") / count, FieldFloat(rows, "COST_PROD") / count,
                                FieldInt(rows, "TRANSOM"), FieldText(rows, "KRAS"), State.WorkshopId);
            continue;
        }
        const bool valve = purpose == QLatin1String("VEVA");
        const int32_t pos = valve ? FieldInt(rows, "POS") : 0;
        // One stored item per piece; a count of 0 or less stores none. Only VEVA rows keep their
        // position and the VENT_VALVE values, the others go to position 0 with fixed arguments.
        for (int32_t i = 0; i < count; ++i) {
            const bool stored = valve ? store.SaveCurrentItem(pos, State.WorkshopId,
                                                              static_cast<uint8_t>(FieldInt(rows, "VENT_VALVE_TRNS")),
                                                              FieldInt(rows, "VENT_VALVE_FROM"),
                                                              FieldInt(rows, "VENT_VALVE_INSTALLED_PROFILE_ID"))
                                      : store.SaveCurrentItem(0, State.WorkshopId, 0, 0, -1);
            // The order's stored valves are gone: one that cannot be stored again is lost.
            if (valve && !stored && !lostValves.contains(pos))
                lostValves << pos;
        }
    }
}

// Runs the refusals and price calculation first, then writes everything through TrW and commits
// once. True is returned only after the commit, and the form's change flags are reset only then,
// so a failed save can be repeated with nothing forgotten.
bool TForm1::SaveOrder()
{
    ResetMsgLog(true);
    // The token is only looked at under the lock, not taken, and the lock is released before the
    // save goes on.
    bool tokenFree = false;
    {
        QMutexLocker lock(&CalcTokenSection);
        tokenFree = State.CalcToken;
    }
    if (!tokenFree) {
        ShowSaveWarning(QStringLiteral("Повторите сохранение позже!"));
        return false;
    }
    if (!OVBase || !UserDM || !UserDM->CheckRight(RightSaveOrder, 1))
        return false;
    // A save into a full disk would end the program; the order stays open as it is.
    try {
        OVBase->TrW.database().checkFreeSpace();
    } catch (const vh::db::DiskFullError &e) {
        ShowMsg(e.message() + QStringLiteral("\nЗаказ не сохранен!"), vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
    if (!CheckBeforeSave()) {
        ShowSaveWarning(QStringLiteral("Заказ не сохранен!"));
        return false;
    }
    TOVBase &base = *OVBase;
    // cursorSet tells whether the wait cursor is in place, so that it is restored exactly once:
    // undo restores it early and clears the flag, and the guard then has nothing left to do.
    bool cursorSet = false;
    const auto cursor = qScopeGuard([&cursorSet] {
        if (cursorSet)
            QApplication::restoreOverrideCursor();
    });
    QList<int32_t> lostValves;
    // A failed save: nothing written, the order as it was before the save.
    const auto undo = [&] {
        base.TrW.rollbackIfActive();
        CloseProgress();
        State.Saved = false;
        if (cursorSet) {
            QApplication::restoreOverrideCursor();
            cursorSet = false;
        }
    };
    try {
        // Both checks come before the wait cursor is set. A missing DCL_DM passes.
        if (!CheckPricePeriod(true) || (DCL_DM && !DCL_DM->CheckParams(false))) {
            ShowSaveWarning(QStringLiteral("Заказ не сохранен!"));
            return false;
        }
        AddLogItem(QStringLiteral("Сохранение заказа начало"), nullptr, 0);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cursorSet = true;
        // The order matters: missing bills of materials are dealt with before prices are
        // recalculated. The refusals from here to the progress bar return without undo, since this
        // function starts TrW and the progress only further down.
        CheckCalcKomplekt();
        if (!RecalcPrices(false)) {
            ShowSaveWarning(QStringLiteral("Ошибка расчета цены. Заказ не сохранен!"));
            return false;
        }
        if (OrderHasOrderedItems(base, State.OrderId)) {
            ShowSaveWarning(QStringLiteral("Есть заказанные допы. Заказ не сохранен!"));
            return false;
        }
        const QList<TForm2 *> windows = WindowsInPlainOrder(*ListFrm);
        // One transferred position refuses the whole order, not just that position.
        for (TForm2 *window : windows)
            if (window->BlockManager->IsPositionTransferred(State.OrderId, window->PosNumber, false)) {
                ShowSaveWarning(QStringLiteral("Есть заказанные комплектующие. Заказ не сохранен!"));
                return false;
            }
        const int32_t counted = ListFrm->Count();
        // Three positions give a range of 4: one step before the position loop and one after each
        // position.
        if (counted > 0)
            CreateProgress(counted + 1);

        // From here on a failure has to leave by an exception, because only the handlers below
        // call undo and roll TrW back.
        base.TrW.startIfNotActive();
        if (!State.DealerOrderNumber.isEmpty())
            base.SetDealerNumber(State.OrderId, State.DealerOrderNumber);
        if (OrderColumnValue(base.TrW, "COST_HIST", State.OrderId) != State.PricePeriod)
            base.SetOrderPricePeriod(State.OrderId, State.PricePeriod);
        // A block counts its saves in its revision, kept only when the save commits.
        const std::shared_ptr<TSaveEffects> effects = TSaveEffects::Bind(base.TrW, this);
        for (TForm2 *window : windows)
            if (window->BlockPosition) {
                // Keep comes before the increment, so that it meets the number from before this
                // save.
                effects->Keep(window->BlockIndex);
                ++window->BlockIndex;
            }
        // Every construction is stored as seen from the usual side.
        ResetViewDirections();
        const QList<TForm2 *> byNumber = WindowsInNumberOrder(*ListFrm);
        // The first window speaks for all of them, which holds because N98Click marks every window
        // alike.
        const bool hardwareOnly =
            !byNumber.isEmpty() && (byNumber.first()->BlockManager->ChangeFlags & TBlockChange::HardwareOnly);
        // Removed positions are deleted in an ordinary save with positions left, and also when no
        // window remains: with positions 1 and 2 removed and the list now empty, the second half
        // of the condition still deletes both.
        if ((!byNumber.isEmpty() && !hardwareOnly) || (!State.DeletedPositions.isEmpty() && windows.isEmpty()))
            DeleteRemovedPositions();
        AddLogItem(QStringLiteral("FurClearWin для заказа"), nullptr, 0);
        if (FurDM)
            FurDM->ClearPositionFurnitura(State.OrderId, 0);
        // Done before SaveOrderItems, whose freshly stored rows could otherwise match a deletion.
        ApplyItemDeletions();
        if (State.OrderDataChanged)
            UpdateOrderStageData();
        base.SetDiscountMarkup(State.OrderId, PackPercent(PercentForm::Plain, State.Discount, false),
                               PackPercent(PercentForm::ModeInHundredths, State.Markup, State.MarkupOnItems));
        if (DopsDM)
            DopsDM->SaveStageMoney(State.StageId);
        StepProgress(1);
        // Unchanged positions are not written, but they still advance the progress so that its
        // count comes out.
        for (TForm2 *window : byNumber) {
            if (window->Modified || window->Resave)
                window->BlockManager->SavePosition();
            StepProgress(1);
        }
        AddLogItem(QStringLiteral("Допы заказа"), nullptr, 0);
        SaveOrderItems(lostValves);
        base.SetOrderWorkshop(State.OrderId, State.WorkshopId);
        if (counted > 0)
            StepProgress(counted + 1);

        QVector<TPriceItem> purchases;
        if (MntgFrm)
            MntgFrm->SaveOrderMontage(State.OrderId, purchases);
        // Rounds to whole units with halves going up: 1234.5 becomes 1235 and 1234.4 becomes 1234.
        const double windowsPurchase = std::floor(State.OrderSecondTotal + 0.5);
        const double itemsPurchase = std::floor(State.ItemsPurchase + 0.5);
        // Both sums are booked to the main provider, on top of what the montage put into the list.
        // Without a main provider the save goes on after the warning, and only these two sums are
        // left out.
        if (const int32_t provider = base.GetMainProviderId()) {
            AddPriceItem(provider, purchases, windowsPurchase);
            AddPriceItem(provider, purchases, itemsPurchase);
        } else {
            ShowSaveWarning(QStringLiteral("Не настроены поставщики для изделий.\nЗакупочная цена не будет сохранена "
                                           "автоматически."));
        }
        // The plug-in gets the list before it is stored, so anything it changes there is saved
        // too.
        if (PlugIn)
            PlugIn->GetPriceData(purchases);
        base.SaveStageProviderCosts(State.StageId, State.WinOrderId, purchases);

        base.CalcOrderState(State.OrderId);
        if (DopsDM)
            DopsDM->SetWinPrice(State.OrderNumber);
        if (DCL_DM)
            DCL_DM->SaveStageCharacteristics(State.StageId);
        if (PlugIn)
            PlugIn->SaveStageData(State.StageId);
        // Nothing above is final until this commit; the message boxes and the resetting of flags
        // wait until after it.
        base.TrW.commit();
        AddLogItem(QStringLiteral("Сохранение заказа конец"), nullptr, 0);
    } catch (const TPositionChanged &changed) {
        undo();
        return AnswerChangedPosition(changed) && SaveOrder();
    } catch (const std::exception &e) {
        undo();
        // A server gone half-way: said in words, and the next command finds the connections open again.
        ShowMsg(QStringLiteral("Ошибка при сохранении заказа. Заказ не сохранен!\n") + vh::ui::failureText(e),
                vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }

    // The warning waits for the commit, because only then have the requests really changed.
    // Emptying the list keeps the next save from applying the same deletions twice.
    if (SelDopsWindow && !SelDopsWindow->DelInf.isEmpty()) {
        ShowSaveWarning(QStringLiteral("Внимание!\nИзменено содержание заявок на изготовление комплектующих заказа!"));
        SelDopsWindow->ClearDeletedItems();
    }
    if (!lostValves.isEmpty()) {
        QStringList numbers;
        for (const int32_t pos : std::as_const(lostValves))
            numbers << QString::number(pos);
        ShowSaveWarning(
            QStringLiteral("Приточные клапаны, не установленные на профиль окна, не сохранены.\nПозиции: ") +
            numbers.join(QStringLiteral(", ")));
    }
    WriteOrderStateLog();
    ClearRemovedPositions();
    // A window that stayed Modified would be written again by the next save.
    for (TForm2 *window : WindowsInPlainOrder(*ListFrm))
        window->SetModified(false);
    State.Saved = true;
    State.OrderDataChanged = false;
    State.MontageChanged = false;
    State.ItemsChanged = false;
    State.PercentsChanged = false;
    CloseProgress();
    return true;
}
