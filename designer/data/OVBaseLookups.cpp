/*
 * Answers lookups on muntins, colours, purposes, regions, workshops and sandwich panels from the
 * member datasets, and empties the caches. Muntin lookups by profile search the full list qrShAll,
 * which stays open between calls, while those by system reopen a query with a new parameter. The
 * single-row statements are executed, read and closed within one call. A missing row comes back as
 * 0, false, an empty value or nullopt, except that an unknown colour throws. The datasets are
 * shared members, so a lookup also moves their current row.
 */
#include "designer/data/OVBase.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/GlassHash.h"
#include "designer/data/OVBaseCaches.h"

#include <stdexcept>

using vh::db::DataSet;
using vh::db::Value;

namespace {

// The muntin lists stay open for the forms once opened; a lookup before that opens them.
DataSet &Opened(DataSet &ds)
{
    // A list that is already open is returned with the rows it read earlier; ReopenShprosQueries
    // rereads them after a change.
    if (!ds.active())
        ds.open();
    return ds;
}

} // namespace

// ---- muntins ----

void TOVBase::OpenShprosProfiles(int32_t shSys)
{
    // The query is closed first so that open() runs it again for the new system instead of keeping
    // the old rows.
    qrShpros.close();
    qrShpros.setParam(QStringLiteral("SH_SYS_ID"), shSys);
    qrShpros.open();
}

void TOVBase::OpenShprosJunctions(int32_t shSys)
{
    qrShJuncs.close();
    qrShJuncs.setParam(QStringLiteral("SH_SYS_ID"), shSys);
    qrShJuncs.open();
}

// qrShpros is opened again with the SH_SYS_ID that OpenShprosProfiles last gave it. qrShJuncs is
// left out, as OpenShprosJunctions rereads it at each call.
void TOVBase::ReopenShprosQueries()
{
    qrShpros.close();
    Reopen(qrShSys);
    qrShpros.open();
    Reopen(qrShAll);
}

// Returns 0 for a profile that is not in the muntin list.
int32_t TOVBase::GetShprosSystem(int32_t profId)
{
    if (!Opened(qrShAll).locate(QStringLiteral("ID"), Value(profId)))
        return 0;
    return qrShAll.fieldByName(QStringLiteral("SHSYSTEM")).asInteger();
}

// The muntin profile on the list's current row.
static TShprosProfileRow ShprosProfileRow(const DataSet &ds)
{
    // Reads qrShpros and qrShAll alike, because both select the same columns. The values must stay
    // in the order in which TShprosProfileRow declares its members.
    return {ds.fieldByName(QStringLiteral("ID")).asInteger(), ds.fieldByName(QStringLiteral("SHSYSTEM")).asInteger(),
            ds.fieldByName(QStringLiteral("COLOR_ID")).asInteger(), ds.fieldByName(QStringLiteral("GABAR")).asFloat()};
}

std::optional<TShprosProfileRow> TOVBase::FindShprosProfile(int32_t profId)
{
    if (!Opened(qrShAll).locate(QStringLiteral("ID"), Value(profId)))
        return std::nullopt;
    return ShprosProfileRow(qrShAll);
}

// Stricter than FindShprosProfile: a muntin profile of another system is not found. The call also
// switches qrShpros to shSys and leaves it open there, so whatever reads that list afterwards sees
// this system.
std::optional<TShprosProfileRow> TOVBase::FindSystemShprosProfile(int32_t shSys, int32_t profId)
{
    OpenShprosProfiles(shSys);
    if (!qrShpros.locate(QStringLiteral("ID"), Value(profId)))
        return std::nullopt;
    return ShprosProfileRow(qrShpros);
}

// Rows come in order of profile ID, and a system without junctions gives an empty vector.
// qrShJuncs stays open, past its last row.
std::vector<TShConnectorRow> TOVBase::ShprosConnectors(int32_t shSys)
{
    OpenShprosJunctions(shSys);
    std::vector<TShConnectorRow> rows;
    for (qrShJuncs.first(); !qrShJuncs.eof(); qrShJuncs.next())
        rows.push_back({qrShJuncs.fieldByName(QStringLiteral("ID")).asInteger(),
                        qrShJuncs.fieldByName(QStringLiteral("COLOR_ID")).asInteger(),
                        qrShJuncs.fieldByName(QStringLiteral("JUNC_COUNT")).asInteger()});
    return rows;
}

bool TOVBase::GetShprosNames(int32_t profId, QString &name, QString &sysDescr)
{
    if (!Opened(qrShAll).locate(QStringLiteral("ID"), Value(profId)))
        return false;
    if (!Opened(qrShSys).locate(QStringLiteral("ID"), qrShAll.fieldByName(QStringLiteral("SHSYSTEM")).value()))
        return false;
    // Both outputs are written only after both lookups have succeeded, so a false result leaves
    // the caller's strings as they were.
    name = qrShAll.fieldByName(QStringLiteral("NAME")).asString();
    sysDescr = qrShSys.fieldByName(QStringLiteral("DESCR")).asString();
    return true;
}

// The query joins COLORS, so a profile without a colour row is not found even when its description
// matches. If several profiles match, the first row returned is taken; profId is unchanged on
// false.
bool TOVBase::FindProfileByDescr(const QString &descr, const QString &color, int32_t &profId)
{
    GetProfByDescr.close();
    GetProfByDescr.setParam(QStringLiteral("DESCR"), descr);
    GetProfByDescr.setParam(QStringLiteral("COLOR"), color);
    GetProfByDescr.open();
    if (GetProfByDescr.isEmpty())
        return false;
    GetProfByDescr.first();
    profId = GetProfByDescr.fieldByName(QStringLiteral("ID")).asInteger();
    return true;
}

// ---- colours ----

QString TOVBase::GetColorDescr(int32_t colorId, int32_t &innerRgb)
{
    vh::db::DbDataSet &info = ColorDM().ColorInfo();
    info.close();
    info.setParam(QStringLiteral("ID"), colorId);
    info.open();
    if (info.isEmpty()) {
        // The output is zeroed and the shared dataset closed before the throw, so the failure
        // leaves neither an old colour value nor an open query behind.
        innerRgb = 0;
        info.close();
        throw std::runtime_error(
            (QStringLiteral("Не существующий цвет (") + QString::number(colorId) + QLatin1Char(')')).toStdString());
    }
    const QString descr = info.fieldByName(QStringLiteral("DESCR")).asString();
    innerRgb = info.fieldByName(QStringLiteral("RGB_I")).asInteger();
    info.close();
    return descr;
}

void TOVBase::ReopenSeals()
{
    Reopen(qrUplt);
}

// ---- purposes, regions and workshops ----

QString TOVBase::GetPurposeDescr(const QString &code)
{
    GetDscrPurp.setParam(QStringLiteral("ID"), code);
    GetDscrPurp.execute();
    // The value is copied out before the statement is closed; an unknown code gives an empty
    // string.
    const QString descr = GetDscrPurp.fetch() ? GetDscrPurp.value(QStringLiteral("DESCR")).asString() : QString();
    GetDscrPurp.close();
    return descr;
}

QChar TOVBase::GetPurposeUnit(const QString &code)
{
    GetUnitPurp.setParam(QStringLiteral("ID"), code);
    GetUnitPurp.execute();
    const QString unit = GetUnitPurp.fetch() ? GetUnitPurp.value(QStringLiteral("UNT")).asString() : QString();
    GetUnitPurp.close();
    // Only the first character of the unit text counts. The empty case is tested first because
    // at(0) needs at least one character; it gives a null QChar.
    return unit.isEmpty() ? QChar() : unit.at(0);
}

int32_t TOVBase::RegionIsArea(int32_t regionId)
{
    qIsArea.setParam(QStringLiteral("ID"), regionId);
    qIsArea.execute();
    const int32_t isArea = qIsArea.fetch() ? qIsArea.value(QStringLiteral("IS_AREA")).asInt() : 0;
    qIsArea.close();
    return isArea;
}

// Returns the lowest workshop ID that fits the mill and material, or 0 when none does. In that
// case the list is not touched and keeps its former entries. A null list asks for the ID alone.
int32_t TOVBase::FillWorkshops(int32_t mill, TIdTextList *list, QChar material)
{
    Workshop.close();
    Workshop.setParam(QStringLiteral("MILL"), mill);
    Workshop.setParam(QStringLiteral("MATERIAL"), QString(material));
    Workshop.open();
    if (Workshop.isEmpty())
        return 0;
    if (list) {
        list->clear();
        for (Workshop.first(); !Workshop.eof(); Workshop.next())
            list->append({Workshop.fieldByName(QStringLiteral("DESCR")).asString(),
                          Workshop.fieldByName(QStringLiteral("ID")).asInteger()});
    }
    // Filling the list has moved the cursor past the end, so it goes back to the first row before
    // the ID is read.
    Workshop.first();
    return Workshop.fieldByName(QStringLiteral("ID")).asInteger();
}

// ---- sandwich panels ----

QString TOVBase::GetSandwichInfo(int32_t profId, int32_t thickness, bool withSizes, int32_t size1, int32_t size2,
                                 QString &profDescr, QString &color, QString &size1Text, QString &size2Text)
{
    // The outputs are cleared first because a profId of 0, a size of 0 or withSizes being false
    // leaves some of them unset. With description "Panel", colour "White", Mat 'P', thickness 24
    // and sizes 10 and 0, the result is "Panel (White) (24) (10@)", size1Text is "10" and
    // size2Text stays empty.
    profDescr.clear();
    color.clear();
    size1Text.clear();
    size2Text.clear();
    QString text;
    if (profId == 0) {
        text = QStringLiteral("Не выбран");
    } else {
        TProfileRecord record;
        GetProfDescrColor(profId, record, profDescr, color);
        text = profDescr;
        // Only material 'P' shows the colour in the text; the color output is filled either way.
        if (!color.isEmpty() && record.Mat == 'P')
            text += QStringLiteral(" (") + color + QLatin1Char(')');
        text += QStringLiteral(" (") + QString::number(thickness) + QLatin1Char(')');
    }
    if (withSizes) {
        text += QStringLiteral(" (");
        if (size1 != 0) {
            size1Text = QString::number(size1);
            text += size1Text;
        }
        text += QLatin1Char('@');
        if (size2 != 0) {
            size2Text = QString::number(size2);
            text += size2Text;
        }
        text += QLatin1Char(')');
    }
    return text;
}

QString TOVBase::GetSandwichDescr(int32_t profId, int32_t thickness, bool withSizes, int32_t size1, int32_t size2)
{
    QString profDescr, color, size1Text, size2Text;
    return GetSandwichInfo(profId, thickness, withSizes, size1, size2, profDescr, color, size1Text, size2Text);
}

// ---- caches ----

void TOVBase::ClearCaches()
{
    // Each cache pointer may be null, so it is tested before use.
    if (ProfHash)
        ProfHash->Clear();
    if (ProfSysHash)
        ProfSysHash->Clear();
    if (GlHash)
        GlHash->Clear();
    if (ColorHash)
        ColorHash->Clear();
    if (IrnHash)
        IrnHash->Clear();
    FWeldRanges.clear();
    FLoadedIronRows.clear();
    FCompatRowsKept = false;
    // The signal goes out after the caches above are emptied, so a slot called directly from here
    // that looks something up does not get the old entries.
    emit CachesCleared();
    // A system still missing after the reference data was changed is worth one more warning.
    FReportedMissingSystems.clear();
}
