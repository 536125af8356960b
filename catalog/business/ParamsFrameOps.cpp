// The operations grid of the tab "Параметры".
#include "catalog/business/OperFur.h"
#include "catalog/business/ParamsFrame.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/DbError.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/UiHandler.h"

#include <QComboBox>
#include <QMenu>
#include <QTreeView>

using vh::db::DataSet;
using vh::db::Value;

namespace {

// The select list and the from clause in one piece, used by both the list query and the refresh of
// a single row, so the two cannot drift apart. OP_NAME is cast to char(10) just as PAR_NAME is in
// OpNames, so both sides of the name lookup are padded alike.
const char OpsColumns[] =
    "ID, cast(OP_NAME as char(10)) as OP_NAME, OPER, PROF_ART, FERB, FUR_ID, FUR_ID2, LR, INV_DREN, INV_HNDL,\n"
    "  KOS_IMP, FUR_LIST_CNT\n"
    "from S_FERB_OPS";

// The values of the insert after :ID, in the order of its column list; a column added there needs
// its value at the same place here. The trims take off the blanks with which char(10) pads
// OP_NAME, so the padding is not stored.
const char OpsValues[] = "trim(:OP_NAME), trim(:OPER), trim(:PROF_ART), :FERB, :FUR_ID, :FUR_ID2, :LR, :INV_DREN, "
                         ":INV_HNDL, :KOS_IMP, :FUR_LIST_CNT";

// A lookup beginning with its row of nulls: the one-row table joined to an ID that no row has yet.
QString LookupWithNone(const char *table, const char *columns, const char *where, const char *order)
{
    // gen_id with 0 reads the generator without advancing it. With the generator at 250 the join
    // looks for ID 350, finds none, and the right join still returns the one row of RDB$DATABASE
    // with nulls in T's columns. %1 gives both the table and its generator, so the name
    // GEN_<table>_ID must exist. The order is by column position, as a sorted union needs.
    return QStringLiteral("select %2 from %1 T right join RDB$DATABASE on T.ID = gen_id(GEN_%1_ID, 0) + 100\n"
                          "union all\n"
                          "select %2 from %1 T where %3\n"
                          "order by %4")
        .arg(QLatin1String(table), QLatin1String(columns), QLatin1String(where), QLatin1String(order));
}

// The place of the first column given to setColumns in SetUpFerbOps; it has to follow when the
// columns are moved.
constexpr int ParNameColumn = 0;

// The operations' cells: the operation names refilled whenever their list opens, and the lookups
// whose own first row is the empty choice without a second one.
class TFerbOpsDelegate : public TColumnChoiceDelegate {
public:
    TFerbOpsDelegate(vh::db::QueryDataSet &opNames, QObject *parent) : TColumnChoiceDelegate(parent), FOpNames(opNames)
    {}

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Reopened before the base class builds the editor, so that the list is filled from the
        // fresh rows.
        if (index.column() == ParNameColumn)
            Reopen(FOpNames);
        QWidget *editor = TColumnChoiceDelegate::createEditor(parent, option, index);
        auto *box = qobject_cast<QComboBox *>(editor);
        // With the entries "empty, row of nulls, first component", entry 1 carries no data, so
        // entry 0 is dropped and one empty choice remains. The count is checked first because
        // itemData also returns an invalid variant for an index past the end.
        if (box && box->count() > 1 && !box->itemData(1).isValid())
            box->removeItem(0);
        return editor;
    }

private:
    // The frame's own dataset, the same one the group captions are looked up in.
    vh::db::QueryDataSet &FOpNames;
};

} // namespace

// Builds the grid from the data upwards: lookups, the operations with their write statements, the
// model, the grouping, the tree and its popup. The model's columns and the delegate refer to the
// lookups, so those come first. No list is opened here; RefreshData does that.
void TfrParams::SetUpFerbOps()
{
    SetUpQuery(OpNames, FDM.TrR,
               QStringLiteral("select cast(PAR_NAME as char(10)) as PAR_NAME, DESCR from PARAMS where GRP = 4\n"
                              "order by PAR_NAME"));
    // "Nulls first" brings the added row of nulls to the top, where the delegate looks for it when
    // it removes the second empty choice.
    SetUpQuery(Ferbs, FDM.TrR,
               LookupWithNone("PROFILE", "T.ID, T.DESCR, T.ART", "T.PURP in ('FERB', 'VEVA')", "2 nulls first, 3"));
    SetUpQuery(Fur1, FDM.TrR,
               LookupWithNone("FUR_COMPONENTS", "T.ID, T.DESCR", "T.PURP in ('GETR', 'LOCK')", "2 nulls first"));
    SetUpQuery(Fur2, FDM.TrR,
               LookupWithNone("FUR_COMPONENTS", "T.ID, T.DESCR", "T.PURP in ('GETR', 'LOCK', 'HNDL', 'OTHR', 'PETL')",
                              "2 nulls first"));
    SetUpQuery(FerbOps, FDM.TrR,
               QStringLiteral("select %1\n"
                              "order by OP_NAME nulls last, PROF_ART nulls last, FERB nulls last, FUR_ID nulls last,\n"
                              "  FUR_ID2 nulls last, INV_DREN nulls last, INV_HNDL nulls last, KOS_IMP nulls last")
                   .arg(QString::fromUtf8(OpsColumns)));
    // A post only changes the cached row; the statements below run when FerbOpsAfterPost applies
    // the updates. Reading goes through TrR and writing through TrW, so a failed write can be
    // rolled back without touching the open lists.
    FerbOps.setCachedUpdates(true);
    FerbOps.setGeneratorField(QStringLiteral("ID"), QStringLiteral("GEN_S_FERB_OPS_ID"));
    FerbOpsU.insertSql().setText(QStringLiteral("insert into S_FERB_OPS (ID, OP_NAME, OPER, PROF_ART, FERB, FUR_ID, "
                                                "FUR_ID2, LR, INV_DREN, INV_HNDL, KOS_IMP, FUR_LIST_CNT)\n"
                                                "values (:ID, %1)")
                                     .arg(QString::fromUtf8(OpsValues)));
    FerbOpsU.modifySql().setText(QStringLiteral(
        "update S_FERB_OPS set OP_NAME = trim(:OP_NAME), OPER = trim(:OPER), PROF_ART = trim(:PROF_ART),\n"
        "  FERB = :FERB, FUR_ID = :FUR_ID, FUR_ID2 = :FUR_ID2, LR = :LR, INV_DREN = :INV_DREN,\n"
        "  INV_HNDL = :INV_HNDL, KOS_IMP = :KOS_IMP, FUR_LIST_CNT = :FUR_LIST_CNT\n"
        "where ID = :OLD_ID"));
    FerbOpsU.deleteSql().setText(QStringLiteral("delete from S_FERB_OPS where ID = :OLD_ID"));
    FerbOpsU.refreshSql().setText(QStringLiteral("select %1 where ID = :ID").arg(QString::fromUtf8(OpsColumns)));
    FerbOpsU.AutoCommit = true;
    FerbOpsU.SetUpdateTransaction(&FDM.TrW);
    FerbOps.setUpdateObject(&FerbOpsU);
    // A delete is cached like a post, so it needs the same call to reach the table.
    FerbOps.afterPost = [this](DataSet &) { FerbOpsAfterPost(); };
    FerbOps.afterDelete = [this](DataSet &) { FerbOpsAfterPost(); };

    FOpsModel = new vh::ui::DataSetModel(&FerbOps, this);
    // The first two columns both edit OP_NAME, one showing the code and the other its description.
    // The order matters: ParNameColumn and FerbOpsField address this list by position.
    FOpsModel->setColumns(
        {LookupColumn("OP_NAME", "PAR_NAME", OpNames, "PAR_NAME", "PAR_NAME"),
         LookupColumn("OP_NAME", "Операция", OpNames, "PAR_NAME", "DESCR"), GridColumn("OPER", "Макросы"),
         GridColumn("PROF_ART", "Арт. профиля"), LookupColumn("FERB", "Комплектующие", Ferbs),
         LookupColumn("FUR_ID", "Фурнитура1", Fur1), LookupColumn("FUR_ID2", "Фурнитура2", Fur2),
         ChoiceColumn("LR", "LR", {{Value("L"), QStringLiteral("Л")}, {Value("R"), QStringLiteral("П")}}),
         ChoiceColumn("INV_DREN", "Дренаж",
                      {{Value(0), QStringLiteral("Обычный")},
                       {Value(1), QStringLiteral("Обратный")},
                       {Value(2), QStringLiteral("Отсутствует")}}),
         ChoiceColumn("INV_HNDL", "Ручка",
                      {{Value(0), QStringLiteral("Обычная")},
                       {Value(1), QStringLiteral("Обратная")},
                       {Value(2), QStringLiteral("Двусторонняя")}}),
         CheckColumn("KOS_IMP", "Кос.импост", Value(1), Value(0), Value())});
    FOpsGroups = new vh::ui::DataSetGroupModel(this);
    FOpsGroups->setSourceModel(FOpsModel);
    FOpsGroups->setEditable(true);
    FOpsGroups->setGroupLevels({{QStringLiteral("OP_NAME"), Qt::DescendingOrder,
                                 [this](const Value &name) {
                                     // Group captions can be asked for while the operation names
                                     // are closed, and then the code itself has to serve.
                                     const Value descr = OpNames.active()
                                                             ? OpNames.lookup(QStringLiteral("PAR_NAME"), {name},
                                                                              QStringLiteral("DESCR"))
                                                             : Value();
                                     // A code without a description is shown itself, without its
                                     // padding: "ABC" and seven blanks become "ABC".
                                     return descr.isNull() ? name.asString().trimmed() : descr.asString();
                                 }}},
                               QStringLiteral("PROF_ART"));
    tvFerbOps = new QTreeView(this);
    tvFerbOps->setObjectName(QStringLiteral("tvFerbOps"));
    tvFerbOps->setSelectionBehavior(QAbstractItemView::SelectItems);
    tvFerbOps->setItemDelegate(new TFerbOpsDelegate(OpNames, tvFerbOps));
    tvFerbOps->setModel(FOpsGroups);
    // A reset makes the tree forget which groups were open. This is connected after setModel, so
    // the view's own handling of the reset runs first and the groups are opened after it.
    connect(FOpsGroups, &QAbstractItemModel::modelReset, tvFerbOps, &QTreeView::expandAll);
    FollowFocusedRow(tvFerbOps, FerbOps);
    OnRecordChanged(FOpsModel, FerbOps, [this] { tvFerbOpsDataControllerRecordChanged(); });

    mnFerbOps = new QMenu(this);
    // The commands that touch the data go through RunCommand; the two that only fold the tree are
    // connected directly.
    miFurList = mnFerbOps->addAction(QStringLiteral("Списки фурнитуры"), this,
                                     [this] { RunCommand([this] { miFurListClick(); }); });
    miClearField = mnFerbOps->addAction(QStringLiteral("Очистить поле"), this,
                                        [this] { RunCommand([this] { miClearFieldClick(); }); });
    miClearAll = mnFerbOps->addAction(QStringLiteral("Очистить все поля"), this,
                                      [this] { RunCommand([this] { miClearAllClick(); }); });
    miExpand = mnFerbOps->addAction(QStringLiteral("Развернуть все"), this, &TfrParams::miExpandClick);
    miCollapse = mnFerbOps->addAction(QStringLiteral("Свернуть все"), this, &TfrParams::miCollapseClick);
    tvFerbOps->setContextMenuPolicy(Qt::CustomContextMenu);
    // The position comes in viewport coordinates, so the viewport and not the tree itself maps it
    // to the screen; the header would otherwise shift the menu.
    connect(tvFerbOps, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (PreparePopup(pos))
            mnFerbOps->popup(tvFerbOps->viewport()->mapToGlobal(pos));
    });
}

void TfrParams::tvFerbOpsDataControllerRecordChanged()
{
    // In the Browse state nothing is pending. Otherwise the post leads through afterPost to
    // FerbOpsAfterPost, so the row is in the table when this returns, or the error of the write is
    // thrown from here.
    if (FerbOps.active() && FerbOps.state() != vh::db::DataSetState::Browse)
        FerbOps.post();
}

void TfrParams::FerbOpsAfterPost()
{
    try {
        FerbOpsU.ApplyUpdates();
    } catch (const vh::db::DbError &) {
        // The cached change is dropped as well, or the next ApplyUpdates would try the refused row
        // again. The error is passed on, so the code that called post does not carry on as if the
        // row were stored.
        FDM.TrW.rollbackIfActive();
        FerbOps.cancelUpdates();
        throw;
    }
}

bool TfrParams::PreparePopup(const QPoint &pos)
{
    const QModelIndex index = tvFerbOps->indexAt(pos);
    // A group row has no row in the source model and gives a negative number.
    const bool dataCell = index.isValid() && FOpsGroups->sourceRow(index) >= 0;
    bool expandButton = false;
    if (index.isValid() && !dataCell) {
        // The expand button lies in the strip one indentation wide to the left of the first cell.
        // With the cell at 20 and an indentation of 20, x from 0 to 19 hits the button and 20 does
        // not.
        const int left = tvFerbOps->visualRect(index.siblingAtColumn(0)).left();
        expandButton = pos.x() < left && pos.x() >= left - tvFerbOps->indentation();
    }
    // The menu is one object used for each click, so both sets of commands are switched every
    // time.
    for (QAction *action : {miFurList, miClearField, miClearAll})
        action->setVisible(dataCell);
    for (QAction *action : {miExpand, miCollapse})
        action->setVisible(expandButton);
    // The commands work on the current cell and the current record, which a right click need not
    // have moved.
    if (dataCell)
        tvFerbOps->setCurrentIndex(index);
    return dataCell || expandButton;
}

void TfrParams::miFurListClick()
{
    if (!FerbOps.active() || FerbOps.isEmpty())
        return;
    // The dialog works by the operation's ID, so a new or changed row is stored first; if that
    // fails, the exception leaves before the dialog is made.
    tvFerbOpsDataControllerRecordChanged();
    const Value opName = FerbOps.fieldByName(QStringLiteral("OP_NAME")).value();
    const Value descr = OpNames.active() && !opName.isNull()
                            ? OpNames.lookup(QStringLiteral("PAR_NAME"), {opName}, QStringLiteral("DESCR"))
                            : Value();
    auto dialog = std::make_unique<TfmOperFur>(FDM, this);
    dialog->SetOperation(FerbOps.fieldByName(QStringLiteral("ID")).asInteger(),
                         descr.isNull() ? opName.asString() : descr.asString(),
                         FerbOps.fieldByName(QStringLiteral("OPER")).asString());
    vh::ui::showModal(dialog.get());
}

QString TfrParams::FerbOpsField(int column) const
{
    const auto &columns = FOpsModel->columns();
    // Without a current cell the view gives column -1, and the empty name then makes ClearFields
    // do nothing.
    return column >= 0 && column < static_cast<int>(columns.size()) ? columns[static_cast<size_t>(column)].fieldName
                                                                    : QString();
}

void TfrParams::ClearFields(const QStringList &fields)
{
    if (!FerbOps.active() || FerbOps.isEmpty() || fields.isEmpty())
        return;
    // All the fields are cleared within one edit and posted once, so the row is written by a
    // single update.
    EditIfBrowsing(FerbOps);
    for (const QString &field : fields)
        FerbOps.fieldByName(field).clear();
    FerbOps.post();
}

void TfrParams::miClearFieldClick()
{
    const QString field = FerbOpsField(tvFerbOps->currentIndex().column());
    ClearFields(field.isEmpty() ? QStringList() : QStringList{field});
}

void TfrParams::miClearAllClick()
{
    QStringList fields;
    // OP_NAME stands in two columns and is taken once: the eleven columns, if none is hidden, give
    // ten fields. ID and FUR_LIST_CNT have no column and keep their values.
    for (int column = 0; column < FOpsModel->columnCount(); ++column)
        if (!tvFerbOps->isColumnHidden(column) && !fields.contains(FerbOpsField(column)))
            fields << FerbOpsField(column);
    ClearFields(fields);
}

void TfrParams::miExpandClick() { tvFerbOps->expandAll(); }

void TfrParams::miCollapseClick() { tvFerbOps->collapseAll(); }
