/*
 * Searches painting colours as the text changes and leaves the choice as the current row of the
 * shared dataset FBase.KrasColors. The edit's textChanged fills or closes that dataset, the grid
 * shows it, and moving the grid's row moves the record. The dialog has no result field, so the
 * caller reads the dataset after mrOk.
 */
#include "designer/ui/dialogs/KrasColorsFrm.h"

#include "designer/data/OVBase.h"
#include "platform/ui/Application.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/MessageBox.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

TKrasColorsFrm::TKrasColorsFrm(TOVBase &base, QWidget *parent) : QDialog(parent), FBase(base)
{
    setObjectName(QStringLiteral("KrasColorsFrm"));
    setWindowTitle(QStringLiteral("Цвета покраски"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Grid = new QTableView(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    auto *model = new vh::ui::DataSetModel(&base.KrasColors, this);
    model->setColumns({vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Найденные цвета"))});
    // The model is set before currentRowChanged is connected below, because setModel gives the
    // view a new selection model and a connection to the old one would be lost.
    Grid->setModel(model);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setStretchLastSection(true);
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btOK->setObjectName(QStringLiteral("btOK"));
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOK, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    connect(btCancel, &QPushButton::clicked, this, [this] { done(vh::ui::mrCancel); });
    connect(Grid, &QTableView::doubleClicked, this, [this] { done(vh::ui::mrOk); });
    // The choice is the dataset's current row: the grid's row moves it.
    connect(Grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &index) {
        // View rows count from 0 and records from 1, so row 0 is record 1. The test for an active
        // dataset covers row changes that come while it is closed.
        if (index.isValid() && FBase.KrasColors.active())
            FBase.KrasColors.setRecNo(index.row() + 1);
    });
    // Text set by the caller searches as typed text does.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &text) { Edit1Change(text); });

    auto *grid = new QGridLayout(this);
    grid->addWidget(Edit1, 0, 0, 1, 2);
    grid->addWidget(Grid, 1, 0, 1, 2);
    grid->addWidget(btOK, 2, 0);
    grid->addWidget(btCancel, 2, 1);
    // FormCreate: nothing found yet.
    base.KrasColors.close();
}

TKrasColorsFrmFactory TKrasColorsFrm::Factory(TOVBase &base)
{
    // The dialog is made without a parent and owned by the returned pointer. The lambda holds base
    // by reference, so base must outlive the factory.
    return [&base] { return std::unique_ptr<QObject>(new TKrasColorsFrm(base)); };
}

void TKrasColorsFrm::Edit1Change(const QString &text)
{
    // An empty text clears the list instead of starting a search.
    if (text.isEmpty()) {
        FBase.KrasColors.close();
        return;
    }
    // A search that fails leaves nothing found rather than a stale list.
    if (!vh::ui::runGuarded([&] { FBase.SearchKrasColors(text); }))
        FBase.KrasColors.close();
}
