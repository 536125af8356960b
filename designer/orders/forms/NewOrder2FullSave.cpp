// The order form's OK and Cancel: the checks, the production days, storing the head.
#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/FmMsg.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/orders/forms/NewOrder2FullControls.h"
#include "designer/orders/head/OrderFormQueries.h"
#include "designer/orders/head/OrderRequests.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QTableWidget>
#include <QToolButton>
#include <exception>
#include <stdexcept>

using namespace order_form;

namespace {

constexpr int32_t ClosedDayRight = 59;
constexpr int ErrorOnTop = vh::ui::MbIconError | vh::ui::MbTopMost;

// Uses the same day numbers as DayOf, so the two can be compared directly as integers.
int32_t Today() { return static_cast<int32_t>(vh::text::dateToDouble(QDate::currentDate())); }

// Shows the refusal and focuses the control that holds the value, when it can take the focus.
bool Refuse(const QString &text, QWidget *focus = nullptr)
{
    ShowMsg(text, ErrorOnTop);
    // Focus is left where it is when the control is disabled, because it could not take it.
    if (focus && focus->isEnabled())
        focus->setFocus();
    // The constant result lets a check show its message and fail in a single return statement.
    return false;
}

// The text of an exception for a message box.
QString ReasonOf(const std::exception_ptr &error)
{
    // Rethrowing is what gives the stored exception its type back. One that does not derive from
    // std::exception yields an empty text, and the message then consists of the caller's own
    // words.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return vh::ui::failureText(e);
    } catch (...) {
        return {};
    }
}

// A date the check needs, read from its edit; a text that is no date stops the OK.
double CheckedDate(const QLineEdit *edit)
{
    const std::optional<int32_t> day = DayOf(edit);
    // An empty edit ends here too, with nothing between the quotes of the message. CheckDaysOpen
    // catches the exception and shows it.
    if (!day)
        throw std::runtime_error(QStringLiteral("\"%1\" - неверная дата.").arg(edit->text()).toStdString());
    return *day;
}

// IdOf reports a list without a chosen row as 0; the database gets null for it instead of a key 0.
vh::db::Value IdOrNull(int32_t id) { return id != 0 ? vh::db::Value(id) : vh::db::Value(); }

// An empty or unreadable date arrives here without a value and is stored as null.
vh::db::Value DateOrNull(const std::optional<int32_t> &day)
{
    return day ? vh::db::Value(vh::text::dateFromDouble(*day)) : vh::db::Value();
}

} // namespace

// Shared by OK and the plug-in buttons. The checks that need just the form's own values come
// first; the days, which may put a question to the user, come last. A new order has all its day
// checks made, an existing one just those that CollectChangedMaterials returns.
bool TFNewOrder2Full::Validate()
{
    const std::pair<QToolButton *, const char *> toggles[] = {
        {Chg_Dealer, "Для сохранения заказа необходимо выйти из режима редактирования дилера."},
        {Chg_DNumber, "Для сохранения заказа необходимо выйти из режима редактирования номера дилера."},
        {btManager, "Для сохранения заказа необходимо выйти из режима редактирования ответственного менеджера!"},
    };
    for (const auto &[toggle, text] : toggles)
        if (toggle->isChecked())
            return Refuse(QString::fromUtf8(text));
    if (!ValidateCounts())
        return false;
    // A missing date counts as day 0. Two empty dates therefore pass here, as 0 is not below 0,
    // while an empty shipping date beside a filled production date is refused.
    if (DayOf(DB2).value_or(0) < DayOf(DB1).value_or(0))
        return Refuse(QStringLiteral("Дата отгрузки не может быть меньше даты производства."), DB2);
    if (!IsNewOrder) {
        const TDayChecks checks = CollectChangedMaterials();
        // No entries means that no change calls for a day check, and the edit is accepted at once.
        return checks.empty() || CheckDaysOpen(checks);
    }
    return ValidateNewOrder();
}

// Compares the designed windows of each material with the count typed in its row. With 5 designed
// and 3 typed, the message appears, the cell is set to 5 and the check fails, so the user sees the
// corrected number before pressing OK again. It stops at the first shortfall; a further one shows
// up at the next attempt.
bool TFNewOrder2Full::ValidateCounts()
{
    // Without DCL_DM there are no designed counts to compare with, so the typed ones are accepted.
    if (!DCL_DM)
        return true;
    for (const TMaterialCount &designed : DCL_DM->MaterialCounts()) {
        if (designed.Letter == 0)
            continue;
        for (int row = 0; row < gdWStg->rowCount(); ++row) {
            if (MaterialLetter(gdWStg->item(row, TypeColumn)->data(MaterialRole).toString()) != designed.Letter)
                continue;
            // Just the standard count is measured against the design; the non-standard column of
            // the row does not make up for a shortfall.
            QTableWidgetItem *count = gdWStg->item(row, CountColumn);
            if (count->text().toInt() >= designed.Count)
                continue;
            ShowMsg(QStringLiteral("Количество спроектированных окон больше, чем Вы хотите установить."), ErrorOnTop);
            count->setText(QString::number(designed.Count));
            if (gdWStg->isEnabled())
                gdWStg->setFocus();
            return false;
        }
    }
    return true;
}

// The comparisons with today belong to new orders alone. An existing order may hold past dates and
// must still be editable, so Validate does not send it through here.
bool TFNewOrder2Full::ValidateNewOrder()
{
    const int32_t today = Today();
    // A missing or unreadable date counts as day 0, which lies before today, so it is refused here
    // as well.
    if (DayOf(DB2).value_or(0) < today)
        return Refuse(QStringLiteral("Дата отгрузки не может быть меньше сегодняшней."), DB2);
    if (DayOf(DB1).value_or(0) < today)
        return Refuse(QStringLiteral("Дата производства не может быть меньше сегодняшней."), DB1);
    if (DB1->text().trimmed().isEmpty())
        return Refuse(QStringLiteral("Не установлена дата изготовления."));
    if (CBDealer->currentText().isEmpty())
        return Refuse(QStringLiteral("Необходимо выбрать дилера."));
    // Unlike in ValidateCounts, a missing DCL_DM is a refusal: nothing could then confirm that the
    // required parameters were entered.
    if (!DCL_DM || !DCL_DM->AllParamsEntered())
        return Refuse(QStringLiteral("Не введены обязательные параметры!"));
    return CheckDaysOpen(NewOrderDayChecks());
}

// Sets the stage as it was loaded against the stage as the form now shows it, and leaves the
// comparison to the free function of the same name. The result tells CheckDaysOpen which day
// groups to check and for which materials.
TDayChecks TFNewOrder2Full::CollectChangedMaterials() const
{
    std::vector<TMaterialWindows> windows;
    for (int row = 0; row < gdWStg->rowCount(); ++row)
        windows.push_back({gdWStg->item(row, TypeColumn)->data(MaterialRole).toString(),
                           gdWStg->item(row, CountColumn)->text().toInt(),
                           gdWStg->item(row, NonStandardColumn)->text().toInt()});
    // Starting from a copy keeps the stored values of whatever is not assigned below, so those
    // fields cannot appear as changes.
    TStageDelivery edited = FStoredStage;
    edited.MakeDay = DayOf(DB1);
    edited.UnloadDay = DayOf(DB2);
    edited.OwnCar = DOurCar->isChecked();
    const TNewDelivery delivery{GetRegionId(), GetDischarge(), GetCharge(), GetFloor()};
    // Without an EditedHead the current counts also serve as the loaded ones, so the window counts
    // show no difference.
    const std::vector<TMaterialWindows> loaded = EditedHead ? EditedHead->LoadedWindows : windows;
    // The leading :: is required: inside the class the member hides the free function with this
    // name.
    return ::CollectChangedMaterials(FStoredStage, edited, windows, loaded, delivery,
                                     [this](int32_t district) { return FBase.RegionIsArea(district); });
}

// Goes through the groups one by one and stops at the first that is refused. A closed day is not
// final: the user may go on by answering Yes, provided the user right ClosedDayRight is granted.
// That consent covers one group, so two closed groups mean two questions.
bool TFNewOrder2Full::CheckDaysOpen(const TDayChecks &checks)
{
    for (const int32_t group : checks.Groups) {
        const bool shipping = group == static_cast<int32_t>(TDayGroup::Shipping);
        double date = 0;
        try {
            // The shipping group is checked against the date in DB2, any other group against the
            // one in DB1. A text that is no date is reported here and fails the check, so the
            // exception does not reach the caller.
            date = CheckedDate(shipping ? DB2 : DB1);
        } catch (...) {
            vh::ui::showException(std::current_exception());
            return false;
        }
        // This text survives when DCL_DM is missing, because the && below then skips the call. The
        // day counts as closed, and the question tells the user that it was not checked.
        QString reason = QStringLiteral("Дата не проверена!");
        const bool open =
            DCL_DM && DCL_DM->CheckDateOpen(reason, {group}, date, false, FirstStageId, checks.Materials, true);
        if (open)
            continue;
        const QString question = (shipping ? QStringLiteral("Дата отгрузки недоступна.\n")
                                           : QStringLiteral("Дата производства недоступна.\n")) +
                                 reason + QStringLiteral(".\nПродолжить сохранение?");
        // The right is asked for after a Yes, since || skips the second test for any other answer.
        if (ShowMsg(question, vh::ui::MbYesNo | vh::ui::MbIconInformation | vh::ui::MbTopMost) != vh::ui::IdYes ||
            !FHost.CheckUserRight(ClosedDayRight))
            return false;
    }
    return true;
}

// Compares with the number the form showed at first, so DealerNumber must already be taken from
// the edit. If "15" was shown and ConfirmDealerChange cleared it, the result is true, because that
// method also sets DealerNumbered.
bool TFNewOrder2Full::DealerNumberChanged() const { return DealerNumbered && DealerNumber != ShownDealerNumber; }

void TFNewOrder2Full::BSaveClick()
{
    if (!Validate())
        return;
    if (IsNewOrder)
        SaveNewOrder();
    else
        SaveEditedOrder();
}

// Works in a fixed order: the server request, the head in the database, the stage parameters, then
// closing. A failure in the first two leaves the form open with the user's input; a failure in the
// parameters is reported, and the form still closes.
void TFNewOrder2Full::SaveNewOrder()
{
    // The request comes before anything is stored because its answer may put another number into
    // teNumber.
    if (SyncMode != 0) {
        TakeHeadState(HeadValues(), SaveState);
        const bool created = CreateOrderRequest([this](TiXmlElement *arguments) { AddOrderArguments(arguments); },
                                                [this](const QString &number) { teNumber->setText(number); });
        if (!created)
            return;
    }
    // Read after the request, so that a number set by its callback is the one stored. These four
    // members must be filled before StoreNewHead, which takes its values from them.
    Number = teNumber->text();
    DealerNumber = edNumberD->text();
    StageId = FirstStageId;
    DealerId = IdOf(CBDealer);
    try {
        StoreNewHead();
    } catch (...) {
        // StoreNewHead has already rolled back when the exception arrives, so it is enough to
        // report it and keep the form open.
        ShowMsg(QStringLiteral("Ошибка сохранения заказа. Заказ не сохранен!\n") + ReasonOf(std::current_exception()),
                vh::ui::MbIconError);
        return;
    }
    if (DCL_DM) {
        // The head is stored and the server may know the order: OK goes on, the parameters can
        // be entered again under "...".
        try {
            // The head was committed by StoreNewHead, so the parameters get a transaction of their
            // own, and rolling them back leaves the head in place.
            FBase.TrW.startIfNotActive();
            DCL_DM->SaveStageParams(StageId);
            FBase.TrW.commit();
        } catch (...) {
            FBase.TrW.rollbackIfActive();
            ShowMsg(QStringLiteral("Параметры заказа не сохранены.\n") + ReasonOf(std::current_exception()) +
                        QStringLiteral("\nИх можно ввести снова кнопкой \"...\"."),
                    vh::ui::MbIconError);
        }
    }
    // Reached after the head is stored, so a failed save leaves the window count and the price
    // flag as they were.
    StageWindowCount = GetWindowCount();
    FHost.GetPriceStruct().Set(TPriceFlag::iswhite, IsWhiteDB->isChecked());
    if (SyncMode == 1)
        ShowSyncMsg(Number);
    accept();
}

// The rows exist already, so the whole save consists of updates. The stage, its window rows, the
// dealer number and the order head share one transaction: either all of them are committed or
// none.
void TFNewOrder2Full::StoreNewHead()
{
    const bool district = edRegion->currentIndex() >= 0;
    FOrdersWrite.startIfNotActive();
    try {
        vh::db::Statement stage(
            FOrdersWrite,
            QStringLiteral(
                "update STAGE_LIST set MAKEDATE = :MAKEDATE, UNLOADDATE = :UNLOADDATE, MAKEDATE2 = :MAKEDATE2, "
                "READYTIMEID = :READYTIMEID, DELIVERYTIMEID = :DELIVERYTIMEID, FIO = :FIO, "
                "KONTAKTDATA = :KONTAKTDATA, NOTE = :NOTE, ISOURCAR = :ISOURCAR, TP_IDSTREET = 0, TP_IDHOME = 0, "
                "ADDRESS = :ADDRESS, REGION_ID = :REGION_ID, DELIVERYTIME = :DELIVERYTIME, FLOOR = :FLOOR, "
                "DISCHARGE = :DISCHARGE, CHARGE = :CHARGE, CUSER_MAN = coalesce(:CUSER_MAN, CUSER_MAN), "
                "WINNUM = :WINNUM, WINNUM_NS = :WINNUM_NS, AL_WINNUM = :AL_WINNUM where ID = :ID"));
        stage.setParam(QStringLiteral("MAKEDATE"), DateOrNull(DayOf(DB1)));
        stage.setParam(QStringLiteral("UNLOADDATE"), DateOrNull(DayOf(DB2)));
        stage.setParam(QStringLiteral("MAKEDATE2"), DateOrNull(DayOf(DB3)));
        stage.setParam(QStringLiteral("READYTIMEID"), IdOrNull(IdOf(lcReadyTime)));
        stage.setParam(QStringLiteral("DELIVERYTIMEID"), IdOrNull(IdOf(lcDelivTime)));
        stage.setParam(QStringLiteral("FIO"), edFIO->text());
        stage.setParam(QStringLiteral("KONTAKTDATA"), edKontData->text());
        stage.setParam(QStringLiteral("NOTE"), edKontNote->text());
        stage.setParam(QStringLiteral("ISOURCAR"), GetOwnCar() ? 1 : 0);
        stage.setParam(QStringLiteral("ADDRESS"), edAddress->text());
        stage.setParam(QStringLiteral("REGION_ID"), GetRegionId());
        stage.setParam(QStringLiteral("DELIVERYTIME"), edDelivTime->text());
        stage.setParam(QStringLiteral("FLOOR"), GetFloor());
        stage.setParam(QStringLiteral("DISCHARGE"), GetDischarge());
        stage.setParam(QStringLiteral("CHARGE"), GetCharge());
        // With no manager chosen a null is sent, and the coalesce in the statement then keeps the
        // CUSER_MAN already stored.
        stage.setParam(QStringLiteral("CUSER_MAN"), cbManager->currentIndex() >= 0
                                                        ? vh::db::Value(cbManager->currentData().toString())
                                                        : vh::db::Value());
        stage.setParam(QStringLiteral("WINNUM"), GetWindowCount());
        stage.setParam(QStringLiteral("WINNUM_NS"), GetNonStdWindowCount());
        stage.setParam(QStringLiteral("AL_WINNUM"), GetAluWindowCount());
        stage.setParam(QStringLiteral("ID"), StageId);
        stage.execute();
        // The delivery cost is kept on the district's row of the list, so it needs a chosen
        // district. Otherwise the price structure keeps the amount it has.
        if (district && DopsDM)
            FHost.GetPriceStruct().Set(
                TPriceAmount::delivery_kons,
                static_cast<float>(DopsDM->ApplyPricePart(3, edRegion->currentData(DistrictCostRole).toDouble())));

        vh::db::Statement windows(FOrdersWrite, QStringLiteral("update STAGE_WINNUM set WINNUM = :WINNUM, "
                                                               "WINNUM_NS = :WINNUM_NS where ID = :ID"));
        // One statement serves all the rows. Each execution finds its record by the STAGE_WINNUM
        // id kept on the type column, not by the row's position, so sorting the table does no
        // harm.
        for (int row = 0; row < gdWStg->rowCount(); ++row) {
            windows.setParam(QStringLiteral("WINNUM"), gdWStg->item(row, CountColumn)->text().toInt());
            windows.setParam(QStringLiteral("WINNUM_NS"), gdWStg->item(row, NonStandardColumn)->text().toInt());
            windows.setParam(QStringLiteral("ID"), gdWStg->item(row, TypeColumn)->data(WindowRowIdRole).toInt());
            windows.execute();
        }

        vh::db::Statement dealerNumber(FOrdersWrite,
                                       QStringLiteral("update ORDERS_LIST set D_NUMBER = :D_NUMBER where MAN_ID = :ID"));
        dealerNumber.setParam(QStringLiteral("D_NUMBER"), DealerNumber);
        // The record is found by its MAN_ID, which is matched with the stage's id here and not
        // with OrderId.
        dealerNumber.setParam(QStringLiteral("ID"), StageId);
        dealerNumber.execute();

        // The order's totals over all its stages.
        vh::db::Statement order(
            FOrdersWrite,
            QStringLiteral("update WINORDER_LIST set NUMBER = :NUMBER, DEALERID = :DEALERID, "
                           "PROV_DEAL_ID = :PROV_DEAL_ID, NOTE1 = :NOTE1, NOTE2 = :NOTE2, NOTE3 = :NOTE3, "
                           "ISWHITE = :ISWHITE, ISSEE = :ISSEE, "
                           "WINNUM = (select sum(WINNUM) from STAGE_LIST where ORDERID = :ID), "
                           "WINNUM_NS = (select sum(WINNUM_NS) from STAGE_LIST where ORDERID = :ID), "
                           "AL_WINNUM = (select sum(AL_WINNUM) from STAGE_LIST where ORDERID = :ID) where ID = :ID"));
        order.setParam(QStringLiteral("NUMBER"), Number);
        order.setParam(QStringLiteral("DEALERID"), IdOrNull(DealerId));
        order.setParam(QStringLiteral("PROV_DEAL_ID"), IdOrNull(IdOf(cbProvDeal)));
        order.setParam(QStringLiteral("NOTE1"), edNote1->text());
        order.setParam(QStringLiteral("NOTE2"), edNote2->text());
        order.setParam(QStringLiteral("NOTE3"), edNote3->text());
        order.setParam(QStringLiteral("ISWHITE"), GetIsWhite() ? 1 : 0);
        order.setParam(QStringLiteral("ISSEE"), cxDBCheckBox1->isChecked() ? 1 : 0);
        order.setParam(QStringLiteral("ID"), OrderId);
        // Has to run after the stage update and in the same transaction, because the subselects
        // add up what STAGE_LIST holds now. Stages with 4 and 3 windows give the order a WINNUM of
        // 7.
        order.execute();
        FOrdersWrite.commit();
    } catch (...) {
        // Rolls back before passing the error on, so the next OK starts a fresh transaction. The
        // message is left to SaveNewOrder.
        FOrdersWrite.rollbackIfActive();
        throw;
    }
}

// Returns true when saving may go on. There is no question if no number was shown at first, or if
// a number is entered and the new dealer's row is marked "Y". Otherwise the number has to be given
// up, and the preselected button is No.
bool TFNewOrder2Full::ConfirmDealerChange()
{
    if (ShownDealerNumber.isEmpty() ||
        (!DealerNumber.isEmpty() && CBDealer->currentData(DealerNumberedRole).toString() == QStringLiteral("Y")))
        return true;
    const int answer =
        vh::ui::messageBox(QStringLiteral("При смене дилера будет очищен номер дилерского заказа. Продолжить?"),
                           vh::ui::applicationTitle(), vh::ui::MbYesNo | vh::ui::MbIconQuestion | vh::ui::MbDefButton2);
    if (answer != vh::ui::IdYes)
        return false;
    edNumberD->clear();
    DealerNumber.clear();
    // Without this DealerNumberChanged could report false for a dealer that was not numbered, and
    // the clearing would go unnoticed.
    DealerNumbered = true;
    return true;
}

// Executes no database statement itself: the edits are collected in EditedHead and the form closes
// as accepted. The steps that can still stop the save come before the first change to EditedHead,
// so a stopped save leaves it untouched.
void TFNewOrder2Full::SaveEditedOrder()
{
    if (SyncMode != 0) {
        TakeHeadState(HeadValues(), SaveState);
        // A request is sent just when the head differs from the state shown at the start. If it
        // fails, the form stays open.
        if (HeadStateDiffers(ShownState, SaveState) &&
            !UpdateOrderRequest([this](TiXmlElement *arguments) { AddOrderArguments(arguments); }))
            return;
    }
    DealerNumber = edNumberD->text();
    DealerId = IdOf(CBDealer);
    // A ShownDealerId of 0 means that there was no dealer before, so choosing the first one does
    // not count as a change.
    const bool dealerChanged = ShownDealerId != 0 && DealerId != ShownDealerId;
    if (dealerChanged && !ConfirmDealerChange())
        return;
    // With no head to fill, accepting the dialog is all that remains.
    if (!EditedHead) {
        accept();
        return;
    }
    TEditedOrderHead &head = *EditedHead;
    if (dealerChanged) {
        head.OrderDealerId = DealerId;
        head.DealerChanged = true;
    }
    head.OrderHeadEdited = true;
    // Rebuilt from the table, because appending to the old entries would list the materials twice.
    head.StageWindows.clear();
    for (int row = 0; row < gdWStg->rowCount(); ++row)
        head.StageWindows.push_back({gdWStg->item(row, TypeColumn)->data(MaterialRole).toString(),
                                     gdWStg->item(row, CountColumn)->text().toInt(),
                                     gdWStg->item(row, NonStandardColumn)->text().toInt()});
    // The totals are summed afresh over all stages, after the current one has taken the form's
    // counts. With stages of 4 and 3 windows and the first edited to 5, WinNum becomes 5 + 3 = 8.
    head.WinNum = head.WinNumNs = head.AlWinNum = 0;
    for (TEditedStage &stage : head.Stages) {
        if (stage.Id == head.CurrentStageId) {
            stage.Address = edAddress->text();
            stage.DeliveryTime = edDelivTime->text();
            // The values are matched to the members by position. Floor stands before charge here,
            // but after it in the TNewDelivery of CollectChangedMaterials.
            stage.Delivery = {DayOf(DB1),     DayOf(DB2), GetOwnCar(), GetRegionId(),
                              GetDischarge(), GetFloor(), GetCharge()};
            stage.WinNum = GetWindowCount();
            stage.WinNumNs = GetNonStdWindowCount();
            stage.AlWinNum = GetAluWindowCount();
        }
        head.WinNum += stage.WinNum;
        head.WinNumNs += stage.WinNumNs;
        head.AlWinNum += stage.AlWinNum;
    }
    head.DNumber = DealerNumber;
    head.AliasName = CBDealer->currentText();
    // This is the count of the form's table alone, while WinNum above covers all the stages.
    head.StageWindowCount = GetWindowCount();
    // Must follow the assignment of DealerNumber and ConfirmDealerChange, as both change what it
    // compares.
    head.MainDealerNumberChanged = DealerNumberChanged();
    head.Floor = GetFloor();
    StageWindowCount = head.StageWindowCount;
    FHost.GetPriceStruct().Set(TPriceFlag::iswhite, IsWhiteDB->isChecked());
    accept();
}

// A new order is already in the database while its form is open, so giving it up means deleting
// it. On failure the reason is shown and false returned, and the callers then keep the form open.
bool TFNewOrder2Full::DiscardNewOrder()
{
    try {
        FOrdersWrite.startIfNotActive();
        vh::db::Statement remove(FOrdersWrite, DeleteOrderStatement);
        remove.setParam(QStringLiteral("ID"), OrderId);
        remove.execute();
        FOrdersWrite.commit();
        return true;
    } catch (...) {
        FOrdersWrite.rollbackIfActive();
        ShowMsg(ReasonOf(std::current_exception()), vh::ui::MbIconError);
        return false;
    }
}

// For a new order any answer but Yes keeps it, and keeping requires a production date and a
// dealer. An existing order is closed without a question.
void TFNewOrder2Full::bExitClick()
{
    if (IsNewOrder) {
        const int answer = ShowMsg(QStringLiteral("Удалить новый закaз?"), vh::ui::MbYesNo | vh::ui::MbIconQuestion);
        if (answer == vh::ui::IdYes) {
            if (!DiscardNewOrder())
                return;
        } else {
            // The order stays in the database, so it must be whole enough to be found again.
            if (DB1->text().trimmed().isEmpty()) {
                ShowMsg(QStringLiteral("Не установлена дата изготовления."), vh::ui::MbIconError);
                return;
            }
            if (CBDealer->currentText().isEmpty()) {
                ShowMsg(QStringLiteral("Необходимо выбрать дилера."), vh::ui::MbIconError);
                return;
            }
            // Both ways out end as a rejected dialog; this flag marks the one that left the order
            // in the database.
            NewOrderKept = true;
        }
    }
    CloseCancelled();
}

// Qt calls this for Escape and for closing the window. A new order is then deleted without a
// question, unlike with the Cancel button.
void TFNewOrder2Full::reject()
{
    if (IsNewOrder && !DiscardNewOrder())
        return;
    CloseCancelled();
}

// Common end of both ways to cancel. The dealer editors go back to their display state before the
// dialog closes.
void TFNewOrder2Full::CloseCancelled()
{
    Chg_Dealer->setChecked(false);
    btProvDeal->setChecked(false);
    CBDealer->hide();
    cbProvDeal->hide();
    LDealer->show();
    edProvDeal->show();
    // The qualified call bypasses the override above, which would otherwise delete a new order
    // that bExitClick has just agreed to keep.
    QDialog::reject();
}
