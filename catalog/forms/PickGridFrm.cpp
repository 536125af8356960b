/*
 * Shows a read-only table next to two buttons and reports the outcome through the dialog result
 * alone. The OK button and a double click in the table both end in accept(), the other button in
 * reject(). Nothing is copied out of the table, so the caller reads the row from it afterwards.
 */
#include "catalog/forms/PickGridFrm.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TForm2 *Form2 = nullptr;

TForm2::TForm2(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Form2"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btOk->setObjectName(QStringLiteral("btOk"));
    btOk->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    connect(btOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &TForm2::DBGrid1DblClick);

    auto *buttons = new QVBoxLayout;
    buttons->addWidget(btOk);
    buttons->addWidget(btCancel);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
}

// The index that the signal carries is dropped: the mouse press that begins a double click has
// already made that row current.
void TForm2::DBGrid1DblClick() { accept(); }
