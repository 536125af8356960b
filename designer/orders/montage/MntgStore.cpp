/*
 * Sets up the in-memory tables of an order's installation and its reference queries, and fills,
 * marks and empties those tables. PosDS is the master: a position gets its LOC_ID when posted, and
 * the group and operation tables show only the rows carrying that key, so moving PosDS changes
 * what they contain. RefreshOrderContents adds the order position if nothing exists yet, refills
 * cdsInOrder and ends with MarkOrderContent, which compares that table with the positions. Objects
 * in FObjects are tied to positions by the same key but are cleared separately.
 */
#include "designer/orders/montage/MntgStore.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/OVBase.h"
#include "designer/hardware/FurDM.h"
#include "platform/text/DateDouble.h"

#include <cmath>

using vh::db::FieldType;
using vh::db::MemDataSet;

// Worked out once when the program's globals are initialised, so it does not move on at midnight
// by itself. PutRecord uses it for records whose date is 0.
QDate DefaultMntgDate = QDate::currentDate().addDays(1);

// An invalid date gives 0, and a fraction of a day is cut off. Counting from 30 December 1899, 1
// January 1900 is 2.
int32_t MontageDayCount(const QDate &date)
{
    return date.isValid() ? static_cast<int32_t>(std::trunc(vh::text::dateToDouble(date))) : 0;
}

// Does not treat 0 specially, so a caller that takes 0 as no date has to test for it first, as
// PutRecord does.
QDate MontageDate(int32_t dayCount) { return vh::text::dateFromDouble(dayCount); }

namespace {

// One entry of the field lists below, which Define turns into a field definition. Size is the text
// length for VarChar; the scale is not listed because it follows from the type.
struct TMntgField {
    const char *Name;
    FieldType Type;
    int Size;
};

// Currency fields hold four decimals.
constexpr FieldType Money = FieldType::Numeric;

// The names PutRecord writes must stand both here and in ContentFields, since it fills rows of
// either table.
const TMntgField PositionFields[] = {
    {"WinID", FieldType::Integer, 0},     {"WinCnt", FieldType::Integer, 0},  {"NumPos", FieldType::Integer, 0},
    {"WinTp", FieldType::Integer, 0},     {"GeoTp", FieldType::Integer, 0},   {"Cost", FieldType::Double, 0},
    {"prm1", FieldType::Double, 0},       {"prm2", FieldType::Double, 0},     {"prm3", FieldType::Double, 0},
    {"prm4", FieldType::Double, 0},       {"prm5", FieldType::Double, 0},     {"Descr", FieldType::VarChar, 256},
    {"MON_GROUP", FieldType::Integer, 0}, {"W", FieldType::Double, 0},        {"L", FieldType::Double, 0},
    {"ELEM_ID", FieldType::Integer, 0},   {"HouseTp", FieldType::Integer, 0}, {"LOC_ID", FieldType::Integer, 0},
    {"TABLE_ID", FieldType::Integer, 0},  {"ELEM_TP", FieldType::Integer, 0}, {"Provider", FieldType::Integer, 0},
    {"DATE", FieldType::Date, 0},
};
// LocID ties the row to its position; PosID only carries the position number given to
// LoadOperations.
const TMntgField GroupFields[] = {
    {"PosID", FieldType::Integer, 0},
    {"GrpDescr", FieldType::VarChar, 256},
    {"GrpID", FieldType::Integer, 0},
    {"Use", FieldType::Boolean, 0},
    {"Cost", Money, 8},
    {"CostZcup", Money, 8},
    {"LocID", FieldType::Integer, 0},
};
// CostEd and CostEdZcup hold the prices per unit as loaded, while Cost and CostZcup hold the
// results that CalcOperationCost writes, so a recalculation can start from unchanged prices.
const TMntgField OperationFields[] = {
    {"PosID", FieldType::Integer, 0},
    {"OprDscr", FieldType::VarChar, 256},
    {"Cost", Money, 8},
    {"CostZcup", Money, 8},
    {"Unit", FieldType::Integer, 0},
    {"GrpID", FieldType::Integer, 0},
    {"Use", FieldType::Boolean, 0},
    {"ID", FieldType::Integer, 0},
    {"CostEd", Money, 8},
    {"CostEdZcup", Money, 8},
    {"MtrlID", FieldType::Integer, 0},
    {"Usluga", FieldType::Integer, 0},
    {"InTable", FieldType::Boolean, 0},
    {"LocID", FieldType::Integer, 0},
    {"OldSet", FieldType::SmallInt, 0},
    {"GrpDescr", FieldType::VarChar, 256},
    {"Hand", FieldType::SmallInt, 0},
};
const TMntgField ContentFields[] = {
    {"WinID", FieldType::Integer, 0},     {"WinCnt", FieldType::Integer, 0},   {"NumPos", FieldType::Integer, 0},
    {"WinTp", FieldType::Integer, 0},     {"GeoTp", FieldType::Integer, 0},    {"Cost", FieldType::Double, 0},
    {"prm1", FieldType::Double, 0},       {"prm2", FieldType::Double, 0},      {"prm3", FieldType::Double, 0},
    {"prm4", FieldType::Double, 0},       {"prm5", FieldType::Double, 0},      {"DESCR", FieldType::VarChar, 256},
    {"MON_GROUP", FieldType::Integer, 0}, {"W", FieldType::Double, 0},         {"L", FieldType::Double, 0},
    {"ELEM_ID", FieldType::Integer, 0},   {"TABLE_ID", FieldType::Integer, 0}, {"ELEM_TP", FieldType::Integer, 0},
    {"DATE", FieldType::Date, 0},         {"CLR_CELL", FieldType::Integer, 0},
};

// Fields are added in list order, and all of them before createDataSet builds the table from them.
// A name given as skipped is left out, which yields the older layouts without a second list.
template <typename Specs>
void Define(MemDataSet &rows, const char *name, const Specs &specs, const char *skipped = nullptr)
{
    rows.setObjectName(QLatin1String(name));
    for (const TMntgField &f : specs) {
        if (skipped && qstrcmp(f.Name, skipped) == 0)
            continue;
        vh::db::FieldDef def;
        def.name = QLatin1String(f.Name);
        def.type = f.Type;
        def.size = f.Size;
        def.scale = f.Type == Money ? 4 : 0;
        rows.addFieldDef(def);
    }
    rows.createDataSet();
}

// The position's fields that the records fill, in both directions.
void PutRecord(vh::db::DataSet &rows, const MontageInputRec &r)
{
    // Values go in by field name, so one routine serves both tables. The caller appends the row
    // before and posts it after.
    const auto set = [&rows](const char *name, const vh::db::Value &v) {
        rows.fieldByName(QLatin1String(name)).setValue(v);
    };
    set("WinTp", r.WinTp);
    set("GeoTp", r.GeoTp);
    set("prm1", r.prm1);
    set("prm2", r.prm2);
    set("prm3", r.prm3);
    set("prm4", r.prm4);
    set("prm5", r.prm5);
    set("WinCnt", r.WinCnt);
    set("NumPos", r.NumPos);
    set("MON_GROUP", r.MON_GROUP);
    set("DATE", r.Date != 0 ? MontageDate(r.Date) : DefaultMntgDate);
}

} // namespace

TMntgStore::TMntgStore(TOVBase &base, TFurDM &fur) : FBase(base), FFur(fur), qTblCost(base.Tr1) { DefineDataSets(); }

TMntgStore::~TMntgStore() = default;

void TMntgStore::DefineDataSets()
{
    Define(PosDS, "PosDS", PositionFields);
    // Runs at every post, but only a row without a key gets one, so later edits keep theirs. The
    // counter starts at 0 and is raised first, giving 1, 2, 3. ClearMontage does not reset it, so
    // new positions do not pick up the objects of earlier ones.
    PosDS.beforePost = [this](vh::db::DataSet &ds) {
        vh::db::Field &key = ds.fieldByName(QStringLiteral("LOC_ID"));
        if (key.isNull())
            key.setAsInteger(++FNextLocId);
    };
    Define(GrpDS, "GrpDS", GroupFields);
    Define(OperDS, "OperDS", OperationFields);
    // Both tables follow the current position. Code that reads or adds groups and operations must
    // therefore first stand on the right row of PosDS.
    for (MemDataSet *detail : {&GrpDS, &OperDS}) {
        detail->setMasterSource(&PosDS);
        detail->setMasterFields(QStringLiteral("LOC_ID"), QStringLiteral("LocID"));
    }
    Define(cdsInOrder, "cdsInOrder", ContentFields);
    // These two lack the field that was added later, so they match data written before DATE and
    // Hand existed.
    Define(PosDSOld, "PosDSOld", PositionFields, "DATE");
    Define(OperDSOld, "OperDSOld", OperationFields, "Hand");

    vh::db::Transaction &prices = FFur.OldCostTr;
    SetUpQuery(tblMonProv, prices, QStringLiteral("select ID, DESCR from MON_PROVIDERS order by ID"));
    SetUpQuery(
        WinTPTable, prices,
        QStringLiteral("select ID, DESCR from MON_HOUSE_TYPE where MON_PROV_ID = :prov and USE = 1 order by ID"));
    SetUpQuery(qGetWinTp, prices, QStringLiteral("select ID, DESCR from WIN_TYPES"));
    SetUpQuery(qGetGeoTp, prices, QStringLiteral("select ID, DESCR from MON_GEO"));
    // Distinct is needed because several price rows can lead to the same element.
    SetUpQuery(qGetDop, prices,
               QStringLiteral("select distinct D.ID, D.ELEM_ID, D.TABLE_ID, D.DOPS_GROUP_ID from MON_COSTS C "
                              "join MON_GROUP_SETTED G on C.GROUP_SETTED_ID = G.ID "
                              "join MON_DOPS D on G.DATA_ID = D.DOPS_GROUP_ID where G.MON_GROUP_ID = 3"));
    SetUpQuery(qGetPurps, prices,
               QStringLiteral("select ID DOPS_GROUP_ID, DESCR from MON_DOPS_GROUPS where MON_PROV_ID = :prov and "
                              "USE = 1 order by ID"));
    // A band includes its lower limit and excludes its upper one: with bands 0 to 5 and 5 to 10, a
    // quantity of 5 falls into the second.
    qTblCost.setSql(QStringLiteral("select first 1 COSTS, COST_ZKUP, UNIT from MON_COST_TBL "
                                   "where COST_ID = :ID and P1 <= :Q and :Q < P2"));
}

// Replaces all positions. Of each record only WinID and the fields of PutRecord are taken over,
// and the key comes with the post.
void TMntgStore::LoadPositions(std::span<const MontageInputRec> records)
{
    PosDS.emptyDataSet();
    for (const MontageInputRec &r : records) {
        PosDS.append();
        PutRecord(PosDS, r);
        PosDS.fieldByName(QStringLiteral("WinID")).setAsInteger(r.WinID);
        PosDS.post();
    }
}

// The order position counts as one piece: WinCnt is 1, and prm4 is 1 because Quantity returns it
// for unit 4. Its date is left at 0 and so becomes the default.
void TMntgStore::AppendOrderPosition()
{
    PosDS.append();
    PosDS.fieldByName(QStringLiteral("Descr")).setAsString(QStringLiteral("Заказ"));
    MontageInputRec order;
    order.WinCnt = 1;
    order.MON_GROUP = 1;
    order.prm4 = 1;
    PutRecord(PosDS, order);
    PosDS.post();

    // Must follow the post, because LOC_ID is only assigned there.
    TMObj &obj = GetPositionObject(PosDS.fieldByName(QStringLiteral("LOC_ID")).asInteger());
    obj.Name = QStringLiteral("ORD");
    obj.SetParam(QStringLiteral("DESCR"), TObjValue::Text(QStringLiteral("Заказ")));
    for (const char *name : {"COUNT", "M_GROUP", "NumPos", "WinTp", "GeoTp"}) {
        // Two parameters are named differently from their fields: COUNT is read from WinCnt and
        // M_GROUP from MON_GROUP.
        const char *field = qstrcmp(name, "COUNT") == 0 ? "WinCnt" : qstrcmp(name, "M_GROUP") == 0 ? "MON_GROUP" : name;
        obj.SetParam(QLatin1String(name), TObjValue::Integer(PosDS.fieldByName(QLatin1String(field)).asInteger()));
    }
    for (const char *name : {"prm1", "prm2", "prm3", "prm4", "prm5"})
        obj.SetParam(QLatin1String(name), TObjValue::Double(PosDS.fieldByName(QLatin1String(name)).asFloat()));
    obj.SetParam(QStringLiteral("DATE"), TObjValue::Integer(MontageDayCount(DefaultMntgDate)));
    FHasOrderRow = true;
}

void TMntgStore::RefreshOrderContents(std::span<const MontageInputRec> records)
{
    // Both have to be empty. Positions cleared while objects remain do not bring a new order
    // position.
    if (PosDS.isEmpty() && FObjects.empty())
        AppendOrderPosition();
    cdsInOrder.emptyDataSet();
    for (const MontageInputRec &r : records) {
        cdsInOrder.append();
        PutRecord(cdsInOrder, r);
        const auto set = [this](const char *name, const vh::db::Value &v) {
            cdsInOrder.fieldByName(QLatin1String(name)).setValue(v);
        };
        set("W", r.W);
        set("L", r.L);
        set("ELEM_ID", r.ELEM_ID);
        set("ELEM_TP", r.ELEM_TP);
        set("TABLE_ID", r.TABLE_ID);
        set("DESCR", r.DESCR);
        set("CLR_CELL", 0);
        cdsInOrder.post();
    }
    // Runs once all rows are in; they start with CLR_CELL 0, which rows of other groups keep.
    MarkOrderContent();
}

// The list holds pointers, so the returned reference stays valid while further objects are added,
// until the object itself is removed. A new object has only its LocID set.
TMObj &TMntgStore::GetPositionObject(int32_t locId)
{
    for (const auto &obj : FObjects)
        if (obj->LocID == locId)
            return *obj;
    auto obj = std::make_unique<TMObj>();
    obj->LocID = locId;
    FObjects.push_back(std::move(obj));
    return *FObjects.back();
}

void TMntgStore::MarkOrderContent()
{
    // Sizes are compared to three decimals, so tiny floating-point differences do not count:
    // 1200.0004 equals 1200, but 1200.0006 becomes 1200.001.
    const auto rounded = [](double v) { return std::round(v * 1000) / 1000; };
    const vh::db::Bookmark at = PosDS.bookmark();
    for (cdsInOrder.first(); !cdsInOrder.eof(); cdsInOrder.next()) {
        const int32_t group = cdsInOrder.fieldByName(QStringLiteral("MON_GROUP")).asInteger();
        if (group != 2 && group != 3)
            continue;
        const int32_t count = cdsInOrder.fieldByName(QStringLiteral("WinCnt")).asInteger();
        const int32_t numPos = cdsInOrder.fieldByName(QStringLiteral("NumPos")).asInteger();
        const int32_t elemId = cdsInOrder.fieldByName(QStringLiteral("ELEM_ID")).asInteger();
        const double w = rounded(cdsInOrder.fieldByName(QStringLiteral("W")).asFloat());
        const double l = rounded(cdsInOrder.fieldByName(QStringLiteral("L")).asFloat());
        bool found = false;
        // Reads positions by row number instead of moving the cursor, and stops at the first
        // match.
        for (int row = 0; row < PosDS.recordCount() && !found; ++row) {
            const auto value = [&](const char *name) {
                return PosDS.valueAt(row, PosDS.fieldByName(QLatin1String(name)).index());
            };
            if (value("WinCnt").asInt() != count)
                continue;
            // A product matches by position number, an element by its id and both sizes. The piece
            // count must agree as well, so 3 ordered pieces against a position of 2 get the mark
            // 1.
            found = group == 2 ? value("NumPos").asInt() == numPos
                               : value("ELEM_ID").asInt() == elemId && rounded(value("W").asDouble()) == w &&
                                     rounded(value("L").asDouble()) == l;
        }
        cdsInOrder.edit();
        cdsInOrder.fieldByName(QStringLiteral("CLR_CELL")).setAsInteger(found ? 0 : 1);
        cdsInOrder.post();
    }
    cdsInOrder.first();
    PosDS.gotoBookmark(at);
}

// Leaves the objects, provider and house type alone. RefreshOrderContents adds a new order
// position only if ClearObjects is called too.
void TMntgStore::ClearMontage()
{
    OperDS.emptyDataSet();
    GrpDS.emptyDataSet();
    PosDS.emptyDataSet();
    FHasOrderRow = false;
}

// Ends the life of every object, so references from GetPositionObject must not be used afterwards.
void TMntgStore::ClearObjects() { FObjects.clear(); }

// Gives an empty text while no house type is chosen or the list is closed.
QString TMntgStore::GetHouseTypeText() const
{
    if (FHouseTp == 0 || !WinTPTable.active())
        return {};
    return WinTPTable.lookup(QStringLiteral("ID"), {vh::db::Value(FHouseTp)}, QStringLiteral("DESCR")).asString();
}
