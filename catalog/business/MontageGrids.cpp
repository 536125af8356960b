/*
 * Builds the table grids and small dataset helpers that the installation price dialogs and frame
 * share. A grid is wired in a fixed chain: dataset, column model, an optional sorting model on
 * top, then the view, which finally follows the dataset's current row. The owner passed in becomes
 * parent of the models, not of the view.
 */
#include "catalog/business/MontageGrids.h"

#include "catalog/editing/GridTools.h"
#include "platform/ui/DataSetGroupModel.h"

#include <QBoxLayout>
#include <QTableView>
#include <QToolButton>

QTableView *MontageGrid(const char *name, vh::db::DataSet &ds, std::vector<vh::ui::DataSetColumn> columns,
                        QObject *owner, QAbstractItemView::SelectionMode mode)
{
    QTableView *grid = RowGrid(name, mode);
    auto *model = new vh::ui::DataSetModel(&ds, owner);
    model->setColumns(std::move(columns));
    grid->setModel(model);
    FollowFocusedRow(grid, ds);
    return grid;
}

QTableView *SortedMontageGrid(const char *name, vh::db::DataSet &ds, std::vector<vh::ui::DataSetColumn> columns,
                              QObject *owner, const QString &sortField, Qt::SortOrder order,
                              QAbstractItemView::SelectionMode mode)
{
    QTableView *grid = RowGrid(name, mode);
    auto *model = new vh::ui::DataSetModel(&ds, owner);
    model->setColumns(std::move(columns));
    auto *sorted = new vh::ui::DataSetGroupModel(owner);
    sorted->setSourceModel(model);
    // The empty level list means no grouping: the group model is used here only to order the rows
    // by sortField.
    sorted->setGroupLevels({}, sortField, order);
    grid->setModel(sorted);
    FollowFocusedRow(grid, ds);
    return grid;
}

QWidget *AppendingGrid(QWidget *parent, QTableView *grid, vh::db::DataSet &ds)
{
    QWidget *box = GridWithNavigator(parent, grid, ds, false);
    auto *append = new QToolButton(box);
    append->setObjectName(QStringLiteral("nbInsert"));
    append->setText(QStringLiteral("+"));
    // The dataset is captured by reference, so it has to outlive the box; the connection itself
    // ends with the box.
    QObject::connect(append, &QToolButton::clicked, box, [&ds] { RunCommand([&ds] { ds.append(); }); });
    // The navigator is the first item of the box; the button goes before its own buttons.
    if (auto *bar = box->layout()->itemAt(0)->widget())
        static_cast<QBoxLayout *>(bar->layout())->insertWidget(0, append);
    return box;
}

void PostIfEditing(vh::db::DataSet &ds)
{
    // The active check comes first, so a closed dataset is left alone, as is one that is only
    // browsing.
    if (ds.active() && ds.state() != vh::db::DataSetState::Browse)
        ds.post();
}

std::vector<std::pair<vh::db::Value, QString>> MontageUnitItems(int count)
{
    static const char *const captions[] = {
        "Ширина",           "Периметр (откосный)", "Плошадь проема",    "За штуку",
        "% стоимости окна", "Элемент за длину",    "Элемент за ширину", "Элемент за площадь"};
    std::vector<std::pair<vh::db::Value, QString>> items;
    // Stored values start at 1 while captions start at 0: count 3 gives values 1, 2 and 3 for
    // captions 0 to 2. A count above 8 stops at 8, and 0 gives an empty list.
    for (int i = 0; i < count && i < 8; ++i)
        items.emplace_back(vh::db::Value(i + 1), QString::fromUtf8(captions[i]));
    return items;
}
