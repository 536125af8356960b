/*
 * Supplies profile records and the list of profiles compatible with a system. Single profiles go
 * through FindProfile, which returns the cached element or has GetProfileInfo build it from the
 * profile's columns and the parameters of the hardware module. The compatibility methods share one
 * dataset, LocCompat, and its cursor: GetCompatProfile opens and rewinds it, and GetProfileParams,
 * NextCompatRow and GetCompatDescr work from the row where it stands. Calls that reopen or walk
 * the list therefore move the position for the others.
 */
#include "designer/data/OVBase.h"

#include "designer/data/OVBaseCaches.h"
#include "platform/db/DbError.h"
#include "platform/text/Encoding.h"

#include <algorithm>
#include <cmath>
#include <memory>

using vh::db::DbError;
using vh::db::Value;

namespace {

// A one-character column as the record keeps it: its Windows-1251 byte, 0 when empty.
char AnsiChar(const QString &text)
{
    return text.isEmpty() ? 0 : vh::text::toCp1251(text.left(1)).at(0);
}

char UnitsLetter(int units)
{
    // Zero gives no letter, and a number without its own case falls to S, so 10 becomes S.
    switch (units) {
    case 0: return 0;
    case 1: return 'N';
    case 1000: return 'M';
    default: return 'S';
    }
}

char MaterialLetter(const QString &mat)
{
    const QString m = mat.trimmed();
    // The length test has to come first: contains() is true for an empty string, and at(0) needs a
    // character. Longer or unknown texts give 0.
    return m.size() == 1 && QStringLiteral("PWVA").contains(m) ? m.at(0).toLatin1() : 0;
}

void SetMilled(TProfileRecord &record, const QString &mill)
{
    const QString m = mill.trimmed();
    // M clears both flags, C sets MilledC alone, and any other text, empty included, sets
    // NotMilled alone.
    record.NotMilled = m != QLatin1String("M") && m != QLatin1String("C") ? 1 : 0;
    record.MilledC = m == QLatin1String("C") ? 1 : 0;
}

// The columns that the profile's own record and the compatibility list share.
template <typename Column>
void FillSharedColumns(TProfileRecord &record, Column column)
{
    // The callable turns a column name into a value, so one body serves a query and a dataset row.
    // Fields not listed here keep what the record already had.
    record.GABAR = column("GABAR").asDouble();
    record.W1 = column("W1").asInt();
    record.W2 = column("W2").asInt();
    record.W3 = column("W3").asInt();
    record.ZT = AnsiChar(column("ZT").asString());
    record.COLOR_ID = column("COLOR_ID").asInt();
    record.BURN = column("BURN").asDouble();
    record.TECHN = column("TECHN").asDouble();
    SetMilled(record, column("MILL").asString());
    record.ARM_GABAR = column("ARM_GABAR").asDouble();
}

QString TrimRight(const QString &text)
{
    // Leading spaces stay, unlike with trimmed().
    qsizetype n = text.size();
    while (n > 0 && text.at(n - 1).isSpace())
        --n;
    return text.left(n);
}

} // namespace

TProfParamLookup &TOVBase::FurDM() const
{
    // This is a logic_error and not a DbError, so the handlers in the profile getters do not
    // swallow it; a missing module shows up at once.
    if (!FFurDM)
        throw std::logic_error("the hardware module is not linked to the reference data module");
    return *FFurDM;
}

TColorLookup &TOVBase::ColorDM() const
{
    if (!FColorDM)
        throw std::logic_error("the colour module is not linked to the reference data module");
    return *FColorDM;
}

void TOVBase::SetDataModules(const TOVBaseDataModules &modules)
{
    // Has to run before the first call that needs FurDM() or ColorDM(), as both throw while their
    // pointer is unset.
    FFurDM = modules.FurDM;
    FColorDM = modules.ColorDM;
}

void TOVBase::RollBackRead()
{
    // Called after a failed read; the retaining form undoes the work but leaves the transaction
    // open for the next query. With no active transaction there is nothing to do.
    if (Tr1.isActive())
        Tr1.rollbackRetaining();
}

std::optional<QVariant> TOVBase::ProfParam(int32_t profId, const QString &name)
{
    QVariant value;
    // An absent parameter becomes nullopt, which lets callers tell it from a stored zero.
    if (!FurDM().GetProfParam(profId, name, value))
        return std::nullopt;
    return value;
}

void TOVBase::ReadProfParams(TProfileRecord &record)
{
    // Absent parameters become 0 here, so the record cannot show whether a zero was stored. The
    // record's ID must be set before this method runs.
    const auto real = [&](const char *name) {
        const std::optional<QVariant> v = ProfParam(record.ID, QLatin1String(name));
        return v ? static_cast<float>(v->toDouble()) : 0.0f;
    };
    record.P_OUT_ANGLE = real("P_OUT_ANGLE");
    record.P_LAMIN_DELTA = real("P_LAMIN_DELTA");
    record.P_LAMIN_NST_DELTA = real("P_LAMIN_NST_DELTA");
    record.P_PROF_HEIGHT = real("P_PROF_HEIGHT");
    record.P_FALSH_DELTA = real("P_FALSH_DELTA");
    const std::optional<QVariant> armInSize = ProfParam(record.ID, QStringLiteral("P_ARM_IN_SIZE"));
    record.P_ARM_IN_SIZE = armInSize && armInSize->toInt() != 0 ? 1 : 0;
}

TProfHashElem *TOVBase::GetProfileInfo(TProfileRecord &probe)
{
    ProfileInfo.setParam(QStringLiteral("ID"), probe.ID);
    ProfileInfo.execute();
    const auto out = [this](const char *name) -> const Value & { return ProfileInfo.value(QLatin1String(name)); };

    // The ID is saved across the reset, which clears whatever the caller's record held, so a field
    // not filled below is left at its default.
    const int32_t id = probe.ID;
    probe = TProfileRecord{};
    probe.ID = id;
    FillSharedColumns(probe, out);
    probe.Units = UnitsLetter(out("UNITS").asInt());
    probe.WD_PROF_BRUS = out("WD_PROF_BRUS").asInt();
    probe.DORM = out("DORM").asInt();
    probe.CONSTRUCT = out("CONSTRUCT").asInt() == 1 ? 1 : 0;
    probe.ZAGLEN = out("ZAGLEN").asInt();
    probe.Mat = MaterialLetter(out("MAT").asString());

    auto elem = std::make_unique<TProfHashElem>();
    elem->DESCR = out("DESCR").asString();
    elem->COLOR = out("COLOR").asString();
    elem->ART = TrimRight(out("ART").asString());
    const QString purp = TrimRight(out("PURP").asString());
    // A purpose longer than four characters is dropped, not cut: "ABCD" is kept, while "ABCDE"
    // leaves PURP empty.
    if (purp.size() <= 4)
        elem->PURP = purp;

    ReadProfParams(probe);
    if (const std::optional<QVariant> weight = ProfParam(id, QStringLiteral("UD_WEIGHT")))
        probe.UD_WEIGHT = weight->toDouble();
    // The flag separates an allowance of 0 from none at all; GetProfGlassDelta returns it to
    // decide whether the system is asked.
    if (const std::optional<QVariant> glassDelta = ProfParam(id, QStringLiteral("P_GLASS_DELTA"))) {
        elem->P_GLASS_DELTA = glassDelta->toDouble();
        elem->HasGlassDelta = 1;
    }
    // Copied once all parameters are in; a field set on the probe after this would be missing from
    // the cache.
    elem->Prof = probe;

    // Kept because release() empties the unique_ptr. The cache owns the element, and callers just
    // borrow it.
    TProfHashElem *stored = elem.get();
    CacheOf(ProfHash).Insert(elem.release());
    return stored;
}

TProfHashElem *TOVBase::FindProfile(int32_t profId)
{
    TProfHashElem probe;
    probe.Prof.ID = profId;
    if (TProfHashElem *hit = CacheOf(ProfHash).Find(&probe))
        return hit;
    // On a miss the probe's record doubles as the working record and is overwritten by the read.
    return GetProfileInfo(probe.Prof);
}

// The pointer to member picks the text to return, so the three getters share the handling of -1
// and of database errors.
QString TOVBase::ProfText(int32_t profId, QString TProfHashElem::*text)
{
    if (profId == -1)
        return QString();
    try {
        return FindProfile(profId)->*text;
    } catch (const DbError &) {
        RollBackRead();
        return QString();
    }
}

QString TOVBase::GetProfArticle(int32_t profId)
{
    return ProfText(profId, &TProfHashElem::ART);
}

QString TOVBase::GetProfColorName(int32_t profId)
{
    return ProfText(profId, &TProfHashElem::COLOR);
}

QString TOVBase::GetProfPurpose(int32_t profId)
{
    return ProfText(profId, &TProfHashElem::PURP);
}

void TOVBase::GetProfDescrColor(int32_t profId, TProfileRecord &record, QString &descr, QString &color)
{
    descr.clear();
    color.clear();
    // Profile -1 stands for no profile: the description is a dash, and of the record just the ID
    // changes.
    if (profId == -1) {
        descr = QStringLiteral("-");
        record.ID = -1;
        return;
    }
    try {
        const TProfHashElem *elem = FindProfile(profId);
        record = elem->Prof;
        descr = elem->DESCR;
        color = elem->COLOR;
    } catch (const DbError &) {
        // The texts were cleared above and stay empty, and the record keeps its earlier contents
        // if the read failed.
        RollBackRead();
    }
}

QString TOVBase::GetProfDescr(int32_t profId, TProfileRecord &record)
{
    QString descr, color;
    GetProfDescrColor(profId, record, descr, color);
    return descr;
}

// ---- compatibility list ----

bool TOVBase::GetCompatProfile(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                               int32_t colorId, int32_t winType)
{
    // For type 2 the requested colour is ignored, and the list is opened with -1.
    if (profType == 2)
        colorId = -1;
    // Colour 0 is sent as -1 as well, so both open the same list. NOT_MAIN is the reverse of
    // mainOnly.
    const std::pair<QString, Value> params[] = {{QStringLiteral("PROF_SYS"), Value(profSys)},
                                                {QStringLiteral("WIN_TYPE"), Value(winType)},
                                                {QStringLiteral("PROF_TYPE"), Value(profType)},
                                                {QStringLiteral("COLOR_ID"), Value(colorId == 0 ? -1 : colorId)},
                                                {QStringLiteral("NOT_MAIN"), Value(mainOnly ? 0 : 1)}};
    // Every window of an order asks for the same lists in turn: rows already open stay.
    const bool sameRows = FCompatRowsKept && LocCompat.active() &&
                          std::all_of(std::begin(params), std::end(params),
                                      [this](const auto &p) { return LocCompat.param(p.first) == p.second; });
    if (!sameRows) {
        LocCompat.close();
        for (const auto &[name, value] : params)
            LocCompat.setParam(name, value);
        LocCompat.open();
        FCompatRowsKept = true;
    }
    if (LocCompat.isEmpty() && report)
        ShowPlainMessage(QStringLiteral("Отсутствуют настройки совместимости для системы профиля №") +
                         QString::number(profSys));
    // Kept rows may have been left anywhere by an earlier walk, so the cursor is always brought
    // back to the start.
    LocCompat.first();
    // Both -1 and 0 mean that no particular row is wanted. The return value tells whether the list
    // has rows, not whether the row was found.
    if (locateId != -1 && locateId != 0 && !LocCompat.isEmpty())
        LocCompat.locate(QStringLiteral("COMP_ID"), Value(locateId));
    return !LocCompat.isEmpty();
}

bool TOVBase::OpenCompatProfiles(int32_t profSys, int32_t profType, bool report, bool mainOnly, int32_t locateId,
                                 int32_t colorId, int32_t winType)
{
    return GetCompatProfile(profSys, profType, report, mainOnly, locateId, colorId, winType);
}

int32_t TOVBase::SamePartsColor(int32_t colorId)
{
    int32_t intr = 0, sides = 0, body = 0, extr = 0;
    ColorDM().GetColorParts(colorId, intr, sides, body, extr);
    // Inside and outside exchanged: the colour as seen from the other side.
    return ColorDM().FindColor(sides, intr, body, extr);
}

bool TOVBase::CheckProfileCompat(int32_t profSys, int32_t profType, bool report, bool byParts, int32_t colorId,
                                 int32_t winType)
{
    // Opened with -1 for the colour and with non-main rows included; the colour is compared in the
    // loop below, after a possible exchange of its parts.
    if (!GetCompatProfile(profSys, profType, report, false, 0, -1, winType))
        return false;
    if (byParts)
        colorId = SamePartsColor(colorId);
    for (LocCompat.first(); !LocCompat.eof(); LocCompat.next())
        if (LocCompat.fieldByName(QStringLiteral("COLOR_ID")).asInteger() == colorId)
            return true;
    if (report)
        ShowPlainMessage(
            (profType == 3 ? QStringLiteral("Отсутствуют настройки совместимости СТВОРОЧНОГО профиля для системы профиля №")
                           : QStringLiteral("Отсутствуют настройки совместимости РАМНОГО профиля для системы профиля №")) +
            QString::number(profSys));
    return false;
}

void TOVBase::GetProfileParamsShort(TProfileRecord &record)
{
    const auto column = [this](const char *name) { return LocCompat.fieldByName(QLatin1String(name)).value(); };
    // Takes the current row of LocCompat, so the cursor must stand on one. The ID goes in first
    // because ReadProfParams looks parameters up by it.
    record.ID = column("COMP_ID").asInt();
    FillSharedColumns(record, column);
    ReadProfParams(record);
}

bool TOVBase::GetProfileParams(TProfileRecord &record, char zt, bool byParts, int32_t colorId)
{
    // The exchanged colour is used just for ZT 'T'; for other values the given colour is compared
    // as it is, and -1 accepts every colour.
    const bool partsColorCounts = zt == 'T' && byParts && colorId != -1;
    const int32_t wanted = partsColorCounts ? SamePartsColor(colorId) : colorId;
    // The search starts at the current row and stops on the match without passing it. To find a
    // further match, call NextCompatRow first, or the same row is returned again.
    for (; !LocCompat.eof(); LocCompat.next()) {
        if (AnsiChar(LocCompat.fieldByName(QStringLiteral("ZT")).asString()) != zt)
            continue;
        if (colorId != -1 && LocCompat.fieldByName(QStringLiteral("COLOR_ID")).asInteger() != wanted)
            continue;
        GetProfileParamsShort(record);
        return true;
    }
    return false;
}

bool TOVBase::NextCompatRow()
{
    if (!LocCompat.active() || LocCompat.eof())
        return false;
    // False after this step means that the last row was already current and the cursor is now past
    // the end.
    LocCompat.next();
    return !LocCompat.eof();
}

// ARM_GABAR is read with the other shared columns of a compatibility row.
const QString TOVBase::ProfCompatSql = QStringLiteral(
    "SELECT\nCOMPATIBLE1.ID ID,\nPROFILE.GABAR,\nPROFILE.ART,\nCOLORS.DESCR COLOR,\nPROFILE.DESCR,\n"
    "PROFILE.COST_ZKUP,\nPROFILE.COST_PROD,\nCOMPATIBLE1.PROF_ID COMP_REC_ID,\nCOMPATIBLE1.SYS_ID,\n"
    "COMPATIBLE1.WIN_TP_ID,\nCOMPATIBLE1.PROF_TP_ID,\nPROFILE.W1,\nPROFILE.W2,\nPROFILE.W3,\nPROFILE.ZT,\n"
    "COMPATIBLE1.PROF_ID COMP_ID,\nPROFILE.COLOR_ID,\nCOMPATIBLE1.SRT,\nPROFILE.BURN,\nPROFILE.TECHN,\n"
    "PROFILE.MILL,\nPROFILE.ARM_GABAR\nFROM PROFILE\n"
    "INNER JOIN COMPATIBLE1 ON (PROFILE.ID = COMPATIBLE1.PROF_ID)\n"
    "INNER JOIN COLORS ON (PROFILE.COLOR_ID = COLORS.ID)\nWHERE(PROFILE.ID = :PROF_ID)\nORDER BY SRT");

std::optional<TCompatRow> TOVBase::FindProfileCompatRow(int32_t profId)
{
    qrProfCompat.close();
    qrProfCompat.setParam(QStringLiteral("PROF_ID"), profId);
    qrProfCompat.execute();
    if (!qrProfCompat.fetch())
        return std::nullopt;
    const auto column = [this](const char *name) -> const Value & { return qrProfCompat.value(QLatin1String(name)); };
    TCompatRow row;
    row.Prof.ID = column("COMP_ID").asInt();
    FillSharedColumns(row.Prof, column);
    row.Descr = column("DESCR").asString();
    // All columns are read before the close, since they refer to the query's current row; the
    // parameters that follow need just the ID.
    qrProfCompat.close();
    ReadProfParams(row.Prof);
    return row;
}

QString TOVBase::GetCompatDescr()
{
    if (!LocCompat.active() || LocCompat.isEmpty() || LocCompat.eof())
        return QString();
    return LocCompat.fieldByName(QStringLiteral("DESCR")).asString();
}

int32_t TOVBase::GetWidestCompatProfile(int32_t profSys, int32_t profType, int32_t winType, int32_t colorId)
{
    if (!GetCompatProfile(profSys, profType, false, false, 0, colorId, winType))
        return 0;
    double best = 0;
    int32_t result = 0;
    for (LocCompat.first(); !LocCompat.eof(); LocCompat.next()) {
        // Widths are compared in whole units with a strict test: 70.9 and 70.2 both count as 70,
        // and the earlier row wins. Rows below 1 never win, so the result can be 0 even for a list
        // with rows.
        const double width = std::trunc(LocCompat.fieldByName(QStringLiteral("GABAR")).asFloat());
        if (width > best) {
            result = LocCompat.fieldByName(QStringLiteral("COMP_ID")).asInteger();
            best = width;
        }
    }
    return result;
}
