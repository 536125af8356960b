/*
 * Shows the caller's component dataset in a grid that takes no edits, with one button that closes
 * the dialog. The model works on that dataset itself, not on a copy, and the constructor does all
 * the wiring.
 */
#include "designer/ui/dialogs/DopCnstr.h"

#include "platform/ui/DataSetModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/ObjectName.h"

#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TfmDopCnstr::TfmDopCnstr(vh::db::DataSet &components, QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("fmDopCnstr"));
    setWindowTitle(QStringLiteral("Состав конструктива"));
    cxGrid1 = vh::ui::named(new QTableView(this), QStringLiteral("cxGrid1"));
    auto *model = new vh::ui::DataSetModel(&components, cxGrid1);
    model->setColumns({vh::ui::readOnlyColumn(QStringLiteral("DESCR"), QStringLiteral("Описание")),
                       vh::ui::readOnlyColumn(QStringLiteral("KRAS"), QStringLiteral("Покраска")),
                       vh::ui::readOnlyColumn(QStringLiteral("CNT"), QStringLiteral("Кол-во")),
                       vh::ui::readOnlyColumn(QStringLiteral("COST_PROD"), QStringLiteral("Цена"))});
    cxGrid1->setModel(model);
    // Editing is shut off at the view as well as in each read-only column.
    cxGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    btClose = vh::ui::named(new QPushButton(QStringLiteral("Закрыть"), this), QStringLiteral("btClose"));
    // The dialog changes nothing that could be cancelled, so its one button ends it with mrOk.
    connect(btClose, &QPushButton::clicked, this, [this] { done(vh::ui::mrOk); });
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxGrid1);
    layout->addWidget(btClose, 0, Qt::AlignRight);
}
