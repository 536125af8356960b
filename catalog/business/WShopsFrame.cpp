/*
 * Edits the workshops in an upper grid and, below it, the parameters of the workshop that is
 * current there. Moving to another workshop raises afterScroll, which reopens WShopParams with
 * that workshop's ID. Both datasets read through TrR, cache their changes and apply them through
 * TrW right after a post. A parameter passes through WShopParamsBeforePost first, which fills its
 * typed columns.
 */
#include "catalog/business/WShopsFrame.h"

#include "catalog/business/ParamTypes.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/DataSetGroupModel.h"

#include <QSplitter>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

using vh::db::DataSet;
using vh::db::Value;

namespace {

const char WShopColumns[] = "select ID, DESCR, MILL, NAME_MODULE, MATERIAL from WORKSHOP";
// The left join keeps parameters whose group is missing; they come with a null GRP_DESCR. The
// columns carry the alias W because both tables have ID and DESCR.
const char WShopParamColumns[] =
    "select W.ID, W.GRP, W.PAR_NAME, W.PAR_TYPE, W.DESCR, W.INTG, W.FLT, W.DT_TM, W.BOOL,\n"
    "  W.STR, W.VAL, W.WSHOP_ID, G.DESCR as GRP_DESCR\n"
    "from WSHOP_PARAMS W left join PARAM_GROUPS G on G.ID = W.GRP";

} // namespace

TfrWShops::TfrWShops(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("frWShops"));
    SetUpQuery(WShops, dm.TrR, QStringLiteral("%1 order by ID").arg(QLatin1String(WShopColumns)));
    WShops.setCachedUpdates(true);
    WShops.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_WORKSHOP_ID"));
    WShopsU.insertSql().setText(QStringLiteral("insert into WORKSHOP (DESCR, ID, MATERIAL, MILL, NAME_MODULE)\n"
                                               "values (:DESCR, :ID, :MATERIAL, :MILL, :NAME_MODULE)"));
    WShopsU.modifySql().setText(QStringLiteral("update WORKSHOP set DESCR = :DESCR, ID = :ID, MATERIAL = :MATERIAL,\n"
                                               "  MILL = :MILL, NAME_MODULE = :NAME_MODULE\n"
                                               "where ID = :OLD_ID"));
    WShopsU.deleteSql().setText(QStringLiteral("delete from WORKSHOP where ID = :OLD_ID"));
    WShopsU.refreshSql().setText(QStringLiteral("%1 where ID = :ID").arg(QLatin1String(WShopColumns)));
    WShopsU.AutoCommit = true;
    WShopsU.SetUpdateTransaction(&dm.TrW);
    WShops.setUpdateObject(&WShopsU);
    WShops.afterPost = [this](DataSet &) { WShopsU.ApplyUpdates(); };
    WShops.afterDelete = [this](DataSet &) { WShopsU.ApplyUpdates(); };
    // Set before anything is opened, so the parameters follow from the first opening on.
    WShops.afterScroll = [this](DataSet &) { WShopsAfterScroll(); };

    SetUpQuery(WShopParams, dm.TrR,
               QStringLiteral("%1 where W.WSHOP_ID = :WSHOP_ID order by W.GRP, W.PAR_NAME")
                   .arg(QLatin1String(WShopParamColumns)));
    WShopParams.setCachedUpdates(true);
    // There is no insert or delete statement: parameters are changed here but neither added nor
    // removed. GRP, PAR_NAME and PAR_TYPE are read but not written.
    WShopParamsU.modifySql().setText(
        QStringLiteral("update WSHOP_PARAMS set BOOL = :BOOL, DESCR = :DESCR, FLT = :FLT, INTG = :INTG, STR = :STR,\n"
                       "  DT_TM = :DT_TM, VAL = :VAL\n"
                       "where ID = :OLD_ID"));
    WShopParamsU.refreshSql().setText(QStringLiteral("%1 where W.ID = :ID").arg(QLatin1String(WShopParamColumns)));
    WShopParamsU.AutoCommit = true;
    WShopParamsU.SetUpdateTransaction(&dm.TrW);
    WShopParams.setUpdateObject(&WShopParamsU);
    // The typed columns must be filled before the post, because afterPost sends the row as it was
    // posted.
    WShopParams.beforePost = [this](DataSet &) { WShopParamsBeforePost(); };
    WShopParams.afterPost = [this](DataSet &) { WShopParamsU.ApplyUpdates(); };

    tvWShops = RowGrid("tvWShops", QAbstractItemView::SingleSelection);
    tvWShops->setParent(this);
    auto *shops = new vh::ui::DataSetModel(&WShops, this);
    // MILL lists its two values the other way round from the usual 1 and 0 of a check column: a
    // ticked "Нестандарт" stands for 0 and a cleared one for 1.
    shops->setColumns({GridColumn("DESCR", "Цех"), CheckColumn("MILL", "Нестандарт", Value(0), Value(1)),
                       GridColumn("NAME_MODULE", "Цеховой модуль"),
                       ChoiceColumn("MATERIAL", "Материал",
                                    {{Value("P"), QStringLiteral("Пластик")},
                                     {Value("W"), QStringLiteral("Дерево")},
                                     {Value("A"), QStringLiteral("Алюминий")},
                                     {Value("V"), QStringLiteral("Дерево-алюминий")}})});
    tvWShops->setModel(shops);
    FollowFocusedRow(tvWShops, WShops);

    auto *params = new vh::ui::DataSetModel(&WShopParams, this);
    vh::ui::DataSetColumn type = ChoiceColumn("PAR_TYPE", "Тип",
                                              {{Value(1), QStringLiteral("Целое")},
                                               {Value(2), QStringLiteral("Плав. точка")},
                                               {Value(3), QStringLiteral("Дата/Время")},
                                               {Value(4), QStringLiteral("Логический")},
                                               {Value(5), QStringLiteral("Строка")}});
    // The type is shown as a word but cannot be changed; the update statement does not write it
    // either.
    type.readOnly = true;
    params->setColumns({vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Параметр")),
                        vh::ui::readOnlyColumn(QStringLiteral("PAR_NAME"), QStringLiteral("Имя")), type,
                        GridColumn("VAL", "Значение")});
    auto *groups = new vh::ui::DataSetGroupModel(this);
    groups->setSourceModel(params);
    groups->setEditable(true);
    groups->setGroupLevels({{QStringLiteral("GRP_DESCR"), Qt::AscendingOrder, {}}}, QStringLiteral("PAR_NAME"));
    tvParams = new QTreeView(this);
    tvParams->setObjectName(QStringLiteral("tvParams"));
    tvParams->setSelectionBehavior(QAbstractItemView::SelectItems);
    tvParams->setItemDelegate(new TColumnChoiceDelegate(tvParams));
    tvParams->setModel(groups);
    // Moving to another workshop reopens the parameters and resets the model, which would leave
    // the groups folded. Connected after setModel, so the view has handled the reset before the
    // groups are opened.
    connect(groups, &QAbstractItemModel::modelReset, tvParams, &QTreeView::expandAll);
    FollowFocusedRow(tvParams, WShopParams);
    // A changed value is posted at once and goes through WShopParamsBeforePost and then
    // ApplyUpdates.
    OnRecordChanged(params, WShopParams, [this] { WShopParams.post(); });

    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(GridWithNavigator(split, tvWShops, WShops, true));
    split->addWidget(tvParams);
    (new QVBoxLayout(this))->addWidget(split);
}

// The grids go before the lists they show.
TfrWShops::~TfrWShops()
{
    delete tvWShops;
    delete tvParams;
}

void TfrWShops::RefreshData()
{
    Reopen(WShops);
    // Called explicitly, so that the parameters do not depend on the opening raising a scroll, for
    // instance when there are no workshops.
    WShopsAfterScroll();
}

void TfrWShops::WShopsAfterScroll()
{
    // Without a current workshop the parameter is null. In SQL a comparison with null matches no
    // row, so the lower grid becomes empty and does not keep the parameters of the workshop shown
    // before.
    const Value shop =
        WShops.active() && !WShops.isEmpty() ? WShops.fieldByName(QStringLiteral("ID")).value() : Value();
    ReopenWith(WShopParams, QStringLiteral("WSHOP_ID"), shop);
}

// The grid edits only VAL, while the update also writes INTG, FLT, DT_TM, BOOL and STR; this step
// sets them by the workshop rules, so that they go into the same update.
void TfrWShops::WShopParamsBeforePost() { FillTypedColumns(WShopParams, TParamRules::Workshop); }
