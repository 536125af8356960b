/*
 * Lets the user pick one row of the data module's qrKP by button, double click or key. The dialog
 * has no dataset of its own: the current row of qrKP is the selection, so moving in the grid also
 * moves it for other users of that query. The result is left in SelectedID and SelectedDescr, to
 * be read after the dialog is accepted.
 */
#include "catalog/business/SelectKProd.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/DataCell.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfmSelectKProd::TfmSelectKProd(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fmSelectKProd"));
    setWindowTitle(QStringLiteral("Коэф-ты прод. цен"));
    auto *layout = new QVBoxLayout(this);
    tvKP = new QTableView(this);
    tvKP->setObjectName(QStringLiteral("tvKP"));
    tvKP->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvKP->setSelectionBehavior(QAbstractItemView::SelectRows);
    auto *model = new vh::ui::DataSetModel(&dm.qrKP, tvKP);
    model->setColumns({GridColumn("DESCR", "Описание"), FormattedColumn("P", "ПВХ", "0.00"),
                       FormattedColumn("W", "Дерево", "0.00"), FormattedColumn("A", "Алюминий", "0.00")});
    tvKP->setModel(model);
    FollowFocusedRow(tvKP, dm.qrKP);
    OnDataCellDoubleClick(*tvKP, [this] { btOKClick(); });
    // The table gets the keys before the dialog does, so they are caught here on their way to it.
    tvKP->installEventFilter(this);
    layout->addWidget(tvKP);

    auto *buttons = new QHBoxLayout;
    btOK = new QPushButton(QStringLiteral("OK"), this);
    btClear = new QPushButton(QStringLiteral("Очистить"), this);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btOK->setDefault(true);
    connect(btOK, &QPushButton::clicked, this, &TfmSelectKProd::btOKClick);
    connect(btClear, &QPushButton::clicked, this, &TfmSelectKProd::btClearClick);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    for (QPushButton *button : {btOK, btClear, btCancel})
        buttons->addWidget(button);
    layout->addLayout(buttons);
}

void TfmSelectKProd::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmSelectKProd::FormShow()
{
    // An ID of 0 means no choice so far, and the list stays on its current row.
    if (SelectedID != 0)
        FDM.qrKP.locate(QStringLiteral("ID"), vh::db::Value(SelectedID));
}

void TfmSelectKProd::btOKClick()
{
    // With a closed or empty list there is no row to read: SelectedID stays as the caller set it,
    // and the dialog is still accepted.
    if (FDM.qrKP.active() && !FDM.qrKP.isEmpty()) {
        SelectedID = FDM.qrKP.fieldByName(QStringLiteral("ID")).asInteger();
        SelectedDescr = FDM.qrKP.fieldByName(QStringLiteral("DESCR")).asString();
    }
    accept();
}

void TfmSelectKProd::btClearClick()
{
    // Accepted and not rejected, so that the caller takes "none" as the new choice.
    SelectedID = 0;
    SelectedDescr.clear();
    accept();
}

bool TfmSelectKProd::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvKP && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // Return is the main key and Enter the one on the keypad. Returning true keeps the table
        // from handling the key as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            btOKClick();
            return true;
        }
        if (key == Qt::Key_Escape) {
            reject();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}
