// The money sheet of a stage: loading it into the order money record, rounding, totalling and
// saving it.
#include "designer/data/OVBase.h"
#include "designer/orders/money/DopsDM.h"
#include "platform/db/Statement.h"

#include <cmath>

namespace {

using A = TPriceAmount;
using F = TPriceFlag;

// A column of STAGE_MONEY and the record's field it is stored from or loaded into.
struct TAmountColumn {
    const char *Column;
    TPriceAmount Field;
};
struct TFlagColumn {
    const char *Column;
    TPriceFlag Field;
};
// A column that stores an item's effective amount, and the column of its change flag.
struct TItemColumn {
    const char *Column;
    const char *FlagColumn;
    TMoneyItem Item;
};

// These items are shared by the loading, saving and total lists, so a column, its flag and its two
// fields are paired in one place.
const TItemColumn DopItem{"DOP", "IS_CHANGE_DOP_PRICE", {A::dop, A::dop_kons, F::is_change_dop_price}};
const TItemColumn OtlivItem{"OTLIV", "IS_CHANGE_OTLIV_PRICE", {A::otliv, A::otliv_kons, F::is_change_otliv_price}};
const TItemColumn PodokItem{"PODOK", "IS_CHANGE_PODOK_PRICE", {A::podok, A::podok_kons, F::is_change_podok_price}};
const TItemColumn SetkiItem{"SETKI", "IS_CHANGE_SETKI_PRICE", {A::setki, A::setki_kons, F::is_change_setki_price}};
// Kept out of SharedItems because the computed slopes are loaded from a column of their own,
// OTKOS_KONS.
const TItemColumn OtkosItem{"OTKOS", "IS_CHANGE_OTKOS", {A::otkos, A::otkos_kons, F::is_change_otkos}};

// Items stored as one column that goes to the user's or the computed field by the change flag.
const TItemColumn SharedItems[] = {DopItem, OtlivItem, PodokItem, SetkiItem};

// Loaded into the field of the same meaning. WINPRICE_KONS is not loaded: the window price is
// computed afresh.
const TAmountColumn LoadedAmounts[] = {
    {"WINPRICE", A::winprice},
    {"AL_WIN", A::al_win},
    {"DELIVERY_KONS", A::delivery_kons},
    {"FLOOR_KONS", A::floor_kons},
    {"PROFIT", A::profit},
    {"OTKAT", A::otkat},
    {"TOTAL", A::total},
    {"DISCHARGE_KONS", A::discharge_kons},
    {"CHARGE_KONS", A::charge_kons},
    {"DISCHARGE", A::discharge},
    {"FLOOR", A::floor},
    {"DELIVERY", A::delivery},
    {"CHARGE", A::charge},
    {"PACKAGE", A::package},
    {"MONTAGE", A::montage},
    {"DEMONTAGE", A::demontage},
    {"OTDELKA", A::otdelka},
    {"PACK_KONS", A::pack_kons},
    {"MONT_KONS", A::mont_kons},
    {"DEMONT_KONS", A::demont_kons},
    {"OTDELKA_KONS", A::otdelka_kons},
    {"OTKOS_KONS", A::otkos_kons},
};

// Saved as they stand.
const TAmountColumn SavedAmounts[] = {
    {"WINPRICE", A::winprice},
    {"WINPRICE_KONS", A::winprice_kons},
    {"AL_WIN", A::al_win},
    {"DELIVERY", A::delivery},
    {"FLOOR", A::floor},
    {"DISCHARGE", A::discharge},
    {"CHARGE", A::charge},
    {"PACKAGE", A::package},
    {"MONTAGE", A::montage},
    {"DEMONTAGE", A::demontage},
    {"OTDELKA", A::otdelka},
    {"PROFIT", A::profit},
    {"OTKAT", A::otkat},
    {"TOTAL", A::total},
    {"DOP_KONS", A::dop_kons},
    {"OTLIV_KONS", A::otliv_kons},
    {"PODOK_KONS", A::podok_kons},
    {"SETKI_KONS", A::setki_kons},
    {"DELIVERY_KONS", A::delivery_kons},
    {"FLOOR_KONS", A::floor_kons},
    {"DISCHARGE_KONS", A::discharge_kons},
    {"CHARGE_KONS", A::charge_kons},
    {"PACK_KONS", A::pack_kons},
    {"MONT_KONS", A::mont_kons},
    {"DEMONT_KONS", A::demont_kons},
    {"OTDELKA_KONS", A::otdelka_kons},
    {"OTKOS_KONS", A::otkos_kons},
};
// Each column here receives the effective amount; the computed amount is also saved by itself
// through the _KONS columns above.
const TItemColumn SavedItems[] = {DopItem, OtlivItem, PodokItem, SetkiItem, OtkosItem};

// Serves loading and saving alike, so a flag added here is both read and written. The table needs
// the column, since loading looks it up by name.
const TFlagColumn ChangeFlags[] = {
    {"IS_CHANGE_WIN_PRICE", F::is_change_win_price},
    {"IS_CHANGE_DOP_PRICE", F::is_change_dop_price},
    {"IS_CHANGE_SETKI_PRICE", F::is_change_setki_price},
    {"IS_CHANGE_PODOK_PRICE", F::is_change_podok_price},
    {"IS_CHANGE_OTLIV_PRICE", F::is_change_otliv_price},
    {"IS_CHANGE_DELIVERY", F::is_change_delivery},
    {"IS_CHANGE_FLOOR", F::is_change_floor},
    {"IS_CHANGE_DISCHARGE", F::is_change_discharge},
    {"IS_CHANGE_CHARGE", F::is_change_charge},
    {"IS_CHANGE_PACK", F::is_change_pack},
    {"IS_CHANGE_MONT", F::is_change_mont},
    {"IS_CHANGE_DEMONT", F::is_change_demont},
    {"IS_CHANGE_OTDELKA", F::is_change_otdelka},
    {"IS_CHANGE_OTKOS", F::is_change_otkos},
};

// Rounded before the total.
const TPriceAmount RoundedAmounts[] = {
    A::winprice,   A::winprice_kons, A::al_win,        A::dop_kons,     A::otliv_kons,     A::otkos_kons,
    A::podok_kons, A::setki_kons,    A::delivery_kons, A::floor_kons,   A::pack_kons,      A::mont_kons,
    A::profit,     A::otkat,         A::demont_kons,   A::otdelka_kons, A::discharge_kons, A::charge_kons,
};

// The amounts of the total: the items that may be overridden, then the plain amounts.
const TMoneyItem TotalItems[] = {
    {A::winprice, A::winprice_kons, F::is_change_win_price},
    DopItem.Item,
    OtlivItem.Item,
    PodokItem.Item,
    SetkiItem.Item,
    {A::delivery, A::delivery_kons, F::is_change_delivery},
    {A::floor, A::floor_kons, F::is_change_floor},
    {A::package, A::pack_kons, F::is_change_pack},
    {A::montage, A::mont_kons, F::is_change_mont},
    {A::demontage, A::demont_kons, F::is_change_demont},
    {A::otdelka, A::otdelka_kons, F::is_change_otdelka},
    {A::discharge, A::discharge_kons, F::is_change_discharge},
    {A::charge, A::charge_kons, F::is_change_charge},
    // The slopes sold count as every other item does.
    OtkosItem.Item,
};
// Amounts without a change flag, added as they stand.
const TPriceAmount TotalAmounts[] = {A::profit, A::otkat, A::al_win};

// Halves go up, also below zero: 2.5 gives 3 and -2.5 gives -2.
float RoundHalfUp(float x) { return std::floor(x + 0.5f); }

// Builds the statement from the same lists that SaveStageMoney binds from, so the columns and the
// values cannot drift apart. Each parameter is named after its column, which means that a column
// may stand in one list only. Matching on STAGE_ID updates the stage's row if there is one and
// inserts it otherwise.
QString SaveStatement()
{
    QStringList columns{QStringLiteral("STAGE_ID"), QStringLiteral("ORDERID")};
    for (const TAmountColumn &c : SavedAmounts)
        columns << QLatin1String(c.Column);
    for (const TItemColumn &c : SavedItems)
        columns << QLatin1String(c.Column);
    for (const TFlagColumn &c : ChangeFlags)
        columns << QLatin1String(c.Column);
    QStringList params;
    for (const QString &column : columns)
        params << QLatin1Char(':') + column;
    return QStringLiteral("update or insert into STAGE_MONEY_LIST (%1) values (%2) matching (STAGE_ID)")
        .arg(columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
}

} // namespace

// Fills the order money record from the stage's row and works out what the order's other stages
// come to. The order of the steps matters: the flags are loaded before the slopes that depend on
// them, and the total is loaded before it is subtracted at the end.
bool TDopsDM::LoadStageMoney(int32_t stageId, double &otherStagesTotal)
{
    // A null amount or flag (an older row without the slopes) reads as 0.
    vh::db::Statement st(FBase.Tr1, QStringLiteral("select SM.*, W.ISWHITE from STAGE_MONEY_LIST SM "
                                                   "left join WINORDER_LIST W on W.ID = SM.ORDERID "
                                                   "where SM.STAGE_ID = :STAGE_ID"));
    st.setParam(QStringLiteral("STAGE_ID"), stageId);
    st.execute();
    // Tested before the first Set, so a stage without a row leaves the record and otherStagesTotal
    // alone.
    if (!st.fetch())
        return false;
    const auto amount = [&st](const char *column) {
        return static_cast<float>(st.value(QLatin1String(column)).asDouble());
    };
    const auto flag = [&st](const char *column) { return st.value(QLatin1String(column)).asDouble() != 0; };

    TPriceStruct record = Record();
    for (const TItemColumn &c : SharedItems) {
        // The user's field is cleared first, so that no amount of the stage loaded before stays in
        // it. A DOP of 500 with its flag set goes to dop; with the flag clear, dop stays 0 and
        // dop_kons gets the 500.
        record.Set(c.Item.User, 0);
        record.Set(flag(c.FlagColumn) ? c.Item.User : c.Item.Kons, amount(c.Column));
    }
    // Cleared for every stage and filled further down only if the flag says that the user set the
    // slopes.
    record.Set(A::otkos, 0);
    for (const TAmountColumn &c : LoadedAmounts)
        record.Set(c.Field, amount(c.Column));
    for (const TFlagColumn &c : ChangeFlags)
        record.Set(c.Field, flag(c.Column));
    // The flag belongs to the order and comes through the left join; if the order row is missing
    // it is null and reads as false.
    record.Set(F::iswhite, flag("ISWHITE"));
    // Has to follow the loop over the flags, because it asks the record for the flag just loaded.
    if (record.Get(F::is_change_otkos))
        record.Set(A::otkos, amount("OTKOS"));
    // The two lambdas read from this statement, so every column must have been taken by now.
    st.close();

    vh::db::Statement order(FBase.Tr1, QStringLiteral("select coalesce(sum(TOTAL), 0) from STAGE_MONEY_LIST "
                                                      "where ORDERID = :ORDERID"));
    order.setParam(QStringLiteral("ORDERID"), GetOrderIdOfStage(stageId));
    order.execute();
    // The sum covers all stages of the order, including this one.
    const double orderTotal = order.fetch() ? order.value(0).asDouble() : 0;
    // Uses the total as stored, before any rounding or new total changes the record: an order of
    // 1000 with this stage at 300 leaves 700.
    otherStagesTotal = orderTotal - record.Get(A::total);
    return true;
}

// The amounts are rounded first because CalcTotal reads the record again by itself. The user's own
// amounts for the items that may be overridden, other than the window price, are not in the list
// and keep their fractions.
void TDopsDM::RoundMoney()
{
    TPriceStruct record = Record();
    for (TPriceAmount field : RoundedAmounts)
        record.Set(field, RoundHalfUp(record.Get(field)));
    record.Set(A::total, static_cast<float>(CalcTotal()));
}

// Adds for each item the amount its flag makes effective, then the plain amounts. It changes
// nothing, so it may be called at any time, but its result matches the saved total only once the
// amounts are rounded.
double TDopsDM::CalcTotal() const
{
    const TPriceStruct record = Record();
    // Summed in single precision, as the record holds the amounts.
    float sum = 0;
    for (const TMoneyItem &item : TotalItems)
        sum += record.Effective(item);
    for (TPriceAmount field : TotalAmounts)
        sum += record.Get(field);
    // The sum is rounded again because amounts entered by the user may carry fractions: 100.4 and
    // 50.3 make 150.7 and give 151.
    return std::floor(sum + 0.5f);
}

// Writes the sheet and the order's flag through TrW, so both take effect together when the caller
// commits. The record itself changes too, since its amounts are rounded and its total is replaced
// on the way.
void TDopsDM::SaveStageMoney(int32_t stageId)
{
    const int32_t orderId = GetOrderIdOfStage(stageId);
    RoundMoney();
    // Taken after RoundMoney, so that the rounded amounts and the new total are the ones bound
    // below.
    const TPriceStruct record = Record();
    vh::db::Statement st(FBase.TrW, SaveStatement());
    st.setParam(QStringLiteral("STAGE_ID"), stageId);
    st.setParam(QStringLiteral("ORDERID"), orderId);
    for (const TAmountColumn &c : SavedAmounts)
        st.setParam(QLatin1String(c.Column), static_cast<double>(record.Get(c.Field)));
    // The column holds the amount in force, whichever field it came from, and the flag saved with
    // it tells LoadStageMoney which field to put it back into.
    for (const TItemColumn &c : SavedItems)
        st.setParam(QLatin1String(c.Column), static_cast<double>(record.Effective(c.Item)));
    for (const TFlagColumn &c : ChangeFlags)
        st.setParam(QLatin1String(c.Column), record.Get(c.Field) ? 1 : 0);
    st.execute();

    // ISWHITE is held once per order, so saving any stage sets it for the whole order.
    vh::db::Statement white(FBase.TrW, QStringLiteral("update WINORDER_LIST set ISWHITE = :ISWHITE where ID = :ID"));
    white.setParam(QStringLiteral("ISWHITE"), record.Get(F::iswhite) ? 1 : 0);
    white.setParam(QStringLiteral("ID"), orderId);
    white.execute();
}
