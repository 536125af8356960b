/*
 * Lays out a text dialog for a house type and two pickers over lists of the current supplier. Both
 * pickers take the same course on OK: post the row being edited, read its ID, look for it among
 * the rows already attached, add it only if it is absent, then reload the dependent list and go to
 * the new row. They share the datasets of TMntgDM with their caller, so the result shows there
 * without being passed back.
 */
#include "catalog/business/MontageDialogs.h"

#include "catalog/business/MntgDM.h"
#include "catalog/business/MontageGrids.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/editing/DialogParts.h"
#include "catalog/editing/GridColumn.h"
#include "catalog/editing/GridTools.h"
#include "designer/data/DataSetSetup.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace {

// A list that takes new rows above "OK" (which runs choose) and "Отмена".
void LayOutPicker(QDialog *dialog, QTableView *grid, vh::db::DataSet &ds, QPushButton *&ok, QPushButton *&cancel,
                  std::function<void()> choose)
{
    auto *layout = new QVBoxLayout(dialog);
    layout->addWidget(AppendingGrid(dialog, grid, ds));
    layout->addWidget(OkCancelButtons(dialog, ok, cancel));
    // The plain accept is taken off OK, so an empty list can keep the dialog open; the handler
    // passed in calls accept itself.
    QObject::disconnect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    // The handler is captured by value because it is run long after this function has returned.
    QObject::connect(ok, &QPushButton::clicked, dialog, [choose] { RunCommand(choose); });
}

} // namespace

TfAddHouseTp::TfAddHouseTp(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fAddHouseTp"));
    setWindowTitle(QStringLiteral("Редактирование типа объекта"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Введите тип объекта"), this));
    edDescr = new QLineEdit(this);
    edDescr->setMaxLength(50);
    layout->addWidget(edDescr);
    layout->addWidget(OkCancelButtons(this, btOk, btCancel));
}

TfMontageGrpAdd::TfMontageGrpAdd(TMntgDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fMontageGrpAdd"));
    setWindowTitle(QStringLiteral("Добавление и выбор группы монтажа"));
    tvGroups = MontageGrid("tvGroups", dm.GrpUs, {GridColumn("DESCR", "Описание")}, this);
    LayOutPicker(this, tvGroups, dm.GrpUs, btOk, btCancel, [this] { cxButton1Click(); });
    ReopenWith(dm.GrpUs, QStringLiteral("PROV"), dm.CurrentSupplier());
}

void TfMontageGrpAdd::cxButton1Click()
{
    // A group just typed in is posted first, so that it can be chosen at once and its ID is read
    // from a posted row.
    PostIfEditing(FDM.GrpUs);
    if (!FDM.GrpUs.active() || FDM.GrpUs.isEmpty())
        return;
    const int32_t group = CurrentId(FDM.GrpUs);
    const int32_t element = CurrentId(FDM.qGetGrp);
    const QString key = QStringLiteral("MON_OPER_TYPE_ID;MON_GROUP_SETTED_ID");
    // Both IDs must match: group 4 on element 9 is looked up as 4;9, so the same group may still
    // be attached to another element.
    const bool attached = FDM.GroupsUsl.active() && !FDM.GroupsUsl.lookup(key, {group, element}, "ID").isNull();
    if (!attached && FDM.AddOperationGroup(group, element)) {
        FDM.ReloadOperationGroups();
        // The costs are read again only once the new group is the current row.
        if (FDM.GroupsUsl.locate(key, {group, element}))
            FDM.ReloadCosts();
    }
    accept();
}

TfMontageOperAdd::TfMontageOperAdd(TMntgDM &dm, QWidget *parent) : QDialog(parent), FDM(dm)
{
    setObjectName(QStringLiteral("fMontageOperAdd"));
    setWindowTitle(QStringLiteral("Добавление и выбор операций"));
    tvOper = MontageGrid("tvOper", dm.Oper,
                         {GridColumn("DESCR", "Описание"), LookupColumn("USLUG_ID", "Услуга", dm.Uslugi)}, this);
    LayOutPicker(this, tvOper, dm.Oper, btOk, btCancel, [this] { cxButton1Click(); });
    ReopenWith(dm.Oper, QStringLiteral("PROV"), dm.CurrentSupplier());
    // The service column takes its texts from this list. It is shared, so it is opened only if
    // nobody has done so yet.
    if (!dm.Uslugi.active())
        dm.Uslugi.open();
}

void TfMontageOperAdd::cxButton1Click()
{
    PostIfEditing(FDM.Oper);
    if (!FDM.Oper.active() || FDM.Oper.isEmpty())
        return;
    const int32_t oper = CurrentId(FDM.Oper);
    // The check sees just the rows Costs holds at this moment; with Costs closed the operation
    // counts as not priced.
    const bool priced = FDM.Costs.active() && !FDM.Costs.lookup(QStringLiteral("OPER_ID"), {oper}, "ID").isNull();
    if (!priced && FDM.AddOperationCost(oper)) {
        FDM.ReloadCosts();
        FDM.Costs.locate(QStringLiteral("OPER_ID"), oper);
    }
    accept();
}
