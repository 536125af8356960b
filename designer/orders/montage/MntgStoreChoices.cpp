/*
 * Applies the user's choices: provider, house type, the operations taken and prices typed by hand.
 * Choosing a provider selects its first house type, which reloads all operations as not taken;
 * RestoreOperationChoices can bring the choices back from a copy made before. A change to one
 * operation goes through CalcOperationCost and then SetPositionCost, so the position's cost
 * follows.
 */
#include "designer/orders/montage/MntgStore.h"

#include "designer/hardware/FurDM.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/Metadata.h"
#include "platform/text/Numbers.h"
#include "platform/ui/MessageBox.h"

void TMntgStore::OpenHouseTypes(int32_t provider)
{
    WinTPTable.close();
    WinTPTable.setParam(QStringLiteral("prov"), provider);
    // Remembered so that OpenLookups can reopen the list for the same provider.
    FHouseProvider = provider;
    WinTPTable.open();
    WinTPTable.first();
}

void TMntgStore::OpenLookups(bool reset)
{
    if (reset)
        CloseLookups();
    // The first failure skips the rest of the block, so FHandColumn then keeps its earlier value.
    try {
        qGetWinTp.open();
        qGetGeoTp.open();
        tblMonProv.open();
        WinTPTable.setParam(QStringLiteral("prov"), FHouseProvider);
        WinTPTable.open();
        FHandColumn = vh::db::columnExists(FFur.OldCostTr, QStringLiteral("MON_COSTS"), QStringLiteral("HAND"));
    } catch (const std::exception &) {
        // A list that cannot open stays closed; the window works with what it has.
    }
    AttachChoiceHandlers(true);
}

void TMntgStore::CloseLookups()
{
    AttachChoiceHandlers(false);
    try {
        qGetWinTp.close();
        qGetGeoTp.close();
        tblMonProv.close();
        WinTPTable.close();
    } catch (const std::exception &) {
        // Closing never stops the caller.
    }
}

void TMntgStore::SelectProvider(int32_t provider)
{
    FProvider = provider;
    OpenHouseTypes(provider);
    if (!WinTPTable.isEmpty())
        SelectHouseType(Fd(WinTPTable, "ID").asInteger());
    ShowChoices();
}

void TMntgStore::SelectHouseType(int32_t houseType)
{
    FHouseTp = houseType;
    ReloadOperations();
    ShowChoices();
}

// Moves both cursors: on true they stand on the operation found, otherwise PosDS is at its end.
bool TMntgStore::HasUsedOperations()
{
    for (PosDS.first(); !PosDS.eof(); PosDS.next())
        for (OperDS.first(); !OperDS.eof(); OperDS.next())
            if (Fd(OperDS, "Use").asBoolean())
                return true;
    return false;
}

void TMntgStore::RestoreOperationChoices(vh::db::DataSet &saved)
{
    for (PosDS.first(); !PosDS.eof(); PosDS.next())
        for (OperDS.first(); !OperDS.eof(); OperDS.next()) {
            // The operation ID alone is not enough, as several positions can offer the same
            // operation; LocID tells them apart.
            const std::vector<vh::db::Value> key{Fd(OperDS, "ID").value(), Fd(OperDS, "LocID").value()};
            if (!saved.locate(QStringLiteral("ID;LocID"), key) || !Fd(saved, "Use").asBoolean())
                continue;
            OperDS.edit();
            Fd(OperDS, "Use").setAsBoolean(true);
            // Only prices set by hand are copied. The others are worked out again by RecalcAll,
            // which leaves hand prices of taken operations as they are.
            if (Fd(saved, "Hand").asInteger() != 0) {
                Fd(OperDS, "Cost").setValue(Fd(saved, "Cost").value());
                Fd(OperDS, "CostZcup").setValue(Fd(saved, "CostZcup").value());
            }
            OperDS.post();
        }
    RecalcAll();
}

// The list is opened at the first call and stays open for later ones.
bool TMntgStore::IsInstallationMaterial(int32_t elemId, int32_t tableId)
{
    if (!qGetDop.active())
        qGetDop.open();
    return qGetDop.locate(QStringLiteral("ELEM_ID;TABLE_ID"), {vh::db::Value(elemId), vh::db::Value(tableId)});
}

void TMntgStore::SetOperationUse(bool use)
{
    // The message only informs; the change is made all the same.
    if (Fd(OperDS, "OldSet").asInteger() == 1)
        ShowMsg(QStringLiteral("Внимание! Данная услуга уже не используется.\nПосле сохранения заказа услуга будет не "
                               "доступна!"),
                vh::ui::MbIconWarning);
    OperDS.edit();
    Fd(OperDS, "Use").setAsBoolean(use);
    OperDS.post();
    // The operation's cost must be written before the sum is taken, or the position would get the
    // old one.
    CalcOperationCost();
    SetPositionCost(CurrentOperationsSum());
}

bool TMntgStore::CanTypeCost() const
{
    return !OperDS.isEmpty() && Fd(OperDS, "Hand").asInteger() != 0 && Fd(OperDS, "Use").asBoolean();
}

// The typed number becomes both the sale and the purchase price. With 1500 typed for the only
// taken operation and a WinCnt of 2, the position costs 3000. Unreadable text changes nothing.
bool TMntgStore::TypeCost(const QString &text)
{
    long double typed = 0;
    if (!vh::text::tryStrToFloat(text.trimmed(), typed)) {
        ShowMsg(QStringLiteral("Неправильная сумма"), vh::ui::MbIconError);
        return false;
    }
    OperDS.edit();
    Fd(OperDS, "Cost").setAsFloat(static_cast<double>(typed));
    Fd(OperDS, "CostZcup").setAsFloat(static_cast<double>(typed));
    OperDS.post();
    CalcOperationCost();
    SetPositionCost(CurrentOperationsSum());
    return true;
}

void TMntgStore::CheckChoices()
{
    if (!HasUsedOperations())
        return;
    // Only the first missing choice is reported, the provider before the house type.
    if (FProvider < 1)
        ShowMsg(QStringLiteral("Не выбран поставщик монтажа."), vh::ui::MbIconError);
    else if (FHouseTp == 0)
        ShowMsg(QStringLiteral("Не выбран тип дома."), vh::ui::MbIconError);
}
