/*
 * Asks the user whether a record that other tables refer to may still be changed or deleted. The
 * constructor only builds the widgets; CheckDependencies does the work, querying the referrers,
 * filling the grid and running the dialog modally. Two cases skip the dialog: an answer remembered
 * from an earlier check, and a record nothing refers to. The remembered answer is static, so it is
 * shared by every instance of the dialog and outlives each of them.
 */
#include "catalog/materials/DependFrm.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/materials/Dependencies.h"
#include "platform/ui/UiHandler.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TDependFrm::TAnswer TDependFrm::Remembered = TDependFrm::TAnswer::None;

TDependFrm::TDependFrm(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("DependFrm"));
    setWindowTitle(QStringLiteral("Зависимости"));
    auto *layout = new QVBoxLayout(this);
    auto *text =
        new QLabel(QStringLiteral("Существуют ссылки на данную запись из других таблиц. Изменение или удаление "
                                  "данной записи может привести к непредсказуемым последствиям."),
                   this);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addWidget(new QLabel(QStringLiteral("Ваши дальнейшие действия?"), this));
    grDepend = new QTableWidget(0, 2, this);
    grDepend->setObjectName(QStringLiteral("grDepend"));
    grDepend->setHorizontalHeaderLabels({QStringLiteral("Зависимость"), QStringLiteral("Кол-во")});
    grDepend->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grDepend->setSortingEnabled(false);
    grDepend->verticalHeader()->hide();
    layout->addWidget(grDepend);
    cbAll = new QCheckBox(QStringLiteral("Применить для всех"), this);
    layout->addWidget(cbAll);
    auto *buttons = new QHBoxLayout;
    btContinue = new QPushButton(QStringLiteral("Продолжить"), this);
    btCancel = new QPushButton(QStringLiteral("Отменить"), this);
    btContinue->setDefault(true);
    connect(btContinue, &QPushButton::clicked, this, &QDialog::accept);
    connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addStretch();
    buttons->addWidget(btContinue);
    buttons->addWidget(btCancel);
    layout->addLayout(buttons);
}

bool TDependFrm::CheckDependencies(int32_t id, int kind)
{
    // Tested before the query, so a remembered answer costs no database work. After Cancel with
    // the box ticked, each later check returns false at once, even for a record without referrers,
    // until ResetAnswer.
    if (Remembered != TAnswer::None)
        return Remembered == TAnswer::Continue;
    const std::vector<TDependency> rows = LoadDependencies(FDM.TrR, id, kind);
    if (rows.empty())
        return true;
    // The row count is set to the new result, so lines of an earlier check beyond it disappear and
    // setItem replaces the remaining ones.
    grDepend->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < grDepend->rowCount(); ++row) {
        grDepend->setItem(row, 0, new QTableWidgetItem(rows[static_cast<size_t>(row)].Tbl));
        grDepend->setItem(row, 1, new QTableWidgetItem(QString::number(rows[static_cast<size_t>(row)].Cnt)));
    }
    const bool answer = vh::ui::showModal(this) == vh::ui::mrOk;
    // The tick counts for either button: with "Отменить" it stores Cancel, not just the wish to go
    // on.
    if (cbAll->isChecked())
        Remembered = answer ? TAnswer::Continue : TAnswer::Cancel;
    return answer;
}

void TDependFrm::ResetAnswer() { Remembered = TAnswer::None; }
