/*
 * Lets the user pick which records of a table to export. SetRows puts a model over the caller's
 * rows, Choose runs the dialog, turns the selection into IDs and then lets go of the rows. They
 * are borrowed through m_rows and must live until Choose returns, and each Choose needs a SetRows
 * before it.
 */
#include "dealersync/FilterForm.h"

#include "platform/dataset/MemDataSet.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/UiHandler.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace vh::dealersync {

TfrmFilter::TfrmFilter(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmFilter"));
    setWindowTitle(QStringLiteral("Выбор условий"));
    resize(520, 420);
    lbTitle = new QLabel(this);
    QFont bold = lbTitle->font();
    bold.setBold(true);
    lbTitle->setFont(bold);
    grRecords = new QTableView(this);
    grRecords->setSelectionBehavior(QAbstractItemView::SelectRows);
    grRecords->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grRecords->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grRecords->horizontalHeader()->hide();
    btSelected = new QPushButton(QStringLiteral("Только выбранные"), this);
    btAll = new QPushButton(QStringLiteral("Все"), this);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Необходимо выбрать экспортируемые записи из таблицы. "), this));
    layout->addWidget(new QLabel(QStringLiteral("Используйте клавиши Shift и Ctrl для выделения нескольких записей."), this));
    layout->addWidget(lbTitle);
    layout->addWidget(grRecords, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btSelected);
    buttons->addWidget(btAll);
    layout->addLayout(buttons);
    connect(btSelected, &QPushButton::clicked, this, &QDialog::accept);
    connect(btAll, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmFilter::SetRows(const QString &descr, db::MemDataSet &rows, const QString &idField, const QStringList &columns)
{
    m_rows = &rows;
    m_idField = idField;
    lbTitle->setText(descr);
    // Only the listed columns get into the grid. The ID is not added to them; SelectedIds reads it
    // from the rows by field name.
    std::vector<ui::DataSetColumn> shown;
    for (const QString &column : columns)
        shown.push_back(ui::readOnlyColumn(column, column));
    // setModel does not delete the previous model, so one left by an earlier SetRows is removed
    // here. On the first call the pointer is null and delete does nothing.
    delete grRecords->model();
    auto *model = new ui::DataSetModel(&rows, grRecords);
    model->setColumns(std::move(shown));
    grRecords->setModel(model);
}

QStringList TfrmFilter::SelectedIds() const
{
    QStringList ids;
    // Without rows or a model the result is an empty list.
    if (!m_rows || !grRecords->selectionModel())
        return ids;
    QModelIndexList selected = grRecords->selectionModel()->selectedRows();
    // The selection model promises no row order, so it is sorted: clicking row 5 and then row 2
    // gives the IDs of rows 2 and 5.
    std::sort(selected.begin(), selected.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    const int id = m_rows->fieldByName(m_idField).index();
    // The model sits directly on the rows with no sorting proxy between, so a grid row number is
    // also the row number in the set.
    for (const QModelIndex &row : selected)
        ids.append(m_rows->valueAt(row.row(), id).asString());
    return ids;
}

// The rows belong to the export of one table: the grid lets go of them before they go.
std::optional<QStringList> TfrmFilter::Choose()
{
    std::optional<QStringList> chosen;
    // The IDs have to be read before the model is detached below, since the selection goes with
    // it. Accepting with nothing selected gives an empty list, not an absent one.
    if (ui::showModal(this) == ui::mrOk)
        chosen = SelectedIds();
    QAbstractItemModel *model = grRecords->model();
    // The view is detached before the model is deleted, so it never refers to a deleted model.
    grRecords->setModel(nullptr);
    delete model;
    // From here SelectedIds returns an empty list instead of reaching for rows that may be gone.
    m_rows = nullptr;
    return chosen;
}

} // namespace vh::dealersync
