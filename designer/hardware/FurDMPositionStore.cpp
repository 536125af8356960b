/*
 * Writes and deletes what belongs to an order position: additional items, sash hardware and nets.
 * SetUpPositionDataSets prepares the statements, including those of the loading side, and has to
 * run first. SaveDopForPos finds the window and passes the item on to SaveDopsEx, whereas SaveDops
 * finds the window and stores the item itself. Both draw the new ID from a generator before the
 * insert and bind the common columns through BindDopItem. DeleteMatchingItems goes the other way,
 * from an item's values back to the IDs to delete.
 */
#include "designer/hardware/FurDM.h"

#include "designer/core/SystemParams.h"
#include "designer/data/OVBase.h"
#include "designer/util/DescrUtils.h"
#include "platform/text/Numbers.h"

#include <QRegularExpression>

using vh::Currency;
using vh::db::Value;

namespace {

// DOP_ELEMS columns of both inserts; SaveDops2 adds WD_MODE.
const QString DopColumns = QStringLiteral(
    "ID, ORD_ID, WIN_ID, ELEM_ID, CNT, WIDTH, \"LENGTH\", COST_ZKUP, COST_PROD, PURP, KRAS, INWIN, HIDDEN, GLASS_N, "
    "WSHOP, IRON_ID, OUT_COL, INT_COL, FAL_COL, CONSTR_ID, HAND_PRICE, HAND_ID, WD_COLOR_ID, ANGLE_TORZ_1, "
    "ANGLE_TORZ_2, F_LENGTH, VENT_VALVE_INSTALLED_PROFILE_ID, VENT_VALVE_FROM, VENT_VALVE_TRNS, ID_PROF_BEGIN1, "
    "ID_PROF_BEGIN2, ID_PROF_END1, ID_PROF_END2, ID_SHTAP, SHTAP_SIDE");

// Derives the parameter markers from the column list, so the two cannot drift apart. Columns must
// be separated by exactly a comma and one blank, or the split misses a name. The quotes around
// LENGTH are needed in the column list but not in the marker: ID, "LENGTH" gives the values :ID,
// :LENGTH.
QString DopInsert(bool withWoodMode)
{
    const QString columns = withWoodMode ? DopColumns + QStringLiteral(", WD_MODE") : DopColumns;
    QStringList markers = columns.split(QStringLiteral(", "));
    for (QString &name : markers)
        name = QLatin1Char(':') + name.remove(QLatin1Char('"'));
    return QStringLiteral("insert into DOP_ELEMS (") + columns + QStringLiteral(")\nvalues (") +
           markers.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// A text as the database gets it: an empty one is an empty text, never NULL.
Value TextValue(const QString &text) { return text.isNull() ? Value(QStringLiteral("")) : Value(text); }

// For references where 0 means none: the column gets NULL instead of an ID that points to no row.
Value IdOrNull(int32_t id) { return id == 0 ? Value() : Value(id); }

// The loading queries compare INWIN with these same letters.
Value YesNo(bool flag) { return Value(flag ? QStringLiteral("Y") : QStringLiteral("N")); }

// Turns the amount into the Currency type before it is bound, so the statement does not get the
// raw floating-point value.
Value MoneyValue(double amount) { return Value(Currency::fromDouble(amount)); }

// Binds what every DOP_ELEMS store writes of an item. The statement's parameters are cleared
// first, so a column the store does not bind is NULL and no value of an earlier row stays.
void BindDopItem(vh::db::QueryDataSet &st, int32_t id, int32_t orderId, int32_t winId, const TDopItem &item,
                 int32_t glassN)
{
    st.clearParams();
    const auto set = [&st](const char *name, const Value &value) { st.setParam(QLatin1String(name), value); };
    set("ID", id);
    set("ORD_ID", orderId);
    set("WIN_ID", winId);
    set("ELEM_ID", item.ElemId);
    set("CNT", item.Cnt);
    set("WIDTH", item.Width);
    set("LENGTH", item.Length);
    set("COST_ZKUP", MoneyValue(item.CostZkup));
    set("COST_PROD", MoneyValue(item.CostProd));
    set("PURP", TextValue(item.Purp));
    set("KRAS", TextValue(item.Kras));
    set("INWIN", YesNo(item.InWin));
    set("HIDDEN", YesNo(item.Hidden));
    set("GLASS_N", glassN);
    set("WSHOP", item.WShop);
    set("WD_COLOR_ID", IdOrNull(item.WoodColorId));
    set("ANGLE_TORZ_1", static_cast<double>(item.Angle1));
    set("ANGLE_TORZ_2", static_cast<double>(item.Angle2));
}

// The sill characteristic argument: the text, optionally a NUL and the decimal picture id. A
// picture part that is not a number, or is -1, gives no picture.
void SplitCharacteristic(const QString &packed, QString &charact, Value &picId)
{
    // Set first, so that a text without a NUL is returned whole and without a picture.
    charact = packed;
    picId = Value();
    const qsizetype nul = packed.indexOf(QChar(0));
    if (nul < 0)
        return;
    // Only a sign and decimal digits make a number: a second NUL or blanks do not.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]{1,10}$"));
    // Ten digits can still exceed 32 bits: 9999999999 passes the pattern, but toInt reports
    // failure and no picture is set. The text "oak", a NUL and "17" give the characteristic "oak"
    // and picture 17.
    const QString digits = packed.mid(nul + 1);
    bool ok = false;
    const int32_t id = decimal.match(digits).hasMatch() ? digits.toInt(&ok, 10) : -1;
    if (ok && id != -1)
        picId = Value(id);
    // The text is cut at the NUL even when the picture part was rejected.
    charact = packed.left(nul);
}

} // namespace

void TFurDM::SetUpPositionDataSets()
{
    // ID goes in as NULL and the caller gets no key back, unlike the DOP_ELEMS inserts, whose ID
    // is drawn beforehand.
    SaveFurnitura.setSql(QStringLiteral("INSERT INTO FURNITURA(ID, WIN_ID, COMPON, CNT, COST_ZKUP, COST_PROD, TRANSOM, "
                                        "ZONE, OPEN_TP)\nVALUES (NULL, :WIN_ID, :COMPON, :CNT, :COST_ZKUP, :COST_PROD, "
                                        ":TRANSOM, :ZONE, :OPEN_TP)"));
    WinClear.setSql(QStringLiteral("execute procedure WINS_CLEAR_FUR_DOP(:ORD_ID, :POS)"));
    SaveDopsSql.setSql(DopInsert(false));
    SaveDops2.setSql(DopInsert(true));
    SaveDopsOtl.setSql(QStringLiteral("INSERT INTO DOPS_OTLV(DOPS_ID, CHARACT, PIC_ID) VALUES (:DOPS_ID, :CHARACT, "
                                      ":PIC_ID)"));
    // PROV and TRANS are written as NULL. The hand-over queries read a null TRANS as 0, so a newly
    // stored net does not count as handed over.
    SaveMos.setSql(QStringLiteral("INSERT INTO MOSKITKI(ID, ORD_ID, POS, MOS_TP, WIDTH, HEIGHT, PROV, TRANS, "
                                  "COST_ZKUP, COST_PROD, TRANSOM, KRAS, WSHOP)\n"
                                  "VALUES (NULL, :ORD_ID, :POS, :MOS_TP, :WIDTH, :HEIGHT, NULL, NULL, :COST_ZKUP, "
                                  ":COST_PROD, :TRANSOM, :KRAS, :WSHOP)"));
    DelMos.setSql(QStringLiteral("execute procedure MOSKIT_DELETE_FOR_POS(:MOS_ID)"));
    DelDop.setSql(QStringLiteral("delete from DOP_ELEMS where(ID = :DOP_ID)"));
    DelDopOtl.setSql(QStringLiteral("delete from DOPS_OTLV where(DOPS_ID = :DOP_ID)"));
    DelConstrDops.setSql(QStringLiteral("delete from DOP_ELEMS where(CONSTR_ID = :DOP_ID)"));
    // Ordered, so that "the first" window row is always the same one.
    WinOfPos.setSql(QStringLiteral("select first(1) ID from WINS_LIST WINS\n"
                                   "where(WINS.\"ORDER\" = :ORD_ID and WINS.POS = :POS)\norder by ID"));
    // RDB$DATABASE has exactly one row, so each run advances the generator by one. Generators
    // stand outside transactions: a number drawn in a save that is rolled back is not given out
    // again, which leaves gaps but no duplicates between concurrent users.
    DopsID.setSql(QStringLiteral("select GEN_ID(GEN_DOP_ELEMS_ID,1) ID from RDB$DATABASE"));
    SetUpPositionLoads();
    // The flag separates the statements that change data, registered with true, from the selects
    // below, registered with false. LoadDopsSql is registered without a text, since LoadDops sets
    // one at each call. The four hand-over queries are already registered by SetUpPositionLoads
    // and are not repeated here.
    for (vh::db::QueryDataSet *ds : {&SaveFurnitura, &WinClear, &SaveDopsSql, &SaveDops2, &SaveDopsOtl, &SaveMos,
                                     &DelMos, &DelDop, &DelDopOtl, &DelConstrDops, &WinOfPos})
        FMainDataSets.push_back({ds, true});
    for (vh::db::QueryDataSet *ds : {&DopsID, &LoadDopsSql, &LoadConstrDops, &LoadAllConstr, &LoadMos, &WinIDByPOS,
                                     &LoadHandFur, &qrGetDopID, &FurInfo})
        FMainDataSets.push_back({ds, false});
}

// The stored procedure gets the order and the position, so no window has to be looked up first.
void TFurDM::ClearPositionFurnitura(int32_t orderId, int32_t pos)
{
    WinClear.setParam(QStringLiteral("ORD_ID"), orderId);
    WinClear.setParam(QStringLiteral("POS"), pos);
    WinClear.execSql();
}

// Deletes a single item by its own ID. Parts of a construct are not touched; DeleteConstrDops has
// to be called for them. The characteristics table is used only with VDTV_SET on.
void TFurDM::DeleteDop(int32_t dopId)
{
    DelDop.setParam(QStringLiteral("DOP_ID"), dopId);
    DelDop.execSql();
    if (VDTV_SET) {
        DelDopOtl.setParam(QStringLiteral("DOP_ID"), dopId);
        DelDopOtl.execSql();
    }
}

// The ID is that of the construct, compared with CONSTR_ID of its parts. The construct's own row
// stays and needs DeleteDop.
void TFurDM::DeleteConstrDops(int32_t dopId)
{
    DelConstrDops.setParam(QStringLiteral("DOP_ID"), dopId);
    DelConstrDops.execSql();
}

// Takes the ID of a net row, not an order and position; how much is deleted is up to the stored
// procedure.
void TFurDM::DeleteNetsForPos(int32_t netRowId)
{
    DelMos.setParam(QStringLiteral("MOS_ID"), netRowId);
    DelMos.execSql();
}

// Deletes every item that agrees in all the given values, not just one, so three equal items go
// together. A position of 0 addresses the items that have no window.
void TFurDM::DeleteMatchingItems(int32_t orderId, const QString &purp, int32_t elemId, int32_t length, double cnt,
                                 int32_t width, const QString &kras, int32_t pos)
{
    // Any purpose that contains one of these marks is left alone, not just one equal to it.
    if (purp.contains(QLatin1String("MSK")) || purp.contains(QLatin1String("GLS")))
        return;
    qrGetDopID.close();
    qrGetDopID.setParam(QStringLiteral("ORD_ID"), orderId);
    // Bound as an empty text if need be, never as NULL: an equality with NULL is true for no row,
    // and the items were stored through the same TextValue.
    qrGetDopID.setParam(QStringLiteral("PURP"), TextValue(purp));
    qrGetDopID.setParam(QStringLiteral("ELEM_ID"), elemId);
    qrGetDopID.setParam(QStringLiteral("LENGTH"), length);
    qrGetDopID.setParam(QStringLiteral("CNT"), cnt);
    qrGetDopID.setParam(QStringLiteral("WIDTH"), width);
    qrGetDopID.setParam(QStringLiteral("KRAS"), TextValue(kras));
    qrGetDopID.open();
    struct Found {
        int32_t Id;
        bool Construct;
    };
    // The matches are collected and the query closed before anything is deleted, so no row is
    // removed while the result is still being read.
    std::vector<Found> found;
    for (qrGetDopID.first(); !qrGetDopID.eof(); qrGetDopID.next())
        if (qrGetDopID.fieldByName(QStringLiteral("POS")).asInteger() == pos)
            found.push_back({qrGetDopID.fieldByName(QStringLiteral("ID")).asInteger(),
                             qrGetDopID.fieldByName(QStringLiteral("CONSTRUCT")).asInteger() != 0});
    qrGetDopID.close();
    for (const Found &f : found) {
        // The parts go before the construct: for a construct with ID 50, first the items with
        // CONSTR_ID 50 and then item 50 itself.
        if (f.Construct)
            DeleteConstrDops(f.Id);
        DeleteDop(f.Id);
    }
}

// Adds one row and never updates an existing one. The window must already be known, and the sash
// number goes into TRANSOM, where OpenSashRows looks for it.
void TFurDM::SaveFurnituraRow(int32_t winId, int32_t sashNo, int32_t componentId, double count, double costZkup,
                              double costProd, int32_t zone, int32_t openType)
{
    SaveFurnitura.clearParams();
    SaveFurnitura.setParam(QStringLiteral("WIN_ID"), winId);
    SaveFurnitura.setParam(QStringLiteral("TRANSOM"), sashNo);
    SaveFurnitura.setParam(QStringLiteral("COMPON"), componentId);
    SaveFurnitura.setParam(QStringLiteral("CNT"), count);
    SaveFurnitura.setParam(QStringLiteral("COST_ZKUP"), MoneyValue(costZkup));
    SaveFurnitura.setParam(QStringLiteral("COST_PROD"), MoneyValue(costProd));
    SaveFurnitura.setParam(QStringLiteral("ZONE"), zone);
    SaveFurnitura.setParam(QStringLiteral("OPEN_TP"), openType);
    SaveFurnitura.execSql();
}

// Every call uses up a number, so it is called once for each item to be stored. The query is
// closed first so that opening it runs the select again instead of returning the previous number.
int32_t TFurDM::NextDopId()
{
    DopsID.close();
    DopsID.open();
    const int32_t id = DopsID.fieldByName(QStringLiteral("ID")).asInteger();
    DopsID.close();
    return id;
}

// Gives 0 when the position has no window. SaveDops stores that 0 as WIN_ID, whereas SaveDopForPos
// refuses a valve because of it.
int32_t TFurDM::WindowOfPosition(int32_t orderId, int32_t pos)
{
    return OpenPositionWindows(WinOfPos, QStringLiteral("ORD_ID"), orderId, pos).value_or(0);
}

int32_t TFurDM::SaveDopsEx(int32_t orderId, int32_t winId, const TDopItem &item, int32_t glassN, double fLength,
                           const TDopPlace &place, const QString &characteristic, int32_t woodMode)
{
    // Drawn before the insert because the characteristic row and the caller both need the same ID.
    const int32_t id = NextDopId();
    // The probe runs at every such call: the column may come with a schema update while the
    // designer runs.
    const bool withWoodMode =
        woodMode != 0 && BaseRef->TestField(QStringLiteral("DOP_ELEMS"), QStringLiteral("WD_MODE"));
    // The statement must match the later WD_MODE binding, as only SaveDops2 has that marker. A
    // mode of 0 takes the shorter insert without probing for the column.
    vh::db::QueryDataSet &st = withWoodMode ? SaveDops2 : SaveDopsSql;
    // Has to come before the other bindings, since it clears all parameters of the statement.
    BindDopItem(st, id, orderId, winId, item, glassN);
    const auto set = [&st](const char *name, const Value &value) { st.setParam(QLatin1String(name), value); };
    set("HAND_PRICE", 0);
    set("HAND_ID", 0);
    set("CONSTR_ID", 0);
    set("IRON_ID", Value());
    set("OUT_COL", Value());
    set("INT_COL", Value());
    set("FAL_COL", Value());
    set("F_LENGTH", static_cast<double>(vh::text::roundTo(fLength, -2)));
    set("VENT_VALVE_INSTALLED_PROFILE_ID", place.VentBarIndex);
    set("VENT_VALVE_FROM", place.VentFrom);
    set("VENT_VALVE_TRNS", int(place.VentSash));
    set("ID_PROF_BEGIN1", IdOrNull(place.ProfBegin1));
    set("ID_PROF_BEGIN2", IdOrNull(place.ProfBegin2));
    set("ID_PROF_END1", IdOrNull(place.ProfEnd1));
    set("ID_PROF_END2", IdOrNull(place.ProfEnd2));
    set("ID_SHTAP", IdOrNull(place.BeadId));
    set("SHTAP_SIDE", place.BeadSide);
    if (withWoodMode)
        set("WD_MODE", woodMode);
    st.execSql();

    // Written whatever the sill-characteristics switch says: the callers give a characteristic
    // only when they are in use.
    if (!characteristic.isEmpty()) {
        // DOPS_ID takes the item's ID, which is how LoadDops joins the characteristic back to the
        // item.
        QString charact;
        Value picId;
        SplitCharacteristic(characteristic, charact, picId);
        SaveDopsOtl.clearParams();
        SaveDopsOtl.setParam(QStringLiteral("DOPS_ID"), id);
        SaveDopsOtl.setParam(QStringLiteral("CHARACT"), TextValue(charact));
        SaveDopsOtl.setParam(QStringLiteral("PIC_ID"), picId);
        SaveDopsOtl.execSql();
    }
    return id;
}

// For items with a construct, iron or handle reference. In contrast to SaveDopsEx it finds the
// window itself and writes these references as given, so a 0 stays 0 and does not become NULL.
int32_t TFurDM::SaveDops(int32_t orderId, int32_t pos, const TDopItem &item, int32_t glassN, int32_t ironId,
                         int32_t constrId, int32_t handPrice, int32_t handId)
{
    const int32_t winId = WindowOfPosition(orderId, pos);
    QString outCol, intCol, falCol;
    // The three colour columns are filled from Kras, which is also stored whole by BindDopItem.
    SplitDescr3(item.Kras, outCol, intCol, falCol);
    const int32_t id = NextDopId();
    BindDopItem(SaveDopsSql, id, orderId, winId, item, glassN);
    const auto set = [this](const char *name, const Value &value) { SaveDopsSql.setParam(QLatin1String(name), value); };
    set("IRON_ID", ironId);
    set("OUT_COL", TextValue(outCol));
    set("INT_COL", TextValue(intCol));
    set("FAL_COL", TextValue(falCol));
    set("HAND_PRICE", handPrice);
    set("HAND_ID", handId);
    set("CONSTR_ID", constrId);
    // F_LENGTH, the vent-valve, profile and bead columns stay NULL: this store has no values.
    SaveDopsSql.execSql();
    return id;
}

// Returns the new item's ID, or 0 when a valve was not stored. Other items are stored even when
// the position has no window.
int32_t TFurDM::SaveDopForPos(int32_t orderId, int32_t pos, const TDopItem &item, const TDopPlace &place,
                              const QString &characteristic)
{
    const int32_t winId = WindowOfPosition(orderId, pos);
    if (item.Purp == QLatin1String("VEVA")) {
        // A valve belongs to a bar of a window: without them it cannot be placed again.
        if (place.VentBarIndex < 0 || winId == 0)
            return 0;
        // Works on a copy with the count set to 1, so one call stores one valve whatever count the
        // caller gave. A characteristic passed for a valve is ignored.
        TDopItem unit = item;
        unit.Cnt = 1;
        return SaveDopsEx(orderId, winId, unit, 0, 0, place, QString(), 0);
    }
    // Only the three valve fields are reset; the profile and bead references in place are kept.
    // They are written as 0 and not NULL, so LoadDopRows returns bar index 0 for these items. What
    // tells a valve from another item is therefore its purpose, not the index.
    TDopPlace noValve = place;
    noValve.VentBarIndex = 0;
    noValve.VentFrom = 0;
    noValve.VentSash = 0;
    return SaveDopsEx(orderId, winId, item, 0, 0, noValve, characteristic, 0);
}

// Nets are tied to order and position directly, so no window is looked up and a position without
// one can still have nets. Each call adds one row; LoadMos later merges equal rows and counts
// them.
void TFurDM::SaveNets(int32_t orderId, int32_t pos, int32_t netType, int32_t width, int32_t height, double costZkup,
                      double costProd, int32_t sashNo, const QString &kras, int32_t wshop)
{
    SaveMos.clearParams();
    SaveMos.setParam(QStringLiteral("ORD_ID"), orderId);
    SaveMos.setParam(QStringLiteral("POS"), pos);
    SaveMos.setParam(QStringLiteral("MOS_TP"), netType);
    SaveMos.setParam(QStringLiteral("WIDTH"), width);
    SaveMos.setParam(QStringLiteral("HEIGHT"), height);
    SaveMos.setParam(QStringLiteral("COST_ZKUP"), costZkup);
    SaveMos.setParam(QStringLiteral("COST_PROD"), costProd);
    SaveMos.setParam(QStringLiteral("TRANSOM"), sashNo);
    // Never NULL, so nets stored without a colour all carry the same empty text and fall into one
    // group when loaded.
    SaveMos.setParam(QStringLiteral("KRAS"), TextValue(kras));
    SaveMos.setParam(QStringLiteral("WSHOP"), wshop);
    SaveMos.execSql();
}
