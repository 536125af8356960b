// Totals and counts of the additional items.
#include "designer/orders/items/SelDopsStore.h"

#include <QSet>
#include <optional>

namespace {

// The purposes of the fixed groups; a catalogue code sums every other line.
const QSet<QString> &FixedGroupPurposes()
{
    // Built at the first call and shared by the later ones. A purpose added to a set in
    // KeyPurposes has to be added here too, or its lines would also count among the others.
    static const QSet<QString> purposes = {QStringLiteral("GLSP"), QStringLiteral("SAND"), QStringLiteral("MSKO"),
                                           QStringLiteral("MSKP"), QStringLiteral("PDK1"), QStringLiteral("PDKM"),
                                           QStringLiteral("ZPDK"), QStringLiteral("OTLS"), QStringLiteral("OTLV"),
                                           QStringLiteral("OTKS")};
    return purposes;
}

// The purposes a group key sums; none for all lines.
std::optional<QSet<QString>> KeyPurposes(const QString &key)
{
    if (key == QLatin1String("GLSP"))
        return QSet<QString>{QStringLiteral("GLSP"), QStringLiteral("SAND")};
    if (key == QLatin1String("MSK_"))
        return QSet<QString>{QStringLiteral("MSKO"), QStringLiteral("MSKP")};
    if (key == QLatin1String("PDK_"))
        return QSet<QString>{QStringLiteral("PDK1"), QStringLiteral("PDKM"), QStringLiteral("ZPDK")};
    if (key == QLatin1String("OTL_"))
        return QSet<QString>{QStringLiteral("OTLS"), QStringLiteral("OTLV")};
    if (key == QLatin1String("OTKS"))
        return QSet<QString>{QStringLiteral("OTKS")};
    // Both a catalogue code and an unknown key end here; SumGroup tells them apart with
    // IsPurposeCode.
    return std::nullopt;
}

} // namespace

// A fixed key sums the lines of its purposes, a catalogue code sums the lines outside the fixed
// groups, and any other key sums every line. With GLSP at 100 and MSKP at 50, MSK_ gives 50 and an
// unknown key gives 150. The catalogue code itself selects nothing, so each such code gives the
// same sum.
void TSelDopsStore::SumGroup(const QString &key, double &purchase, double &sale)
{
    purchase = sale = 0;
    // Clears any filter a caller left on, which would otherwise narrow the sums; it is not put
    // back.
    DopInf.setFiltered(false);
    DopInf.setFilter(QString());
    // The fixed keys come first: a catalogue that also lists OTKS must not turn the slopes' total
    // into that of every other line.
    const std::optional<QSet<QString>> purposes = KeyPurposes(key);
    const bool others = !purposes && IsPurposeCode(key);
    // The columns are looked up once, and the loop then reads by row number without stepping the
    // cursor.
    const int purp = DopInf.fieldByName(QStringLiteral("PURP")).index();
    const int zcup = DopInf.fieldByName(QStringLiteral("COST_ZCUP")).index();
    const int prod = DopInf.fieldByName(QStringLiteral("COST_PROD")).index();
    for (int row = 0; row < DopInf.recordCount(); ++row) {
        const QString code = DopInf.valueAt(row, purp).asString();
        // When others is false and there is no set, the condition is false for each row and
        // nothing is skipped.
        if (others ? FixedGroupPurposes().contains(code) : purposes && !purposes->contains(code))
            continue;
        purchase += DopInf.valueAt(row, zcup).asDouble();
        sale += DopInf.valueAt(row, prod).asDouble();
    }
}

// Unlike SumGroup it leaves the filter as it is, so the sums cover the rows DopInf presents at the
// time of the call.
void TSelDopsStore::SumAll(double &purchase, double &sale)
{
    purchase = sale = 0;
    const int zcup = DopInf.fieldByName(QStringLiteral("COST_ZCUP")).index();
    const int prod = DopInf.fieldByName(QStringLiteral("COST_PROD")).index();
    for (int row = 0; row < DopInf.recordCount(); ++row) {
        purchase += DopInf.valueAt(row, zcup).asDouble();
        sale += DopInf.valueAt(row, prod).asDouble();
    }
}

// Adds up the CNT of the lines, not the lines, and matches part anywhere in the purpose. PDK1 with
// 2, PDKM with 3 and ZPDK with 4 give 5 for "PDK": ZPDK contains the text too and is left out by
// name.
int32_t TSelDopsStore::CountItems(const QString &part)
{
    const int purp = DopInf.fieldByName(QStringLiteral("PURP")).index();
    const int cnt = DopInf.fieldByName(QStringLiteral("CNT")).index();
    int32_t count = 0;
    for (int row = 0; row < DopInf.recordCount(); ++row) {
        const QString code = DopInf.valueAt(row, purp).asString();
        if (code.contains(part) && code != QLatin1String("ZPDK"))
            count += DopInf.valueAt(row, cnt).asInt();
    }
    return count;
}
