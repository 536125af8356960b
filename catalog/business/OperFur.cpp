/*
 * Edits which hardware components belong to the numbered lists of one operation. The left tree
 * shows the stored assignments by list number, the right tree the components that can be added,
 * and both go from dataset through column model to a grouping model. SetOperation must be called
 * after construction, as it supplies the operation id and loads both trees. Adding and deleting
 * write through RunCatalogWrite with the write transaction, then reload the left tree through the
 * read transaction.
 */
#include "catalog/business/OperFur.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/CatalogWrite.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/text/Numbers.h"
#include "platform/ui/DataSetGroupModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTreeView>
#include <QVBoxLayout>

using vh::db::Value;

namespace {

// The %1 takes either nothing or a whole where line ending in a line break, so the order by stays
// on its own line. The joins are inner: a component without a matching colour, system or purpose
// is not listed.
const char ComponentsSql[] =
    "select F.ID, S.DESCR as SYST, P.DESCR as PURP_DESCR, F.DESCR, C.DESCR as COLOR\n"
    "from FUR_COMPONENTS F join COLORS C on C.ID = F.COLOR join FUR_SYST S on S.ID = F.SYST_ID\n"
    "  join FUR_PURPS P on P.PURP = F.PURP\n"
    "%1order by S.DESCR, P.DESCR, F.DESCR, C.DESCR";

QTreeView *GroupedGrid(QWidget *parent, const char *name, vh::db::QueryDataSet &ds, vh::ui::DataSetGroupModel *&groups,
                       const char *outer, const char *outerCaption)
{
    auto *model = new vh::ui::DataSetModel(&ds, parent);
    model->setColumns({GridColumn("DESCR", "Наименование"), GridColumn("COLOR", "Цвет")});
    groups = new vh::ui::DataSetGroupModel(parent);
    groups->setSourceModel(model);
    const QString caption = QString::fromUtf8(outerCaption);
    // Rows are grouped by the outer field, then by purpose, and ordered by DESCR inside. With
    // LIST_N as the outer field, list 2 gets the heading "Список: 2". The caption is captured by
    // value because the model keeps the function after this call returns.
    groups->setGroupLevels({{QLatin1String(outer), Qt::AscendingOrder,
                             [caption](const Value &v) { return caption + QStringLiteral(": ") + v.asString(); }},
                            {QStringLiteral("PURP_DESCR"), Qt::AscendingOrder,
                             [](const Value &v) { return QStringLiteral("Тип: ") + v.asString(); }}},
                           QStringLiteral("DESCR"));
    auto *view = new QTreeView(parent);
    view->setObjectName(QLatin1String(name));
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setModel(groups);
    // A reset closes the branches of a tree; connecting after setModel lets the view take in the
    // new rows before they are expanded.
    QObject::connect(groups, &QAbstractItemModel::modelReset, view, &QTreeView::expandAll);
    FollowFocusedRow(view, ds);
    return view;
}

} // namespace

TfmOperFur::TfmOperFur(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fmOperFur"));
    setWindowTitle(QStringLiteral("Фурнитура для операции"));
    // This query text is fixed and only its OPER_ID changes, so it is set up once. The text of the
    // component query depends on the check box and is set in LoadComponents.
    SetUpQuery(Lists, dm.TrR,
               QStringLiteral("select O.ID, O.LIST_N, O.FUR_ID, P.DESCR as PURP_DESCR, F.DESCR, C.DESCR as COLOR\n"
                              "from S_OPER_FUR O join FUR_COMPONENTS F on F.ID = O.FUR_ID\n"
                              "  join COLORS C on C.ID = F.COLOR join FUR_PURPS P on P.PURP = F.PURP\n"
                              "where O.OPER_ID = :OPER_ID\n"
                              "order by O.LIST_N, P.DESCR, F.DESCR, C.DESCR"));
    tvLists = GroupedGrid(this, "tvLists", Lists, FListGroups, "LIST_N", "Список");
    tvComponents = GroupedGrid(this, "tvComponents", Components, FComponentGroups, "SYST", "Система");

    cbListN = new QComboBox(this);
    cbListN->setEditable(true);
    cbListN->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    // The pattern allows digits only but also accepts an empty text and 0, so btAddClick still has
    // to check the number.
    cbListN->lineEdit()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), cbListN));
    cbFurAll = new QCheckBox(QStringLiteral("Показывать всю фурнитуру"), this);
    btAdd = new QPushButton(QStringLiteral("Добавить в список"), this);
    btDel = new QPushButton(QStringLiteral("Удалить из списка"), this);

    auto *tools = new QHBoxLayout;
    tools->addWidget(btDel);
    tools->addStretch();
    tools->addWidget(new QLabel(QStringLiteral("Номер списка"), this));
    tools->addWidget(cbListN);
    tools->addWidget(btAdd);
    tools->addWidget(cbFurAll);
    auto *grids = new QHBoxLayout;
    grids->addWidget(tvLists);
    grids->addWidget(tvComponents);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(grids, 1);
    resize(900, 600);

    connect(btAdd, &QPushButton::clicked, this, [this] { RunCommand([this] { btAddClick(); }); });
    connect(btDel, &QPushButton::clicked, this, [this] { RunCommand([this] { btDelClick(); }); });
    connect(cbFurAll, &QCheckBox::clicked, this, [this] { RunCommand([this] { cbFurAllClick(); }); });
}

// The grids go before the datasets they show.
TfmOperFur::~TfmOperFur()
{
    delete tvLists;
    delete tvComponents;
}

void TfmOperFur::SetOperation(int32_t operId, const QString &name, const QString &macros)
{
    // The id is stored first because LoadList passes it to the query.
    FOperId = operId;
    // The name and macros are added to the title the window already has, so a dialog object is
    // meant to serve one operation.
    setWindowTitle(windowTitle() + QStringLiteral(" ") + name + QStringLiteral(" (") + macros + QStringLiteral(")"));
    LoadList(false);
    LoadComponents(cbFurAll->isChecked(), false);
}

void TfmOperFur::Load(vh::db::QueryDataSet &ds, QTreeView *view, bool keepPosition)
{
    // The id of the current row is remembered before the reopen, as the position is lost with the
    // old rows. A closed or empty dataset gives a null id, and then no row is searched for.
    const Value id =
        keepPosition && ds.active() && !ds.isEmpty() ? ds.fieldByName(QStringLiteral("ID")).value() : Value();
    try {
        Reopen(ds);
        if (!id.isNull())
            ds.locate(QStringLiteral("ID"), id);
    } catch (const vh::db::DbError &) {
    }
    // Done outside the try, so the branches are opened whether or not the query succeeded.
    view->expandAll();
}

void TfmOperFur::LoadList(bool keepPosition)
{
    Lists.setParam(QStringLiteral("OPER_ID"), FOperId);
    Load(Lists, tvLists, keepPosition);
}

void TfmOperFur::LoadComponents(bool all, bool keepPosition)
{
    // The dataset is closed before its query text is replaced.
    Components.close();
    SetUpQuery(Components, FDM.TrR,
               QString::fromUtf8(ComponentsSql)
                   .arg(all ? QString() : QStringLiteral("where F.PURP in ('GETR', 'LOCK', 'HNDL', 'OTHR')\n")));
    Load(Components, tvComponents, keepPosition);
}

bool TfmOperFur::InList(int32_t operId, int listN, int32_t furId)
{
    try {
        vh::db::Statement st(FDM.TrR,
                             QStringLiteral("select count(*) from S_OPER_FUR\n"
                                            "where OPER_ID = :OPER_ID and LIST_N = :LIST_N and FUR_ID = :FUR_ID"));
        st.setParam(QStringLiteral("OPER_ID"), operId);
        st.setParam(QStringLiteral("LIST_N"), listN);
        st.setParam(QStringLiteral("FUR_ID"), furId);
        st.execute();
        // A count query returns one row even when nothing matches, so it is the count that
        // decides, not the presence of a row.
        return st.fetch() && st.value(0).asInt() > 0;
    } catch (const vh::db::DbError &) {
        return false;
    }
}

void TfmOperFur::btAddClick()
{
    const int listN = static_cast<int>(vh::text::leadingInt(cbListN->currentText()));
    const std::vector<int> rows = SelectedDataRows(tvComponents);
    // Nothing is written without a selected component or with a list number below 1: typing 0 ends
    // here.
    if (rows.empty() || listN < 1)
        return;
    const int id = Components.fieldByName(QStringLiteral("ID")).index();
    RunCatalogWrite(
        FDM,
        [&] {
            for (int row : rows) {
                const int32_t furId = Components.valueAt(row, id).asInt();
                // Components already in this list of this operation are skipped: with three
                // selected and one present, two are inserted. The same component may still be
                // added under another list number.
                if (InList(FOperId, listN, furId))
                    continue;
                vh::db::Statement st(FDM.TrW, QStringLiteral("insert into S_OPER_FUR (OPER_ID, LIST_N, FUR_ID)\n"
                                                             "values (:OPER_ID, :LIST_N, :FUR_ID)"));
                st.setParam(QStringLiteral("OPER_ID"), FOperId);
                st.setParam(QStringLiteral("LIST_N"), listN);
                st.setParam(QStringLiteral("FUR_ID"), furId);
                st.execute();
            }
        },
        QStringLiteral("Ошибка добавления записей."));
    // The reload keeps the focused assignment by its id, so adding does not throw the user back to
    // the top.
    LoadList(true);
}

void TfmOperFur::btDelClick()
{
    const std::vector<int> rows = SelectedDataRows(tvLists);
    if (rows.empty())
        return;
    const int id = Lists.fieldByName(QStringLiteral("ID")).index();
    // The ids are copied out before the write starts, so the deletion depends on keys and not on
    // the rows of the grid.
    std::vector<int32_t> ids;
    for (int row : rows)
        ids.push_back(Lists.valueAt(row, id).asInt());
    RunCatalogWrite(
        FDM,
        [&] {
            for (int32_t rowId : ids) {
                // S_OPER_FUR.ID identifies a single assignment, so the component itself and its
                // places in other lists remain.
                vh::db::Statement st(FDM.TrW, QStringLiteral("delete from S_OPER_FUR where ID = :ID"));
                st.setParam(QStringLiteral("ID"), rowId);
                st.execute();
            }
        },
        QStringLiteral("Ошибка удаления записей."));
    // If the focused row was among those deleted, its id is no longer there to be found after the
    // reload.
    LoadList(true);
}

// The two component sets differ, so the tree is loaded afresh without looking for the former row.
void TfmOperFur::cbFurAllClick() { LoadComponents(cbFurAll->isChecked(), false); }
