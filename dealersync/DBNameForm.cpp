/*
 * Builds the dialog that lists the stored price periods and collects the path, file name, date and
 * comment for a new price base. The constructor creates and wires the widgets, and LoadPeriods
 * fills the grid through the transaction given there. That transaction is kept by reference, so it
 * has to outlive the dialog. The entered values stay in the public edit fields; nothing here
 * writes to the database.
 */
#include "dealersync/DBNameForm.h"

#include "dealersync/PriceBase.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vh::dealersync {

TDBNameFrm::TDBNameFrm(db::Transaction &tr, QWidget *parent) : QDialog(parent), m_tr(tr)
{
    setWindowTitle(QStringLiteral("Сохранение цен"));
    Grid = new QTableWidget(0, 3, this);
    Grid->setHorizontalHeaderLabels({QStringLiteral("Базовый период"), QStringLiteral("Дата"), QStringLiteral("Описание")});
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->horizontalHeader()->setStretchLastSection(true);
    edPath = new QLineEdit(this);
    edName = new QLineEdit(this);
    edDate = new QDateEdit(this);
    edDate->setCalendarPopup(true);
    edDate->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edComment = new QLineEdit(this);
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("Путь к базе относительно сервера"), edPath);
    fields->addRow(QStringLiteral("Имя файла без расширения"), edName);
    fields->addRow(QStringLiteral("Дата ввода новых цен"), edDate);
    fields->addRow(QStringLiteral("Коментарии"), edComment);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("ОК"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отмена"), QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Grid);
    layout->addLayout(fields);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // dateChanged comes only when the date really changes. A name typed by hand therefore lasts
    // until the next change of date, which overwrites it.
    connect(edDate, &QDateEdit::dateChanged, this, [this](const QDate &date) { edName->setText(PriceBaseFileName(date)); });
}

void TDBNameFrm::LoadPeriods()
{
    // Emptying the grid first lets a second call refresh it without doubling the rows.
    Grid->setRowCount(0);
    // Joins a transaction that is already running; nothing here commits or ends it.
    m_tr.startIfNotActive();
    db::Statement st(m_tr, QStringLiteral("select DBNAME, DT_TM, DESCR from S_COST_HYST order by ID"));
    st.execute();
    while (st.fetch()) {
        const int row = Grid->rowCount();
        Grid->insertRow(row);
        Grid->setItem(row, 0, new QTableWidgetItem(st.value(0).asString()));
        // A null DT_TM is tested before the conversion and gives an empty cell.
        Grid->setItem(row, 1, new QTableWidgetItem(st.isNull(1) ? QString() : st.value(1).asDate().toString(QStringLiteral("dd.MM.yyyy"))));
        Grid->setItem(row, 2, new QTableWidgetItem(st.value(2).asString()));
    }
    // Rows come in ID order, so the last one has the highest ID. An empty table would give row -1,
    // hence the test.
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(Grid->rowCount() - 1, 0);
}

} // namespace vh::dealersync
