/*
 * Lets the user pick or edit a hardware group in a grid bound directly to the main module's
 * FurGroups. Nothing is returned but the dialog's result; the choice is the row on which the
 * dataset is left.
 */
#include "catalog/hardware/SelFurGrp.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/DialogParts.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

TSelFurGrp::TSelFurGrp(TDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("SelFurGrp"));
    setWindowTitle(QStringLiteral("Выбор группы фурнитуры"));
    auto *layout = new QVBoxLayout(this);
    grGroups = new QTableView(this);
    grGroups->setObjectName(QStringLiteral("grGroups"));
    auto *model = new vh::ui::DataSetModel(&dm.FurGroups, grGroups);
    model->setColumns({GridColumn("DESCR", "Группы")});
    grGroups->setModel(model);
    FollowFocusedRow(grGroups, dm.FurGroups);
    layout->addWidget(GridWithNavigator(this, grGroups, dm.FurGroups, true));

    auto *buttons = OkCancelButtons(this, btOk, btCancel);
    layout->addWidget(buttons);
}

void TSelFurGrp::done(int result)
{
    using vh::db::DataSetState;
    // QDialog's accept and reject both come through here, so Cancel posts a pending row as well.
    // In the Browse state there is nothing to post.
    if (FDM.FurGroups.state() == DataSetState::Insert || FDM.FurGroups.state() == DataSetState::Edit)
        RunCommand([this] { FDM.FurGroups.post(); });
    QDialog::done(result);
}
