/*
 * Adds, updates, edits and deletes the positions of the installation, and copies each written
 * position into its object. The methods share the current record of PosDS: they place it and fill
 * it, and WriteObjectValues then reads the named fields into the object with the same LOC_ID.
 * Positions come from typed input or from rows of cdsInOrder, where a matching position is updated
 * only after the user agrees. Operations are loaded after the position is posted and use its
 * NumPos, so the cursor must not move in between.
 */
#include "designer/orders/montage/MntgStore.h"

#include "designer/data/DataSetSetup.h"
#include "designer/hardware/FurDM.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/Statement.h"
#include "platform/text/Numbers.h"
#include "platform/ui/Application.h"
#include "platform/ui/UiHandler.h"

#include <cmath>

namespace {

// PositionDescr puts this text in front and StripWorkPrefix looks for it, so descriptions stored
// with another prefix would no longer be stripped.
const QString WorkPrefix = QStringLiteral("ДопРабота");

// The position field behind an object value's name, and whether the value is an integer.
struct TNamedValue {
    const char *Name;
    const char *Field;
    bool Integer;
};
// Two names may read one field: a work position keeps its CostZc in prm1 and its Usluga in prm2.
// DESCR and DATE are absent because WriteObjectValues converts them itself, and a name found in
// neither place is skipped silently.
const TNamedValue NamedValues[] = {
    {"COUNT", "WinCnt", true},
    {"M_GROUP", "MON_GROUP", true},
    {"NumPos", "NumPos", true},
    {"WinTp", "WinTp", true},
    {"GeoTp", "GeoTp", true},
    {"ELEM_ID", "ELEM_ID", true},
    {"TABLE_ID", "TABLE_ID", true},
    {"ELEM_TP", "ELEM_TP", true},
    {"HouseTp", "HouseTp", true},
    {"Provider", "Provider", true},
    {"prm1", "prm1", false},
    {"prm2", "prm2", false},
    {"prm3", "prm3", false},
    {"prm4", "prm4", false},
    {"prm5", "prm5", false},
    {"W", "W", false},
    {"L", "L", false},
    {"Cost", "Cost", false},
    {"CostZc", "prm1", false},
    {"Usluga", "prm2", false},
};

// Rounds to three decimals, so 1200.0004 and 1200 compare equal.
double Rounded3(double v) { return std::round(v * 1000) / 1000; }

} // namespace

// The measures are the width, the width plus two heights, and the area, each scaled by 0.001 per
// size. Width 1500 and height 1400 give 1.5, 4.3 and 2.1. prm4 and prm5 keep the defaults of the
// structure.
TProductMeasures ProductMeasures(double width, double height)
{
    TProductMeasures m;
    m.prm1 = width * 0.001;
    m.prm2 = height * 2 * 0.001 + width * 0.001;
    m.prm3 = width * 0.001 * height * 0.001;
    return m;
}

// Empty texts add no space of their own, and the geometry text counts for group 2 only. A group 2
// position with type A, geometry B and sizes 1500 and 1400 reads "ПВрт A B 1500x1400". Sizes are
// ignored for groups 1 and the default.
QString PositionDescr(int32_t group, const QString &typeText, const QString &geoText, double width, double length,
                      const QString &work)
{
    const auto withSizes = [&](QString text) {
        if (!typeText.isEmpty())
            text += QLatin1Char(' ') + typeText;
        if (group == 2 && !geoText.isEmpty())
            text += QLatin1Char(' ') + geoText;
        return text + QLatin1Char(' ') + vh::text::floatToStr(width) + QLatin1Char('x') + vh::text::floatToStr(length);
    };
    switch (group) {
    case 1:
        return QStringLiteral("Заказ");
    case 2:
        return withSizes(QStringLiteral("ПВрт"));
    case 3:
        return withSizes(QStringLiteral("ДопВрт"));
    default:
        return WorkPrefix + QLatin1Char(' ') + work;
    }
}

// Removes the prefix and the one character after it, which is the space PositionDescr adds. The
// prefix is found anywhere in the text, and what stands before it is kept.
QString StripWorkPrefix(const QString &descr)
{
    const qsizetype at = descr.indexOf(WorkPrefix);
    if (at < 0)
        return descr;
    QString text = descr;
    return text.remove(at, WorkPrefix.size() + 1);
}

// PosDS must stand on the position meant, since both LOC_ID and the values come from its current
// record. The kind replaces the object's name, which SaveToDb writes into the header row. Values
// not listed stay as they were.
void TMntgStore::WriteObjectValues(const char *kind, std::initializer_list<const char *> names)
{
    TMObj &obj = GetPositionObject(Fd(PosDS, "LOC_ID").asInteger());
    obj.Name = QLatin1String(kind);
    for (const char *name : names) {
        if (qstrcmp(name, "DESCR") == 0) {
            obj.SetParam(QLatin1String(name), TObjValue::Text(Fd(PosDS, "Descr").asString()));
            continue;
        }
        // Stored as an integer day count: SaveToDb has no column for a value of the date type and
        // would write it as zeros and an empty text.
        if (qstrcmp(name, "DATE") == 0) {
            obj.SetParam(QLatin1String(name), TObjValue::Integer(MontageDayCount(Fd(PosDS, "DATE").value().asDate())));
            continue;
        }
        for (const TNamedValue &v : NamedValues)
            if (qstrcmp(name, v.Name) == 0) {
                const vh::db::Field &field = Fd(PosDS, v.Field);
                obj.SetParam(QLatin1String(name),
                             v.Integer ? TObjValue::Integer(field.asInteger()) : TObjValue::Double(field.asFloat()));
            }
    }
}

// Deletes until both datasets report no rows. Callers place PosDS on the position concerned before
// they call this. The loop tests for emptiness, not for the end, because each deletion already
// moves on to another record.
void TMntgStore::DeletePositionOperations()
{
    for (vh::db::MemDataSet *rows : {&OperDS, &GrpDS}) {
        rows->first();
        while (!rows->isEmpty())
            rows->deleteRecord();
    }
}

bool TMntgStore::ConfirmUpdate(const QString &text)
{
    return vh::ui::messageBox(text, QStringLiteral("Предупреждение"), vh::ui::MbYesNo) == vh::ui::IdYes;
}

bool TMntgStore::AddPosition(const TPositionInput &in)
{
    // The order position is unique, and RebuildObjects sets the same flag when it finds or adds
    // one.
    if (in.Group == 1 && FHasOrderRow)
        return false;
    PosDS.append();
    const auto set = [this](const char *name, const vh::db::Value &v) { Fd(PosDS, name).setValue(v); };
    set("Descr", in.Descr);
    set("MON_GROUP", in.Group);
    set("DATE", in.Date);
    switch (in.Group) {
    case 1:
        set("WinCnt", 1);
        for (const char *name : {"prm1", "prm2", "prm3", "prm5"})
            set(name, 0.0);
        set("prm4", 1.0);
        break;
    case 2: {
        // Length serves as the height here. NumPos becomes -1 below, where a product taken from
        // the order carries its own number.
        const TProductMeasures m = ProductMeasures(in.Width, in.Length);
        set("WinCnt", in.Count);
        set("NumPos", -1);
        set("WinTp", in.WinType);
        set("GeoTp", in.GeoType);
        set("prm1", m.prm1);
        set("prm2", m.prm2);
        set("prm3", m.prm3);
        set("prm4", m.prm4);
        set("prm5", m.prm5);
        break;
    }
    case 3:
        set("W", in.Width);
        set("L", in.Length);
        set("WinCnt", in.Count);
        set("ELEM_TP", in.ElemType);
        break;
    // Work positions reuse prm1 for the purchase cost and prm2 for the service, which the name
    // table reads back as CostZc and Usluga.
    default:
        set("Cost", in.Cost);
        set("prm1", in.CostZcup);
        set("prm2", static_cast<double>(in.Service));
        break;
    }
    PosDS.post();
    switch (in.Group) {
    case 1:
        WriteObjectValues("ORD", {"DESCR", "COUNT", "M_GROUP", "prm1", "prm2", "prm3", "prm4", "prm5", "DATE"});
        FHasOrderRow = true;
        break;
    case 2:
        WriteObjectValues("WIN", {"DESCR", "COUNT", "M_GROUP", "NumPos", "WinTp", "GeoTp", "prm1", "prm2", "prm3",
                                  "prm4", "prm5", "DATE"});
        break;
    case 3:
        WriteObjectValues("DOP", {"DESCR", "W", "L", "ELEM_ID", "COUNT", "TABLE_ID", "M_GROUP", "ELEM_TP", "DATE"});
        break;
    default:
        WriteObjectValues("WRK", {"DESCR", "M_GROUP", "Cost", "CostZc", "Usluga", "DATE"});
        break;
    }
    // Runs after the post, while PosDS still stands on the new record whose number is passed.
    LoadOperations(Fd(PosDS, "NumPos").asInteger());
    return true;
}

// The row counts from 0 and the dataset's cursor is not moved. The name must match in letter case
// too; a missing field reads as 0, the same as a stored zero.
vh::db::Value TMntgStore::GetOrderRecordValue(int row, const QString &field) const
{
    for (int i = 0; i < cdsInOrder.fieldCount(); ++i)
        if (cdsInOrder.field(i).fieldName() == field)
            return cdsInOrder.valueAt(row, i);
    return vh::db::Value(0);
}

// PosDS must already be in edit or insert state. Fields that the positions lack are passed over,
// and so is CLR_CELL even if they have it.
void TMntgStore::CopyOrderRecord(int row)
{
    for (int i = 0; i < cdsInOrder.fieldCount(); ++i) {
        const QString &name = cdsInOrder.field(i).fieldName();
        if (name.compare(QLatin1String("CLR_CELL"), Qt::CaseInsensitive) == 0)
            continue;
        if (vh::db::Field *target = PosDS.findField(name))
            target->setValue(cdsInOrder.valueAt(row, i));
    }
}

// Positions are matched by NumPos. A successful locate leaves PosDS on the match, which the
// deletion and the edit below depend on. A refusal changes no data but leaves the cursor there.
bool TMntgStore::AddWindowPosition(int row)
{
    const int32_t numPos = GetOrderRecordValue(row, QStringLiteral("NumPos")).asInt();
    if (PosDS.locate(QStringLiteral("NumPos"), numPos)) {
        if (!ConfirmUpdate(QStringLiteral("Позиция №%1 уже существует! Обновить ее данные?").arg(numPos)))
            return false;
        // The old rows go before the update because DropOrderRows loads the operations again after
        // a true result.
        DeletePositionOperations();
        PosDS.edit();
    } else {
        PosDS.append();
    }
    CopyOrderRecord(row);
    PosDS.post();
    WriteObjectValues("WIN", {"DESCR", "COUNT", "M_GROUP", "NumPos", "WinTp", "GeoTp", "prm1", "prm2", "prm3", "prm4",
                              "prm5", "DATE"});
    return true;
}

// An element has no number to match by, so its article and both sizes identify it. Sizes are
// rounded on both sides, so tiny floating-point differences do not create a second position.
bool TMntgStore::AddElementPosition(int row)
{
    const QString descr = GetOrderRecordValue(row, QStringLiteral("DESCR")).asString();
    const int32_t elemId = GetOrderRecordValue(row, QStringLiteral("ELEM_ID")).asInt();
    const double w = Rounded3(GetOrderRecordValue(row, QStringLiteral("W")).asDouble());
    const double l = Rounded3(GetOrderRecordValue(row, QStringLiteral("L")).asDouble());
    int found = -1;
    const int elemField = Fd(PosDS, "ELEM_ID").index();
    const int wField = Fd(PosDS, "W").index();
    const int lField = Fd(PosDS, "L").index();
    for (int r = 0; r < PosDS.recordCount() && found < 0; ++r)
        if (PosDS.valueAt(r, elemField).asInt() == elemId && Rounded3(PosDS.valueAt(r, wField).asDouble()) == w &&
            Rounded3(PosDS.valueAt(r, lField).asDouble()) == l)
            found = r;
    if (found >= 0) {
        // Record numbers start at 1 while valueAt counts from 0, so a match in row 0 is record 1.
        PosDS.setRecNo(found + 1);
        if (!ConfirmUpdate(descr + QStringLiteral(" уже существует! Обновить данные?")))
            return false;
        DeletePositionOperations();
        PosDS.edit();
    } else {
        PosDS.insert();
    }
    CopyOrderRecord(row);
    PosDS.post();
    WriteObjectValues("DOP", {"DESCR", "W", "L", "ELEM_ID", "COUNT", "TABLE_ID", "M_GROUP", "DATE"});
    return true;
}

// Rows out of range and groups other than 2 and 3 are passed over, and a refused update does not
// reload operations. The order content is marked once, after all rows.
void TMntgStore::DropOrderRows(const std::vector<int> &rows)
{
    for (int row : rows) {
        if (row < 0 || row >= cdsInOrder.recordCount())
            continue;
        const int32_t group = GetOrderRecordValue(row, QStringLiteral("MON_GROUP")).asInt();
        const bool written = group == 2 ? AddWindowPosition(row) : group == 3 ? AddElementPosition(row) : false;
        if (written)
            LoadOperations(Fd(PosDS, "NumPos").asInteger());
    }
    MarkOrderContent();
}

bool TMntgStore::DeleteCurrentPosition()
{
    if (PosDS.isEmpty() || Fd(PosDS, "MON_GROUP").asInteger() == 1)
        return false;
    // Must come before the position is deleted, as afterwards PosDS no longer stands on the owner
    // of these rows.
    DeletePositionOperations();
    PosDS.deleteRecord();
    RecalcAll();
    MarkOrderContent();
    return true;
}

// The group comes from the record, not from the input, so an edit cannot change it. Only a work
// position takes the description, costs and service from the input; groups 1 to 3 take just the
// date. The object is written before the post, from the record still being edited.
void TMntgStore::ApplyEdit(const TPositionInput &in)
{
    const int32_t group = Fd(PosDS, "MON_GROUP").asInteger();
    PosDS.edit();
    Fd(PosDS, "DATE").setValue(in.Date);
    switch (group) {
    case 4:
        Fd(PosDS, "Descr").setAsString(in.Descr);
        Fd(PosDS, "Cost").setAsFloat(in.Cost);
        Fd(PosDS, "prm1").setAsFloat(in.CostZcup);
        Fd(PosDS, "prm2").setAsFloat(in.Service);
        WriteObjectValues("WRK", {"M_GROUP", "DESCR", "Cost", "CostZc", "Usluga", "DATE"});
        break;
    case 1:
    case 2:
        WriteObjectValues(group == 1 ? "ORD" : "WIN", {"DESCR", "COUNT", "M_GROUP", "NumPos", "WinTp", "GeoTp", "prm1",
                                                       "prm2", "prm3", "prm4", "prm5", "DATE"});
        break;
    case 3:
        WriteObjectValues("DOP", {"DESCR", "W", "L", "ELEM_ID", "ELEM_TP", "COUNT", "TABLE_ID", "M_GROUP", "DATE"});
        break;
    default:
        break;
    }
    PosDS.post();
}

// A position without an article answers with its own ELEM_TP. Otherwise the group is looked up for
// the article and the current provider, and 0 means the table has no such pair.
int32_t TMntgStore::PositionMaterialType()
{
    const int32_t elemId = Fd(PosDS, "ELEM_ID").asInteger();
    if (elemId < 1)
        return Fd(PosDS, "ELEM_TP").asInteger();
    vh::db::Statement group(FFur.OldCostTr, QStringLiteral("select DOPS_GROUP_ID from MON_DOPS "
                                                           "where MON_PROV_ID = :prov and ELEM_ID = :elem_id"));
    group.setParam(QStringLiteral("prov"), FProvider);
    group.setParam(QStringLiteral("elem_id"), elemId);
    group.execute();
    const int32_t found = group.fetch() ? group.value(0).asInt() : 0;
    group.close();
    return found;
}
