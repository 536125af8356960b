// What the automation object asks of the main window: an order opened by its id, and the notice
// of the element update that this designer does not do.
#include "designer/ui/MainForm.h"

#include "designer/core/StartupFlags.h"
#include "designer/data/OVBase.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/util/MessageUtils.h"
#include "platform/ui/MessageBox.h"

#include <QScopeGuard>
#include <utility>

bool TForm1::OpenOrderById(int32_t orderId, int32_t positionToShow)
{
    if (!OVBase)
        return false;
    vh::db::QueryDataSet &orders = OVBase->LocOrders;
    orders.close();
    orders.setParam(QStringLiteral("ORD_BY"), QStringLiteral("SINGLE"));
    orders.setParam(QStringLiteral("ARCH"), 1);
    orders.setParam(QStringLiteral("ORD_ID"), orderId);
    orders.open();
    // Checked before the opening, which would close the open order first.
    if (orders.isEmpty())
        return false;
    State.PositionToShow = positionToShow;
    // The order list is on its order already: no dialog, as for the command line's order.
    const bool before = std::exchange(OrderFromCommandLine, true);
    const auto restore = qScopeGuard([before] { OrderFromCommandLine = before; });
    OpenOrder(nullptr);
    return !State.NoDocument && State.OrderId == orderId;
}

void TForm1::ShowUnavailableForPositions()
{
    for (TSpeedPos *button : Panel1->findChildren<TSpeedPos *>()) {
        // Every button is told, whatever an earlier answer was.
        ShowMsg(QStringLiteral("Функция не доступна!!!"), vh::ui::MbOk, true);
        if (button->FWindow)
            button->FWindow->SetModified(false);
    }
}
