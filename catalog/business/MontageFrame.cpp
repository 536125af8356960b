/*
 * Runs a price editor in which four lists, house type, construction type, geometry type and
 * operation group, select the rows of a fifth, the costs. Moving in one of the four leads to
 * HousesAfterScroll, which reopens Costs with the four current IDs. The queries read through
 * dm.TrR, while posted and deleted rows go through update objects bound to dm.TrW from the
 * after-post and after-delete handlers. The constructor only prepares this; RefreshData opens the
 * lists.
 */
#include "catalog/business/MontageFrame.h"

#include "catalog/business/MontCostTbl.h"
#include "catalog/business/MontageGrids.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>

using vh::db::DataSet;
using vh::db::QueryDataSet;

namespace {

void CachedWrites(QueryDataSet &ds, TvhIBUpdateSQL &u, TDM &dm, const QString &insert, const QString &modify,
                  const QString &remove)
{
    // Posted rows stay in the dataset's cache until updates are applied, so each dataset set up
    // here also needs handlers that apply them. In the statements, OLD_ names the value before the
    // edit, which still finds the row if the field was changed.
    ds.setCachedUpdates(true);
    u.insertSql().setText(insert);
    u.modifySql().setText(modify);
    u.deleteSql().setText(remove);
    u.SetUpdateTransaction(&dm.TrW);
    ds.setUpdateObject(&u);
}

QWidget *Titled(const char *title, QWidget *content)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(QString::fromUtf8(title), box));
    content->setParent(box);
    layout->addWidget(content);
    return box;
}

} // namespace

TfrMontage::TfrMontage(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("frMontage"));
    SetUpQuery(Houses, dm.TrR, QStringLiteral("select * from MON_HOUSE_TYPE order by ID"));
    SetUpQuery(WinTypes, dm.TrR, QStringLiteral("select * from WIN_TYPES order by ID"));
    SetUpQuery(Geo, dm.TrR, QStringLiteral("select * from MON_GEO order by DESCR"));
    SetUpQuery(Groups, dm.TrR, QStringLiteral("select * from MON_OPER_TYPE order by ID"));
    // Costs without a supplier or element: the first editor's own.
    SetUpQuery(Costs, dm.TrR,
               QStringLiteral("select * from MON_COSTS_S(:HOUSE_TP_IN, :WIN_TP_IN, :GEO_TP_IN, :GRP_IN, null, null)"));
    SetUpQuery(Uslugi, dm.TrR, QStringLiteral("select * from MON_USLUGI order by ID"));

    Houses.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_MON_HOUSE_TYPE_ID"));
    CachedWrites(Houses, HousesU, dm, QStringLiteral("insert into MON_HOUSE_TYPE (ID, DESCR) values (:ID, :DESCR)"),
                 QStringLiteral("update MON_HOUSE_TYPE set DESCR = :DESCR where ID = :OLD_ID"),
                 QStringLiteral("delete from MON_HOUSE_TYPE where ID = :OLD_ID"));
    Groups.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_MON_OPER_TYPE_ID"));
    CachedWrites(Groups, GroupsU, dm, QStringLiteral("insert into MON_OPER_TYPE (ID, DESCR) values (:ID, :DESCR)"),
                 QStringLiteral("update MON_OPER_TYPE set ID = :ID, DESCR = :DESCR where ID = :OLD_ID"),
                 QStringLiteral("delete from MON_OPER_TYPE where ID = :OLD_ID"));
    GroupsU.AutoCommit = true;
    // A cost is committed at once: the list reads it back for the ID and operation the database gave it.
    CostsU.AutoCommit = true;
    // Inserting and changing a cost use the same call, and no cost ID is passed, so Costs has no
    // generator field as Houses and Groups have.
    const QString costWrite = QStringLiteral(
        "execute procedure MON_COSTS_IU(:HOUSE_TP, :WIN_TP, :GEO_TP, :USE, :OPER_ID, :OPER_DESCR, :UNIT, :COST, "
        ":INTABLE, :GRP, :USLUG_ID, :COST_ZKUP, null, null, null)");
    // A cost goes with its operation (the database removes the cost of a deleted operation).
    CachedWrites(Costs, CostsU, dm, costWrite, costWrite,
                 QStringLiteral("delete from MON_OPER where ID = :OLD_OPER_ID"));

    // The data module is held by reference and must outlive the handlers that copy this function.
    const auto apply = [&dm](DataSet &ds) { dm.Apply(ds, false); };
    Houses.afterPost = Houses.afterDelete = apply;
    Costs.afterDelete = apply;
    // The database gives a new cost its ID and operation: the list is read again, on the same cost.
    Costs.afterPost = [this, apply](DataSet &ds) {
        // Read before applying, because HousesAfterScroll closes and reopens Costs and the current
        // row is lost.
        const vh::db::Value id = ds.fieldByName(QStringLiteral("ID")).value();
        apply(ds);
        HousesAfterScroll();
        // An edited cost is found again by its ID. If the ID is null or no longer listed, the last
        // row becomes current.
        if (id.isNull() || !Costs.locate(QStringLiteral("ID"), id))
            Costs.last();
    };
    Groups.afterPost = Groups.afterDelete = [this](DataSet &ds) {
        ds.applyUpdates();
        Reopen(Groups);
        // The query sorts by ID, so this is the group with the highest ID, after a change or a
        // deletion as well as after an insert.
        Groups.last();
    };
    // A new cost belongs to the combination shown (its group too, or it would not be listed).
    Costs.afterInsert = [this](DataSet &ds) {
        ds.fieldByName(QStringLiteral("HOUSE_TP")).setAsInteger(CurrentId(Houses));
        ds.fieldByName(QStringLiteral("WIN_TP")).setAsInteger(CurrentId(WinTypes));
        ds.fieldByName(QStringLiteral("GEO_TP")).setAsInteger(CurrentId(Geo));
        ds.fieldByName(QStringLiteral("GRP")).setAsInteger(CurrentId(Groups));
    };
    // Costs is not among them: reopening it from its own scroll handler would reset the list while
    // the user moves in it.
    for (QueryDataSet *ds : {&Houses, &WinTypes, &Geo, &Groups})
        ds->afterScroll = [this](DataSet &) { HousesAfterScroll(); };

    tvHouses = MontageGrid("tvHouses", Houses, {GridColumn("DESCR", "Типы объектов")}, this);
    tvWinTypes =
        MontageGrid("tvWinTypes", WinTypes,
                    {vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Типы конструкций"))}, this);
    tvGeo = MontageGrid("tvGeo", Geo,
                        {vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Типы геометрии"))}, this);
    tvGroups = MontageGrid("tvGroups", Groups, {GridColumn("DESCR", "Группы")}, this);
    // The two check columns store different values: 1 and 0 in USE, Y and N in INTABLE.
    tvCosts = MontageGrid("tvCosts", Costs,
                          {CheckColumn("USE", "Использ.", 1, 0), LookupColumn("USLUG_ID", "Услуга", Uslugi),
                           GridColumn("OPER_DESCR", "Операция"), ChoiceColumn("UNIT", "Параметр", MontageUnitItems(5)),
                           FormattedColumn("COST_ZKUP", "Цена закуп.", ",0.00;-,0.00"),
                           FormattedColumn("COST", "Цена прод.", ",0.00;-,0.00"),
                           CheckColumn("INTABLE", "Таблица", QStringLiteral("Y"), QStringLiteral("N"))},
                          this);
    btCostTable = new QPushButton(QStringLiteral("Таблица стоимостей..."), this);
    connect(btCostTable, &QPushButton::clicked, this,
            [this] { RunCommand([this] { tvCostsTBLPropertiesButtonClick(); }); });

    auto *left = new QSplitter(Qt::Vertical);
    left->addWidget(Titled("Типы объектов", GridWithNavigator(nullptr, tvHouses, Houses, true)));
    // Construction and geometry types have no update object, so their columns are read-only and
    // they get no navigator.
    left->addWidget(Titled("Типы конструкций", tvWinTypes));
    left->addWidget(Titled("Типы геометрии", tvGeo));
    auto *right = new QSplitter(Qt::Vertical);
    right->addWidget(Titled("Группы", GridWithNavigator(nullptr, tvGroups, Groups, true)));
    auto *costs = new QWidget;
    auto *costsLayout = new QVBoxLayout(costs);
    costsLayout->setContentsMargins(0, 0, 0, 0);
    costsLayout->addWidget(GridWithNavigator(costs, tvCosts, Costs, true), 1);
    costsLayout->addWidget(btCostTable, 0, Qt::AlignLeft);
    right->addWidget(Titled("Цены", costs));
    auto *layout = new QHBoxLayout(this);
    auto *split = new QSplitter(Qt::Horizontal);
    split->addWidget(left);
    split->addWidget(right);
    layout->addWidget(split);
}

// The grids go before the datasets they show.
TfrMontage::~TfrMontage()
{
    // Left to the QWidget destructor, the grids would be deleted only after the dataset members
    // are gone.
    for (QTableView *grid : {tvCosts, tvGroups, tvGeo, tvWinTypes, tvHouses})
        delete grid;
    for (QueryDataSet *ds : {&Costs, &Groups, &Geo, &WinTypes, &Houses, &Uslugi})
        ds->close();
}

void TfrMontage::RefreshData()
{
    // Costs is closed first, as its rows depend on the other lists.
    for (QueryDataSet *ds : {&Costs, &Groups, &Geo, &WinTypes, &Houses, &Uslugi})
        ds->close();
    Uslugi.open();
    // A scroll event during these opens finds a list still closed, and HousesAfterScroll returns
    // at once. The call below then reads the costs with the four lists in place.
    for (QueryDataSet *ds : {&Houses, &Geo, &WinTypes, &Groups})
        ds->open();
    HousesAfterScroll();
}

void TfrMontage::HousesAfterScroll()
{
    for (QueryDataSet *ds : {&Houses, &Geo, &WinTypes, &Groups})
        if (!ds->active())
            return; // the lists are still opening
    // Parameters take effect on opening, so the query is closed first. House 2, construction 1,
    // geometry 3 and group 5 call MON_COSTS_S(2, 1, 3, 5, null, null).
    Costs.close();
    Costs.setParam(QStringLiteral("HOUSE_TP_IN"), CurrentId(Houses));
    Costs.setParam(QStringLiteral("WIN_TP_IN"), CurrentId(WinTypes));
    Costs.setParam(QStringLiteral("GEO_TP_IN"), CurrentId(Geo));
    Costs.setParam(QStringLiteral("GRP_IN"), CurrentId(Groups));
    Costs.open();
}

void TfrMontage::tvCostsTBLPropertiesButtonClick()
{
    // Posting runs the after-post handler, which rereads the costs. The ID is therefore taken
    // afterwards, when a new cost has been read back with the one the database gave it.
    PostIfEditing(Costs);
    ShowMontCostTbl(FDM, CurrentId(Costs), this);
}
