/*
 * Writes a position's windows with their bars and millings to the database, and reads the windows
 * back with a stamp of their change counts. SetUpStoreDataSets has to run before a save, because
 * it gives WinsForSave and ElemsForSave their SQL and puts both on TrW. A save goes from
 * SavePositionWindows to SaveWindow for each window and on to SaveWindowElems, with the window id
 * linking the rows. LoadPositionWindows unpacks the stored archives into one TStoredPosition.
 * ReadPositionStamp builds the same kind of stamp without touching the archives, so a caller can
 * compare the two.
 */
#include "designer/data/OVBase.h"

#include "designer/data/DataSetSetup.h"
#include "designer/data/HolesBlob.h"
#include "platform/binary/BinaryIO.h"
#include "platform/text/Numbers.h"
#include "platform/zip/Archive.h"

#include <QDateTime>

using vh::Currency;
using vh::db::DataSet;
using vh::db::Value;

namespace {

constexpr auto ZipNames = vh::zip::NameCodePage::Cp1251;

// Columns shared by the insert and the update of a window row. ID and STATE are missing because
// the insert adds them itself, so an update leaves STATE as it was. A column added here also needs
// a value in setWindowValues or SaveWindow. The separator must stay a comma and one blank, since
// markers and assignments split on exactly that.
const QString WinsColumns = QStringLiteral(
    "DESCR, \"ORDER\", GRAPH, MILL, LASTUPD, POS, COST_ZKUP, COST_PROD, W, H, TRANS_CNT, IMP_CNT, V_IMP_CNT, "
    "GLASS_CNT, KOS_CNT, ARC_CNT, WIN_TYPE, WSHOP, WORK_COST_Z, WORK_COST_P, IS_INFO_ONLY, MATERIAL, BLOCK_NUM, "
    "PROF_SYS, FUR_SYS, IS_PROECTED, WEIGHT");

// ID is part of this list, unlike in WinsColumns, because bars are inserted and have no update
// statement to share it with.
const QString ElemsColumns = QStringLiteral(
    "ID, N, WIN, BLOCK, PROF, LEN, ANGLE1, ANGLE2, STATE, HOLES, IRON, IRN_LEN, PARAM, TRANSOM, KRAS, RADIUS, "
    "HEIGHT, HORD, WD_ARC_CNT, WD_ARC_ANG, WD_ARC_LEN, WD_ARC_PRF, ID_PROF_BEGIN1, ID_PROF_END1, "
    "ID_PROF_BEGIN2, ID_PROF_END2, WD_RBREITE, WD_FBREITE, WD_COLOR_IN, WD_COLOR_OUT, COST_ZKUP, COST_PROD, "
    "ZT, UNPROJ, WIN_TP");

// ":A, :B, ..." for "A, B, ...".
QString markers(const QString &columns)
{
    // A quoted column keeps its quotes in the marker, so "ORDER" becomes :"ORDER".
    QStringList names = columns.split(QStringLiteral(", "));
    for (QString &name : names)
        name.prepend(QLatin1Char(':'));
    return names.join(QStringLiteral(", "));
}

// Builds the set list of an update: "W, H" becomes "W = :W, H = :H".
QString assignments(const QString &columns)
{
    QStringList names = columns.split(QStringLiteral(", "));
    for (QString &name : names)
        name += QStringLiteral(" = :") + name;
    return names.join(QStringLiteral(", "));
}

double oneDecimal(double value)
{
    return static_cast<double>(vh::text::roundTo(value, -1));
}

// Stores 0 as null and other values unchanged, which keeps a zero id out of the ID_PROF columns.
Value nullWhenZero(int32_t value)
{
    return value == 0 ? Value() : Value(value);
}

QByteArray windowArchive(const TWindowSave &window)
{
    vh::zip::Archive archive(ZipNames);
    // WINDATA is added even when the design is empty, while the other two entries are left out in
    // that case, so a reader has to test for them.
    archive.add(QStringLiteral("WINDATA"), window.Design);
    if (!window.Picture.isEmpty())
        archive.add(QStringLiteral("WINIMAGE"), window.Picture);
    if (!window.Transoms.isEmpty())
        archive.add(QStringLiteral("TRANSOMS"), window.Transoms);
    return archive.bytes();
}

// Fills the columns that new and existing rows have in common. The row must already be in edit or
// append state. LASTUPD is left to SaveWindow, which chooses it by whether the row is new.
void setWindowValues(DataSet &ds, const TWindowValues &v, const QByteArray &graph)
{
    const auto set = [&ds](const char *field, const Value &value) {
        ds.fieldByName(QLatin1String(field)).setValue(value);
    };
    set("DESCR", v.Descr);
    set("ORDER", v.OrderId);
    set("GRAPH", graph);
    set("MILL", v.Mill);
    set("POS", v.Pos);
    set("COST_ZKUP", Currency::fromDouble(v.CostZkup));
    set("COST_PROD", Currency::fromDouble(v.CostProd));
    set("W", v.W);
    set("H", v.H);
    set("TRANS_CNT", v.TransCnt);
    set("IMP_CNT", v.ImpCnt);
    set("V_IMP_CNT", v.VImpCnt);
    set("GLASS_CNT", v.GlassCnt);
    set("KOS_CNT", v.KosCnt);
    set("ARC_CNT", v.ArcCnt);
    set("WIN_TYPE", v.WinType);
    set("WSHOP", v.WShop);
    set("WORK_COST_Z", Currency::fromDouble(v.WorkCostZ));
    set("WORK_COST_P", Currency::fromDouble(v.WorkCostP));
    set("IS_INFO_ONLY", v.InfoOnly ? 1 : 0);
    set("MATERIAL", v.Wooden ? QStringLiteral("W") : QStringLiteral("P"));
    set("BLOCK_NUM", v.BlockNum);
    set("PROF_SYS", v.ProfSys);
    set("FUR_SYS", v.FurSys);
    set("IS_PROECTED", v.Projected ? 1 : 0);
    set("WEIGHT", v.Weight);
}

} // namespace

void TOVBase::SetUpStoreDataSets()
{
    UseTransaction(WinsForSave, TrW);
    // Rows are reused by ascending id, so a position's windows keep their ids save after save.
    WinsForSave.setSelectSql(
        QStringLiteral("select * from WINS_LIST\nwhere \"ORDER\" = :ORD_ID and POS = :POS\norder by ID"));
    WinsForSave.setInsertSql(QStringLiteral("insert into WINS_LIST (ID, STATE, ") + WinsColumns +
                             QStringLiteral(")\nvalues (:ID, :STATE, ") + markers(WinsColumns) + QLatin1Char(')'));
    // OLD_ID is the id of the row being edited, so the update reaches that one row.
    WinsForSave.setModifySql(QStringLiteral("update WINS_LIST set ") + assignments(WinsColumns) +
                             QStringLiteral("\nwhere ID = :OLD_ID"));
    WinsForSave.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_WINS_ID"));

    UseTransaction(ElemsForSave, TrW);
    ElemsForSave.setSelectSql(QStringLiteral("select * from ELEMS\nwhere WIN = :WIN"));
    ElemsForSave.setInsertSql(QStringLiteral("insert into ELEMS (") + ElemsColumns + QStringLiteral(")\nvalues (") +
                              markers(ElemsColumns) + QLatin1Char(')'));
    ElemsForSave.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_ELEMS_ID"));

    SetUpQuery(Positions, Tr1, QStringLiteral("select * from ORDERS_GET_POSITIONS(:ord_id)"));
}

void TOVBase::ClearPosition(int32_t orderId, int32_t pos)
{
    WinsClear.setParam(QStringLiteral("ORD_ID"), orderId);
    WinsClear.setParam(QStringLiteral("POS"), pos);
    WinsClear.execute();
}

void TOVBase::OpenPositions(int32_t orderId)
{
    // The set is closed first so that reopening runs the query with the new order id; it stays
    // open for the caller to read.
    Positions.close();
    Positions.setParam(QStringLiteral("ord_id"), orderId);
    Positions.open();
}

// Matches windows to stored rows by index and returns the row ids in the order of the windows.
// With stored ids 11, 12 and 15, saving two windows rewrites 11 and 12 and deletes 15; saving four
// rewrites all three and inserts a fourth row.
QVector<int32_t> TOVBase::SavePositionWindows(int32_t orderId, int32_t pos, const QVector<TWindowSave> &windows,
                                              const TBarPricing &pricing)
{
    WinsForSave.close();
    WinsForSave.setParam(QStringLiteral("ORD_ID"), orderId);
    WinsForSave.setParam(QStringLiteral("POS"), pos);
    WinsForSave.open();
    // The ids are collected before the first save, because SaveWindow moves the cursor and may
    // append rows to this same data set.
    QVector<int32_t> stored;
    for (WinsForSave.first(); !WinsForSave.eof(); WinsForSave.next())
        stored << WinsForSave.fieldByName(QStringLiteral("ID")).asInteger();

    QVector<int32_t> ids;
    for (int i = 0; i < windows.size(); ++i) {
        // A copy is changed, so the order and position passed in override whatever the caller left
        // in Values.
        TWindowSave window = windows[i];
        window.Values.OrderId = orderId;
        window.Values.Pos = pos;
        // An id of 0 asks SaveWindow for a new row, and SaveWindow puts the generated id in its
        // place.
        int32_t id = i < stored.size() ? stored[i] : 0;
        SaveWindow(id, window, pricing);
        ids << id;
    }
    // The loop starts where the new windows end, so it does nothing unless the position has
    // shrunk.
    for (int i = windows.size(); i < stored.size(); ++i) {
        WinDel.setParam(QStringLiteral("ID"), stored[i]);
        WinDel.execute();
    }
    WinsForSave.close();
    return ids;
}

// Needs WinsForSave open on the window's position, as SavePositionWindows leaves it. An id that is
// 0 or not found there leads to a new row, and windowId then changes to that row's id.
void TOVBase::SaveWindow(int32_t &windowId, const TWindowSave &window, const TBarPricing &pricing)
{
    const QByteArray graph = windowArchive(window);
    if (windowId != 0 && WinsForSave.locate(QStringLiteral("ID"), Value(windowId))) {
        const QDateTime last = WinsForSave.fieldByName(QStringLiteral("LASTUPD")).asDateTime();
        WinsForSave.edit();
        // A rewritten row moves one second on from its own stored time, not to the clock, so
        // 10:00:00 becomes 10:00:01; the clock is used when no valid time is stored.
        WinsForSave.fieldByName(QStringLiteral("LASTUPD"))
            .setValue(last.isValid() ? last.addSecs(1) : QDateTime::currentDateTime());
    } else {
        WinsForSave.append();
        // The id is read before the row is posted, which relies on the generator field being
        // filled at append.
        windowId = WinsForSave.fieldByName(QStringLiteral("ID")).asInteger();
        WinsForSave.fieldByName(QStringLiteral("STATE")).setValue(1000);
        WinsForSave.fieldByName(QStringLiteral("LASTUPD")).setValue(QDateTime::currentDateTime());
    }
    setWindowValues(WinsForSave, window.Values, graph);
    // The window row is posted before its bars are written, since each bar carries the window's id
    // in WIN.
    WinsForSave.post();
    SaveWindowElems(windowId, window.Bars, window.Unprojected, window.Values.Wooden, pricing);
}

void TOVBase::SaveWindowElems(int32_t windowId, const QVector<TCutBar> &bars, bool unprojected, bool wooden,
                              const TBarPricing &pricing)
{
    ElemsForSave.close();
    ElemsForSave.setParam(QStringLiteral("WIN"), windowId);
    ElemsForSave.open();
    const auto set = [this](const char *field, const Value &value) {
        ElemsForSave.fieldByName(QLatin1String(field)).setValue(value);
    };
    for (const TCutBar &bar : bars) {
        const TCutRecord &r = bar.Record;
        // A bar without a profile gets no row, no price and no millings.
        if (r.ProfId == 0)
            continue;
        double sale = 0;
        double purchase = 0;
        // Both costs stay 0 when there is no cost source.
        if (pricing.Costs)
            pricing.Costs->CalcProfileCost(r, wooden ? 'W' : 'P', sale, purchase);
        // Markup and discount are percentages applied one after the other, and to the sale cost
        // alone: 100 with a markup of 10 and a discount of 5 gives 100 * 1.10 * 0.95 = 104.5.
        sale *= (1 + pricing.Markup / 100) * (1 - pricing.Discount / 100);
        // Wood colours are kept for a bar that has millings or arc blanks; for other bars both
        // columns are written as 0.
        const bool woodColors = !r.Millings.isEmpty() || bar.Arc.BlankCount != 0;

        // Several columns depend on the case: the iron length is kept exact for a wooden window
        // and rounded to a whole number otherwise, PARAM takes the low 16 bits of the flags, and
        // an empty Kras or a zero ZT is stored as null.
        ElemsForSave.append();
        set("N", r.Number);
        set("WIN", windowId);
        set("BLOCK", 0);
        set("PROF", r.ProfId);
        set("LEN", r.Length);
        set("ANGLE1", oneDecimal(bar.Angle1));
        set("ANGLE2", oneDecimal(bar.Angle2));
        set("STATE", 1000);
        set("HOLES", BuildHolesBlob(bar));
        set("IRON", r.IronId);
        set("IRN_LEN", wooden ? r.IronLength : double(vh::text::roundHalfEven(r.IronLength)));
        set("PARAM", r.Flags & 0xFFFF);
        set("TRANSOM", bar.Transom);
        set("KRAS", bar.Kras.isEmpty() ? Value() : Value(bar.Kras));
        // For a straight bar the arc columns are not assigned at all, and the blank columns below
        // are likewise skipped for an arc without blanks.
        if (r.IsArc()) {
            set("RADIUS", bar.Arc.Radius);
            set("HEIGHT", bar.Arc.Height);
            set("HORD", bar.Arc.Chord);
            if (bar.Arc.BlankCount != 0) {
                set("WD_ARC_CNT", bar.Arc.BlankCount);
                set("WD_ARC_ANG", bar.Arc.BlankAngle);
                set("WD_ARC_LEN", bar.Arc.BlankLength);
                set("WD_ARC_PRF", bar.Arc.BlankProfId);
            }
        }
        set("ID_PROF_BEGIN1", nullWhenZero(r.ProfBegin1));
        set("ID_PROF_END1", nullWhenZero(r.ProfEnd1));
        set("ID_PROF_BEGIN2", nullWhenZero(r.ProfBegin2));
        set("ID_PROF_END2", nullWhenZero(r.ProfEnd2));
        set("WD_RBREITE", Currency::fromDouble(r.WoodFrameWidth));
        set("WD_FBREITE", Currency::fromDouble(r.WoodSashWidth));
        set("WD_COLOR_IN", woodColors ? r.WoodColorIn : 0);
        set("WD_COLOR_OUT", woodColors ? r.WoodColorOut : 0);
        set("COST_ZKUP", Currency::fromDouble(purchase));
        set("COST_PROD", Currency::fromDouble(sale));
        set("ZT", r.ZT == 0 ? Value() : Value(QString(QLatin1Char(r.ZT))));
        set("UNPROJ", unprojected ? 1 : 0);
        set("WIN_TP", r.WinTp);
        ElemsForSave.post();

        // The millings refer to the bar by its generated id, so they are saved after the bar's row
        // and before the next append moves the cursor.
        const int32_t elemId = ElemsForSave.fieldByName(QStringLiteral("ID")).asInteger();
        for (const TMillingEntry &m : r.Millings) {
            WdSaveFrez.setParam(QStringLiteral("ELEM_ID"), elemId);
            WdSaveFrez.setParam(QStringLiteral("FREZ_ID"), m.FrezId);
            WdSaveFrez.setParam(QStringLiteral("TP"), m.Tp);
            WdSaveFrez.setParam(QStringLiteral("DEPTH"), m.Depth);
            WdSaveFrez.setParam(QStringLiteral("ANGLE"), oneDecimal(m.Angle));
            WdSaveFrez.setParam(QStringLiteral("PRIZIM"), oneDecimal(m.Prizim));
            WdSaveFrez.execute();
        }
    }
    ElemsForSave.close();
}

TStoredPosition TOVBase::LoadPositionWindows(int32_t orderId, int32_t pos)
{
    // The position's windows in the order they were written, so the first is its first construction.
    LocWins.setSql(QStringLiteral("select * from WINS_LIST\nwhere \"ORDER\" = :order_id and POS = :pos\norder by ID"));
    LocWins.setParam(QStringLiteral("order_id"), orderId);
    LocWins.setParam(QStringLiteral("pos"), pos);
    LocWins.open();
    TStoredPosition stored;
    vh::bin::BinaryWriter montage(&stored.Montage);
    for (LocWins.first(); !LocWins.eof(); LocWins.next()) {
        // Overwritten on each pass, so the last window's block number remains, and the optional
        // stays empty when the position has no windows.
        stored.BlockNum = LocWins.fieldByName(QStringLiteral("BLOCK_NUM")).asInteger();
        // The stamp row is added before the archive is opened, so a window with an unreadable
        // archive still counts when stamps are compared.
        stored.Stamp.Rows.append({LocWins.fieldByName(QStringLiteral("ID")).asInteger(),
                                  LocWins.fieldByName(QStringLiteral("CHANGE_CNT")).asInteger()});
        try {
            const vh::zip::Archive archive(LocWins.fieldByName(QStringLiteral("GRAPH")).asBytes(), ZipNames);
            // The design comes from the first row alone; if that row has no WINDATA, Design stays
            // empty and later windows do not replace it.
            if (LocWins.recNo() == 1 && archive.contains(QStringLiteral("WINDATA")))
                stored.Design = archive.extract(QStringLiteral("WINDATA"));
            if (archive.contains(QStringLiteral("MONTAGE"))) {
                const QByteArray entry = archive.extract(QStringLiteral("MONTAGE"));
                // The size in front lets a reader split the joined stream: a 10-byte entry adds 14
                // bytes. A window without the entry adds nothing, so the stream does not tell
                // which window an entry came from.
                montage.i32(static_cast<int32_t>(entry.size()));
                montage.bytes(entry);
            }
        } catch (const vh::zip::Error &) {
            // The caller names the position; the other positions still open.
            stored.Damaged = true;
        }
    }
    return stored;
}

TPositionStamp TOVBase::ReadPositionStamp(int32_t orderId, int32_t pos, bool lock)
{
    // The lock is the database's: the role reads positions through a view, which takes none.
    vh::db::Statement rows(lock ? TrW : Tr1,
                           lock ? QStringLiteral("select ID, CHANGE_CNT, CHANGE_USER\n"
                                                 "from LOCK_POSITION_STAMPS(:ORD_ID, :POS)")
                                : QStringLiteral("select ID, CHANGE_CNT, CHANGE_USER from WINS_LIST\n"
                                                 "where \"ORDER\" = :ORD_ID and POS = :POS\norder by ID"));
    // Both statements use the same parameter names and column order, so binding and reading are
    // shared. Stamps are compared row by row in sequence, which makes the row order part of the
    // result.
    rows.setParam(QStringLiteral("ORD_ID"), orderId);
    rows.setParam(QStringLiteral("POS"), pos);
    rows.execute();
    TPositionStamp stamp;
    // Starting below zero lets a row with a count of 0 supply the login too. On equal counts the
    // earlier row wins: with 3, 5 and 5 the login comes from the second row. Without rows it stays
    // empty.
    int32_t latest = -1;
    while (rows.fetch()) {
        const int32_t count = rows.value(1).asInt();
        stamp.Rows.append({rows.value(0).asInt(), count});
        if (count > latest) {
            latest = count;
            stamp.ChangedBy = rows.value(2).asString().trimmed();
        }
    }
    return stamp;
}

bool TOVBase::HasTransferredBars(int32_t orderId, int32_t pos)
{
    ElemsTrans.setParam(QStringLiteral("ord_id"), orderId);
    ElemsTrans.setParam(QStringLiteral("pos"), pos);
    ElemsTrans.execute();
    // One fetched row is enough for the answer, and the statement is closed before returning so
    // that no cursor stays open.
    const bool found = ElemsTrans.fetch();
    ElemsTrans.close();
    return found;
}
