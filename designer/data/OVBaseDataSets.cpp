/*
 * Gives the datasets their SQL, update statements and event handlers, opens the lookup lists and
 * keeps dependent lists in step with their masters. SetUpDataSets has to run before OpenLookups,
 * because opening relies on the SQL and handlers set there. The lists are read on Tr1, while the
 * update objects write on TrW, so edits travel in a different transaction from the one that reads.
 * Moving in a master list reopens its detail: a window brings its LocElems rows, and the glass
 * provider and size lists bring GlassTp.
 */
#include "designer/data/OVBase.h"

#include "platform/db/LikePattern.h"

using vh::db::DataSet;
using vh::db::QueryDataSet;
using vh::db::Value;

namespace {

// The database is taken from the transaction itself, so a dataset cannot end up with a transaction
// that belongs to another database.
void setQuery(QueryDataSet &ds, vh::db::Transaction &tr, const QString &sql)
{
    ds.setDatabase(&tr.database());
    ds.setTransaction(&tr);
    ds.setSql(sql);
}

// Closing first makes the query run again, so rows changed since the last opening show up.
void reopen(DataSet &ds)
{
    ds.close();
    ds.open();
}

} // namespace

void TOVBase::SetUpDataSets()
{
    setQuery(LocProfs, Tr1, QStringLiteral("select * from PROF_W_COLORS"));
    setQuery(LocProfTypes, Tr1, QStringLiteral("select * from PROF_TYPES"));
    setQuery(LocWinTypes, Tr1, QStringLiteral("select * from WIN_TYPES\norder by ID"));

    setQuery(LocOrders, Tr1,
             QStringLiteral("select * from ORDERS_S_WIN_CNT_2(:ORD_BY,:ARCH,:ORD_ID, :ONLY_MY, :START_DATE)"));
    LocOrders.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_ORDERS_ID"));
    LocOrders.setCachedUpdates(true);
    // Insert and edit share one handler, since both must leave the same UPD mark on the row.
    LocOrders.afterInsert = [this](DataSet &ds) { LocOrdersAfterInsert(ds); };
    LocOrders.afterEdit = [this](DataSet &ds) { LocOrdersAfterInsert(ds); };
    // The order list does not carry FILES: writing it here would wipe the order's attached
    // files, which their own container dataset keeps.
    OrdU.modifySql().setText(QStringLiteral(
        "update ORDERS_LIST set CUST_NAME = :CUST_NAME, DEALER = :DEALER, NUMBER = :NUMBER, DT_TM = :DT_TM, "
        "STATE = :STATE, LASTUPD = :LASTUPD, UPD = :UPD, WIN_NUM = :WIN_NUM, STAGE = :STAGE, NAL = :NAL, "
        "MAN_ID = :MAN_ID, HAV_FIL = :HAV_FIL\nwhere ID = :OLD_ID"));
    // ID is among the inserted columns, so the row needs its key before the insert is applied; the
    // generator field set above ties ID to GEN_ORDERS_ID.
    OrdU.insertSql().setText(QStringLiteral(
        "insert into ORDERS_LIST (ID, CUST_NAME, DEALER, NUMBER, DT_TM, STATE, LASTUPD, UPD, WIN_NUM, STAGE, NAL, "
        "MAN_ID, HAV_FIL)\nvalues (:ID, :CUST_NAME, :DEALER, :NUMBER, :DT_TM, :STATE, :LASTUPD, :UPD, :WIN_NUM, "
        ":STAGE, :NAL, :MAN_ID, :HAV_FIL)"));
    OrdU.deleteSql().setText(QStringLiteral("delete from ORDERS_LIST where ID = :OLD_ID"));
    OrdU.SetUpdateTransaction(&TrW);
    LocOrders.setUpdateObject(&OrdU);

    setQuery(GlassProv, Tr1, QStringLiteral("select * from GLASS_PROVIDERS"));
    setQuery(GlassSz, Tr1, QStringLiteral("select * from GLASS_SIZES\norder by SZ"));
    setQuery(GlassTp, Tr1, QStringLiteral("select * from GLASS_SEL_TYPES(:PROV, :SZ)"));
    setQuery(GlassFrames, Tr1, QStringLiteral("select * from GLASS_SEL_FRAMES(:PROV)"));
    // GlassTp takes both a provider and a size, so a move in either list has to reopen it, and one
    // handler serves both.
    GlassProv.afterScroll = [this](DataSet &ds) { GlassSzAfterScroll(ds); };
    GlassSz.afterScroll = [this](DataSet &ds) { GlassSzAfterScroll(ds); };

    setQuery(qrUplt, Tr1, QStringLiteral("select ID, DESCR from COLORS where SIDES = 16"));
    setQuery(qrUplt2, Tr1,
             QStringLiteral("select distinct CL.ID, CL.DESCR\n"
                            "from PROFILE P2\n"
                            "  join IRON on IRON.PROF_ID = P2.ID\n"
                            "  join PROFILE P1 on P1.ID = IRON.IRN_ID\n"
                            "  join COLORS CL on CL.ID = P1.COLOR_ID\n"
                            "where P1.PURP = 'UPLT' and P2.SYS = :SYS\n"
                            "order by CL.ID"));
    setQuery(GUIDS, Tr1, QStringLiteral("select * from S_GUIDS\norder by LVL"));
    setQuery(MontHouses, Tr1, QStringLiteral("select * from MON_HOUSE_TYPE"));
    setQuery(LocParams, Tr1, QStringLiteral("select * from PARAMS"));

    // ORDER is a reserved word in SQL, so the column name stays quoted here and in the update and
    // insert statements below.
    setQuery(LocWins, Tr1, QStringLiteral("select * from WINS_LIST\nwhere \"ORDER\" = :order_id\norder by ID"));
    LocWins.setCachedUpdates(true);
    LocWins.afterScroll = [this](DataSet &ds) { LocWinsAfterScroll(ds); };
    // Opened again, the windows' bars are read again even for the same first window.
    LocWins.afterOpen = [this](DataSet &) { LocElems.close(); };
    WinsU.modifySql().setText(QStringLiteral(
        "update WINS_LIST set DESCR = :DESCR, \"ORDER\" = :\"ORDER\", GRAPH = :GRAPH, STATE = :STATE, UPD = :UPD, "
        "LASTUPD = :LASTUPD, MILL = :MILL, VER = :VER, POS = :POS, COST_ZKUP = :COST_ZKUP, "
        "COST_PROD = :COST_PROD, W = :W, H = :H, TRANS_CNT = :TRANS_CNT, IMP_CNT = :IMP_CNT, "
        "V_IMP_CNT = :V_IMP_CNT, GLASS_CNT = :GLASS_CNT, KOS_CNT = :KOS_CNT, ARC_CNT = :ARC_CNT\n"
        "where ID = :OLD_ID"));
    WinsU.insertSql().setText(QStringLiteral(
        "insert into WINS_LIST (ID, DESCR, \"ORDER\", GRAPH, STATE, UPD, LASTUPD, MILL, VER, POS, COST_ZKUP, "
        "COST_PROD, W, H, TRANS_CNT, IMP_CNT, V_IMP_CNT, GLASS_CNT, KOS_CNT, ARC_CNT)\n"
        "values (:ID, :DESCR, :\"ORDER\", :GRAPH, :STATE, :UPD, :LASTUPD, :MILL, :VER, :POS, :COST_ZKUP, "
        ":COST_PROD, :W, :H, :TRANS_CNT, :IMP_CNT, :V_IMP_CNT, :GLASS_CNT, :KOS_CNT, :ARC_CNT)"));
    WinsU.deleteSql().setText(QStringLiteral("delete from WINS_LIST where ID = :OLD_ID"));
    WinsU.SetUpdateTransaction(&TrW);
    LocWins.setUpdateObject(&WinsU);

    // This only prepares the query. LocWinsAfterScroll supplies :WIN and opens it for the current
    // window.
    setQuery(LocElems, Tr1, QStringLiteral("select * from ELEMS\nwhere WIN = :WIN\norder by ID"));
    LocElems.setCachedUpdates(true);
    ElemsU.modifySql().setText(QStringLiteral(
        "update ELEMS set N = :N, WIN = :WIN, BLOCK = :BLOCK, PROF = :PROF, LEN = :LEN, ANGLE1 = :ANGLE1, "
        "ANGLE2 = :ANGLE2, STATE = :STATE, LASTUPD = :LASTUPD, HOLES = :HOLES, IRON = :IRON, "
        "IRN_LEN = :IRN_LEN, PARAM = :PARAM, CART = :CART, CELL = :CELL, TRANS = :TRANS, DOOP = :DOOP, "
        "TRANSOM = :TRANSOM, KRAS = :KRAS\nwhere ID = :OLD_ID"));
    ElemsU.insertSql().setText(QStringLiteral(
        "insert into ELEMS (ID, N, WIN, BLOCK, PROF, LEN, ANGLE1, ANGLE2, STATE, LASTUPD, HOLES, IRON, "
        "IRN_LEN, PARAM, CART, CELL, TRANS, DOOP, TRANSOM, KRAS)\n"
        "values (:ID, :N, :WIN, :BLOCK, :PROF, :LEN, :ANGLE1, :ANGLE2, :STATE, :LASTUPD, :HOLES, :IRON, "
        ":IRN_LEN, :PARAM, :CART, :CELL, :TRANS, :DOOP, :TRANSOM, :KRAS)"));
    ElemsU.deleteSql().setText(QStringLiteral("delete from ELEMS where ID = :OLD_ID"));
    ElemsU.SetUpdateTransaction(&TrW);
    LocElems.setUpdateObject(&ElemsU);

    // The width allows two characters for each one of the key, because each may need an escape in
    // front, and one more for the percent sign. A key length of 10 would give varchar(21). At most
    // 50 matches are read.
    setQuery(KrasColors, Tr1,
             // The pattern is typed wider than the column: a key of the column's full width with
             // its escapes and "%" must still bind.
             QStringLiteral("select first(50) * from S_KRAS_COLORS\nwhere(ID LIKE cast(:ID as varchar(%1)) ")
                     .arg(2 * TOVBase::KrasCodeLength + 1) + vh::db::likeEscapeClause() + u')');
    KrasColors.setCachedUpdates(true);
    // The key itself can be edited here, so :OLD_ID finds the row by the key it had and :ID
    // carries the new one.
    KrasColorsUpd.modifySql().setText(
        QStringLiteral("update S_KRAS_COLORS set ID = :ID, DESCR = :DESCR\nwhere ID = :OLD_ID"));
    KrasColorsUpd.insertSql().setText(
        QStringLiteral("insert into S_KRAS_COLORS (ID, DESCR)\nvalues (:ID, :DESCR)"));
    KrasColorsUpd.deleteSql().setText(QStringLiteral("delete from S_KRAS_COLORS where ID = :OLD_ID"));
    KrasColorsUpd.SetUpdateTransaction(&TrW);
    KrasColors.setUpdateObject(&KrasColorsUpd);
}

void TOVBase::OpenLookups()
{
    LocProfs.open();
    LocCompat.open();
    LocProfSys.open();
    LocProfTypes.open();
    LocWinTypes.open();
    LocOrders.open();
    GlassProv.open();
    GlassSz.open();
    // GlassSz comes before GlassTp because the type list depends on the current size.
    GlassTp.open();
    GlassFrames.open();
    OpenDealers();
    // Closed and opened rather than just opened, so a repeated call reads these colours again.
    reopen(qrUplt);
    GUIDS.open();
    MontHouses.open();
}

// Reads the customers through a local query that ends with the call, so Dealers has to hold the
// rows by itself. The aliases rename the columns on the way: DESCR arrives as NAM, ADDR as ADDRESS
// and TEL as PHONE.
void TOVBase::OpenDealers()
{
    QueryDataSet customers;
    setQuery(customers, Tr1,
             QStringLiteral("select ID, DESCR as NAM, ADDR as ADDRESS, TEL as PHONE, ETIKET, USE_ET from S_CUSTOMERS"));
    customers.open();
    Dealers.copyFrom(customers);
}

// Runs for edits as well as inserts, despite the name. The mark is set while the row is still
// being edited, so it is written by the same statement as the other changes.
void TOVBase::LocOrdersAfterInsert(DataSet &DataSet)
{
    DataSet.fieldByName(QStringLiteral("UPD")).setValue(Value(1));
}

void TOVBase::LocWinsAfterScroll(DataSet &DataSet)
{
    // An order without windows gives a null here. WIN = null matches no row, so LocElems opens
    // empty instead of keeping the bars of the window shown before.
    const Value window = DataSet.isEmpty() ? Value() : DataSet.fieldByName(QStringLiteral("ID")).value();
    // A scroll that stays on the window (first after the opening, next at the last) keeps its
    // bars: a position's opening walks its windows and read each window's bars three times.
    if (LocElems.active() && LocElems.param(QStringLiteral("WIN")) == window)
        return;
    LocElems.close();
    LocElems.setParam(QStringLiteral("WIN"), window);
    LocElems.open();
}

// The dataset argument is ignored because either the provider or the size list may have moved; the
// size is read from GlassSz in both cases.
void TOVBase::GlassSzAfterScroll(DataSet &)
{
    GlassTp.close();
    // Before its first opening the size list has no current size.
    const bool haveSize = GlassSz.active() && !GlassSz.isEmpty();
    // A null size replaces the one set earlier, so the type list is not opened for a size that is
    // no longer current.
    GlassTp.setParam(QStringLiteral("SZ"), haveSize ? GlassSz.fieldByName(QStringLiteral("SZ")).value() : Value());
    GlassTp.open();
}
