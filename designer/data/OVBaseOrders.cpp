/*
 * Reads and changes orders and the data around them: positions, numbers, states, discounts,
 * dealers, customers, provider costs and price periods. Lookups either reopen a dataset that
 * SetUpOrderDataSets has prepared on Tr1, or execute a statement, read its first row and close it.
 * Changes go through one helper that sets the parameters and executes, and they leave the commit
 * to the caller, except that SetOrderState commits when no write transaction was running. Several
 * customer and dealer lookups turn a database error into their "not found" answer, so the caller
 * cannot tell the two apart.
 */
#include "designer/data/OVBase.h"

#include "designer/data/DataSetSetup.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/DbError.h"
#include "platform/text/DateDouble.h"
#include "platform/ui/Application.h"
#include "platform/ui/MessageBox.h"

using vh::db::DbError;
using vh::db::Value;

namespace {

// Reopens a query with one parameter.
void reopenWith(vh::db::QueryDataSet &query, const QString &param, const Value &value)
{
    // The query is closed first so that open() reads again for the new value. It stays open
    // afterwards, because the callers read its fields.
    query.close();
    query.setParam(param, value);
    query.open();
}

// Executes a statement with one parameter and fetches its first row; false without one. The
// caller closes the statement.
bool firstRow(vh::db::Statement &st, const QString &param, const Value &value)
{
    // The statement may still be open from an earlier call whose database error skipped the
    // closing, so it is closed before it is used again.
    st.close();
    st.setParam(param, value);
    st.execute();
    return st.fetch();
}

// Runs a statement with its parameters.
void run(vh::db::Statement &st, std::initializer_list<std::pair<const char *, Value>> params)
{
    // The names must match the statement's parameters. The helper neither closes the statement nor
    // ends the transaction, which is why CheckDeletePosition can read result columns after it.
    for (const auto &[name, value] : params)
        st.setParam(QLatin1String(name), value);
    st.execute();
}

// The order's STAGE row and its customer order.
const QString StageOfOrder = QStringLiteral(
    "from ORDERS_LIST O join STAGE_LIST S on S.ID = O.MAN_ID\n");
// The text ends with a line break so that a where clause can follow directly. Its inner joins mean
// that an order without a stage, or a stage without a customer order, gives no row at all.
const QString CustomerOrderOfOrder = QStringLiteral(
    "from ORDERS_LIST O join STAGE_LIST S on S.ID = O.MAN_ID join WINORDER_LIST W on W.ID = S.ORDERID\n");

} // namespace

void TOVBase::SetUpOrderDataSets()
{
    SetUpQuery(GetWins, Tr1, QStringLiteral("select ID from WINS_LIST where \"ORDER\" = :ORDER_ID and POS = :POS"));
    SetUpQuery(CheckExistsFur, Tr1, QStringLiteral("select FURNITURA.ID from FURNITURA where FURNITURA.WIN_ID = :WIN_ID"));
    SetUpQuery(SkidNacen, Tr1, QStringLiteral("select ID, SKID, NACEN from ORDERS_LIST where ID = :ORD_ID"));
    SetUpQuery(GetDealer, Tr1,
               QStringLiteral("select DEALER, D_NUMBER from ORDERS_LIST where ID = :ORD_ID"));
    SetUpQuery(StageInfo, Tr1,
               QStringLiteral("select S.ADDRESS, S.MAKEDATE, S.FIO, S.KONTAKTDATA, S.NOTE, S.UNLOADDATE, S.READYTIMEID, "
                              "S.DELIVERYTIME, S.CDATE, S.STAGEPOS\n") +
                   StageOfOrder + QStringLiteral("where O.ID = :ORD_ID"));
    SetUpQuery(OrdDates, Tr1,
               QStringLiteral("select S.MAKEDATE, S.UNLOADDATE, W.ORDERDATE\n") + CustomerOrderOfOrder +
                   QStringLiteral("where O.ID = :ORD_ID"));
    SetUpQuery(OrderInfo, Tr1,
               QStringLiteral("select W.NOTE1, W.NOTE2, W.NOTE3\n") + CustomerOrderOfOrder +
                   QStringLiteral("where O.ID = :ORD_ID"));
    // The parameter is called ORD_ID but is compared with COMPANY.ID, so it takes a company and
    // not an order; OpenDealerInfo passes it that way.
    SetUpQuery(DealerInfo, Tr1,
               QStringLiteral("select COMPANY.NAME, COMPANY.ADDRESS, COMPANY.TELEFON, COMPANY.ALIASNAME from COMPANY\n"
                              "where COMPANY.ID = :ORD_ID"));
}

// Does not look for dependent items itself. CheckDeletePosition is a separate call that the caller
// makes beforehand.
void TOVBase::DeletePosition(int32_t orderId, int32_t pos)
{
    run(PosDel, {{"ORD_ID", orderId}, {"POS", pos}});
}

// True means that nothing blocks the deletion. Each non-zero result column adds one line to
// reason: DOP 0, GLS 2 and MOS 1 give two lines, for glass units and mosquito nets, and the answer
// is false. A database error is shown to the user and also answers false, so false can come
// without a reason.
bool TOVBase::CheckDeletePosition(int32_t orderId, int32_t pos, QString &reason)
{
    reason.clear();
    try {
        run(spCheckDelPos, {{"ORD_ID", orderId}, {"POS", pos}});
        const std::pair<const char *, const char *> blockers[] = {
            {"DOP", "- Дополнительная комплектация"}, {"GLS", "- Стеклопакеты"}, {"MOS", "- Москитные сетки"}};
        for (const auto &[column, text] : blockers) {
            if (spCheckDelPos.value(QLatin1String(column)).asInt() == 0)
                continue;
            if (!reason.isEmpty())
                reason += QLatin1Char('\n');
            reason += QString::fromUtf8(text);
        }
        return reason.isEmpty();
    } catch (const DbError &e) {
        ShowMsg(vh::ui::failureText(e), vh::ui::MbIconError);
        return false;
    }
}

// Works on the current row of LocOrders, which must be open and standing on the wanted order.
void TOVBase::OpenOrderWins()
{
    LocWins.close();
    // ORDER is a reserved word in SQL, so the column name has to stay in double quotes.
    LocWins.setSql(QStringLiteral("select * from WINS_LIST\nwhere \"ORDER\" = :order_id\norder by POS"));
    LocWins.setParam(QStringLiteral("order_id"), LocOrders.fieldByName(QStringLiteral("ID")).value());
    LocWins.open();
}

// A position can hold several windows, hence a list; it is empty when the position has none.
QVector<int32_t> TOVBase::GetPositionWinIds(int32_t orderId, int32_t pos)
{
    GetWins.close();
    GetWins.setParam(QStringLiteral("ORDER_ID"), orderId);
    GetWins.setParam(QStringLiteral("POS"), pos);
    GetWins.open();
    QVector<int32_t> ids;
    for (GetWins.first(); !GetWins.eof(); GetWins.next())
        ids << GetWins.fieldByName(QStringLiteral("ID")).asInteger();
    return ids;
}

bool TOVBase::WindowHasHardware(int32_t windowId)
{
    reopenWith(CheckExistsFur, QStringLiteral("WIN_ID"), windowId);
    return !CheckExistsFur.isEmpty();
}

bool TOVBase::OrderNumberExists(const QString &number)
{
    // The result is kept in a variable because firstRow leaves the closing of the statement to its
    // caller.
    const bool exists = firstRow(CheckOrdNum, QStringLiteral("NUMBER"), number);
    CheckOrdNum.close();
    return exists;
}

void TOVBase::RenumberOrder(const QString &oldNumber, const QString &newNumber)
{
    run(OrdRenum, {{"NUMBER", newNumber}, {"OLD_NUM", oldNumber}});
}

void TOVBase::RenumberOrderById(int32_t winorderId, const QString &newNumber)
{
    run(OrdRenumForID, {{"NUMBER", newNumber}, {"ID", winorderId}});
}

void TOVBase::SetDealerNumber(int32_t orderId, const QString &dealerNumber)
{
    // Longer dealer numbers are cut to their first 15 characters without a message.
    run(DealerNum, {{"D_NUMBER", dealerNumber.left(15)}, {"ORD_ID", orderId}});
}

void TOVBase::SetOrderState(int32_t orderId, int32_t state)
{
    // A transaction already running belongs to the caller (an order save) and ends with it.
    const bool ownTransaction = !TrW.isActive();
    // Whether TrW was running had to be noted before this call, since afterwards a transaction
    // started for this statement would look the same as the caller's.
    run(OrderState, {{"ID", orderId}, {"STATE", state}});
    if (ownTransaction)
        TrW.commitIfActive();
}

void TOVBase::CalcOrderState(int32_t orderId)
{
    run(OrdCalcState, {{"ORD_ID", orderId}});
}

// Both values come back packed, as stored, and both are 0 when the order does not exist.
void TOVBase::GetDiscountMarkup(int32_t orderId, int32_t &discount, int32_t &markup)
{
    reopenWith(SkidNacen, QStringLiteral("ORD_ID"), orderId);
    const bool found = !SkidNacen.isEmpty();
    discount = found ? SkidNacen.fieldByName(QStringLiteral("SKID")).asInteger() : 0;
    markup = found ? SkidNacen.fieldByName(QStringLiteral("NACEN")).asInteger() : 0;
}

void TOVBase::SetDiscountMarkup(int32_t orderId, int32_t discount, int32_t markup)
{
    // The write transaction is started if needed but not committed here, so the change is kept
    // only once the caller commits it.
    TrW.startIfNotActive();
    // The columns are 16-bit: a hundredths byte of 128 or more is stored as their sign bit, as
    // the opening reads it back.
    const auto smallint = [](int32_t packed) { return static_cast<int32_t>(static_cast<int16_t>(packed)); };
    // Values up to 32767 pass unchanged. 32773 (hex 8005) becomes -32763, which has the same lower
    // 16 bits and fits the column.
    run(SkidNacenU, {{"SKID", smallint(discount)}, {"NACEN", smallint(markup)}, {"ORD_ID", orderId}});
}

void TOVBase::SetOrderPricePeriod(int32_t orderId, int32_t periodId)
{
    run(qrSetCostHist, {{"COST_HIST", periodId}, {"id", orderId}});
}

void TOVBase::SetOrderWorkshop(int32_t orderId, int32_t workshopId)
{
    run(qrSetOrdWShop, {{"WORKSHOP_ID", workshopId}, {"id", orderId}});
}

int32_t TOVBase::GetOrderDealer(int32_t orderId)
{
    reopenWith(GetDealer, QStringLiteral("ORD_ID"), orderId);
    // -1 stands for an order that does not exist, which keeps it apart from whatever the DEALER
    // column holds.
    return GetDealer.isEmpty() ? -1 : GetDealer.fieldByName(QStringLiteral("DEALER")).asInteger();
}

// The result is true even when the order has no stage row; whether there is one shows in
// StageInfo, which stays open for reading.
bool TOVBase::OpenStageInfo(int32_t orderId)
{
    reopenWith(StageInfo, QStringLiteral("ORD_ID"), orderId);
    return true;
}

void TOVBase::OpenOrderDates(int32_t orderId)
{
    reopenWith(OrdDates, QStringLiteral("ORD_ID"), orderId);
}

void TOVBase::OpenOrderInfo(int32_t orderId)
{
    reopenWith(OrderInfo, QStringLiteral("ORD_ID"), orderId);
}

void TOVBase::OpenDealerInfo(int32_t companyId)
{
    reopenWith(DealerInfo, QStringLiteral("ORD_ID"), companyId);
}

QDateTime TOVBase::GetProposalCreateTime(int32_t offerId)
{
    // The date is read before the statement is closed. An unknown offer gives the date that stands
    // for 0, so callers have to expect that value.
    const QDateTime created = firstRow(qGetCDATECommProp, QStringLiteral("id"), offerId)
                                  ? qGetCDATECommProp.value(0).asDateTime()
                                  : vh::text::dateTimeFromDouble(0);
    qGetCDATECommProp.close();
    return created;
}

bool TOVBase::CustomerExists(int32_t customerId)
{
    QString description;
    return CustomerExists(customerId, description);
}

bool TOVBase::CustomerExists(int32_t customerId, QString &description)
{
    // Cleared before the query, so an unknown customer or a failed execution leaves an empty
    // description and not the caller's old text.
    description.clear();
    try {
        const bool exists = firstRow(qrCustExists, QStringLiteral("ID"), customerId);
        if (exists)
            description = qrCustExists.value(QStringLiteral("DESCR")).asString();
        qrCustExists.close();
        return exists;
    } catch (const DbError &) {
        return false;
    }
}

// 0 means that no customer has this number or that the query failed.
int32_t TOVBase::FindCustomerByGuid(int32_t guid)
{
    try {
        const int32_t id = firstRow(CustByGUID, QStringLiteral("GUID"), guid) ? CustByGUID.value(0).asInt() : 0;
        CustByGUID.close();
        return id;
    } catch (const DbError &) {
        return 0;
    }
}

// The outputs are set only when the dealer is found. On false they keep what the caller put in, so
// give them defaults before the call.
bool TOVBase::GetDealerInfo(int32_t dealerId, QString &name, int32_t &millPermission, double &creditLimit,
                            int32_t &creditDays)
{
    try {
        const bool found = firstRow(qrDealerInfo, QStringLiteral("ID"), dealerId);
        if (found) {
            name = qrDealerInfo.value(QStringLiteral("DESCR")).asString();
            millPermission = qrDealerInfo.value(QStringLiteral("MILL_PERMISSION")).asInt();
            creditLimit = qrDealerInfo.value(QStringLiteral("CREDIT_LIMIT")).asDouble();
            creditDays = qrDealerInfo.value(QStringLiteral("CREDIT_DAYS")).asInt();
        }
        qrDealerInfo.close();
        return found;
    } catch (const DbError &) {
        return false;
    }
}

bool TOVBase::GetDealerBalance(int32_t dealerId, double &balance, int32_t &debtDays)
{
    // debtDays is reset at once, but balance is written only when a row is found, so the caller
    // has to give it a starting value.
    debtDays = 0;
    try {
        // This second parameter is set here because firstRow sets only the one it is given; it
        // must be in place before firstRow executes the statement.
        qrDealerBalance.setParam(QStringLiteral("all_stat"), 0);
        const bool found = firstRow(qrDealerBalance, QStringLiteral("dealer_id"), dealerId);
        if (found) {
            balance = qrDealerBalance.value(QStringLiteral("BALANCE")).asDouble();
            debtDays = qrDealerBalance.value(QStringLiteral("DOLGTIME")).asInt();
        }
        qrDealerBalance.close();
        return found;
    } catch (const DbError &) {
        return false;
    }
}

int32_t TOVBase::GetMainProviderId()
{
    try {
        // There is no parameter to set, so the close, execute and fetch steps of firstRow are
        // written out here. The first row's ID is taken, or 0 without one.
        qrProvs.close();
        qrProvs.execute();
        const int32_t id = qrProvs.fetch() ? qrProvs.value(QStringLiteral("ID")).asInt() : 0;
        qrProvs.close();
        return id;
    } catch (const DbError &) {
        return 0;
    }
}

// Replaces the stage's whole cost list: the old rows are deleted first, so an empty list just
// removes them. Nothing is committed between the two steps, so if the caller runs them in one
// transaction, a rollback brings the old costs back.
void TOVBase::SaveStageProviderCosts(int32_t stageId, int32_t winorderId, const QVector<TPriceItem> &costs)
{
    DeleteStageProviderCosts(stageId);
    for (const TPriceItem &item : costs)
        InsertStageProviderCost(stageId, winorderId, item.id, item.amount);
}

void TOVBase::DeleteStageProviderCosts(int32_t stageId)
{
    run(qrZkupProvDel, {{"stage_id", stageId}});
}

void TOVBase::InsertStageProviderCost(int32_t stageId, int32_t winorderId, int32_t providerId, double amount)
{
    // Costs without a provider are skipped, so a price item with id 0 leaves no row.
    if (providerId == 0)
        return;
    run(qrZkupProvIns, {{"winorder_id", winorderId}, {"stage_id", stageId}, {"prov_id", providerId}, {"zkup", amount}});
}

void TOVBase::FillAllPricePeriods(TPricePeriodList &list)
{
    LstAllPer.close();
    LstAllPer.execute();
    // The list is emptied only after the query has executed, so an error thrown there leaves the
    // caller's old list intact.
    list.clear();
    while (LstAllPer.fetch()) {
        TPricePeriodItem item;
        item.id = LstAllPer.value(QStringLiteral("ID")).asInt();
        // The flag columns are numbers; any non-zero value counts as true.
        item.enabled = LstAllPer.value(QStringLiteral("ENABLED")).asInt() != 0;
        item.active = LstAllPer.value(QStringLiteral("ACTIVE")).asInt() != 0;
        item.current = LstAllPer.value(QStringLiteral("CURRENT")).asInt() != 0;
        // The description is trimmed so that blanks around the stored text do not reach the list.
        list.append({LstAllPer.value(QStringLiteral("DESCR")).asString().trimmed(), item});
    }
    LstAllPer.close();
}
