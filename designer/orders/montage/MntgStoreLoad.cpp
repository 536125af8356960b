/*
 * Loads one order's montage data into the store's position and operation data sets. LoadOrder
 * empties the store, LoadMontageObjects builds the order's objects from MONTAGE_SET, and each
 * object then becomes one PosDS row, with the fields chosen by its M_GROUP. An object and its row
 * are tied by LocID, which RestoreSavedOperations later uses to find the object whose saved
 * operations it reads. That step needs FHouseTp settled and ReloadOperations already run, and
 * RecalcAll comes after both.
 */
#include "designer/orders/montage/MntgStore.h"

#include "designer/data/OVBase.h"
#include "platform/db/Metadata.h"

namespace {

// The position fields an object's values go to, by group: the value's name, then the field's.
struct TCopy {
    const char *Param;
    const char *Field;
};
const TCopy OrderCopies[] = {{"DESCR", "Descr"},      {"COUNT", "WinCnt"}, {"HouseTp", "HouseTp"},
                             {"prm1", "prm1"},        {"prm2", "prm2"},    {"prm3", "prm3"},
                             {"prm4", "prm4"},        {"prm5", "prm5"},    {"M_GROUP", "MON_GROUP"},
                             {"Provider", "Provider"}};
const TCopy ProductCopies[] = {
    {"prm1", "prm1"},         {"prm2", "prm2"},       {"prm3", "prm3"},        {"prm4", "prm4"},   {"prm5", "prm5"},
    {"COUNT", "WinCnt"},      {"NumPos", "NumPos"},   {"WinTp", "WinTp"},      {"GeoTp", "GeoTp"}, {"DESCR", "Descr"},
    {"M_GROUP", "MON_GROUP"}, {"HouseTp", "HouseTp"}, {"Provider", "Provider"}};
const TCopy ElementCopies[] = {{"COUNT", "WinCnt"},
                               {"DESCR", "Descr"},
                               {"M_GROUP", "MON_GROUP"},
                               {"HouseTp", "HouseTp"},
                               {"W", "W"},
                               {"L", "L"},
                               {"ELEM_ID", "ELEM_ID"},
                               {"TABLE_ID", "TABLE_ID"},
                               {"ELEM_TP", "ELEM_TP"},
                               {"Provider", "Provider"}};
// Work rows reuse position fields: CostZc lands in prm1 and Usluga in prm2, so those two fields
// can only be read together with the row's group. HouseTp and Provider aren't copied, which is why
// LoadOrder doesn't look for them in group 4.
const TCopy WorkCopies[] = {
    {"M_GROUP", "MON_GROUP"}, {"DESCR", "Descr"}, {"Cost", "Cost"}, {"CostZc", "prm1"}, {"Usluga", "prm2"}};

// The type of the target field, not that of the stored value, picks the conversion. The row must
// already be open for writing, as it is after LoadOrder's append. Copies is a template parameter
// because the tables differ in length.
template <typename Copies>
void CopyValues(const TMObj &obj, vh::db::DataSet &pos, const Copies &copies)
{
    for (const TCopy &c : copies) {
        vh::db::Field &field = pos.fieldByName(QLatin1String(c.Field));
        const TObjValue value = obj.GetParam(QLatin1String(c.Param));
        switch (field.dataType()) {
        case vh::db::FieldType::Integer:
            field.setAsInteger(value.AsInteger());
            break;
        case vh::db::FieldType::Double:
            field.setAsFloat(value.AsDouble());
            break;
        default:
            field.setAsString(value.AsText());
        }
    }
}

} // namespace

// Puts a default ORD object first in FObjects, so an order with nothing saved still has its order
// row. FObjects must be empty on entry, as objects are only added here.
void TMntgStore::LoadMontageObjects(int32_t orderId)
{
    auto order = std::make_unique<TMObj>(QStringLiteral("ORD"));
    order->SetParam(QStringLiteral("DESCR"), TObjValue::Text(QStringLiteral("Заказ")));
    // M_GROUP 1 is what later sends this object through the order branch in LoadOrder.
    for (const char *name : {"COUNT", "M_GROUP", "prm4"})
        order->SetParam(QLatin1String(name), TObjValue::Integer(1));
    for (const char *name : {"NumPos", "WinTp", "GeoTp", "prm1", "prm2", "prm3", "prm5", "DATE", "HouseTp", "Provider"})
        order->SetParam(QLatin1String(name), TObjValue::Integer(0));
    // The reference stays good after the move and when FObjects grows, because only the owning
    // pointer moves and the object keeps its address.
    TMObj &defaultOrder = *order;
    FObjects.push_back(std::move(order));
    FHasOrderRow = true;

    vh::db::Statement headers(FBase.Tr1, QStringLiteral("select ID, PRM_ID from MONTAGE_SET "
                                                        "where ORD_ID = :ORD_ID and OBJ_ID = 0 order by ID"));
    headers.setParam(QStringLiteral("ORD_ID"), orderId);
    headers.execute();
    // The headers are gathered and their statement closed before LoadFromDb runs its own reads on
    // the same transaction.
    std::vector<std::pair<int32_t, QString>> found;
    while (headers.fetch())
        found.emplace_back(headers.value(0).asInt(), headers.value(1).asString().trimmed());
    headers.close();
    for (const auto &[id, name] : found) {
        auto obj = std::make_unique<TMObj>(name);
        obj->LoadFromDb(FBase.Tr1, id);
        // A saved ORD fills the default object instead of adding a second one. Should there be
        // several, the one with the highest ID is assigned last.
        if (name == QLatin1String("ORD"))
            defaultOrder.Assign(*obj);
        else
            FObjects.push_back(std::move(obj));
    }
}

void TMntgStore::LoadOrder(int32_t orderId)
{
    FHasOrderRow = false;
    FHouseTp = 0;
    // Any value below 1 means no provider has been found yet, just as 0 does for FHouseTp.
    FProvider = -1;
    if (!tblMonProv.active())
        tblMonProv.open();
    ClearMontage();
    ClearObjects();
    LoadMontageObjects(orderId);

    // The default date is the day after the stage's unload date, so 10 May gives 11 May. A stage
    // without that date counts from today and gives tomorrow.
    vh::db::Statement date(
        FBase.Tr1, QStringLiteral("select coalesce(S.UNLOADDATE, cast(current_date as timestamp)) + 1 MNTG_DATE "
                                  "from ORDERS_LIST O join STAGE_LIST S on O.MAN_ID = S.ID where O.ID = :ID"));
    date.setParam(QStringLiteral("ID"), orderId);
    date.execute();
    if (date.fetch())
        DefaultMntgDate = date.value(0).asDateTime().date();
    date.close();
    // The table need not exist in the database, and a select on a missing one would fail, hence
    // the test. A date found here takes precedence over the one from the stage.
    if (vh::db::tableExists(FBase.Tr1, QStringLiteral("CRM_MON_SET"))) {
        vh::db::Statement crm(FBase.Tr1,
                              QStringLiteral("select first(1) DATE_MON from CRM_MON_SET where ORD_ID = :ID"));
        crm.setParam(QStringLiteral("ID"), orderId);
        crm.execute();
        if (crm.fetch() && !crm.isNull(0))
            DefaultMntgDate = crm.value(0).asDateTime().date();
    }

    // Objects keep their date as a day count, so the default is brought to the same form.
    const int32_t defaultDay = MontageDayCount(DefaultMntgDate);
    for (const auto &obj : FObjects) {
        // A DATE of 0 means none was saved, and the row then gets the default day.
        const int32_t saved = obj->GetParam(QStringLiteral("DATE")).AsInteger();
        const int32_t group = obj->GetParam(QStringLiteral("M_GROUP")).AsInteger();
        PosDS.append();
        switch (group) {
        case 1:
            CopyValues(*obj, PosDS, OrderCopies);
            FHasOrderRow = true;
            break;
        case 2:
            CopyValues(*obj, PosDS, ProductCopies);
            break;
        case 3:
            CopyValues(*obj, PosDS, ElementCopies);
            break;
        case 4:
            CopyValues(*obj, PosDS, WorkCopies);
            break;
        // An object of another group still gets its row, with only DATE set from here.
        default:
            break;
        }
        // The first row with a house type decides it for the whole order: values 0, 3, 2 in turn
        // give 3. The provider is found the same way, by the first value above 0. Both are read
        // from the row just filled, so this must follow the copying.
        if (group >= 1 && group <= 3) {
            if (FHouseTp == 0)
                FHouseTp = PosDS.fieldByName(QStringLiteral("HouseTp")).asInteger();
            if (FProvider < 1)
                FProvider = PosDS.fieldByName(QStringLiteral("Provider")).asInteger();
        }
        PosDS.fieldByName(QStringLiteral("DATE")).setValue(MontageDate(saved != 0 ? saved : defaultDay));
        PosDS.post();
        // Links the object to its row. The number is read after the post, and GetPositionObject is
        // later given the same LOC_ID.
        obj->LocID = PosDS.fieldByName(QStringLiteral("LOC_ID")).asInteger();
    }

    // The handlers are off while the choices are set from the loaded data, and go back on only
    // when that is done.
    AttachChoiceHandlers(false);
    if (FProvider > 0)
        OpenHouseTypes(FProvider);
    ShowChoices();
    AttachChoiceHandlers(true);

    // The order of these three calls matters: saved operations are looked up among the rows
    // already in OperDS, and the recalculation has to see the restored marks and costs.
    ReloadOperations();
    RestoreSavedOperations(orderId);
    RecalcAll();
}

// Marks the operations saved for each position as used, and adds those that OperDS doesn't hold.
// Existing rows keep their own prices and texts; only Use, Cost and CostZcup are overwritten.
void TMntgStore::RestoreSavedOperations(int32_t orderId)
{
    // Without the HAND column a constant 0 takes its place under the same name, so the reading
    // code below works either way and treats no cost as entered by hand.
    const QString hand = FHandColumn ? QStringLiteral("C.HAND") : QStringLiteral("cast(0 as smallint) HAND");
    // A HOUSE_TP of 0 switches the house type condition off, so an order without a house type gets
    // its saved operations of every type.
    vh::db::Statement saved(
        FBase.Tr1,
        QStringLiteral("select M.MON_COSTS_ID, T.ID GRP_ID, T.DESCR GRP_DESCR, O.DESCR, C.COST, C.COST_ZAKUP, C.UNIT, "
                       "C.INTABLE, O.USLUG_ID, %1 from MON_COSTS C "
                       "join MONTAGE M on C.ID = M.MON_COSTS_ID "
                       "join MON_OPER_TYPE_SETTED S on C.MON_TYPE_ID = S.ID "
                       "join MON_OPER_TYPE T on S.MON_OPER_TYPE_ID = T.ID "
                       "join MON_OPER O on C.OPER = O.ID "
                       "where ((M.MONTAGE_SET_ID = :MONTAGE_SET_ID) and (:HOUSE_TP = 0 or C.HOUSE_TP = :HOUSE_TP))")
            .arg(hand));
    vh::db::Statement handCost(FBase.Tr1, QStringLiteral("select COST, COST_ZCUP from MONTAGE where MONTAGE_SET_ID = "
                                                         ":SET_ID and ORD_ID = :ORD_ID and POS = :POS and "
                                                         "MON_COSTS_ID = :COSTS_ID"));
    for (PosDS.first(); !PosDS.eof(); PosDS.next()) {
        const int32_t locId = PosDS.fieldByName(QStringLiteral("LOC_ID")).asInteger();
        const int32_t numPos = PosDS.fieldByName(QStringLiteral("NumPos")).asInteger();
        const TMObj &obj = GetPositionObject(locId);
        saved.setParam(QStringLiteral("MONTAGE_SET_ID"), obj.SetID);
        saved.setParam(QStringLiteral("HOUSE_TP"), FHouseTp);
        saved.execute();
        while (saved.fetch()) {
            const int32_t costId = saved.value(QStringLiteral("MON_COSTS_ID")).asInt();
            const int32_t groupId = saved.value(QStringLiteral("GRP_ID")).asInt();
            const int32_t handFlag = saved.value(QStringLiteral("HAND")).asInt();
            double cost = 0;
            double costZcup = 0;
            // Only a hand-flagged operation takes its costs from MONTAGE. The others, and a
            // flagged one with no matching row, are stored with 0.
            if (handFlag != 0) {
                handCost.setParam(QStringLiteral("SET_ID"), obj.SetID);
                handCost.setParam(QStringLiteral("ORD_ID"), orderId);
                handCost.setParam(QStringLiteral("POS"), numPos);
                handCost.setParam(QStringLiteral("COSTS_ID"), costId);
                handCost.execute();
                if (handCost.fetch()) {
                    cost = handCost.value(0).asDouble();
                    costZcup = handCost.value(1).asDouble();
                }
                // Closed after each use because the same statement is executed again for the next
                // flagged operation.
                handCost.close();
            }
            const auto set = [this](const char *name, const vh::db::Value &v) {
                OperDS.fieldByName(QLatin1String(name)).setValue(v);
            };
            // An operation is identified by its group and its cost ID together.
            if (OperDS.locate(QStringLiteral("GrpID;ID"), {vh::db::Value(groupId), vh::db::Value(costId)})) {
                OperDS.edit();
            } else {
                // The operation isn't among the loaded rows, so it is rebuilt from the saved
                // query, prices included, and OldSet 1 tells it from the others.
                OperDS.append();
                set("CostEd", saved.value(QStringLiteral("COST")));
                set("CostEdZcup", saved.value(QStringLiteral("COST_ZAKUP")));
                set("OprDscr", saved.value(QStringLiteral("DESCR")));
                set("ID", costId);
                set("Unit", saved.value(QStringLiteral("UNIT")));
                set("Usluga", saved.value(QStringLiteral("USLUG_ID")));
                set("InTable", saved.value(QStringLiteral("INTABLE")).asString() == QLatin1String("Y"));
                set("GrpID", groupId);
                set("GrpDescr", saved.value(QStringLiteral("GRP_DESCR")));
                set("Hand", handFlag);
                set("PosID", numPos);
                set("LocID", locId);
                set("OldSet", 1);
            }
            set("Use", true);
            set("Cost", cost);
            set("CostZcup", costZcup);
            OperDS.post();
        }
        saved.close();
    }
}
