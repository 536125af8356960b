/*
 * Holds the installation price catalogue as a chain of lists: the supplier selects the house
 * types, the house type its elements, the element its operation groups, and the group its costs.
 * Moving in one list reloads those under it, while FLoading mutes the scroll handlers during a
 * reload so that the chain runs once. Reads use FDM.TrR. The changes made here go through Write in
 * FDM.TrW, which commits them together or rolls them back and keeps the error text. The write
 * methods do not reload the lists; that is left to the caller.
 */
#include "catalog/business/MntgDM.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/WaitCursor.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Statement.h"
#include "platform/ui/UiHandler.h"

#include <exception>
#include <optional>

using vh::db::Value;

namespace {

// The description of element G by its kind.
#define VH_ELEMENT_DESCR                                                                                               \
    "case G.MON_GROUP_ID "                                                                                             \
    "when 1 then (select K.DESCR from MON_GROUP K where K.ID = G.DATA_ID) "                                            \
    "when 2 then (select trim(W.DESCR) from WIN_TYPES W where W.ID = G.DATA_ID) || ' ' || "                            \
    "(select M.DESCR from MON_GEO M where M.ID = G.DATA_ID2) "                                                         \
    "when 3 then (select D.DESCR from MON_DOPS_GROUPS D where D.ID = G.DATA_ID) end DESCR "

// DATA_ID points to a different table for each kind: MON_GROUP for 1, WIN_TYPES for 2 (with
// DATA_ID2 in MON_GEO), MON_DOPS_GROUPS for 3. For kind 2 a missing part makes the whole
// description null, as joining text with null does in SQL. The macro's text ends in a space, which
// separates it from the next keyword.
constexpr char ElementsSql[] =
    "select G.ID, G.MON_GROUP_ID, G.DATA_ID, G.DATA_ID2, G.MON_HOUSE_TYPE_ID, G.MON_PROV_ID, " VH_ELEMENT_DESCR
    "from MON_GROUP_SETTED G where G.MON_HOUSE_TYPE_ID = :ID and G.USE = 1 and G.MON_PROV_ID = :PROV order by G.ID";

// Every live element of a live house type with a live operation group, of any supplier.
constexpr char TemplatesSql[] = "select distinct H.DESCR HOUSE_DESCR, K.DESCR GRP_DESCR, G.ID, " VH_ELEMENT_DESCR
                                "from MON_GROUP_SETTED G join MON_HOUSE_TYPE H on H.ID = G.MON_HOUSE_TYPE_ID "
                                "join MON_GROUP K on K.ID = G.MON_GROUP_ID "
                                "where G.USE = 1 and H.USE = 1 and exists (select 1 from MON_OPER_TYPE_SETTED S "
                                "where S.MON_GROUP_SETTED_ID = G.ID and S.USE = 1) order by 1, 2, 3";
#undef VH_ELEMENT_DESCR

// Lists the costs of one supplier across all its elements. A cost drops out as soon as its
// element, operation, operation group, operation type or house type is switched off. The left join
// keeps operations that have no MON_USLUGI row, and GEO_DESCR is filled for elements of kind 2
// only.
constexpr char AllListSql[] =
    "select K.DESCR, OT.DESCR OP_TP_DESCR, O.DESCR OP_DESCR, U.DESCR USL_DESCR, C.ID, C.COST, C.COST_ZAKUP, "
    "C.UNIT, C.INTABLE, C.HAND, H.DESCR HOUSE_DESCR, G.DATA_ID, G.DATA_ID2, G.MON_GROUP_ID, "
    "case G.MON_GROUP_ID "
    "when 2 then (select trim(W.DESCR) from WIN_TYPES W where W.ID = G.DATA_ID) "
    "when 3 then (select D.DESCR from MON_DOPS_GROUPS D where D.ID = G.DATA_ID) "
    "else K.DESCR end TP_DESCR, "
    "iif(G.MON_GROUP_ID = 2, (select M.DESCR from MON_GEO M where M.ID = G.DATA_ID2), null) GEO_DESCR "
    "from MON_GROUP_SETTED G join MON_GROUP K on K.ID = G.MON_GROUP_ID "
    "join MON_COSTS C on C.GROUP_SETTED_ID = G.ID join MON_OPER O on O.ID = C.OPER "
    "left join MON_USLUGI U on U.ID = O.USLUG_ID join MON_OPER_TYPE_SETTED S on S.ID = C.MON_TYPE_ID "
    "join MON_OPER_TYPE OT on OT.ID = S.MON_OPER_TYPE_ID join MON_HOUSE_TYPE H on H.ID = G.MON_HOUSE_TYPE_ID "
    "where G.USE = 1 and C.USE = 1 and O.USE_OPER = 1 and S.USE = 1 and OT.USE = 1 and H.USE = 1 "
    "and G.MON_PROV_ID = :PROV and C.MON_PROV_ID = :PROV and S.MON_PROV_ID = :PROV order by C.ID";

using Params = std::vector<std::pair<QString, Value>>;

// The rows of a one-off select in TrR.
void ForEachRow(vh::db::Transaction &tr, const QString &sql, const Params &params,
                const std::function<void(vh::db::Statement &)> &row)
{
    // The transaction is left running afterwards, so later reads share it.
    if (!tr.isActive())
        tr.start();
    vh::db::Statement st(tr, sql);
    for (const auto &[name, value] : params)
        st.setParam(name, value);
    st.execute();
    // The callback has to take its values before it returns, as the next fetch moves on. With no
    // rows it is never called, and the caller's initial value stands.
    while (st.fetch())
        row(st);
}

// The select must give the ID first and the description second; the pairs come out the other way
// round, description first.
TIdItems IdItems(vh::db::Transaction &tr, const QString &sql)
{
    TIdItems items;
    ForEachRow(tr, sql, {}, [&](vh::db::Statement &st) {
        items.emplace_back(st.value(1).asString().trimmed(), st.value(0).asInt());
    });
    return items;
}

} // namespace

TMntgDM::TMntgDM(TDM &dm, QObject *parent) : QObject(parent), FDM(dm)
{
    // Pairs each data set with its select. The constructor opens none of them; the named
    // parameters are filled by the reload methods before each opening.
    const std::pair<vh::db::QueryDataSet *, const char *> selects[] = {
        {&MonProv, "select * from MON_PROVIDERS order by ID"},
        {&Houses, "select * from MON_HOUSE_TYPE where USE = 1 and MON_PROV_ID = :PROV order by ID"},
        {&qGetGrp, ElementsSql},
        {&GroupsUsl, "select S.ID, S.MON_OPER_TYPE_ID, S.MON_GROUP_SETTED_ID, T.DESCR from MON_OPER_TYPE_SETTED S "
                     "join MON_OPER_TYPE T on T.ID = S.MON_OPER_TYPE_ID "
                     "where S.MON_GROUP_SETTED_ID = :ID and S.USE = 1 and S.MON_PROV_ID = :PROV order by S.ID"},
        {&Costs, "select * from MON_COSTS_S(:HOUSE_TP_IN, :WIN_TP_IN, :GEO_TP_IN, :GRP_IN, :GROUP_SETTED_ID, "
                 ":MON_PROV_ID_IN)"},
        {&GrpUs, "select * from MON_OPER_TYPE where USE = 1 and MON_PROV_ID = :PROV order by ID"},
        {&Oper, "select * from MON_OPER where USE_OPER = 1 and MON_PROV_ID = :PROV order by ID"},
        {&DopGr, "select * from MON_DOPS_GROUPS where USE = 1 and MON_PROV_ID = :PROV order by ID"},
        {&Uslugi, "select ID, DESCR, PROVIDER_ID from MON_USLUGI order by ID"},
        {&qrProviders, "select ID, NAME from PROVIDERS where ENABLED = 1 order by ID"},
        {&AllList, AllListSql},
        {&WinTypes, "select * from WIN_TYPES order by ID"},
        {&Geo, "select * from MON_GEO order by ID"},
        {&qPurps, "select * from DOP_ELEM_PURPS order by DESCR"},
        {&qProf, "select P.ID, P.DESCR, C.DESCR COLOR, P.ART, P.GABAR from PROFILE P "
                 "left join COLORS C on C.ID = P.COLOR_ID where P.PURP = :PURP order by P.ID"},
        {&qMsk, "select * from MOSKIT_TYPES order by ID"},
        {&qSelTmp, TemplatesSql},
    };
    for (const auto &[ds, sql] : selects) {
        ds->setParent(this);
        SetUpQuery(*ds, FDM.TrR, QString::fromUtf8(sql));
    }

    SetUpWrites();

    using vh::db::FieldType;
    // A working list with no select behind it: LoadExtraItems fills it, AddExtraItem extends it,
    // and only SaveExtraItems carries it to MON_DOPS.
    cdsInElem.setParent(this);
    cdsInElem.addFieldDef(QStringLiteral("Descr"), FieldType::VarChar, 256);
    cdsInElem.addFieldDef(QStringLiteral("ID"), FieldType::Integer);
    cdsInElem.addFieldDef(QStringLiteral("TableID"), FieldType::Integer);
    cdsInElem.addFieldDef(QStringLiteral("Art"), FieldType::VarChar, 256);
    cdsInElem.addFieldDef(QStringLiteral("Gabar"), FieldType::Double);
    cdsInElem.addFieldDef(QStringLiteral("Color"), FieldType::VarChar, 256);
    cdsInElem.createDataSet();

    // Moving in a list reloads the lists under it, except while the lists are being reopened.
    Houses.afterScroll = [this](vh::db::DataSet &) {
        if (!FLoading)
            ReloadElements();
    };
    qGetGrp.afterScroll = [this](vh::db::DataSet &) {
        if (!FLoading)
            ReloadOperationGroups();
    };
    GroupsUsl.afterScroll = [this](vh::db::DataSet &) {
        if (!FLoading)
            ReloadCosts();
    };
    // Moving to another group refills the working list, so additions that have not been saved are
    // dropped.
    DopGr.afterScroll = [this](vh::db::DataSet &) {
        if (!FLoading)
            LoadExtraItems(CurrentId(DopGr));
    };
    // The FLoading test sits inside the method here, because DataModuleCreate calls it directly as
    // well.
    MonProv.afterScroll = [this](vh::db::DataSet &) { MonProvAfterScroll(); };
}

QString TMntgDM::DeleteErrorCaption() { return QStringLiteral("Ошибка при удалении элемента. Элемент не удален!"); }

QString TMntgDM::SaveErrorCaption()
{
    return QStringLiteral("Ошибка при сохранении элементов. Элементы не сохранены!");
}

int32_t TMntgDM::CurrentSupplier() const { return CurrentId(MonProv); }

TMntgDM *MntgDM = nullptr;

void TMntgDM::DataModuleCreate()
{
    // Opening the suppliers may already fire the scroll handler. It is muted so that the whole
    // chain is loaded once, by the explicit call below.
    FLoading = true;
    MonProv.open();
    FLoading = false;
    MonProvAfterScroll();
    // These lists do not depend on the supplier, so they are opened here and not in
    // MonProvAfterScroll.
    for (vh::db::QueryDataSet *ds : {&qMsk, &Uslugi, &qrProviders})
        Reopen(*ds);
}

void TMntgDM::MonProvAfterScroll()
{
    if (FLoading)
        return;
    const int32_t prov = CurrentSupplier();
    // The flag is known to be false at this point, so it can simply be set and cleared; the
    // methods below save and restore it instead.
    FLoading = true;
    ReopenWith(Houses, QStringLiteral("PROV"), prov);
    for (vh::db::QueryDataSet *ds : {&GrpUs, &Oper, &DopGr})
        ReopenWith(*ds, QStringLiteral("PROV"), prov);
    FLoading = false;
    // Must follow the reopening of Houses, since the elements are selected by its current row.
    ReloadElements();
    ReloadAllList();
}

// Loads the elements of the current house type and then everything under them.
void TMntgDM::ReloadElements()
{
    qGetGrp.close();
    qGetGrp.setParam(QStringLiteral("ID"), CurrentId(Houses));
    qGetGrp.setParam(QStringLiteral("PROV"), CurrentSupplier());
    // The former value is put back afterwards, so a caller that has already muted the handlers
    // keeps them muted.
    const bool loading = std::exchange(FLoading, true);
    qGetGrp.open();
    FLoading = loading;
    // Called directly because the handler was muted during the opening. It also has to run when
    // the element list is empty, or the lists below would keep the rows of the previous house
    // type.
    ReloadOperationGroups();
}

// Follows the same pattern as ReloadElements, one level down: new parameters, a muted opening,
// then the costs.
void TMntgDM::ReloadOperationGroups()
{
    GroupsUsl.close();
    GroupsUsl.setParam(QStringLiteral("ID"), CurrentId(qGetGrp));
    GroupsUsl.setParam(QStringLiteral("PROV"), CurrentSupplier());
    const bool loading = std::exchange(FLoading, true);
    GroupsUsl.open();
    FLoading = loading;
    ReloadCosts();
}

void TMntgDM::ReloadCosts()
{
    // With no current element the window and geometry parameters are passed as 0 instead of being
    // read from a row that does not exist.
    const bool element = qGetGrp.active() && !qGetGrp.isEmpty();
    Costs.close();
    Costs.setParam(QStringLiteral("HOUSE_TP_IN"), CurrentId(Houses));
    // DATA_ID and DATA_ID2 are passed as they stand for every kind of element; only for kind 2 are
    // they a window type and a geometry.
    Costs.setParam(QStringLiteral("WIN_TP_IN"),
                   element ? qGetGrp.fieldByName(QStringLiteral("DATA_ID")).asInteger() : 0);
    Costs.setParam(QStringLiteral("GEO_TP_IN"),
                   element ? qGetGrp.fieldByName(QStringLiteral("DATA_ID2")).asInteger() : 0);
    // This is the ID of the MON_OPER_TYPE_SETTED row, the link between element and operation type,
    // and not the ID of the operation type itself.
    Costs.setParam(QStringLiteral("GRP_IN"), CurrentId(GroupsUsl));
    Costs.setParam(QStringLiteral("GROUP_SETTED_ID"), CurrentId(qGetGrp));
    Costs.setParam(QStringLiteral("MON_PROV_ID_IN"), CurrentSupplier());
    Costs.open();
}

// Depends on the supplier alone, so moving between houses or elements does not refresh it. After a
// change of costs it has to be called separately.
void TMntgDM::ReloadAllList() { ReopenWith(AllList, QStringLiteral("PROV"), CurrentSupplier()); }

TIdItems TMntgDM::FillWinTypes()
{
    return IdItems(FDM.TrR, QStringLiteral("select ID, DESCR from WIN_TYPES order by ID"));
}

TIdItems TMntgDM::FillGeoTypes()
{
    return IdItems(FDM.TrR, QStringLiteral("select ID, DESCR from MON_GEO order by ID"));
}

// Unlike the other fill methods it returns the ID as text, and rows with a blank ID are left out.
std::vector<std::pair<QString, QString>> TMntgDM::FillPurposes()
{
    std::vector<std::pair<QString, QString>> items;
    ForEachRow(FDM.TrR, QStringLiteral("select ID, DESCR from DOP_ELEM_PURPS order by DESCR"), {},
               [&](vh::db::Statement &st) {
                   const QString id = st.value(0).asString().trimmed();
                   if (!id.isEmpty())
                       items.emplace_back(st.value(1).asString(), id);
               });
    return items;
}

// Changes the working list only. Art, Gabar and Color are not filled here; LoadExtraItems looks
// them up for profiles once the item has been saved and is loaded again.
void TMntgDM::AddExtraItem(int32_t id, const QString &description, int32_t tableKind)
{
    cdsInElem.append();
    cdsInElem.fieldByName(QStringLiteral("ID")).setAsInteger(id);
    cdsInElem.fieldByName(QStringLiteral("Descr")).setAsString(description);
    cdsInElem.fieldByName(QStringLiteral("TableID")).setAsInteger(tableKind);
    cdsInElem.post();
}

void TMntgDM::LoadExtraItems(int32_t groupId)
{
    // Whatever was in the working list is discarded, including unsaved additions.
    cdsInElem.emptyDataSet();
    // The members are collected first, so their select is finished before the lookups below run
    // their own.
    std::vector<std::pair<int32_t, int32_t>> members;
    ForEachRow(FDM.TrR,
               QStringLiteral("select ELEM_ID, TABLE_ID from MON_DOPS where DOPS_GROUP_ID = :GRP and MON_PROV_ID = "
                              ":PROV order by ID"),
               {{QStringLiteral("GRP"), groupId}, {QStringLiteral("PROV"), CurrentSupplier()}},
               [&](vh::db::Statement &st) { members.emplace_back(st.value(0).asInt(), st.value(1).asInt()); });
    for (const auto &[id, table] : members) {
        cdsInElem.append();
        cdsInElem.fieldByName(QStringLiteral("ID")).setAsInteger(id);
        cdsInElem.fieldByName(QStringLiteral("TableID")).setAsInteger(table);
        // Kind 1 is a row of PROFILE and kind 2 a row of MOSKIT_TYPES. A member of another kind
        // still gets its ID and TableID, without a description, so that saving the group does not
        // lose it.
        if (table == 1) {
            const TProfileInfo p = GetProfileInfo(id);
            cdsInElem.fieldByName(QStringLiteral("Descr")).setAsString(p.Descr);
            cdsInElem.fieldByName(QStringLiteral("Art")).setAsString(p.Art);
            cdsInElem.fieldByName(QStringLiteral("Gabar")).setAsFloat(p.Gabar);
            cdsInElem.fieldByName(QStringLiteral("Color")).setAsString(p.Color);
        } else if (table == 2) {
            cdsInElem.fieldByName(QStringLiteral("Descr")).setAsString(GetNetName(id));
        }
        cdsInElem.post();
    }
    // Leaves the list on its first row instead of the one added last.
    cdsInElem.first();
}

// An unknown ID gives an info with its initial values, not an error.
TProfileInfo TMntgDM::GetProfileInfo(int32_t id)
{
    TProfileInfo info;
    ForEachRow(
        FDM.TrR,
        QStringLiteral("select P.DESCR, P.ART, P.GABAR, C.DESCR from PROFILE P left join COLORS C on C.ID = "
                       "P.COLOR_ID where P.ID = :ID"),
        {{QStringLiteral("ID"), id}}, [&](vh::db::Statement &st) {
            // The fields are filled in the order description, article, colour, size, while the
            // select returns the size before the colour, hence index 3 before 2.
            info = {st.value(0).asString(), st.value(1).asString(), st.value(3).asString(), st.value(2).asDouble()};
        });
    return info;
}

// Returns an empty name for an unknown ID.
QString TMntgDM::GetNetName(int32_t id)
{
    QString name;
    ForEachRow(FDM.TrR, QStringLiteral("select DESCR from MOSKIT_TYPES where ID = :ID"), {{QStringLiteral("ID"), id}},
               [&](vh::db::Statement &st) { name = st.value(0).asString(); });
    return name;
}

// Neither starts nor commits a transaction, so it belongs inside the work passed to Write. Errors
// travel up as exceptions, which Write catches.
void TMntgDM::Exec(const QString &sql, const Params &params)
{
    vh::db::Statement st(FDM.TrW, sql);
    for (const auto &[name, value] : params)
        st.setParam(name, value);
    st.execute();
}

// Runs the work as one unit and reports success as a bool. An empty caption means that no message
// is shown; the caller then learns the reason from the last error, as the bulk runs do.
bool TMntgDM::Write(const std::function<void()> &work, const QString &caption, bool alwaysCommit, bool waitCursor)
{
    // A transaction that is already running is joined, so its earlier changes are committed or
    // rolled back together with this work.
    if (!FDM.TrW.isActive())
        FDM.TrW.start();
    std::optional<TWaitCursor> cursor;
    if (waitCursor)
        cursor.emplace();
    try {
        work();
        // Without alwaysCommit, work that has ended the transaction itself is accepted and no
        // second commit is tried. With it, the commit is always called.
        if (alwaysCommit || FDM.TrW.isActive())
            FDM.TrW.commit();
        return true;
    } catch (const std::exception &e) {
        // Stays until the next failure replaces it; a success does not clear it.
        FLastError = QString::fromUtf8(e.what());
        if (FDM.TrW.isActive())
            FDM.TrW.rollback();
        // The wait cursor ends before the message box opens, so the user does not answer it under
        // a busy pointer.
        cursor.reset();
        if (!caption.isEmpty())
            vh::ui::messageBox(QString::fromUtf8(e.what()), caption, vh::ui::MbOk | vh::ui::MbIconError);
        return false;
    }
}

// Removes the group's members of every supplier. It does not commit, so it has to run within
// Write.
void TMntgDM::DeleteExtraItems(int32_t groupId)
{
    Exec(QStringLiteral("delete from MON_DOPS where DOPS_GROUP_ID = :GRP"), {{QStringLiteral("GRP"), groupId}});
}

bool TMntgDM::SaveExtraItems(int32_t groupId)
{
    // 0 means that no group is chosen. No message is shown and the last error is not touched.
    if (groupId == 0)
        return false;
    return Write(
        [&] {
            // The stored members are replaced as a whole: for a group of three with one added,
            // three rows are deleted and four inserted. Both steps share a transaction, so a
            // failed insert brings the old members back.
            DeleteExtraItems(groupId);
            // The loop leaves the working list at its end; a caller that shows the current row has
            // to position it again.
            for (cdsInElem.first(); !cdsInElem.eof(); cdsInElem.next())
                Exec(QStringLiteral("insert into MON_DOPS (ELEM_ID, TABLE_ID, DOPS_GROUP_ID, MON_PROV_ID) values "
                                    "(:ELEM, :TBL, :GRP, :PROV)"),
                     {{QStringLiteral("ELEM"), cdsInElem.fieldByName(QStringLiteral("ID")).value()},
                      {QStringLiteral("TBL"), cdsInElem.fieldByName(QStringLiteral("TableID")).value()},
                      {QStringLiteral("GRP"), groupId},
                      {QStringLiteral("PROV"), CurrentSupplier()}});
        },
        SaveErrorCaption(), true);
}

// The new element belongs to the current supplier. The insert does not name USE, while the element
// list shows only rows with USE = 1, so that value has to come from the database. A failure is
// silent apart from the false result and the last error.
bool TMntgDM::AddElement(int32_t houseType, int32_t kind, int32_t dataId, int32_t dataId2)
{
    return Write(
        [&] {
            Exec(QStringLiteral("insert into MON_GROUP_SETTED (MON_HOUSE_TYPE_ID, MON_GROUP_ID, DATA_ID, DATA_ID2, "
                                "MON_PROV_ID) values (:HOUSE, :KIND, :DATA, :DATA2, :PROV)"),
                 {{QStringLiteral("HOUSE"), houseType},
                  {QStringLiteral("KIND"), kind},
                  {QStringLiteral("DATA"), dataId},
                  {QStringLiteral("DATA2"), dataId2},
                  {QStringLiteral("PROV"), CurrentSupplier()}});
        },
        QString(), false);
}

// The elementId is a MON_GROUP_SETTED.ID, and the row written here is what later appears in
// GroupsUsl.
bool TMntgDM::AddOperationGroup(int32_t operTypeId, int32_t elementId)
{
    return Write(
        [&] {
            Exec(QStringLiteral("insert into MON_OPER_TYPE_SETTED (MON_OPER_TYPE_ID, MON_GROUP_SETTED_ID, "
                                "MON_PROV_ID) values (:TP, :ELEM, :PROV)"),
                 {{QStringLiteral("TP"), operTypeId},
                  {QStringLiteral("ELEM"), elementId},
                  {QStringLiteral("PROV"), CurrentSupplier()}});
        },
        QString(), false);
}

// Adds the operation to whatever the lists currently stand on: house type, element, operation
// group and supplier. The caller must have positioned them first.
bool TMntgDM::AddOperationCost(int32_t operId)
{
    // As in ReloadCosts, no current element gives 0 for both types.
    const bool element = qGetGrp.active() && !qGetGrp.isEmpty();
    const int32_t winType = element ? qGetGrp.fieldByName(QStringLiteral("DATA_ID")).asInteger() : 0;
    const int32_t geoType = element ? qGetGrp.fieldByName(QStringLiteral("DATA_ID2")).asInteger() : 0;
    return Write(
        [&] {
            Exec(QStringLiteral("execute procedure MON_COSTS_IU(:HOUSE_TP, :WIN_TP, :GEO_TP, 1, :OPER_ID, '', 0, 0, "
                                "'N', :GRP_IN, 0, 0, :GROUP_SETTED_ID, :MON_PROV_ID, 0)"),
                 {{QStringLiteral("HOUSE_TP"), CurrentId(Houses)},
                  {QStringLiteral("WIN_TP"), winType},
                  {QStringLiteral("GEO_TP"), geoType},
                  {QStringLiteral("OPER_ID"), operId},
                  {QStringLiteral("GRP_IN"), CurrentId(GroupsUsl)},
                  {QStringLiteral("GROUP_SETTED_ID"), CurrentId(qGetGrp)},
                  {QStringLiteral("MON_PROV_ID"), CurrentSupplier()}});
        },
        QString(), false);
}

// Overwrites both prices and leaves INTABLE alone, so a cost that uses a price table goes on using
// it. The wait cursor is switched off for this write, which the bulk runs repeat for each cost.
bool TMntgDM::SetCostPrices(int32_t costId, vh::Currency salePrice, vh::Currency purchasePrice)
{
    return Write(
        [&] {
            Exec(QStringLiteral("update MON_COSTS set COST = :COST, COST_ZAKUP = :ZAKUP where ID = :ID"),
                 {{QStringLiteral("COST"), salePrice},
                  {QStringLiteral("ZAKUP"), purchasePrice},
                  {QStringLiteral("ID"), costId}});
        },
        QString(), false, false);
}

bool TMntgDM::AddCostTableRow(int32_t costId, double p1, double p2, vh::Currency salePrice, vh::Currency purchasePrice)
{
    return Write(
        [&] {
            // The mark and the row are written in one transaction, so a failed insert does not
            // leave the cost marked as having a table. Repeating the mark for each further row
            // does no harm.
            Exec(QStringLiteral("update MON_COSTS set INTABLE = 'Y' where ID = :ID"), {{QStringLiteral("ID"), costId}});
            Exec(QStringLiteral("insert into MON_COST_TBL (COST_ID, P1, P2, COSTS, COST_ZKUP) values (:ID, :P1, :P2, "
                                ":COSTS, :ZKUP)"),
                 {{QStringLiteral("ID"), costId},
                  {QStringLiteral("P1"), p1},
                  {QStringLiteral("P2"), p2},
                  {QStringLiteral("COSTS"), salePrice},
                  {QStringLiteral("ZKUP"), purchasePrice}});
        },
        QString(), false);
}

bool TMntgDM::ClearCostTable(int32_t costId)
{
    return Write(
        [&] {
            // Undoes AddCostTableRow: the mark goes back to N and all bands of the cost are really
            // deleted, not just switched off.
            Exec(QStringLiteral("update MON_COSTS set INTABLE = 'N' where ID = :ID"), {{QStringLiteral("ID"), costId}});
            Exec(QStringLiteral("delete from MON_COST_TBL where COST_ID = :ID"), {{QStringLiteral("ID"), costId}});
        },
        QString(), false);
}

// Switches the current element off instead of deleting its rows; the selects above leave out
// anything with USE = 0.
bool TMntgDM::DeleteElement()
{
    if (!qGetGrp.active() || qGetGrp.isEmpty())
        return false;
    const int32_t element = CurrentId(qGetGrp);
    return Write(
        [&] {
            const Params id{{QStringLiteral("ID"), element}};
            // The element's operation groups and costs are switched off with it, in the same
            // transaction, so that no live row is left under a dead element.
            Exec(QStringLiteral("update MON_OPER_TYPE_SETTED set USE = 0 where MON_GROUP_SETTED_ID = :ID"), id);
            Exec(QStringLiteral("update MON_COSTS set USE = 0 where GROUP_SETTED_ID = :ID"), id);
            Exec(QStringLiteral("update MON_GROUP_SETTED set USE = 0 where ID = :ID"), id);
        },
        DeleteErrorCaption(), true);
}

bool TMntgDM::DeleteOperationGroup()
{
    if (!GroupsUsl.active() || GroupsUsl.isEmpty())
        return false;
    // MON_COSTS.MON_TYPE_ID refers to this link row, so only the costs of this element's group are
    // switched off, not those of the same operation type elsewhere.
    const int32_t setting = CurrentId(GroupsUsl);
    return Write(
        [&] {
            const Params id{{QStringLiteral("ID"), setting}};
            Exec(QStringLiteral("update MON_COSTS set USE = 0 where MON_TYPE_ID = :ID"), id);
            Exec(QStringLiteral("update MON_OPER_TYPE_SETTED set USE = 0 where ID = :ID"), id);
        },
        DeleteErrorCaption(), true);
}

// Switches off only the cost row; its bands in MON_COST_TBL stay.
bool TMntgDM::DeleteCost()
{
    if (!Costs.active() || Costs.isEmpty())
        return false;
    const int32_t cost = CurrentId(Costs);
    return Write(
        [&] {
            Exec(QStringLiteral("update MON_COSTS set USE = 0 where ID = :ID"), {{QStringLiteral("ID"), cost}});
        },
        DeleteErrorCaption(), true);
}

// Used by the bulk copy before it fills a target anew, so it takes an element ID and does not look
// at the current row.
bool TMntgDM::ClearElementCosts(int32_t elementId)
{
    return Write(
        [&] {
            Exec(QStringLiteral("execute procedure MON_CLEAR_COST(:ID)"), {{QStringLiteral("ID"), elementId}});
        },
        QString(), false);
}

// The house type, window type and geometry describe the target element, in the order ElementKey
// returns them. The row's two prices are not passed on; SetCostPrices is what writes prices.
bool TMntgDM::CopyTemplateCost(const TTemplateCost &row, int32_t elementId, int32_t houseType, int32_t winType,
                               int32_t geoType)
{
    return Write(
        [&] {
            Exec(QStringLiteral("execute procedure MON_IU_V2(:HOUSE_TP, :WIN_TP, :GEO_TP, :OP, :UNIT, 0, 0, :INTABLE, "
                                ":OP_TP, :G_S, :PROV)"),
                 {{QStringLiteral("HOUSE_TP"), houseType},
                  {QStringLiteral("WIN_TP"), winType},
                  {QStringLiteral("GEO_TP"), geoType},
                  {QStringLiteral("OP"), row.Oper},
                  {QStringLiteral("UNIT"), row.Unit},
                  {QStringLiteral("INTABLE"), row.InTable ? 1 : 0},
                  {QStringLiteral("OP_TP"), row.OperTypeId},
                  {QStringLiteral("G_S"), elementId},
                  {QStringLiteral("PROV"), CurrentSupplier()}});
        },
        QString(), false);
}

// Returns each live cost together with its own ID, which the price copy needs to update the rows
// of a target. The supplier is not part of the condition, so an element of any supplier can serve
// as the template.
std::vector<std::pair<int32_t, TTemplateCost>> TMntgDM::TemplateCosts(int32_t elementId)
{
    std::vector<std::pair<int32_t, TTemplateCost>> rows;
    ForEachRow(FDM.TrR,
               QStringLiteral("select C.ID, C.OPER, S.MON_OPER_TYPE_ID, C.UNIT, C.COST, C.COST_ZAKUP, C.INTABLE "
                              "from MON_COSTS C join MON_GROUP_SETTED G on G.ID = C.GROUP_SETTED_ID "
                              "join MON_OPER_TYPE_SETTED S on S.ID = C.MON_TYPE_ID "
                              "join MON_OPER_TYPE T on T.ID = S.MON_OPER_TYPE_ID "
                              "where G.ID = :ID and C.USE = 1 and G.USE = 1 and S.USE = 1 and T.USE = 1 order by C.ID"),
               {{QStringLiteral("ID"), elementId}}, [&](vh::db::Statement &st) {
                   TTemplateCost row;
                   row.Oper = st.value(1).asInt();
                   row.OperTypeId = st.value(2).asInt();
                   row.Unit = st.value(3).asInt();
                   row.Cost = st.value(4).asCurrency();
                   row.CostZakup = st.value(5).asCurrency();
                   // Turned into a bool here, so callers need not know the column's letters.
                   row.InTable = st.value(6).asString() == QStringLiteral("Y");
                   rows.emplace_back(st.value(0).asInt(), row);
               });
    return rows;
}

// Gives house type, DATA_ID and DATA_ID2 in that order, or nothing when the element does not exist
// or is switched off.
std::optional<std::array<int32_t, 3>> TMntgDM::ElementKey(int32_t elementId)
{
    std::optional<std::array<int32_t, 3>> key;
    ForEachRow(FDM.TrR,
               QStringLiteral("select MON_HOUSE_TYPE_ID, DATA_ID, DATA_ID2 from MON_GROUP_SETTED where ID = :ID and "
                              "USE = 1"),
               {{QStringLiteral("ID"), elementId}}, [&](vh::db::Statement &st) {
                   key = std::array<int32_t, 3>{st.value(0).asInt(), st.value(1).asInt(), st.value(2).asInt()};
               });
    return key;
}
