/*
 * Shows one gearbox's strike-plate groups in a grid over the shared OpForGetr dataset.
 * ShowOpForGetr opens the dataset for the component, runs the window and closes the dataset
 * afterwards.
 */
#include "catalog/hardware/OpForGetrFrm.h"

#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "catalog/hardware/OpDM.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/UiHandler.h"

#include <QTableView>
#include <QVBoxLayout>

TOpForGetrFrm::TOpForGetrFrm(TOpDM &op, QWidget *parent) : QDialog(parent, Qt::Tool)
{
    setObjectName(QStringLiteral("OpForGetrFrm"));
    setWindowTitle(QStringLiteral("Ответные планки для гетрибы"));
    setSizeGripEnabled(true);
    grGroups = RowGrid("grGroups", QAbstractItemView::SingleSelection);
    auto *model = new vh::ui::DataSetModel(&op.OpForGetr, this);
    // The names come from OpGroups, which must be open for the system in use.
    model->setColumns({LookupColumn("OP_GROUP_ID", "Ответные планки", op.OpGroups)});
    grGroups->setModel(model);
    FollowFocusedRow(grGroups, op.OpForGetr);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(GridWithNavigator(this, grGroups, op.OpForGetr, true));
    resize(420, 300);
}

void ShowOpForGetr(TOpDM &op, int32_t componentId, QWidget *parent)
{
    // Declared first and so destroyed last: the window and its model are gone before the dataset
    // closes.
    CloseOnExit list(op.OpForGetr);
    ReopenWith(op.OpForGetr, QStringLiteral("GETR_ID"), vh::db::Value(componentId));
    TOpForGetrFrm window(op, parent);
    vh::ui::showModal(&window);
}
