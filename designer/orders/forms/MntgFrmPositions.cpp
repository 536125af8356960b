/*
 * Carries the user's changes to the installation positions into the store, from the buttons, a
 * modal TfMntgAdd dialog and drag and drop. Adding and editing need a chosen provider, prepare the
 * dialog's lists and fields, and hand its Result() to the store only when it closes with mrOk.
 * Each path that changes positions ends in PositionsChanged, which refreshes the operations tree
 * and the footer. The event filter turns drags over the positions grid into DropFrom, which takes
 * rows of the order-content grid alone.
 */
#include "designer/orders/forms/MntgAdd.h"
#include "designer/orders/forms/MntgFrm.h"

#include "designer/data/DataSetSetup.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"
#include "platform/ui/ViewportEvents.h"

#include <QColor>
#include <QComboBox>
#include <QDateEdit>
#include <QDropEvent>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTreeView>
#include <algorithm>
#include <cmath>

namespace {

// Provider ids start at 1, so 0 and negative values count as none. The message is shown here;
// callers just return on false.
bool ProviderChosen(int32_t provider)
{
    if (provider >= 1)
        return true;
    ShowMsg(QStringLiteral("Не выбран поставщик монтажа."), vh::ui::MbIconError);
    return false;
}

// Fills a type list with the trimmed DESCR of every row and its number; nothing chosen.
void FillList(QComboBox *box, vh::db::DataSet &rows, const char *idField)
{
    box->clear();
    if (rows.active())
        for (rows.first(); !rows.eof(); rows.next())
            box->addItem(rows.fieldByName(QStringLiteral("DESCR")).asString().trimmed(),
                         rows.fieldByName(QLatin1String(idField)).asInteger());
    // Qt makes the first item added to an empty box current, so the choice has to be taken back
    // after filling.
    box->setCurrentIndex(-1);
}

// Rounds halves away from zero, so 1234.5 becomes 1235, and 1199.9999 left by a multiplication
// becomes 1200.
QString WholeNumber(double v) { return QString::number(std::llround(v)); }

} // namespace

void TMntgFrm::FillTypeLists(TfMntgAdd &dialog)
{
    FillList(dialog.cbWinTp, qGetWinTp, "ID");
    FillList(dialog.cbGeoTp, qGetGeoTp, "ID");
    FillList(dialog.cbDType, qGetPurps, "DOPS_GROUP_ID");
}

void TMntgFrm::AddByDialog()
{
    if (!ProviderChosen(FProvider))
        return;
    // The material types are those of the chosen provider, so the query is reopened before
    // FillTypeLists reads it.
    ReopenWith(qGetPurps, QStringLiteral("prov"), FProvider);
    TfMntgAdd dialog(this);
    dialog.SetDate(DefaultMntgDate);
    dialog.setWindowTitle(QStringLiteral("Добавление позиций монтажа"));
    dialog.btAdd->setText(QStringLiteral("Добавить"));
    FillTypeLists(dialog);
    dialog.SetEditable(true);
    if (FHasOrderRow) {
        dialog.pcTabs->setCurrentWidget(dialog.tsPos);
        dialog.pcTabs->setTabVisible(dialog.pcTabs->indexOf(dialog.tsOrd), false);
    }
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    AddPosition(dialog.Result());
    PositionsChanged();
}

void TMntgFrm::DeletePosition()
{
    if (DeleteCurrentPosition())
        PositionsChanged();
}

void TMntgFrm::EditByDialog()
{
    if (!ProviderChosen(FProvider))
        return;
    // An empty set gives group 0, which the range check below turns away, so no field is read
    // without a current row.
    const int32_t group = PosDS.isEmpty() ? 0 : Fd(PosDS, "MON_GROUP").asInteger();
    if (group < 1 || group > 4)
        return;
    TfMntgAdd dialog(this);
    dialog.setWindowTitle(QStringLiteral("Редактирование позиций монтажа"));
    dialog.btAdd->setText(QStringLiteral("Сохранить"));
    dialog.ShowOnlyGroup(group);
    dialog.SetDate(Fd(PosDS, "DATE").value().asDate());
    if (group == 4) {
        dialog.SetEditable(true);
        dialog.SetWorkDescr(Fd(PosDS, "Descr").asString());
        dialog.SetCost(Fd(PosDS, "Cost").asFloat());
        dialog.SetCostZcup(Fd(PosDS, "prm1").asFloat());
        dialog.SetServiceIndex(TObjValue::Double(Fd(PosDS, "prm2").asFloat()).AsInteger());
    } else {
        dialog.SetEditable(false);
    }
    if (group == 1)
        dialog.edOrd->setReadOnly(false);
    if (group == 2) {
        FillTypeLists(dialog);
        // The lists must be filled before this: findData looks among their items and gives -1, no
        // choice, for an unknown id.
        dialog.cbWinTp->setCurrentIndex(dialog.cbWinTp->findData(Fd(PosDS, "WinTp").asInteger()));
        dialog.cbGeoTp->setCurrentIndex(dialog.cbGeoTp->findData(Fd(PosDS, "GeoTp").asInteger()));
        const double prm1 = Fd(PosDS, "prm1").asFloat();
        dialog.ePW->setText(WholeNumber(prm1 * 1000));
        // prm3 is divided by prm1 and scaled by 1000: prm1 = 1.5 and prm3 = 3 show 1500 and 2000.
        // A zero prm1 cannot be a divisor, so 0 is shown.
        dialog.ePL->setText(prm1 == 0 ? QStringLiteral("0") : WholeNumber(Fd(PosDS, "prm3").asFloat() / prm1 * 1000));
        dialog.ePCnt->setText(QString::number(Fd(PosDS, "WinCnt").asInteger()));
        dialog.edIzd->setReadOnly(false);
    }
    if (group == 3) {
        const int32_t type = PositionMaterialType();
        ReopenWith(qGetPurps, QStringLiteral("prov"), FProvider);
        FillList(dialog.cbDType, qGetPurps, "DOPS_GROUP_ID");
        // A type of 0 or less skips the loop and leaves the list on no choice.
        for (int i = 0; type > 0 && i < dialog.cbDType->count(); ++i)
            if (dialog.cbDType->itemData(i).toInt() == type)
                dialog.cbDType->setCurrentIndex(i); // the last match wins
        dialog.eDW->setText(WholeNumber(Fd(PosDS, "W").asFloat()));
        dialog.eDL->setText(WholeNumber(Fd(PosDS, "L").asFloat()));
        dialog.eDCnt->setText(QString::number(Fd(PosDS, "WinCnt").asInteger()));
        dialog.edMat->setReadOnly(false);
    }
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    ApplyEdit(dialog.Result());
    if (group == 4)
        RecalcAll();
    PositionsChanged();
}

void TMntgFrm::DropFrom(const QObject *source)
{
    if (source != grInOrder)
        return;
    std::vector<int> rows;
    for (const QModelIndex &index : grInOrder->selectionModel()->selectedRows())
        rows.push_back(index.row());
    // The selection model promises no order for its rows, so they are sorted to reach the store in
    // grid order.
    std::sort(rows.begin(), rows.end());
    DropOrderRows(rows);
    PositionsChanged();
}

bool TMntgFrm::eventFilter(QObject *watched, QEvent *event)
{
    if (!vh::ui::isViewportEvent(cxGrid3, watched, event))
        return QDialog::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto *drag = static_cast<QDragMoveEvent *>(event);
        if (drag->source() == grInOrder)
            drag->acceptProposedAction();
        else
            drag->ignore();
        // Returning true keeps the table's own drag handling from replacing the answer just given.
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        DropFrom(drop->source());
        drop->acceptProposedAction();
        return true;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

QVariant TMntgFrm::ContentBackground(const QModelIndex &index) const
{
    if (!index.isValid() || index.column() != 0)
        return {};
    // Only column 0 is coloured, but the mark sits in another column of the same row, found by its
    // field name.
    const vh::db::Value mark = InOrderModel->dataSet()->valueAt(index.row(), Fd(cdsInOrder, "CLR_CELL").index());
    return mark.asInt() == 1 ? QVariant(QColor(Qt::red)) : QVariant();
}

void TMntgFrm::PositionsChanged()
{
    cxGrid2->expandAll();
    UpdateFooter();
}
