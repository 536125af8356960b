/*
 * Builds the editors' grids and keeps a grid and its dataset on the same record. DataSetGrid joins
 * the pieces: a view from RowGrid with the choice delegate, a model over the dataset, and
 * FollowFocusedRow, which needs the model to be set first. A view may show the rows plainly or in
 * groups, so the helpers translate its positions into dataset rows for both models. Buttons,
 * cursor moves and delayed posts go through RunCommand, which keeps exceptions out of Qt's event
 * handling.
 */
#include "catalog/editing/GridTools.h"

#include "platform/db/DbError.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace {

// A group model is unwrapped to the row model beneath it. A missing model or one of another kind
// gives null.
const vh::ui::DataSetModel *RowsModel(const QAbstractItemModel *model)
{
    if (const auto *groups = qobject_cast<const vh::ui::DataSetGroupModel *>(model))
        return groups->sourceModel();
    return qobject_cast<const vh::ui::DataSetModel *>(model);
}

// Gives a value only for columns with a lookup or fixed choices. The delegate's three methods all
// ask here, so they agree on which cells get a combo box and which the standard editor.
std::optional<vh::ui::DataSetColumn> ChoiceColumnAt(const QModelIndex &index)
{
    const vh::ui::DataSetModel *rows = RowsModel(index.model());
    if (!rows || index.column() >= static_cast<int>(rows->columns().size()))
        return std::nullopt;
    const vh::ui::DataSetColumn &column = rows->columns()[static_cast<size_t>(index.column())];
    if (!column.lookupDataSet && column.items.empty())
        return std::nullopt;
    return column;
}

} // namespace

QWidget *GridNavigator(QWidget *parent, vh::db::DataSet &ds, bool insertDelete)
{
    auto *bar = new QWidget(parent);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    auto add = [&](const char *name, const char *text, std::function<void()> action) {
        auto *button = new QToolButton(bar);
        button->setObjectName(QLatin1String(name));
        button->setText(QString::fromUtf8(text));
        // The button keeps its own copy of the action, but the actions refer to ds, which must
        // therefore live as long as the buttons can be clicked.
        QObject::connect(button, &QToolButton::clicked, bar, [action] { RunCommand(action); });
        row->addWidget(button);
    };
    if (insertDelete) {
        add("nbInsert", "+", [&ds] { ds.insert(); });
        // As a data navigator does: nothing is deleted without the user's word.
        add("nbDelete", "−", [&ds] {
            // An inactive or empty dataset is ruled out first, so the question is not asked when
            // there is nothing to delete.
            if (ds.active() && !ds.isEmpty() &&
                vh::ui::messageBox(QStringLiteral("Удалить запись?"), vh::ui::applicationTitle(),
                                   vh::ui::MbOkCancel | vh::ui::MbIconQuestion) == vh::ui::IdOk)
                ds.deleteRecord();
        });
    }
    add("nbPost", "✓", [&ds] { ds.post(); });
    add("nbCancel", "✕", [&ds] { ds.cancel(); });
    row->addStretch();
    return bar;
}

QWidget *GridWithNavigator(QWidget *parent, QAbstractItemView *grid, vh::db::DataSet &ds, bool insertDelete)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(GridNavigator(box, ds, insertDelete));
    // From here on box owns the grid.
    grid->setParent(box);
    layout->addWidget(grid);
    return box;
}

QTableView *RowGrid(const char *name, QAbstractItemView::SelectionMode mode)
{
    auto *grid = new QTableView;
    grid->setObjectName(QLatin1String(name));
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(mode);
    // A view does not take ownership of its delegate, so the grid is made its parent.
    grid->setItemDelegate(new TColumnChoiceDelegate(grid));
    // A right click then only emits a signal; the menu is up to whoever connects to it.
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    return grid;
}

QGroupBox *TitledBox(const char *title, QWidget *content)
{
    auto *box = new QGroupBox(QString::fromUtf8(title));
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(content);
    return box;
}

vh::db::DataSet *ViewDataSet(const QAbstractItemView *view)
{
    const vh::ui::DataSetModel *rows = RowsModel(view->model());
    return rows ? rows->dataSet() : nullptr;
}

// Returns -1 without a valid index. In a grouped view index.row() is not the dataset's row, so the
// group model translates it; callers skip negative results.
int DataRowOf(const QAbstractItemView *view, const QModelIndex &index)
{
    if (!index.isValid())
        return -1;
    if (const auto *groups = qobject_cast<const vh::ui::DataSetGroupModel *>(view->model()))
        return groups->sourceRow(index);
    return index.row();
}

std::vector<int> SelectedDataRows(const QAbstractItemView *view)
{
    std::vector<int> rows;
    // A view has no selection model until it is given a model.
    if (!view->selectionModel())
        return rows;
    QModelIndexList selected = view->selectionModel()->selectedRows();
    // In the order the view shows them.
    std::sort(selected.begin(), selected.end(), [view](const QModelIndex &a, const QModelIndex &b) {
        // Items with equal top edges, such as those with no visible rectangle, fall back to index
        // order.
        return view->visualRect(a).top() < view->visualRect(b).top() ||
               (view->visualRect(a).top() == view->visualRect(b).top() && a < b);
    });
    for (const QModelIndex &index : selected) {
        const int row = DataRowOf(view, index);
        if (row >= 0)
            rows.push_back(row);
    }
    return rows;
}

// Ties the two cursors together with three connections: the view moves the dataset, an insert in
// the dataset moves the view, and a model reset puts the view back on the dataset's record. The
// view's model must be set before the call, since a later setModel() brings another selection
// model that nothing here listens to.
void FollowFocusedRow(QAbstractItemView *view, vh::db::DataSet &ds, std::function<void()> moved)
{
    // The model empties itself when its dataset dies; that dataset is then no longer one to ask.
    const QPointer<vh::db::DataSet> alive(&ds);
    // Set while the code below moves the view itself. setCurrentIndex() reports the move before it
    // returns, and without the flag the first handler would answer by moving the dataset in the
    // middle of an insert. It is shared because the handlers outlive this function.
    auto following = std::make_shared<bool>(false);
    QObject::connect(view->selectionModel(), &QItemSelectionModel::currentRowChanged, view,
                     [view, &ds, alive, moved, following](const QModelIndex &current) {
                         const int row = DataRowOf(view, current);
                         if (*following || row < 0 || !alive || !ds.active())
                             return;
                         RunCommand([&] {
                             // Record numbers start at 1 and rows at 0, so row 0 is record 1. The
                             // callback comes afterwards and finds the dataset already on the new
                             // record.
                             ds.setRecNo(row + 1);
                             if (moved)
                                 moved();
                         });
                     });
    // The cursor goes where the dataset goes: onto the blank row of an insert, so what is typed
    // next fills the new record, not the one the cursor stood on.
    QObject::connect(&ds, &vh::db::DataSet::currentRowChanged, view, [view, &ds, alive, following](int row) {
        if (!alive || ds.state() != vh::db::DataSetState::Insert || row < 0 ||
            DataRowOf(view, view->currentIndex()) == row)
            return;
        QModelIndex focus;
        // A plain grid keeps the cursor's column; with no current cell that column is -1, which
        // becomes 0.
        if (const auto *groups = qobject_cast<const vh::ui::DataSetGroupModel *>(view->model()))
            focus = groups->indexOfSourceRow(row);
        else
            focus = view->model()->index(row, std::max(view->currentIndex().column(), 0));
        if (!focus.isValid())
            return;
        *following = true;
        view->setCurrentIndex(focus);
        *following = false;
    });
    // Rows made anew while a record is being inserted or edited leave it alone.
    QObject::connect(view->model(), &QAbstractItemModel::modelReset, view, [view, &ds, alive, moved] {
        if (!alive || ds.state() != vh::db::DataSetState::Browse)
            return;
        QModelIndex focus;
        if (const auto *groups = qobject_cast<const vh::ui::DataSetGroupModel *>(view->model()))
            focus = groups->indexOfSourceRow(ds.currentRow());
        else if (ds.currentRow() >= 0)
            focus = view->model()->index(ds.currentRow(), 0);
        // Moving the cursor normally reaches the callback through the first connection. With no
        // row to go to, as in an empty dataset, it is called directly so that dependent views
        // still learn of the reset.
        if (focus.isValid())
            view->setCurrentIndex(focus);
        else if (moved)
            RunCommand(moved);
    });
}

// True only when this call began the edit, so the caller can tell its own edit from one already
// under way.
bool EditIfBrowsing(vh::db::DataSet &ds)
{
    if (ds.state() == vh::db::DataSetState::Edit || ds.state() == vh::db::DataSetState::Insert)
        return false;
    ds.edit();
    return true;
}

void OnRecordChanged(QAbstractItemModel *rows, vh::db::DataSet &ds, std::function<void()> post)
{
    // Merges a burst of changes into one post: three cells changed before the event loop runs
    // again still give a single call.
    auto queued = std::make_shared<bool>(false);
    QObject::connect(rows, &QAbstractItemModel::dataChanged, rows, [rows, &ds, post = std::move(post), queued] {
        // In Browse no record is being edited, so such a change comes from a refresh and needs no
        // post.
        if (*queued || ds.state() == vh::db::DataSetState::Browse)
            return;
        *queued = true;
        // Delayed so that the post does not run inside the model's own change signal. With rows as
        // the context, the call is dropped if the model dies first, and the flag is cleared before
        // posting so that a failed post does not block later ones.
        QTimer::singleShot(0, rows, [post, queued] {
            *queued = false;
            RunCommand(post);
        });
    });
}

void RunCommand(const std::function<void()> &work)
{
    // Abort ends a command silently and must be caught before the general handler, which would
    // show it as an error.
    try {
        work();
    } catch (const vh::db::Abort &) {
    } catch (...) {
        vh::ui::showException(std::current_exception());
    }
}

QWidget *TColumnChoiceDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    const std::optional<vh::ui::DataSetColumn> column = ChoiceColumnAt(index);
    if (!column)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto *box = new QComboBox(parent);
    // The blank entry carries no value. It lets the user clear the field and is where unknown
    // values land.
    box->addItem(QString(), QVariant());
    if (vh::db::DataSet *lookup = column->lookupDataSet) {
        // A closed lookup leaves only the blank entry.
        if (lookup->active()) {
            const int key = lookup->fieldByName(column->lookupKeyField).index();
            const int text = lookup->fieldByName(column->lookupResultField).index();
            for (int row = 0; row < lookup->recordCount(); ++row)
                box->addItem(lookup->valueAt(row, text).asString(), lookup->valueAt(row, key).toVariant());
        }
    } else {
        for (const auto &[value, text] : column->items)
            box->addItem(text, value.toVariant());
    }
    return box;
}

void TColumnChoiceDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box || !ChoiceColumnAt(index)) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    const QVariant value = index.data(vh::ui::DataSetModel::ValueRole);
    // findData() gives -1 for a value not in the list, which becomes 0, the blank entry: 7 among
    // the keys 1 and 2 is shown as blank.
    box->setCurrentIndex(value.isValid() ? std::max(box->findData(value), 0) : 0);
}

void TColumnChoiceDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = qobject_cast<QComboBox *>(editor);
    if (!box || !ChoiceColumnAt(index)) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // Stores the key behind the chosen text, not the text itself; the blank entry passes an
    // invalid variant.
    model->setData(index, box->currentData(), Qt::EditRole);
}

QTableView *DataSetGrid(const char *name, vh::db::DataSet &ds, std::vector<vh::ui::DataSetColumn> columns,
                        QObject *owner)
{
    QTableView *grid = RowGrid(name, QAbstractItemView::SingleSelection);
    // The model belongs to owner, because a view does not own its model; the grid itself is
    // returned without a parent for the caller to place.
    auto *model = new vh::ui::DataSetModel(&ds, owner);
    model->setColumns(std::move(columns));
    grid->setModel(model);
    FollowFocusedRow(grid, ds);
    return grid;
}
