/*
 * Lists the system parameters by group, with the current one's picture below and a second grid
 * beside it. A double click opens the record in TEdFrm. Posting it first fills the typed columns,
 * then places the change in the dataset's cache, and the after-post handler sends it to the
 * database through the update object. Reading uses the transaction TrR and writing uses TrW. When
 * the database refuses the change, both the write transaction and the cached change are undone.
 */
#include "catalog/business/ParamsFrame.h"

#include "catalog/business/ParamEdit.h"
#include "catalog/business/ParamTypes.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/DataCell.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

using vh::db::DataSet;
using vh::db::Value;

namespace {

// Shared by the list query and the refresh query, so a refreshed row has the same columns as the
// list. The left join keeps parameters that have no group.
const char ParamColumns[] = "P.ID, P.GRP, P.PAR_NAME, P.VAL, P.PAR_TYPE, P.DESCR, P.PIC, P.INTG, P.FLT, P.DT_TM, "
                            "P.BOOL, P.STR, G.DESCR as GRP_DESCR\n"
                            "from PARAMS P left join PARAM_GROUPS G on G.ID = P.GRP";

const char PostFailure[] = "Ошибка при выполнении операции с базой.\r\nВозможно база была занята другим "
                           "пользователем.\r\nПопробуйте выполнить операцию еще раз.";

} // namespace

TfrParams::TfrParams(TDM &dm, QWidget *parent) : QWidget(parent), FDM(dm)
{
    setObjectName(QStringLiteral("frParams"));
    // Both set-up calls come before the layout, which places the grids they create.
    SetUpParams();
    SetUpFerbOps();

    imPic = new QLabel(this);
    imPic->setObjectName(QStringLiteral("imParamPic"));
    imPic->setAlignment(Qt::AlignCenter);
    imPic->setMinimumSize(200, 150);
    auto *bottom = new QSplitter(Qt::Horizontal, this);
    bottom->addWidget(imPic);
    bottom->addWidget(GridWithNavigator(bottom, tvFerbOps, FerbOps, true));
    bottom->setStretchFactor(1, 1);
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(tvParams);
    split->addWidget(bottom);
    (new QVBoxLayout(this))->addWidget(split);
}

// The grids go before the datasets they show.
TfrParams::~TfrParams()
{
    // Left to QWidget, the grids would be deleted only after the member datasets are already gone,
    // because the base destructor runs last.
    delete tvParams;
    delete tvFerbOps;
}

void TfrParams::SetUpParams()
{
    SetUpQuery(Groups, FDM.TrR, QStringLiteral("select ID, DESCR from PARAM_GROUPS order by ID"));
    SetUpQuery(Params, FDM.TrR,
               QStringLiteral("select %1 order by P.GRP, P.PAR_NAME").arg(QString::fromUtf8(ParamColumns)));
    // A post changes only the cache; ParamsAfterPost has to apply it.
    Params.setCachedUpdates(true);
    Params.addCalculatedField(QStringLiteral("VAL_TEXT"), vh::db::FieldType::VarChar, 100);
    // The grid shows at most the first 100 characters of the value; the dialog works on the full
    // VAL.
    Params.onCalcFields = [](DataSet &ds) {
        ds.fieldByName(QStringLiteral("VAL_TEXT")).setValue(ds.fieldByName(QStringLiteral("VAL")).asString().left(100));
    };
    ParamsU.modifySql().setText(QStringLiteral(
        "update PARAMS set GRP = :GRP, PAR_NAME = :PAR_NAME, VAL = :VAL, PAR_TYPE = :PAR_TYPE, DESCR = :DESCR,\n"
        "  PIC = :PIC, INTG = :INTG, FLT = :FLT, DT_TM = :DT_TM, BOOL = :BOOL, STR = :STR\n"
        "where ID = :OLD_ID"));
    ParamsU.deleteSql().setText(QStringLiteral("delete from PARAMS where ID = :OLD_ID"));
    ParamsU.refreshSql().setText(QStringLiteral("select %1 where P.ID = :ID").arg(QString::fromUtf8(ParamColumns)));
    ParamsU.AutoCommit = true;
    ParamsU.SetUpdateTransaction(&FDM.TrW);
    Params.setUpdateObject(&ParamsU);
    // Runs inside post, before the record is accepted. A float or date text that does not convert
    // throws from here, so the post fails and the record remains in edit.
    Params.beforePost = [](DataSet &ds) { FillTypedColumns(ds, TParamRules::System); };
    Params.afterPost = [this](DataSet &) { ParamsAfterPost(); };
    Params.afterDelete = [this](DataSet &) { ParamsAfterPost(); };
    Params.afterScroll = [this](DataSet &) { ShowPicture(); };

    auto *model = new vh::ui::DataSetModel(&Params, this);
    model->setColumns(
        {GridColumn("PAR_NAME", "Имя"), GridColumn("VAL_TEXT", "Значение"), GridColumn("DESCR", "Описание")});
    FParamGroups = new vh::ui::DataSetGroupModel(this);
    FParamGroups->setSourceModel(model);
    FParamGroups->setGroupLevels({{QStringLiteral("GRP_DESCR"), Qt::AscendingOrder, {}}}, QStringLiteral("PAR_NAME"));
    tvParams = new QTreeView(this);
    tvParams->setObjectName(QStringLiteral("tvParams"));
    tvParams->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvParams->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvParams->setModel(FParamGroups);
    // A reset of the model collapses the tree, so the groups are opened again after each one.
    connect(FParamGroups, &QAbstractItemModel::modelReset, tvParams, &QTreeView::expandAll);
    FollowFocusedRow(tvParams, Params);
    OnDataCellDoubleClick(*tvParams, [this] {
        // Group rows have no data row and give a negative number, so a double click on them opens
        // nothing.
        if (DataRowOf(tvParams, tvParams->currentIndex()) >= 0)
            RunCommand([this] { tvParamsDblClick(); });
    });
}

void TfrParams::RefreshData()
{
    tvFerbOpsDataControllerRecordChanged();
    for (vh::db::QueryDataSet *ds : {&Params, &Groups, &OpNames, &Ferbs, &Fur1, &Fur2, &FerbOps})
        Reopen(*ds);
    ShowPicture();
}

// A parameter that failed its post is still being edited, and the dialog shows what was typed.
void TfrParams::tvParamsDblClick()
{
    if (!Params.active() || Params.isEmpty())
        return;
    // After a failed post the record is still in edit, and that edit is continued instead of
    // started anew. This is how the typed text is still there when the dialog opens again.
    EditIfBrowsing(Params);
    auto dialog = std::make_unique<TEdFrm>(this);
    dialog->Bind(Params, Groups);
    if (vh::ui::showModal(dialog.get()) != vh::ui::mrOk) {
        // Also drops what an earlier failed post left in the record.
        Params.cancel();
        return;
    }
    dialog->Store(Params);
    // Both the conversion and the write to the database are triggered by this call, through the
    // beforePost and afterPost handlers.
    Params.post();
}

// Serves deletions as well as posts. A database error is handled here and does not reach the
// caller of post; the picture is redrawn in either case, since the current record may have
// changed.
void TfrParams::ParamsAfterPost()
{
    try {
        ParamsU.ApplyUpdates();
    } catch (const vh::db::DbError &) {
        ParamsPostError();
    }
    ShowPicture();
}

// The change is dropped: the grid shows what the database holds.
void TfrParams::ParamsPostError()
{
    // The failed write is rolled back first, so TrW is not left active while the message waits for
    // an answer.
    FDM.TrW.rollbackIfActive();
    Params.cancelUpdates();
    AppMessageBox(QString::fromUtf8(PostFailure), vh::ui::MbIconError);
}

void TfrParams::ShowPicture()
{
    QPixmap pixmap;
    // The order of the tests matters: the PIC field is read only when the dataset is open and has
    // a row. A null or undecodable picture clears the label, so the previous row's image does not
    // remain.
    const bool shown = Params.active() && !Params.isEmpty() &&
                       pixmap.loadFromData(Params.fieldByName(QStringLiteral("PIC")).value().asBytes());
    if (shown)
        imPic->setPixmap(pixmap.scaled(imPic->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        imPic->clear();
}
