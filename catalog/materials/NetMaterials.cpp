// The materials of a net type: added, replaced and deleted through the linked-element picker
// narrowed to net materials and the count dialog.
#include "catalog/materials/NetFrame.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridTools.h"
#include "catalog/materials/AddIrnFrm.h"
#include "catalog/materials/ProfPickers.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QLabel>
#include <QTableView>

using vh::db::Value;

namespace {

// The picker's list narrowed to net materials and the count dialog's caption and variant, each
// put back when the command ends, whichever way.
class TNetPickScope {
public:
    // Remembers the query, the open state and the caption before the body alters the list, as the
    // destructor needs the values from before.
    TNetPickScope(vh::db::QueryDataSet &list, TAddIrnFrm &count)
        : FList(list), FCount(count), FSql(list.sql()), FWasOpen(list.active()), FCaption(count.windowTitle())
    {
        // The list's query carries 1=1 as a place for a condition. The replacement is made on a
        // copy, so FSql keeps the full query for the way back.
        FList.setSql(QString(FSql).replace(QStringLiteral("1=1"), QStringLiteral("D.ID like 'MOS%'")));
        FList.open();
    }
    ~TNetPickScope()
    {
        FCount.setWindowTitle(FCaption);
        FCount.ShowVariant(true);
        FList.setSql(FSql);
        // Reopened only if it was open on entry; otherwise the list is left with its old query
        // alone.
        if (FWasOpen)
            FList.open();
    }

private:
    vh::db::QueryDataSet &FList;
    TAddIrnFrm &FCount;
    const QString FSql;
    const bool FWasOpen;
    const QString FCaption;
};

} // namespace

bool TfrMos::PickMaterials(const QString &caption, const std::function<QString(int)> &prompt, bool forChange,
                           QList<int32_t> &items, int &count)
{
    // Both dialogs must exist before the scope below dereferences AddIrnFrm, and without a current
    // type there is nothing to attach materials to.
    if (!fmProfAddLink || !AddIrnFrm || TypeId() == 0)
        return false;
    TNetPickScope scope(FDM.qrProfLink, *AddIrnFrm);
    // For a replacement the picker starts on the material now in use.
    if (forChange && MosElems.active() && !MosElems.isEmpty())
        FDM.qrProfLink.locate(QStringLiteral("ID"), MosElems.fieldByName(QStringLiteral("PROF_ID")).value());
    if (vh::ui::showModal(fmProfAddLink) != vh::ui::mrOk)
        return false;
    items.clear();
    for (const Value &id : fmProfAddLink->SelectedValues("ID"))
        items << id.asInt();
    // A replacement is one for one: exactly one material picked and exactly one row selected in
    // tvElems. Two picked materials, or two marked rows, end in the message and no change.
    if (forChange && (items.size() != 1 || SelectedDataRows(tvElems).size() != 1)) {
        AppMessageBox(QStringLiteral("Выберите материал для замены"), vh::ui::MbIconWarning);
        return false;
    }
    AddIrnFrm->setWindowTitle(caption);
    AddIrnFrm->Label1->setText(prompt(static_cast<int>(items.size())));
    AddIrnFrm->ShowVariant(false);
    if (vh::ui::showModal(AddIrnFrm) != vh::ui::mrOk)
        return false;
    // The count is set only on full success, whereas items may already be filled when false comes
    // back, so callers must not use them then.
    count = AddIrnFrm->Result().Count;
    return true;
}

// Runs the change and commits it, or undoes it in the dataset and shows the error. Either way the
// lists are read again, so the grid ends with the stored rows.
void TfrMos::WriteMaterials(const std::function<void()> &change)
{
    try {
        FDM.RunUndoable(change);
        FDM.TrW.commitIfActive();
    } catch (const std::exception &e) {
        // A throw between append or edit and post leaves the record half edited; it is cancelled
        // first, then the cached updates are dropped so that they are not applied later.
        if (MosElems.state() != vh::db::DataSetState::Browse)
            MosElems.cancel();
        MosElems.cancelUpdates();
        AppMessageBox(QString::fromUtf8(e.what()), vh::ui::MbIconError);
    }
    MoskitAfterScroll();
}

void TfrMos::miAddMosElemClick()
{
    QList<int32_t> items;
    int count = 1;
    if (!PickMaterials(
            QStringLiteral("Добавить компоненты москитной сетки"),
            [](int n) { return QStringLiteral("Добавить %1 дополнительных элементов к москитной сетке").arg(n); },
            false, items, count))
        return;
    const int32_t type = TypeId();
    // Each picked material becomes a row of its own with the same count: three materials and a
    // count of 2 give three rows with CNT 2. The coefficients S, W and H start at 0 and are filled
    // in the grid.
    WriteMaterials([&] {
        for (int32_t item : items) {
            MosElems.append();
            for (auto [field, value] : {std::pair{"MOS_TYPE_ID", Value(type)}, std::pair{"PROF_ID", Value(item)},
                                        std::pair{"CNT", Value(count)}, std::pair{"S", Value(0)},
                                        std::pair{"W", Value(0)}, std::pair{"H", Value(0)}})
                MosElems.fieldByName(QLatin1String(field)).setValue(value);
            MosElems.post();
        }
    });
}

void TfrMos::miCngMosElemClick()
{
    if (!MosElems.active() || MosElems.isEmpty())
        return;
    QList<int32_t> items;
    int count = 1;
    const QString text = QStringLiteral("Изменить элемент москитной сетки");
    if (!PickMaterials(
            text, [text](int) { return text; }, true, items, count))
        return;
    // Only the material and the count change; the row keeps its ID and its S, W and H
    // coefficients.
    WriteMaterials([&] {
        MosElems.edit();
        MosElems.fieldByName(QStringLiteral("PROF_ID")).setValue(items.first());
        MosElems.fieldByName(QStringLiteral("CNT")).setValue(count);
        MosElems.post();
    });
}

void TfrMos::miDelMosElemClick()
{
    if (!MosElems.active() || MosElems.isEmpty())
        return;
    // Deletes the current record alone, even when several rows are marked in the grid.
    WriteMaterials([this] { MosElems.deleteRecord(); });
}
