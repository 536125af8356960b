// The glass reports of the order and the ordered-glass choice, as the design windows ask for them.
#include "designer/core/LocalSettings.h"
#include "designer/data/OVBase.h"
#include "designer/reports/forms/FrPrevFrm.h"
#include "designer/reports/forms/GlsRepParam.h"
#include "designer/reports/forms/SaveGlassForm.h"
#include "designer/reports/fixed/BeadList.h"
#include "designer/reports/fixed/GlsRep.h"
#include "designer/ui/ProgramDialogs.h"
#include "platform/ui/UiHandler.h"

#include <QApplication>

namespace {

// The short code of a glass type or spacer kind through the reference data.
TGlassAbbreviation Abbreviation(std::pair<QString, QString> (TOVBase::*texts)(int32_t))
{
    // Captures only which lookup to use; OVBase is read at each call and must exist by then. The
    // first text of the pair is the one returned.
    return [texts](int32_t id) { return (OVBase->*texts)(id).first; };
}

} // namespace

// Collects the entries, lets the user confirm them and pick a supplier, then previews the report.
// Cancelling the parameter dialog ends it before any preview.
void TProgramDialogs::GlassOrderReport(const QList<TGlassOrderEntry> &entries, const QString &orderNumber)
{
    if (!OVBase || !frPrevFrm)
        return;
    TGlsRep report(Abbreviation(&TOVBase::GlassTypeTexts), Abbreviation(&TOVBase::FillerTypeTexts));
    for (const TGlassOrderEntry &entry : entries)
        report.Items.push_back({entry.Descr, entry.Width, entry.Height, entry.Value, entry.Count});
    // Merging comes after the last entry is added and before the dialog is filled, so the dialog
    // and the report show the same merged rows.
    report.MergeItems();
    report.OrderNumber = orderNumber;
    if (LocalSettings)
        LocalSettings->GetPropValue(QStringLiteral("Firm"), report.FirmName);

    // The callback borrows the local report, which outlives the dialog. An item without a
    // description gets an empty text.
    TGlsRepParam dialog(QApplication::activeWindow(), [&report](const TGlassOrderItem &item) {
        return item.Descr ? report.TypeText(*item.Descr) : QString();
    });
    // Closing and reopening runs the supplier query again, so the list reflects the current data.
    OVBase->GlassProv.close();
    OVBase->GlassProv.open();
    dialog.Fill(report.Items, OVBase->GlassProv);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk)
        return;
    report.Supplier = dialog.Supplier;
    const QString caption = QStringLiteral("Заказ стеклопакетов");
    frPrevFrm->ShowPreview(&report.QuickRep1, caption, QString());
    // The preview was given a pointer into a local report, so it has to let go of it before this
    // function returns.
    frPrevFrm->ReleaseReport();
}

void TProgramDialogs::BeadListReport(int32_t orderId, const QString &orderNumber)
{
    if (!OVBase || !frPrevFrm)
        return;
    TForm6 form(OVBase->Tr1);
    // The order id must be bound before the query opens, because opening runs it with the
    // parameters set so far.
    form.Shtapik.setParam(QStringLiteral("ORDER_ID"), orderId);
    form.Shtapik.open();
    form.SetOrderNumber(orderNumber);
    frPrevFrm->ShowPreview(&form.QuickRep1, QStringLiteral("Штапики заказа"), QString());
    frPrevFrm->ReleaseReport();
    form.Shtapik.close();
}

// The dialog works on the caller's rows by reference; the return value only says whether it was
// confirmed.
bool TProgramDialogs::ChooseOrderedGlassActions(vh::db::DataSet &rows)
{
    TSaveGlassForm form(QApplication::activeWindow(), rows);
    return vh::ui::showModal(&form) == vh::ui::mrOk;
}
