/*
 * Reads back what is stored for an order position: additional items, parts of constructs, nets,
 * sash hardware and marks of rows already handed over. SetUpPositionLoads fixes most of the query
 * texts, while LoadDops builds its own at each call. Some methods leave their query open for the
 * caller to walk through, others copy the rows out and close it. Hardware is reached in two steps,
 * from order and position to a window ID and from there to the rows of a sash. While a
 * TKeepOrderRows object lives, LoadDopRows and KeptTransferredPositions keep their answers in maps
 * shared through the module.
 */
#include "designer/hardware/FurDM.h"

#include "designer/core/SystemParams.h"

namespace {

// The columns LoadDops selects and groups by; the characteristic columns follow by variant.
const QString LoadDopsColumns = QStringLiteral(
    "dop_elems.elem_id, dop_elems.\"LENGTH\", dop_elems.cnt as LEN, dop_elems.width, dop_elems.cost_zkup,\n"
    "dop_elems.cost_prod, dop_elems.purp, dop_elems.kras, colors.descr as COLOR, profile.descr, wins.pos,\n"
    "dop_elems.hidden, dop_elems.trans, profile.construct, dop_elems.VENT_VALVE_INSTALLED_PROFILE_ID,\n"
    "dop_elems.VENT_VALVE_FROM, dop_elems.vent_valve_trns");
// Must list the same columns as LoadDopsColumns, without the aliases: the database refuses a
// selected column that is neither grouped nor aggregated. A column added to one has to be added to
// the other. Three items equal in all these columns come back as one row with CNT 3, while LEN
// carries the item's own stored CNT.
const QString LoadDopsGroup =
    QStringLiteral("dop_elems.elem_id, dop_elems.\"LENGTH\", dop_elems.cnt, dop_elems.width, dop_elems.cost_zkup,\n"
                   "dop_elems.cost_prod, dop_elems.purp, dop_elems.kras, colors.descr, profile.descr, wins.pos,\n"
                   "dop_elems.hidden, dop_elems.trans, profile.construct, dop_elems.VENT_VALVE_INSTALLED_PROFILE_ID,\n"
                   "dop_elems.VENT_VALVE_FROM, dop_elems.vent_valve_trns");
// The profile join is an inner one, so an item whose ELEM_ID has no profile row is not read.
// Colour and window are joined outwards, so an item without a window stays in the result with a
// null POS.
const QString DopJoins = QStringLiteral("from dop_elems\n"
                                        "join profile on (profile.id = dop_elems.elem_id)\n"
                                        "left outer join colors on (colors.id = profile.color_id)\n"
                                        "left outer join WINS_LIST wins on (wins.id = dop_elems.win_id)\n");
// Leaves out parts of a construct (CONSTR_ID other than 0) and the constructs themselves
// (CONSTRUCT other than 0), which have queries of their own. An item whose INWIN is null counts as
// 'Y' and is left out as well.
const QString LoadDopsWhere = QStringLiteral("where dop_elems.ord_id = :ORD_ID and\n"
                                             "dop_elems.purp like :PURP and\n"
                                             "coalesce(dop_elems.constr_id,0) = 0 and\n"
                                             "coalesce(profile.construct,0) = 0 and\n"
                                             "coalesce(inwin,'Y') = 'N'\n");

// The windows of an order position with a row of the table handed over (a hand-over other
// than 0). The windows come first, through their index: a join let the optimiser read the whole
// item table and look each row's window up.
QString TransferredSql(const QString &table)
{
    // The exists test yields a window once however many of its rows were handed over, and can stop
    // at the first one. The table name goes into the text through arg because a table cannot be a
    // query parameter.
    return QStringLiteral("select W.ID from WINS_LIST W\n"
                          "where W.\"ORDER\" = :ord_id and W.POS = :pos\n"
                          "  and exists (select 1 from %1 T where T.WIN_ID = W.ID and coalesce(T.TRANS, 0) <> 0)")
        .arg(table);
}

} // namespace

// Has to run before any load here, as the loads only bind parameters. LoadDops is the exception
// and sets its own text.
void TFurDM::SetUpPositionLoads()
{
    // Reads the parts whose CONSTR_ID is the given construct, whatever their purpose or INWIN.
    // IRON_ID, HAND_PRICE and HAND_ID are grouped too, so parts that differ only in these stay
    // separate rows.
    LoadConstrDops.setSql(
        QStringLiteral("select dop_elems.ELEM_ID, dop_elems.\"LENGTH\", dop_elems.CNT as LEN, dop_elems.WIDTH,\n"
                       "dop_elems.COST_ZKUP, dop_elems.COST_PROD, dop_elems.PURP, dop_elems.KRAS, COLORS.DESCR as "
                       "COLOR,\nPROFILE.DESCR, WINS.POS, dop_elems.HIDDEN, dop_elems.TRANS, dop_elems.IRON_ID,\n"
                       "dop_elems.HAND_PRICE, dop_elems.HAND_ID, PROFILE.CONSTRUCT, COUNT(*) as CNT\n") +
        DopJoins +
        QStringLiteral("where dop_elems.ORD_ID = :ORD_ID and dop_elems.CONSTR_ID = :CONSTR_ID\n"
                       "group by dop_elems.ELEM_ID, dop_elems.\"LENGTH\", dop_elems.CNT, dop_elems.WIDTH,\n"
                       "dop_elems.COST_ZKUP, dop_elems.COST_PROD, dop_elems.PURP, dop_elems.KRAS, COLORS.DESCR,\n"
                       "PROFILE.DESCR, WINS.POS, dop_elems.HIDDEN, dop_elems.TRANS, dop_elems.IRON_ID,\n"
                       "dop_elems.HAND_PRICE, dop_elems.HAND_ID, PROFILE.CONSTRUCT"));
    // The counterpart of LoadDopsWhere: it takes only items whose profile is a construct. Nothing
    // is grouped and the row ID is selected, since the parts are found through it: a construct
    // with ID 50 owns the items with CONSTR_ID 50.
    LoadAllConstr.setSql(
        QStringLiteral("select dop_elems.ID, dop_elems.ELEM_ID, dop_elems.\"LENGTH\", dop_elems.CNT as LEN,\n"
                       "dop_elems.WIDTH, dop_elems.COST_ZKUP, dop_elems.COST_PROD, dop_elems.PURP, dop_elems.KRAS,\n"
                       "COLORS.DESCR as COLOR, PROFILE.DESCR, WINS.POS, dop_elems.HIDDEN, dop_elems.TRANS,\n"
                       "PROFILE.CONSTRUCT\n") +
        DopJoins +
        QStringLiteral("where dop_elems.ORD_ID = :ORD_ID and dop_elems.PURP LIKE :PURP and\n"
                       "coalesce(PROFILE.CONSTRUCT,0) = 1 and coalesce(INWIN,'Y') = 'N'\n"
                       "order by dop_elems.ID, dop_elems.ELEM_ID, dop_elems.\"LENGTH\", dop_elems.CNT,\n"
                       "dop_elems.WIDTH, dop_elems.COST_ZKUP, dop_elems.COST_PROD, dop_elems.PURP, dop_elems.KRAS,\n"
                       "COLORS.DESCR, PROFILE.DESCR, WINS.POS, dop_elems.HIDDEN, dop_elems.TRANS, "
                       "PROFILE.CONSTRUCT"));
    // Colours are joined outwards: a net whose type has no colour row is still read, else the
    // next save of the position, which clears its nets first, would lose it.
    LoadMos.setSql(QStringLiteral(
        "select MOSKITKI.MOS_TP, MOSKITKI.WIDTH, MOSKITKI.HEIGHT, MOSKITKI.COST_ZKUP, MOSKITKI.COST_PROD,\n"
        "MOSKITKI.TRANS, MOSKITKI.TRANSOM, MOSKITKI.KRAS, MOSKIT_TYPES.DESCR as MOS_TYPE, COUNT(*) as CNT,\n"
        "MIN(MOSKITKI.ID) as ID\n"
        "from MOSKITKI\n"
        "join MOSKIT_TYPES on (MOSKIT_TYPES.ID = MOSKITKI.MOS_TP)\n"
        "left join COLORS on (COLORS.ID = MOSKIT_TYPES.COLOR_ID)\n"
        "where MOSKITKI.ORD_ID = :ORD_ID and MOSKITKI.POS = :POS\n"
        "group by MOSKITKI.MOS_TP, MOSKITKI.WIDTH, MOSKITKI.HEIGHT, MOSKITKI.COST_ZKUP, MOSKITKI.COST_PROD,\n"
        "MOSKITKI.TRANS, MOSKITKI.TRANSOM, MOSKITKI.KRAS, MOSKIT_TYPES.DESCR\n"
        "ORDER BY MOSKITKI.TRANSOM"));
    FurTrans.setSql(TransferredSql(QStringLiteral("FURNITURA")));
    DopsTrans.setSql(TransferredSql(QStringLiteral("DOP_ELEMS")));
    // Nets carry order and position themselves, so no window is looked up here, unlike in
    // TransferredSql. It takes the same ord_id and pos parameters, which lets HasTransferredItems
    // run all three queries.
    NetsTrans.setSql(QStringLiteral("select distinct coalesce(M.TRANS, 0) as TRANS\n"
                                    "from MOSKITKI M join MOSKIT_TYPES T on T.ID = M.MOS_TP\n"
                                    "where M.ORD_ID = :ord_id and M.POS = :pos and coalesce(M.TRANS, 0) <> 0"));
    // Gathers the positions of a whole order in one pass instead of asking for each position. The
    // plain union removes duplicates, so a position with both glass and nets handed over comes
    // once. The last branch depends on :dops: with 0 its condition is false for every row and
    // DOP_ELEMS adds nothing.
    OrderTrans.setSql(
        QStringLiteral("select G.POS from GLASSES G\n"
                       "join ORDERS_LIST O on O.ID = G.ORD_ID\n"
                       "join GLASS_TRANS T on T.ID = G.TRANS\n"
                       "where G.ORD_ID = :ord_id and coalesce(G.TRANS, 0) <> 0 and coalesce(G.UNPROJ, 0) = 0\n"
                       "union\n"
                       "select M.POS from MOSKITKI M join MOSKIT_TYPES T on T.ID = M.MOS_TP\n"
                       "where M.ORD_ID = :ord_id and coalesce(M.TRANS, 0) <> 0\n"
                       "union\n"
                       "select W.POS from WINS_LIST W join ELEMS E on E.WIN = W.ID\n"
                       "where W.\"ORDER\" = :ord_id and coalesce(E.TRANS_ORD, 0) <> 0\n"
                       "union\n"
                       "select W.POS from FURNITURA T join WINS_LIST W on W.ID = T.WIN_ID\n"
                       "where W.\"ORDER\" = :ord_id and coalesce(T.TRANS, 0) <> 0\n"
                       "union\n"
                       "select W.POS from DOP_ELEMS T join WINS_LIST W on W.ID = T.WIN_ID\n"
                       "where W.\"ORDER\" = :ord_id and coalesce(T.TRANS, 0) <> 0 and :dops = 1"));
    // These queries only read, hence the false flag; the store's inserts and deletes are
    // registered with true.
    for (vh::db::QueryDataSet *ds : {&FurTrans, &DopsTrans, &NetsTrans, &OrderTrans})
        FMainDataSets.push_back({ds, false});
    // The parameter ID is the order's ID, while the selected ID is the window's. Ordering makes
    // the lowest window ID the first row when a position has several.
    WinIDByPOS.setSql(QStringLiteral("select ID from WINS_LIST where \"ORDER\" = :ID and POS = :POS\norder by ID"));
    // TRANSOM holds the sash number, the same value SaveFurnituraRow writes there.
    LoadHandFur.setSql(QStringLiteral("select ID, WIN_ID, COMPON, CNT, COST_ZKUP, COST_PROD, TRANSOM, ZONE, OPEN_TP, "
                                      "ORD_ID, ISUPLOAD, ISDELIVERY, IS_SPISANIE\nfrom FURNITURA\n"
                                      "where WIN_ID = :WIN_ID and TRANSOM = :TRANSOM\norder by ID"));
    FurInfo.setSql(QStringLiteral("select FUR_COMPONENTS.DESCR, coalesce(FUR_COMPONENTS.ART, '') ART,\n"
                                  "COLORS.DESCR as COLOR_DESCR\nfrom FUR_COMPONENTS\n"
                                  "left join COLORS on (COLORS.ID = FUR_COMPONENTS.COLOR)\n"
                                  "where FUR_COMPONENTS.ID = :ID"));
    // Finds stored items by their values, because a grouped row from LoadDops has no ID. The
    // comparisons are plain equalities, so a column that is null never matches. POS is selected
    // rather than filtered on, and an item without a window reports 0; DeleteMatchingItems does
    // the comparison.
    qrGetDopID.setSql(QStringLiteral("select dop_elems.ID, coalesce(PROFILE.CONSTRUCT, 0) as CONSTRUCT,\n"
                                     "coalesce(WINS.POS, 0) as POS\n"
                                     "from dop_elems\n"
                                     "left join PROFILE on (PROFILE.ID = dop_elems.ELEM_ID)\n"
                                     "left join WINS_LIST WINS on (WINS.ID = dop_elems.WIN_ID)\n"
                                     "where dop_elems.ORD_ID = :ORD_ID and coalesce(dop_elems.CONSTR_ID, 0) = 0 and\n"
                                     "dop_elems.INWIN = 'N' and dop_elems.PURP = :PURP and\n"
                                     "dop_elems.ELEM_ID = :ELEM_ID and dop_elems.\"LENGTH\" = :LENGTH and\n"
                                     "dop_elems.CNT = :CNT and dop_elems.WIDTH = :WIDTH and dop_elems.KRAS = :KRAS\n"
                                     "order by dop_elems.ID"));
}

// Leaves LoadDopsSql open for the caller. The pattern goes to LIKE, where an underscore stands for
// exactly one character: "OTL_" matches "OTL1" but not "OTL" or "OTL12".
void TFurDM::LoadDops(int32_t orderId, const QString &purpPattern)
{
    LoadDopsSql.close();
    QString sql;
    // Only this exact pattern reads characteristics, and only with VDTV_SET on, so the table
    // dops_otlv is not touched otherwise. The outer join keeps items that have none. Being grouped
    // by, characteristic and picture split items that are otherwise equal into separate rows.
    if (purpPattern == QLatin1String("OTL_") && VDTV_SET)
        sql = QStringLiteral("select ") + LoadDopsColumns +
              QStringLiteral(",\ndops_otlv.charact, dops_otlv.pic_id, count(*) as CNT\n") + DopJoins +
              QStringLiteral("left outer join dops_otlv on (dop_elems.id = dops_otlv.dops_id)\n") + LoadDopsWhere +
              QStringLiteral("group by ") + LoadDopsGroup + QStringLiteral(",\ndops_otlv.charact, dops_otlv.pic_id");
    else
        sql = QStringLiteral("select ") + LoadDopsColumns +
              QStringLiteral(",\ncast(NULL as varchar(256)) charact, cast(NULL as integer) pic_id, count(*) as CNT\n") +
              DopJoins + LoadDopsWhere + QStringLiteral("group by ") + LoadDopsGroup;
    // The text is set at every call, since it depends on the pattern and on VDTV_SET. It has to
    // come before the parameters, which belong to the statement just set.
    LoadDopsSql.setSql(sql);
    LoadDopsSql.setParam(QStringLiteral("ORD_ID"), orderId);
    LoadDopsSql.setParam(QStringLiteral("PURP"), purpPattern);
    LoadDopsSql.open();
}

// Leaves LoadConstrDops open with the construct's parts; closing first makes the new parameters
// take effect on a fresh read.
void TFurDM::OpenConstrDops(int32_t constrId, int32_t orderId)
{
    LoadConstrDops.close();
    LoadConstrDops.setParam(QStringLiteral("CONSTR_ID"), constrId);
    LoadConstrDops.setParam(QStringLiteral("ORD_ID"), orderId);
    LoadConstrDops.open();
}

// Leaves LoadMos open. One row can stand for several equal nets, with their number in CNT and the
// lowest of their IDs in ID.
void TFurDM::LoadNets(int32_t orderId, int32_t pos)
{
    LoadMos.close();
    LoadMos.setParam(QStringLiteral("ORD_ID"), orderId);
    LoadMos.setParam(QStringLiteral("POS"), pos);
    LoadMos.open();
}

// Fits only queries that take ord_id and pos, as FurTrans, DopsTrans and NetsTrans do. OrderTrans
// takes ord_id and dops and is run by KeptTransferredPositions instead. The rows themselves do not
// matter, only whether there is one.
bool TFurDM::HasTransferredItems(vh::db::QueryDataSet &query, int32_t orderId, int32_t pos)
{
    query.close();
    query.setParam(QStringLiteral("ord_id"), orderId);
    query.setParam(QStringLiteral("pos"), pos);
    query.open();
    const bool found = !query.isEmpty();
    query.close();
    return found;
}

// The order parameter is passed by name because the window queries differ: WinIDByPOS calls it ID
// and WinOfPos ORD_ID. The query is left open on its first row, so a caller can read on. No window
// gives nullopt, which cannot be confused with an ID.
std::optional<int32_t> TFurDM::OpenPositionWindows(vh::db::QueryDataSet &query, const QString &orderParam,
                                                   int32_t orderId, int32_t pos)
{
    query.close();
    query.setParam(orderParam, orderId);
    query.setParam(QStringLiteral("POS"), pos);
    query.open();
    if (query.isEmpty())
        return std::nullopt;
    return query.fieldByName(QStringLiteral("ID")).asInteger();
}

std::optional<int32_t> TFurDM::PositionWindowId(int32_t orderId, int32_t pos)
{
    // The ID is already a copy, so the query can be closed before it is returned.
    const std::optional<int32_t> id = OpenPositionWindows(WinIDByPOS, QStringLiteral("ID"), orderId, pos);
    WinIDByPOS.close();
    return id;
}

// Takes a window ID, not a position, so PositionWindowId has to come first. The rows stay open in
// LoadHandFur for both callers.
void TFurDM::OpenSashRows(int32_t winId, int32_t sashNo)
{
    LoadHandFur.close();
    LoadHandFur.setParam(QStringLiteral("WIN_ID"), winId);
    LoadHandFur.setParam(QStringLiteral("TRANSOM"), sashNo);
    LoadHandFur.open();
}

// False means either that the position has no window or that the sash has no rows. Without a
// window LoadHandFur is not reopened, so its rows belong to this sash only after a true result.
bool TFurDM::OpenSashFurnitura(int32_t orderId, int32_t pos, int32_t sashNo)
{
    const std::optional<int32_t> winId = PositionWindowId(orderId, pos);
    if (!winId)
        return false;
    OpenSashRows(*winId, sashNo);
    return !LoadHandFur.isEmpty();
}

// Unlike OpenSashFurnitura, returns true for a sash without rows and leaves the list empty; false
// means only that the position has no window. The list is cleared first, so no rows of an earlier
// call remain in either case.
bool TFurDM::ReadSashFurnitura(int32_t orderId, int32_t pos, int32_t sashNo, QVector<TStoredFurRow> &rows)
{
    rows.clear();
    const std::optional<int32_t> winId = PositionWindowId(orderId, pos);
    if (!winId)
        return false;
    OpenSashRows(*winId, sashNo);
    for (LoadHandFur.first(); !LoadHandFur.eof(); LoadHandFur.next()) {
        const auto field = [this](const char *name) -> const vh::db::Field & {
            return LoadHandFur.fieldByName(QLatin1String(name));
        };
        // The values are listed in the order in which TStoredFurRow takes them. CNT and both costs
        // come as floating-point numbers, the rest as integers.
        rows.push_back({field("COMPON").asInteger(), field("CNT").asFloat(), field("COST_ZKUP").asFloat(),
                        field("COST_PROD").asFloat(), field("ZONE").asInteger(), field("OPEN_TP").asInteger()});
    }
    LoadHandFur.close();
    return true;
}

TFurComponentInfo TFurDM::FurComponentInfo(int32_t componId)
{
    FurInfo.close();
    FurInfo.setParam(QStringLiteral("ID"), componId);
    FurInfo.open();
    // An unknown component returns this object as it was constructed, and the caller gets no other
    // sign that no row was found.
    TFurComponentInfo info;
    if (!FurInfo.isEmpty()) {
        info.Descr = FurInfo.fieldByName(QStringLiteral("DESCR")).asString();
        info.Art = FurInfo.fieldByName(QStringLiteral("ART")).asString();
        info.ColorDescr = FurInfo.fieldByName(QStringLiteral("COLOR_DESCR")).asString();
    }
    FurInfo.close();
    return info;
}

// Counts the objects that want rows kept. A null module is accepted and makes the object do
// nothing. The module has to outlive the object, because the destructor writes to it.
TFurDM::TKeepOrderRows::TKeepOrderRows(TFurDM *module) : Module(module)
{
    if (Module)
        ++Module->FOrderRowKeepers;
}

TFurDM::TKeepOrderRows::~TKeepOrderRows()
{
    // Keepers may be nested: with two alive, the end of the inner one brings the count from 2 to 1
    // and the rows stay; only the step to 0 drops them. Neither loader refreshes a kept entry, so
    // rows stored in the meantime are not seen until then.
    if (Module && --Module->FOrderRowKeepers == 0) {
        Module->FKeptDopRows.clear();
        Module->FKeptTransferred.clear();
    }
}

// A null result means that nothing is being kept and the caller must ask position by position; an
// empty set means that nothing in the order was handed over. The pointer leads into
// FKeptTransferred, which the last keeper clears, so it must not be used after that.
const std::set<int32_t> *TFurDM::KeptTransferredPositions(int32_t orderId, bool includeDops)
{
    if (FOrderRowKeepers == 0)
        return nullptr;
    // The flag is part of the key because the answers differ: a position where only a DOP_ELEMS
    // row was handed over is in the set for true and missing from the one for false.
    const std::pair<int32_t, bool> key{orderId, includeDops};
    if (const auto kept = FKeptTransferred.find(key); kept != FKeptTransferred.end())
        return &kept->second;
    OrderTrans.close();
    OrderTrans.setParam(QStringLiteral("ord_id"), orderId);
    OrderTrans.setParam(QStringLiteral("dops"), includeDops ? 1 : 0);
    OrderTrans.open();
    std::set<int32_t> positions;
    // A row without a position is skipped, as it could not be assigned to one.
    for (OrderTrans.first(); !OrderTrans.eof(); OrderTrans.next())
        if (const vh::db::Field &pos = OrderTrans.fieldByName(QStringLiteral("POS")); !pos.isNull())
            positions.insert(pos.asInteger());
    OrderTrans.close();
    return &(FKeptTransferred[key] = std::move(positions));
}

// Returns a copy, so the result stays valid after the keepers are gone. The cache is consulted
// only while a keeper lives; otherwise every call reads the database.
std::vector<TStoredDop> TFurDM::LoadDopRows(int32_t orderId, const QString &purpose)
{
    const std::pair<int32_t, QString> key{orderId, purpose};
    if (FOrderRowKeepers > 0)
        if (const auto kept = FKeptDopRows.find(key); kept != FKeptDopRows.end())
            return kept->second;
    LoadDops(orderId, purpose);
    // Keeps null apart from a stored 0, so that each column below can choose its own value for
    // null.
    const auto integer = [this](const char *name) {
        const vh::db::Field &f = LoadDopsSql.fieldByName(QLatin1String(name));
        return f.isNull() ? std::optional<int32_t>() : std::optional<int32_t>(f.asInteger());
    };
    std::vector<TStoredDop> rows;
    for (LoadDopsSql.first(); !LoadDopsSql.eof(); LoadDopsSql.next()) {
        TStoredDop row;
        // POS is null for an item without a window, and such an item is listed under position 0.
        row.Pos = integer("POS").value_or(0);
        row.ElemId = integer("ELEM_ID").value_or(0);
        row.Length = integer("LENGTH").value_or(0);
        row.Width = integer("WIDTH").value_or(0);
        row.CostZkup = LoadDopsSql.fieldByName(QStringLiteral("COST_ZKUP")).value().asCurrency();
        row.CostProd = LoadDopsSql.fieldByName(QStringLiteral("COST_PROD")).value().asCurrency();
        // Null becomes -1 and not 0, because 0 is a valid bar index: SaveDopForPos turns down only
        // a negative one. Items written by SaveDops leave this column null and so read as -1.
        row.VentBarIndex = integer("VENT_VALVE_INSTALLED_PROFILE_ID").value_or(-1);
        row.VentFrom = LoadDopsSql.fieldByName(QStringLiteral("VENT_VALVE_FROM")).asFloat();
        row.VentSash = integer("VENT_VALVE_TRNS").value_or(0);
        rows.push_back(row);
    }
    LoadDopsSql.close();
    if (FOrderRowKeepers > 0)
        FKeptDopRows[key] = rows;
    return rows;
}

// Nullopt covers both a missing parameter row and a null value; a stored 0 is returned as 0.
// PreparedQuery supplies the statement, which runs in OldCostTr, the transaction MosCosts uses
// too.
std::optional<int32_t> TFurDM::ValveColor(int32_t profId)
{
    vh::db::QueryDataSet &query = PreparedQuery(QStringLiteral("SELECT VAL_I\n"
                                                               "FROM PROF_PARAMS\n"
                                                               "WHERE PAR_NAME = 'VEVA_COLOR'\n"
                                                               "AND PROF_ID = :PROF_ID"),
                                                OldCostTr);
    query.close();
    query.setParam(QStringLiteral("PROF_ID"), profId);
    query.open();
    std::optional<int32_t> color;
    if (!query.isEmpty() && !query.fieldByName(QStringLiteral("VAL_I")).isNull())
        color = query.fieldByName(QStringLiteral("VAL_I")).asInteger();
    query.close();
    return color;
}
