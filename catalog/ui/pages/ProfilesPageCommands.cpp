// The commands of the profiles page.
#include "catalog/ui/pages/ProfilesPage.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/editing/GridTools.h"
#include "catalog/materials/NewProfiles.h"
#include "catalog/ui/MainForm.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

#include <QCheckBox>
#include <QTreeView>

using vh::db::DataSet;
using vh::db::Value;

namespace {

// Reads a field of any row by its number without moving the dataset's current record, so a loop
// over selected rows leaves the focus where it is.
Value At(const DataSet &ds, int row, const char *field)
{
    return ds.valueAt(row, ds.fieldByName(QLatin1String(field)).index());
}

// Only assigns the field; the caller must have put the record into edit or append mode and posts
// it afterwards.
void Set(DataSet &ds, const char *field, const Value &value) { ds.fieldByName(QLatin1String(field)).setValue(value); }

// The error of a failed command with the error icon.
void ShowError(const std::exception &e) { AppMessageBox(QString::fromUtf8(e.what()), vh::ui::MbIconError); }

} // namespace

void TProfilesPage::btProfAddClick()
{
    if (!DM)
        return;
    // The same request goes to the dialog and then to AppendNewProfiles, so the answer is applied
    // to the data it was given for. An empty answer adds nothing.
    const TAddProfRequest request = AddProfRequest(*DM);
    if (const std::optional<TAddProfResult> answer = Form.Dialogs().AddProf(request))
        AppendNewProfiles(*DM, request, *answer);
}

void TProfilesPage::btProfExClick() { Form.Dialogs().ImpWiz(); }

void TProfilesPage::btExpVBHXMLClick()
{
    // An empty supplier ends the command before any export starts.
    const QString supplier = Form.Dialogs().GetPostDlg();
    if (supplier.isEmpty())
        return;
    Form.Dialogs().ExpVEZ(supplier);
}

// The dialog rebuilds the menu of groups when it goes.
void TProfilesPage::btDeltaWeldClick() { Form.Dialogs().DeltaWeld(); }

void TProfilesPage::cbShowAllClick()
{
    if (!DM)
        return;
    DataSet &profs = DM->Profs;
    // The query is closed before its text is replaced and reopened at the end. Only the restricted
    // query gets PROF_SYS, filled from the current profile system; with the box ticked, the other
    // text runs without it.
    profs.close();
    if (cbShowAll->isChecked()) {
        DM->Profs.setSql(QString::fromLatin1(TDM::ProfsAllSql));
    } else {
        DM->Profs.setSql(QString::fromLatin1(TDM::ProfsSql));
        DM->Profs.setParam(QStringLiteral("PROF_SYS"), CurrentId(DM->ProfSys));
    }
    profs.open();
}

void TProfilesPage::N33Click() { Form.CalcSalePrices(tvProf); }

void TProfilesPage::miDWNullClick(int tag)
{
    const std::vector<int> rows = SelectedDataRows(tvProf);
    if (!DM || rows.empty())
        return;
    TDM &dm = *DM;
    // No dependency question interrupts the run; the flag is cleared on every way out.
    struct Skip {
        bool &flag;
        ~Skip() { flag = false; }
    } skip{dm.SkipDependencyCheck};
    dm.SkipDependencyCheck = true;
    try {
        // Row numbers are turned into IDs first, because locating and posting below can change the
        // order of rows while an ID still finds its profile.
        std::vector<Value> ids;
        for (int row : rows)
            ids.push_back(At(dm.Profs, row, "ID"));
        for (const Value &id : ids) {
            // A profile that can no longer be found is skipped and the run goes on with the next.
            if (!dm.Profs.locate(QStringLiteral("ID"), id))
                continue;
            dm.Profs.edit();
            // Tag 3 stores group 3 and tag 0 stores null, which removes the profile from its
            // group.
            Set(dm.Profs, "DELTA_GRP_ID", tag != 0 ? Value(tag) : Value());
            dm.Profs.post();
        }
        // Reached only when no post has thrown. An Abort ends the run without a message, while
        // other exceptions are shown.
        dm.TrW.commitIfActive();
    } catch (const vh::db::Abort &) {
    } catch (const std::exception &e) {
        ShowError(e);
    }
}

void TProfilesPage::PopupMenu7Popup(const QPoint &at)
{
    FPopupPoint = at;
    // A negative data row means that the point hit no record, for example empty space in the grid.
    FPopupOnCell = DataRowOf(tvProf, tvProf->indexAt(at)) >= 0;
    bool shown = false;
    // The point only decides whether a cell was hit; PURP and UN_USE are read from the dataset's
    // current record.
    if (FPopupOnCell && Form.SillsEditorEnabled && DM && DM->Profs.active() && !DM->Profs.isEmpty())
        shown = DM->Profs.fieldByName(QStringLiteral("PURP")).asString() == QLatin1String("OTLV") &&
                DM->Profs.fieldByName(QStringLiteral("UN_USE")).asInteger() != 1;
    miProfDopPrms->setVisible(shown);
}

void TProfilesPage::miProfDopPrmsClick()
{
    // FPopupOnCell still holds the result of the last popup, so the command does nothing unless
    // that menu was opened on a data cell.
    if (!DM || !Form.SillsEditorEnabled || !FPopupOnCell || !DM->Profs.active() || DM->Profs.isEmpty())
        return;
    if (DM->Profs.fieldByName(QStringLiteral("PURP")).asString() != QLatin1String("OTLV"))
        return;
    Form.Dialogs().VodootlLoadSill(FocusedProfileId());
}

void TProfilesPage::N8Click()
{
    if (!DM)
        return;
    TDM &dm = *DM;
    // Closing and opening runs the query again before the selection dialog appears.
    dm.qrProfLink.close();
    dm.qrProfLink.open();
    const std::optional<QList<int32_t>> elements = Form.Dialogs().ProfAddLink();
    if (!elements)
        return;
    const std::vector<int> rows = SelectedDataRows(tvProf);
    // The question names both counts. With 3 elements and 2 selected profiles, confirming it
    // appends 3 × 2 = 6 links.
    const std::optional<TAddIrnResult> link = Form.Dialogs().AddIrn(
        QStringLiteral("Добавить %1 дополнительных элементов к %2 элементам").arg(elements->size()).arg(rows.size()));
    if (!link)
        return;
    try {
        // A failure undoes this command's rows alone; the other editors' changes stay in TrW.
        dm.RunUndoable([&] {
            for (int row : rows) {
                const Value profile = At(dm.Profs, row, "ID");
                for (int32_t element : *elements) {
                    dm.IrnProfs.append();
                    Set(dm.IrnProfs, "PROF_ID", profile);
                    Set(dm.IrnProfs, "IRN_ID", element);
                    Set(dm.IrnProfs, "CNT", link->Count);
                    // An empty variant is stored as null, not as an empty string.
                    Set(dm.IrnProfs, "VAR", link->Variant.isEmpty() ? Value() : Value(link->Variant));
                    dm.IrnProfs.post();
                }
            }
            // The rows are sent to the database inside the undoable block, so an error raised
            // there undoes them as well; the commit follows only after success.
            dm.IrnProfs.applyUpdates();
        });
        dm.TrW.commitIfActive();
    } catch (const std::exception &e) {
        // An append still open is cancelled first, then the posted but unapplied rows are dropped,
        // so none of them can go out with a later command.
        if (dm.IrnProfs.state() != vh::db::DataSetState::Browse)
            dm.IrnProfs.cancel();
        dm.IrnProfs.cancelUpdates();
        ShowError(e);
    }
    // Runs after success and failure alike, as both leave the try block normally.
    dm.ProfsAfterScroll();
}

void TProfilesPage::miIrnDeleteClick()
{
    if (!DM)
        return;
    TDM &dm = *DM;
    const std::vector<int> rows = SelectedDataRows(tvProfLink);
    // The IDs are collected before the first deletion, so the loop below no longer depends on row
    // numbers in the grid.
    std::vector<Value> ids;
    for (int row : rows)
        ids.push_back(At(dm.IrnProfs, row, "ID"));
    // All deletions form one undoable unit. An exception leaves the method from here, so neither
    // the commit nor the call after it is reached.
    dm.RunUndoable([&] {
        for (const Value &id : ids) {
            dm.DelIrn.setParam(QStringLiteral("ID"), id);
            dm.DelIrn.execSql();
        }
    });
    dm.TrW.commitIfActive();
    dm.ProfsAfterScroll();
}
