/*
 * Prepares the lists of the add-profile dialog, turns its answer into new profile rows, and works
 * out sale prices. The answer names cost group, purpose and coefficient set by index, so the
 * request that filled the dialog must also be the one passed on when the rows are written. One row
 * is written per ticked colour, its values coming from NewProfileFields. SalePrice stands apart
 * and uses no data module.
 */
#include "catalog/materials/NewProfiles.h"

#include "catalog/data/CatalogDM.h"
#include "platform/text/Numbers.h"

using vh::db::DataSet;
using vh::db::Value;

namespace {

Value At(const DataSet &ds, int row, const char *field)
{
    // Reads by row number through a const dataset, so the loops below leave its current row where
    // the user has it.
    return ds.valueAt(row, ds.fieldByName(QLatin1String(field)).index());
}

// A text the user typed as a number; 0 when it is none.
double NumberOf(const QString &text) { return static_cast<double>(vh::text::strToFloatDef(text.trimmed(), 0)); }

int IntegerOf(const QString &text)
{
    bool ok = false;
    // The whole text has to be an integer: " 12 " gives 12, while "12,5" and a number too large
    // for int give 0.
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// UNITS of the dialog's "м", "шт." and "кв.м.".
Value UnitsOf(int index)
{
    // An index outside the three units, such as -1 for no choice, gives null instead of a unit.
    switch (index) {
    case 0:
        return Value(1000);
    case 1:
        return Value(1);
    case 2:
        return Value(1000000);
    default:
        return Value();
    }
}

QString MillOf(const TAddProfResult &r)
{
    // AutoPossible counts only together with ManualOnly: both set give "C", ManualOnly alone gives
    // "M", and without ManualOnly the result is "A" either way.
    if (!r.ManualOnly)
        return QStringLiteral("A");
    return r.AutoPossible ? QStringLiteral("C") : QStringLiteral("M");
}

bool Listed(int index, qsizetype count) { return index >= 0 && index < count; }

} // namespace

TAddProfRequest AddProfRequest(TDM &dm)
{
    TAddProfRequest request;
    for (int row = 0; row < dm.CGLookup.recordCount(); ++row)
        request.CostGroups << TIdText{At(dm.CGLookup, row, "DESCR").asString(), At(dm.CGLookup, row, "ID").asInt()};
    // This entry takes index 0, so row n of qrKP lands at index n + 1. NewProfileFields relies on
    // that and treats index 0 as no coefficient set.
    request.SaleCoefficients << TIdText{QStringLiteral("Нет"), 0};
    for (int row = 0; row < dm.qrKP.recordCount(); ++row)
        request.SaleCoefficients << TIdText{QStringLiteral("%1 (П: %2, Д: %3, А: %4)")
                                                .arg(At(dm.qrKP, row, "DESCR").asString(),
                                                     vh::text::formatFixed(At(dm.qrKP, row, "P").asDouble(), 2),
                                                     vh::text::formatFixed(At(dm.qrKP, row, "W").asDouble(), 2),
                                                     vh::text::formatFixed(At(dm.qrKP, row, "A").asDouble(), 2)),
                                            At(dm.qrKP, row, "ID").asInt()};
    // Only the purposes are opened on demand; the cost groups and coefficient sets are read as the
    // data module holds them.
    if (!dm.ProfPurps.active())
        dm.ProfPurps.open();
    for (int row = 0; row < dm.ProfPurps.recordCount(); ++row) {
        // The two lists grow in step, so a purpose's index in the dialog also finds its ID.
        request.Purposes << At(dm.ProfPurps, row, "DESCR").asString();
        request.PurposeIds << At(dm.ProfPurps, row, "ID").asString();
    }
    request.Construct = false;
    request.PrintInInvoice = true;
    return request;
}

std::vector<std::pair<const char *, Value>> NewProfileFields(const TAddProfRequest &request, const TAddProfResult &r,
                                                             int32_t colorId, int32_t profSys)
{
    // Choices that are left open become null, not 0: ZT at index 0, SYS without binding, and list
    // indexes that Listed rejects.
    return {
        {"ART", r.Art},
        {"DESCR", r.Descr},
        {"GABAR", NumberOf(r.Gabar)},
        {"W1", IntegerOf(r.W1)},
        {"W2", IntegerOf(r.W2)},
        {"W3", IntegerOf(r.W3)},
        {"ZT", r.ZtIndex != 0 ? Value(r.ZtText) : Value()},
        {"ZAGLEN", NumberOf(r.ZagLen)},
        {"BURN", NumberOf(r.Burn)},
        {"TECHN", NumberOf(r.Techn)},
        {"COLOR_ID", colorId},
        {"CONSTRUCT", r.Construct ? 1 : 0},
        {"PRN_INVOICE", r.PrintInInvoice ? 1 : 0},
        {"SYS", r.BindToSystem ? Value(profSys) : Value()},
        {"UNITS", UnitsOf(r.UnitsIndex)},
        {"COST_GROUP", Listed(r.CostGroupIndex, request.CostGroups.size())
                           ? Value(request.CostGroups[r.CostGroupIndex].Id)
                           : Value()},
        {"NORM", IntegerOf(r.Norm)},
        {"DORM", IntegerOf(r.Dorm)},
        {"MILL", MillOf(r)},
        {"PURP",
         Listed(r.PurposeIndex, request.PurposeIds.size()) ? Value(request.PurposeIds[r.PurposeIndex]) : Value()},
        {"K_ID", r.SaleCoefficientIndex > 0 && Listed(r.SaleCoefficientIndex, request.SaleCoefficients.size())
                     ? Value(request.SaleCoefficients[r.SaleCoefficientIndex].Id)
                     : Value()},
        {"ARM_GABAR", 0.0},
    };
}

void AppendNewProfiles(TDM &dm, const TAddProfRequest &request, const TAddProfResult &answer)
{
    const int colorId = dm.Colors.fieldByName(QStringLiteral("ID")).index();
    // Read once before the loop, so that the rows of one answer share the same system.
    const int32_t profSys = CurrentId(dm.ProfSys);
    for (int row = 0; row < dm.Colors.recordCount(); ++row) {
        const int32_t color = dm.Colors.valueAt(row, colorId).asInt();
        // The loop runs over the module's colours, not over the answer, so a ticked ID that is not
        // among them adds no row and a repeated one adds no second row.
        if (!answer.ColorIds.contains(color))
            continue;
        DataSet &p = dm.Profs;
        p.append();
        for (const auto &[field, value] : NewProfileFields(request, answer, color, profSys))
            p.fieldByName(QLatin1String(field)).setValue(value);
        p.post();
    }
    // Committed once after the loop, so the rows of one answer are not committed colour by colour.
    dm.TrW.commitIfActive();
}

vh::Currency SalePrice(vh::Currency purchase, double k, vh::Currency b, double factor, double addend)
{
    // b is scaled by factor, addend is not. With purchase 100, k 1.2, b 5, factor 1.1 and addend
    // 3, it is (120 + 5) × 1.1 + 3 = 140.5.
    return (purchase * vh::Currency::fromDouble(k) + b) * vh::Currency::fromDouble(factor) +
           vh::Currency::fromDouble(addend);
}
