/*
 * Shows a statement read-only above a table of parameter names and input cells, and hands the
 * typed texts back. Ask runs the whole exchange: it builds the dialog, shows it modally and copies
 * the texts after acceptance. Row order is the only link between a value and its parameter, so it
 * must stay that of the names.
 */
#include "catalog/exchange/ParamsFrm.h"

#include "platform/ui/UiHandler.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TParamsFrm::TParamsFrm(const QString &statement, const QStringList &names, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("ParamsFrm"));
    setWindowTitle(QStringLiteral("Ввод параметров запроса"));
    mmSQL = new QPlainTextEdit(statement, this);
    mmSQL->setReadOnly(true);
    Inspector = new QTableWidget(static_cast<int>(names.size()), 2, this);
    Inspector->horizontalHeader()->hide();
    Inspector->verticalHeader()->hide();
    Inspector->horizontalHeader()->setStretchLastSection(true);
    for (int row = 0; row < names.size(); ++row) {
        auto *name = new QTableWidgetItem(names[row]);
        // Names are fixed; the value column stays editable.
        name->setFlags(name->flags() & ~Qt::ItemIsEditable);
        name->setToolTip(names[row]);
        Inspector->setItem(row, 0, name);
        // Values reads the text through this item's pointer, so the item must exist even when
        // nothing is typed.
        Inspector->setItem(row, 1, new QTableWidgetItem);
    }
    btRun = new QPushButton(QStringLiteral("Выполнить"), this);
    btRun->setDefault(true);
    btCancel = new QPushButton(QStringLiteral("Отмена"), this);
    connect(btRun, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mmSQL);
    layout->addWidget(Inspector, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btRun);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
}

QStringList TParamsFrm::Values() const
{
    QStringList values;
    // An untouched row yields an empty text, so the list is as long as the names.
    for (int row = 0; row < Inspector->rowCount(); ++row)
        values << Inspector->item(row, 1)->text();
    return values;
}

bool TParamsFrm::Ask(const QString &statement, const QStringList &names, QStringList &values, QWidget *parent)
{
    TParamsFrm form(statement, names, parent);
    // After a cancel the caller's values stay as they were.
    if (vh::ui::showModal(&form) != QDialog::Accepted)
        return false;
    values = form.Values();
    return true;
}
