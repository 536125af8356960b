/*
 * Shows the groups of one component in a table and explains the condition of the group under the
 * mouse in a tooltip. ShowFor reopens the data module's GrpForCompon query for the component and
 * then shows the window; the table's model reads that same dataset, so the next component's groups
 * replace the earlier ones. The hint text comes from the group editor, which holds the kits, and
 * an event filter on the table's viewport puts it on screen.
 */
#include "catalog/hardware/FurCompGrps.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/hardware/FurGrpFrm.h"
#include "designer/data/DataSetSetup.h"
#include "platform/ui/ViewportEvents.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPushButton>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

TFurCompGrps *FurCompGrps = nullptr;

namespace {

// Positions in the model's setColumns list, counted from 0: DESCR is 1 and CODE is 3. They must
// follow any change to that list.
constexpr int GroupColumn = 1;
constexpr int CodeColumn = 3;

} // namespace

TFurCompGrps::TFurCompGrps(TDM &dm, TFurGrpFrm &editor, QWidget *parent) : QDialog(parent), FDM(dm), FEditor(editor)
{
    setObjectName(QStringLiteral("FurCompGrps"));
    setWindowTitle(QStringLiteral("Группы, содержащие элемент"));
    setModal(false);
    auto *layout = new QVBoxLayout(this);
    grGroups = new QTableView(this);
    grGroups->setObjectName(QStringLiteral("grGroups"));
    grGroups->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *model = new vh::ui::DataSetModel(&dm.GrpForCompon, grGroups);
    model->setColumns({GridColumn("ID", "ID"), GridColumn("DESCR", "Группы"), GridColumn("SYS", "Система фурнитуры"),
                       GridColumn("CODE", "CODE")});
    grGroups->setModel(model);
    grGroups->setColumnHidden(CodeColumn, true);
    grGroups->viewport()->installEventFilter(this);
    layout->addWidget(grGroups);

    auto *bottom = new QHBoxLayout;
    btClose = new QPushButton(QStringLiteral("Закрыть"), this);
    connect(btClose, &QPushButton::clicked, this, &QDialog::close);
    bottom->addStretch();
    bottom->addWidget(btClose);
    layout->addLayout(bottom);
}

void TFurCompGrps::ShowFor(int32_t componentId)
{
    ReopenWith(FDM.GrpForCompon, QStringLiteral("COMPON_ID"), componentId);
    show();
}

QString TFurCompGrps::HintAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() != GroupColumn)
        return {};
    // A hidden column is still part of the model, so the condition can be read from the same row.
    const QVariant code = index.sibling(index.row(), CodeColumn).data(vh::ui::DataSetModel::ValueRole);
    return code.isNull() ? QString() : FEditor.GetGroupHint(code.toString());
}

bool TFurCompGrps::eventFilter(QObject *watched, QEvent *event)
{
    if (vh::ui::isViewportEvent(grGroups, watched, event) && event->type() == QEvent::ToolTip) {
        const auto *help = static_cast<QHelpEvent *>(event);
        const QString hint = HintAt(grGroups->indexAt(help->pos()));
        if (hint.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), hint, grGroups->viewport());
        // Handled even when there is no hint, so the table does not go on to show a tooltip of its
        // own.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
