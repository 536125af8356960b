// The order form's plug-in buttons "Монтаж" and "Замер".
#include "designer/data/UserDM.h"
#include "designer/orders/OrderHost.h"
#include "designer/orders/OrderPlugInCall.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/orders/forms/NewOrder2FullControls.h"
#include "designer/util/InstallFolder.h"
#include "platform/db/Transaction.h"

#include <QTableWidget>

using namespace order_form;

void TFNewOrder2Full::btMontageClick() { RunOrderPlugIn("Montage.vhpl", MontagePlugInTag); }

void TFNewOrder2Full::btZamerClick() { RunOrderPlugIn("Measurement.vhpl", MeasurementPlugInTag); }

// Both buttons pass the same checks as OK before the plug-in is started, so a form that OK would
// refuse starts none. The edited values are not stored here; the plug-in learns them through Fill.
void TFNewOrder2Full::RunOrderPlugIn(const char *file, int32_t tag)
{
    if (!Validate())
        return;
    const std::optional<QString> path = InstallPath(QString::fromLatin1(file));
    if (!path)
        return;
    TOrderPlugInCall call;
    call.Path = *path;
    call.Tag = tag;
    call.Connection = &FOrders.database();
    call.Files = &OrderFilesCallback;
    call.FilesContext = &FHost;
    call.UserId = CurrentUserId;
    // The lambda reads the controls when the call invokes Fill, not at this line, so the form must
    // still exist at that moment.
    call.Fill = [this](OrderInfoDll &info) { FillOrderInfoDll(&info); };
    ::RunOrderPlugIn(call);
}

void TFNewOrder2Full::FillOrderInfoDll(OrderInfoDll *info) const
{
    if (!info)
        return;
    info->OrderId = OrderId;
    info->Reserved = 0;
    info->DealerId = IdOf(CBDealer);
    info->WindowCount = 0;
    info->Material = 0;
    // The rows stand in the materials' sort order.
    for (int row = 0; row < gdWStg->rowCount(); ++row) {
        const int32_t windows = gdWStg->item(row, CountColumn)->text().toInt();
        const int32_t nonStandard = gdWStg->item(row, NonStandardColumn)->text().toInt();
        info->WindowCount += windows + nonStandard;
        const QString material = gdWStg->item(row, TypeColumn)->data(MaterialRole).toString();
        // Material becomes the first letter of the first row that has an id and a count above
        // zero, and stays 0 when there is none. Rows with 0+0, 2+1 and 0+3 windows give
        // WindowCount 6 and the second row's letter.
        if (info->Material == 0 && !material.isEmpty() && (windows > 0 || nonStandard > 0))
            info->Material = material.at(0).toLatin1();
    }
    info->CustomerName = TOrderInfoRecord::CopyText(edFIO->text());
    info->Address = TOrderInfoRecord::CopyText(edAddress->text());
    info->ContactData = TOrderInfoRecord::CopyText(edKontData->text());
}
