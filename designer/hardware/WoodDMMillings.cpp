/*
 * Looks up wood millings in the database: depths, the counter milling, pin and lug data,
 * descriptions, drawings and pick lists. SetUpMillingQueries gives the query objects their SQL,
 * and the other methods bind parameters by name and open them. Lookups by milling id go through
 * FrezElem and lookups by operation through GetFrezForOper; both try a cache first and on a miss
 * load the row and keep it through StoreFound. The query objects are members shared between calls,
 * so a method that opens one also holds a closer for it, while OpenFrezForOper leaves that to its
 * callers.
 */
#include "designer/core/WoodCutterPurp.h"
#include "designer/data/DataSetSetup.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"
#include "designer/hardware/WoodDMFields.h"
#include "platform/text/Encoding.h"

#include <algorithm>
#include <memory>

namespace {

// The depth along the bead line of PURP.
double BeadDepth(int32_t purp, double glassDepth, double transDepth, double impostDepth)
{
    switch (WoodCutterBeadLine(purp)) {
    case TWoodBeadLine::Sash:
        return transDepth;
    case TWoodBeadLine::Impost:
        return impostDepth;
    default:
        return glassDepth;
    }
}

// The column is trimmed first, so a mark padded with blanks still counts. It needs the DEF column,
// which Frez selects from WD_FREZ_COMPAT and Frez_ID does not have.
bool IsDefaultRow(const vh::db::DataSet &ds)
{
    return ds.fieldByName(QStringLiteral("DEF")).asString().trimmed() == "D";
}

// The stored element of the key, or the new one stored now.
template <typename T>
const T *StoreFound(VHHash::THash<T> &cache, std::unique_ptr<T> elem)
{
    // An element already stored under the key wins: the new one is destroyed together with elem,
    // and the caller continues with the stored one.
    if (const T *stored = cache.Find(elem.get()))
        return stored;
    // Taken before release() empties elem. From the insertion on the cache holds the object, and
    // the caller only reads through the pointer.
    const T *kept = elem.get();
    cache.Insert(elem.release());
    return kept;
}

// Fills the values shared by the operation cache and the id cache, so Frez and Frez_ID must both
// select these columns.
TFrezValues ReadFrezValues(const vh::db::DataSet &ds)
{
    TFrezValues v;
    v.Depth = WoodNum(ds, "DEPTH");
    // Keeps the masked bit itself, not 0 or 1, so test it for non-zero rather than comparing it
    // with 1.
    v.NeedsExt = WoodInt(ds, "PURP") & WoodCutterPurp::NeedsExtension;
    v.VodBort = WoodInt(ds, "VOD_BORT");
    v.GlassDepth = WoodNum(ds, "DPTH_GLASS");
    v.TransDepth = WoodNum(ds, "DPTH_TRANS");
    v.ImpostDepth = WoodNum(ds, "DPTH_IMPOST");
    v.WankSide = WoodInt(ds, "TYPE_WANK_SIDE");
    v.AlDistance = WoodNum(ds, "DPTH_AL_WD");
    v.InstrDelta = WoodNum(ds, "INSTR_DELTA");
    return v;
}

// Copies only the outputs that the operation and id lookups have in common. WankSide, AlDistance
// and InstrDelta are left to the callers that need them.
void WriteFrez(const TFrezValues &v, double &depth, int32_t &needsExt, double &glassDepth, double &transDepth,
               double &impostDepth, int32_t &vodBort)
{
    depth = v.Depth;
    needsExt = v.NeedsExt;
    glassDepth = v.GlassDepth;
    transDepth = v.TransDepth;
    impostDepth = v.ImpostDepth;
    vodBort = v.VodBort;
}

// Appends (DESCR, ID) unless the list holds the id already.
void AddOnce(TIdTextList &list, const vh::db::DataSet &ds)
{
    // The id alone decides what a duplicate is. The first row with an id sets its text and its
    // place in the list.
    const int32_t id = WoodInt(ds, "ID");
    if (std::none_of(list.begin(), list.end(), [id](const TIdText &item) { return item.Id == id; }))
        list.append({ds.fieldByName(QStringLiteral("DESCR")).asString(), id});
}

} // namespace

// Assigns the SQL without opening anything. The parameter names written here are the ones the
// methods below bind, so rename them in both places.
void TWoodDM::SetUpMillingQueries()
{
    // Sorting by DEF with nulls last puts the rows that carry a mark ahead of those without one,
    // which matters to code that takes the first row.
    Frez.setSql(QStringLiteral(
        "SELECT WD_FREZ.DESCR, WD_FREZ.DEPTH, WD_FREZ.PIC,WD_FREZ.ID,WD_FREZ.PURP,WD_FREZ.DPTH_GLASS,"
        "WD_FREZ.DPTH_TRANS,WD_FREZ.DPTH_IMPOST,WD_FREZ.VOD_BORT, WD_FREZ_COMPAT.DEF, WD_FREZ.TYPE_WANK_SIDE, "
        "WD_FREZ.DPTH_AL_WD, WD_FREZ.INSTR_DELTA\n"
        "FROM WD_FREZ_COMPAT\n"
        "   INNER JOIN WD_FREZ ON (WD_FREZ_COMPAT.FREZ = WD_FREZ.ID)\n"
        "WHERE \n   (\n      (WD_FREZ_COMPAT.OPER = :OPER)\n      and\n      (WD_FREZ.SYS = :PROF_SYS)\n   )\n"
        "order by WD_FREZ_COMPAT.DEF nulls last"));
    // Has the columns of Frez except DEF, since without an operation there is no compatibility row
    // to take a default mark from.
    Frez_ID.setSql(QStringLiteral(
        "SELECT WD_FREZ.DESCR, WD_FREZ.DEPTH, WD_FREZ.PIC,WD_FREZ.ID,WD_FREZ.PURP,WD_FREZ.DPTH_GLASS,"
        "WD_FREZ.DPTH_TRANS,WD_FREZ.DPTH_IMPOST,WD_FREZ.VOD_BORT, WD_FREZ.TYPE_WANK_SIDE, WD_FREZ.DPTH_AL_WD, "
        "WD_FREZ.INSTR_DELTA\n"
        "FROM WD_FREZ\nWHERE \n   (\n      (WD_FREZ.ID = :FREZ_ID)\n   )"));
    // Searches backwards: it finds the milling whose CONTR points at the given id, not the one
    // that the given milling names in its own CONTR.
    ContrFrez.setSql(QStringLiteral("select * from WD_FREZ\nwhere(WD_FREZ.CONTR = :ID)"));
    PinLug.setSql(QStringLiteral("SELECT WD_FREZ.PIN, WD_FREZ.LUG, WD_FREZ.IMPOST\n"
                                 "FROM WD_FREZ\nWHERE \n   (\n      (WD_FREZ.ID = :ID)\n   )"));
    FrezLn_ID.setSql(QStringLiteral("SELECT WD_FREZ.LNGTH_PIN,WD_FREZ.LNGTH_LUG\n"
                                    "FROM WD_FREZ\nWHERE \n   (\n      (WD_FREZ.ID = :FREZ_ID)\n   )"));
    ObgonFrez.setSql(QStringLiteral(
        "SELECT WD_FREZ.ID, WD_FREZ.DESCR, WD_FREZ.FAB, WD_FREZ.DEPTH, WD_FREZ.PIC, WD_FREZ.CONTR, WD_FREZ.PURP, "
        "WD_FREZ.PIN, WD_FREZ.LUG, WD_FREZ.IMPOST, WD_FREZ.DPTH_GLASS, WD_FREZ.DPTH_TRANS, WD_FREZ.DPTH_IMPOST, "
        "WD_FREZ.CUT_SHTAP, WD_FREZ.SYS, WD_FREZ.LNGTH_PIN, WD_FREZ.LNGTH_LUG, WD_FREZ.OBGON\n"
        "FROM WD_FREZ\nWHERE \n   (\n      (WD_FREZ.SYS = :PROF_SYS)\n   AND \n      (WD_FREZ.OBGON = 1)\n   )"));
    // The PURP condition drops rows with 0 and also those with NULL, as a comparison with NULL is
    // not true in SQL. The exact bit is tested later in code.
    PurpFrez.setSql(QStringLiteral("select wd_frez.id, wd_frez.depth, wd_frez.purp,wd_frez.descr\n"
                                   "from wd_frez\nwhere \n   (\n      (wd_frez.sys =  :prof_sys )\n   and \n"
                                   "      (wd_frez.purp <> 0  )\n   )"));
    FrezDscr.setSql(QStringLiteral("SELECT WD_FREZ.DESCR\nFROM WD_FREZ\nWHERE \n   (\n      (WD_FREZ.ID = :id)\n   )"));
    OperDscr.setSql(QStringLiteral(
        "SELECT WD_OPERATIONS.DESCR\nFROM WD_OPERATIONS\nWHERE \n   (\n      (WD_OPERATIONS.ID = :prm)\n   )"));
    qGetFrezDXF.setSql(
        QStringLiteral("select wd_frez.pic\nfrom wd_frez\nwhere \n   (\n      (wd_frez.id = :id)\n   )"));
    // Shared by the two list queries below, so that a column added here reaches both. The text has
    // no trailing comma because FROM follows it directly.
    const QString millingColumns =
        QStringLiteral("wd_frez.id, wd_frez.descr, wd_frez.fab,\n"
                       "       wd_frez.depth, wd_frez.pic, wd_frez.contr, wd_frez.purp, wd_frez.pin,\n"
                       "       wd_frez.lug, wd_frez.impost, wd_frez.dpth_glass, wd_frez.dpth_trans,\n"
                       "       wd_frez.dpth_impost, wd_frez.cut_shtap, wd_frez.sys, wd_frez.lngth_pin,\n"
                       "       wd_frez.lngth_lug, wd_frez.obgon, wd_frez.vod_bort, wd_frez.dpth_al_wd,\n"
                       "       wd_frez.type_wank_side\n");
    const QString bySystem = QStringLiteral("where \n   (\n      (wd_frez.sys = :prof_sys)\n   )");
    // The join yields one row per compatibility entry, so a milling allowed for several operations
    // appears several times, each with its own OPER.
    qGetLstFrzByCompat.setSql(QStringLiteral("select wd_frez_compat.oper, ") + millingColumns +
                              QStringLiteral("from wd_frez_compat\n"
                                             "   inner join wd_frez on (wd_frez_compat.frez = wd_frez.id)\n") +
                              bySystem);
    qGetLstFrzForSys.setSql(QStringLiteral("select ") + millingColumns + QStringLiteral("from wd_frez\n") + bySystem);
    // The coalesce treats a NULL CONTR like 0, so only millings with a counter milling set are
    // selected.
    LstAllFrez.setSql(QStringLiteral("SELECT WD_FREZ.DESCR,WD_FREZ.ID\nFROM WD_FREZ\n"
                                     "where (coalesce(WD_FREZ.contr,0) <> 0 and WD_FREZ.SYS=:sys)"));
}

// Answers from the cache under the pair of operation and profile system, or lets LoadFrezForOper
// read the row. When nothing is found it returns false and leaves the outputs as they were.
bool TWoodDM::GetFrezForOper(int32_t oper, int32_t profSys, double &depth, int32_t &frezId, int32_t &needsExt,
                             double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort)
{
    TFrezOperHE probe;
    probe.Oper = oper;
    probe.ProfSys = profSys;
    const TFrezOperHE *hit = CheckedCaches().FrezOper.Find(&probe);
    if (!hit) {
        // These three only receive the extra outputs of the loader, which this signature does not
        // pass on. They are still stored in the cached element.
        int32_t wankSide = 0;
        double alDistance = 0, instrDelta = 0;
        return LoadFrezForOper(oper, profSys, depth, frezId, needsExt, glassDepth, transDepth, impostDepth, vodBort,
                               wankSide, alDistance, instrDelta);
    }
    WriteFrez(hit->Values, depth, needsExt, glassDepth, transDepth, impostDepth, vodBort);
    frezId = hit->FrezId;
    return true;
}

// Queries without looking in the cache first, stores the chosen row and also returns the three
// values that GetFrezForOper drops.
bool TWoodDM::LoadFrezForOper(int32_t oper, int32_t profSys, double &depth, int32_t &frezId, int32_t &needsExt,
                              double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort,
                              int32_t &wankSide, double &alDistance, double &instrDelta)
{
    TWoodCaches &caches = CheckedCaches();
    const CloseOnExit closer(Frez);
    OpenFrezForOper(oper, profSys);
    // Leaves before an output is written or an element stored, so a pair without millings is
    // queried again on the next call.
    if (Frez.isEmpty())
        return false;
    // The first row marked "D", else the first row.
    while (!Frez.eof() && !IsDefaultRow(Frez))
        Frez.next();
    // Reaching the end means no row was marked. With ids 7 and 9, neither marked, the cursor goes
    // back to 7; without this step the reads below would run past the last row.
    if (Frez.eof())
        Frez.first();
    auto elem = std::make_unique<TFrezOperHE>();
    elem->Oper = oper;
    elem->ProfSys = profSys;
    elem->FrezId = WoodInt(Frez, "ID");
    elem->Values = ReadFrezValues(Frez);
    // The outputs are taken from the element in the cache, so this call and later hits report the
    // same values.
    const TFrezOperHE &e = *StoreFound(caches.FrezOper, std::move(elem));
    WriteFrez(e.Values, depth, needsExt, glassDepth, transDepth, impostDepth, vodBort);
    frezId = e.FrezId;
    wankSide = e.Values.WankSide;
    alDistance = e.Values.AlDistance;
    instrDelta = e.Values.InstrDelta;
    return true;
}

// Reads one milling and derives its exact flag and bead depth once, at load time. An unknown id
// gives null and is not remembered.
const TFrezIDHE *TWoodDM::LoadFrezById(int32_t frezId)
{
    TWoodCaches &caches = CheckedCaches();
    const CloseOnExit closer(Frez_ID);
    ReopenWith(Frez_ID, QStringLiteral("FREZ_ID"), frezId);
    if (Frez_ID.isEmpty())
        return nullptr;
    auto elem = std::make_unique<TFrezIDHE>();
    const int32_t purp = WoodInt(Frez_ID, "PURP");
    elem->FrezId = frezId;
    elem->Values = ReadFrezValues(Frez_ID);
    // PURP is not kept in the element, so what later callers need from its bits has to be
    // extracted here.
    elem->ExactFlag = purp & WoodCutterPurp::ExactDistance;
    const TFrezValues &v = elem->Values;
    elem->BeadDepth = BeadDepth(purp, v.GlassDepth, v.TransDepth, v.ImpostDepth);
    return StoreFound(caches.FrezId, std::move(elem));
}

// Common entry of the getters by id below. The element belongs to the cache, so callers must not
// delete it, and they have to check for null.
const TFrezIDHE *TWoodDM::FrezElem(int32_t frezId)
{
    TFrezIDHE probe;
    probe.FrezId = frezId;
    if (const TFrezIDHE *hit = CheckedCaches().FrezId.Find(&probe))
        return hit;
    return LoadFrezById(frezId);
}

// Returns the same set of values as GetFrezForOper, but for a known milling and with no check that
// it suits an operation.
bool TWoodDM::GetFrezById(int32_t frezId, double &depth, int32_t &needsExt, double &glassDepth, double &transDepth,
                          double &impostDepth, int32_t &vodBort)
{
    const TFrezIDHE *e = FrezElem(frezId);
    if (!e)
        return false;
    WriteFrez(e->Values, depth, needsExt, glassDepth, transDepth, impostDepth, vodBort);
    return true;
}

// The exact flag is a masked PURP bit, so any non-zero value means it is set.
bool TWoodDM::GetFrezOverlayParams(int32_t frezId, int32_t &sideType, double &alDistance, int32_t &exactFlag)
{
    const TFrezIDHE *e = FrezElem(frezId);
    if (!e)
        return false;
    sideType = e->Values.WankSide;
    alDistance = e->Values.AlDistance;
    exactFlag = e->ExactFlag;
    return true;
}

bool TWoodDM::GetFrezInstrDelta(int32_t frezId, double &instrDelta)
{
    const TFrezIDHE *e = FrezElem(frezId);
    if (!e)
        return false;
    instrDelta = e->Values.InstrDelta;
    return true;
}

// Returns 0 for an unknown id, which a caller cannot tell from a stored depth of 0.
double TWoodDM::GetFrezBeadDepth(int32_t frezId)
{
    const TFrezIDHE *e = FrezElem(frezId);
    return e ? e->BeadDepth : 0;
}

// Takes the largest of the three line depths and leaves out the general DEPTH value: 12, 20 and 15
// give 20. An unknown id gives 0.
double TWoodDM::GetFrezMaxDepth(int32_t frezId)
{
    const TFrezIDHE *e = FrezElem(frezId);
    return e ? std::max({e->Values.GlassDepth, e->Values.TransDepth, e->Values.ImpostDepth}) : 0;
}

// Finds the milling that names frezId as its counterpart, then takes its values through FrezElem.
// The result is cached under frezId, not under the id of the counterpart.
bool TWoodDM::GetContrFrez(int32_t frezId, double &depth, int32_t &contrId, int32_t &needsExt)
{
    TWoodCaches &caches = CheckedCaches();
    TContrFrezHE probe;
    probe.FrezId = frezId;
    const TContrFrezHE *hit = caches.ContrFrez.Find(&probe);
    if (!hit) {
        int32_t counterId = 0;
        {
            // The block ends the closer's scope before FrezElem may run a query of its own; only
            // the id is carried out of it.
            const CloseOnExit closer(ContrFrez);
            ReopenWith(ContrFrez, QStringLiteral("ID"), frezId);
            if (ContrFrez.isEmpty())
                return false;
            counterId = WoodInt(ContrFrez, "ID");
        }
        const TFrezIDHE *counter = FrezElem(counterId);
        if (!counter)
            return false;
        auto elem = std::make_unique<TContrFrezHE>();
        elem->FrezId = frezId;
        elem->ContrId = counterId;
        // The depth reported for a counter milling is its DPTH_TRANS, not its DEPTH column.
        elem->Depth = counter->Values.TransDepth;
        elem->NeedsExt = counter->Values.NeedsExt;
        hit = StoreFound(caches.ContrFrez, std::move(elem));
    }
    depth = hit->Depth;
    contrId = hit->ContrId;
    needsExt = hit->NeedsExt;
    return true;
}

// Goes to the database on each call, unlike GetPinLugLengths, and leaves the outputs untouched
// when the milling is missing.
bool TWoodDM::GetPinLug(int32_t frezId, int32_t &pin, int32_t &lug, int32_t &impost)
{
    const CloseOnExit closer(PinLug);
    ReopenWith(PinLug, QStringLiteral("ID"), frezId);
    if (PinLug.isEmpty())
        return false;
    pin = WoodInt(PinLug, "PIN");
    lug = WoodInt(PinLug, "LUG");
    impost = WoodInt(PinLug, "IMPOST");
    return true;
}

// Cached by milling id. Lengths that are NULL are stored as 0 and still count as found; only a
// missing row returns false.
bool TWoodDM::GetPinLugLengths(int32_t frezId, double &pinLength, double &lugLength)
{
    TWoodCaches &caches = CheckedCaches();
    TFrezLnHE probe;
    probe.FrezId = frezId;
    const TFrezLnHE *hit = caches.FrezLn.Find(&probe);
    if (!hit) {
        const CloseOnExit closer(FrezLn_ID);
        ReopenWith(FrezLn_ID, QStringLiteral("FREZ_ID"), frezId);
        if (FrezLn_ID.isEmpty())
            return false;
        auto elem = std::make_unique<TFrezLnHE>();
        elem->FrezId = frezId;
        elem->PinLength = WoodNum(FrezLn_ID, "LNGTH_PIN");
        elem->LugLength = WoodNum(FrezLn_ID, "LNGTH_LUG");
        hit = StoreFound(caches.FrezLn, std::move(elem));
    }
    pinLength = hit->PinLength;
    lugLength = hit->LugLength;
    return true;
}

// Returns the first milling of the system with OBGON = 1, or 0 if there is none. The query has no
// order, so with several such rows the choice is up to the database.
int32_t TWoodDM::GetObgonFrez(int32_t profSys)
{
    const CloseOnExit closer(ObgonFrez);
    ReopenWith(ObgonFrez, QStringLiteral("PROF_SYS"), profSys);
    return ObgonFrez.isEmpty() ? 0 : WoodInt(ObgonFrez, "ID");
}

// Takes the first row whose PURP contains the end milling bit, whatever other bits are set. If
// none has it, frezId and depth stay unchanged.
bool TWoodDM::GetPurpFrez(int32_t profSys, int32_t &frezId, double &depth)
{
    const CloseOnExit closer(PurpFrez);
    ReopenWith(PurpFrez, QStringLiteral("prof_sys"), profSys);
    for (PurpFrez.first(); !PurpFrez.eof(); PurpFrez.next()) {
        if (WoodInt(PurpFrez, "PURP") & WoodCutterPurp::EndMilling) {
            frezId = WoodInt(PurpFrez, "ID");
            depth = WoodNum(PurpFrez, "DEPTH");
            return true;
        }
    }
    return false;
}

// Appends without clearing the list, unlike the other list methods here, so entries the caller
// already has are kept.
void TWoodDM::ListMitreFrez(int32_t profSys, TIdTextList &list)
{
    const CloseOnExit closer(PurpFrez);
    ReopenWith(PurpFrez, QStringLiteral("prof_sys"), profSys);
    for (PurpFrez.first(); !PurpFrez.eof(); PurpFrez.next())
        if (WoodInt(PurpFrez, "PURP") & WoodCutterPurp::Mitre)
            list.append({PurpFrez.fieldByName(QStringLiteral("DESCR")).asString(), WoodInt(PurpFrez, "ID")});
}

// Leaves Frez open on its first row for the caller to read and close. The result says whether
// there is more than one row, so false covers both one row and none.
bool TWoodDM::OpenFrezForOper(int32_t oper, int32_t profSys)
{
    Frez.close();
    Frez.setParam(QStringLiteral("OPER"), oper);
    Frez.setParam(QStringLiteral("PROF_SYS"), profSys);
    Frez.open();
    return Frez.recordCount() > 1;
}

// Returns true only when there is something to choose between. A single milling is still put in
// the list, but the result is false.
bool TWoodDM::ListFrezForOper(int32_t oper, int32_t profSys, TIdTextList &list)
{
    list.clear();
    std::vector<int32_t> ids;
    bool choice = false;
    {
        // The ids are gathered first and Frez is finished with before GetFrezDescr runs one more
        // query for each id.
        const CloseOnExit closer(Frez);
        choice = OpenFrezForOper(oper, profSys);
        for (Frez.first(); !Frez.eof(); Frez.next())
            ids.push_back(WoodInt(Frez, "ID"));
    }
    for (const int32_t id : ids)
        list.append({GetFrezDescr(id), id});
    return choice;
}

// Succeeds only if the milling is listed for the operation and system; its values then come from
// the lookup by id, and so usually from that cache.
bool TWoodDM::GetFrezForOperById(int32_t oper, int32_t profSys, int32_t frezId, double &depth, int32_t &needsExt,
                                 double &glassDepth, double &transDepth, double &impostDepth, int32_t &vodBort)
{
    bool listed = false;
    {
        const CloseOnExit closer(Frez);
        OpenFrezForOper(oper, profSys);
        listed = Frez.locate(QStringLiteral("ID"), vh::db::Value(frezId));
    }
    return listed && GetFrezById(frezId, depth, needsExt, glassDepth, transDepth, impostDepth, vodBort);
}

// A milling that is the only one for the operation counts as default even without a mark. With
// several rows, the row of this id must carry the mark itself.
bool TWoodDM::IsDefaultFrez(int32_t oper, int32_t profSys, int32_t frezId)
{
    const CloseOnExit closer(Frez);
    if (!OpenFrezForOper(oper, profSys) && !Frez.isEmpty() && WoodInt(Frez, "ID") == frezId)
        return true;
    for (Frez.first(); !Frez.eof(); Frez.next())
        if (WoodInt(Frez, "ID") == frezId && IsDefaultRow(Frez))
            return true;
    return false;
}

// Keeps millings with at least one operation bit in common with the mask. One with rows for OPER 1
// and OPER 4 matches mask 5 twice, and AddOnce lists it once.
bool TWoodDM::ListFrezByCompat(int32_t profSys, int32_t mask, TIdTextList &list)
{
    list.clear();
    const CloseOnExit closer(qGetLstFrzByCompat);
    ReopenWith(qGetLstFrzByCompat, QStringLiteral("prof_sys"), profSys);
    for (qGetLstFrzByCompat.first(); !qGetLstFrzByCompat.eof(); qGetLstFrzByCompat.next())
        if (WoodInt(qGetLstFrzByCompat, "OPER") & mask)
            AddOnce(list, qGetLstFrzByCompat);
    return !list.isEmpty();
}

// The kind is an index into the column names: 2 selects CONTR and keeps rows where it is above 0.
bool TWoodDM::ListFrezByKind(int32_t profSys, int32_t kind, TIdTextList &list)
{
    list.clear();
    static const char *const kindColumns[] = {"PIN", "LUG", "CONTR", "IMPOST"};
    // Must come before the indexing below. The list is already cleared, so a kind out of range
    // leaves it empty.
    if (kind < 0 || kind > 3)
        return false;
    const CloseOnExit closer(qGetLstFrzForSys);
    ReopenWith(qGetLstFrzForSys, QStringLiteral("prof_sys"), profSys);
    for (qGetLstFrzForSys.first(); !qGetLstFrzForSys.eof(); qGetLstFrzForSys.next())
        if (WoodInt(qGetLstFrzForSys, kindColumns[kind]) > 0)
            AddOnce(list, qGetLstFrzForSys);
    return !list.isEmpty();
}

// An unknown id gives an empty string, as does a milling whose description is empty.
QString TWoodDM::GetFrezDescr(int32_t frezId)
{
    const CloseOnExit closer(FrezDscr);
    ReopenWith(FrezDscr, QStringLiteral("id"), frezId);
    return FrezDscr.isEmpty() ? QString() : FrezDscr.fieldByName(QStringLiteral("DESCR")).asString();
}

QString TWoodDM::GetOperDescr(int32_t operId)
{
    const CloseOnExit closer(OperDscr);
    ReopenWith(OperDscr, QStringLiteral("prm"), operId);
    return OperDscr.isEmpty() ? QString() : OperDscr.fieldByName(QStringLiteral("DESCR")).asString();
}

// The drawing is stored as bytes of Windows-1251 text and is decoded here, so callers receive
// Unicode.
QString TWoodDM::GetFrezDrawing(int32_t frezId)
{
    const CloseOnExit closer(qGetFrezDXF);
    ReopenWith(qGetFrezDXF, QStringLiteral("id"), frezId);
    return qGetFrezDXF.isEmpty() ? QString()
                                 : vh::text::fromCp1251(qGetFrezDXF.fieldByName(QStringLiteral("PIC")).asBytes());
}
