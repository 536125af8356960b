// The order header: the discount button and the status bar's markup and items switch.
#include "designer/ui/MainForm.h"

#include "designer/ui/dialogs/SetKoeffFrm.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/UiHandler.h"

#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

// Lets the user change the order's discount from a toolbar button, and its markup and the switch
// for markup on items from the status bar. Both values are edited in the same small dialog, which
// gets the current value and its limits from State. A confirmed discount is stored and shown
// before the recalculation starts, while a markup goes through SetMarkup. Status bar clicks arrive
// through the event filter, which passes the horizontal position to the panel search.
void TForm1::ButtSkidkaClick()
{
    TSetKoeffFrm dialog(this);
    QWidget *button = nullptr;
    for (QToolBar *bar : findChildren<QToolBar *>())
        if ((button = bar->widgetForAction(Action(QStringLiteral("ButtSkidka")))))
            break;
    if (button)
        dialog.move(button->mapToGlobal(QPoint(0, button->height())));
    dialog.Setup(State.Discount, State.MIN_RED, State.MAX_RED);
    if (vh::ui::showModal(&dialog) != vh::ui::mrOk || dialog.Value == State.Discount)
        return;
    State.Discount = dialog.Value;
    State.PercentsChanged = true;
    ShowDiscount();
    ReloadDiscountsAndRecalc(false);
}

void TForm1::StatusBar1MouseDown(int x)
{
    if (!State.HasRight7)
        return;
    // Adds up panel widths until the right edge reaches x. With widths 100, 80 and 60, x = 150
    // passes panel 0 at 100 and stops at panel 1 with right = 180. An x beyond 240 leaves panel at
    // 3, which matches neither branch.
    int right = 0;
    int panel = 0;
    for (; panel < int(Panels.size()); ++panel) {
        right += Panels[size_t(panel)]->width();
        if (right >= x)
            break;
    }
    if (panel == 1 && State.DiscountEditable) {
        TSetKoeffFrm dialog(this);
        QLabel *label = Panels[1];
        const QPoint corner = mapToGlobal(QPoint(0, 0));
        // The left edge of the clicked panel is its right edge minus its width, so the dialog
        // opens right above that panel.
        dialog.move(corner.x() + right - label->width(),
                    corner.y() + height() - statusBar()->height() - dialog.height() - 3);
        dialog.Setup(State.Markup, State.MIN_CHRG, State.MAX_CHRG);
        // The panel looks pressed while the dialog is open and is raised again whatever the
        // answer.
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        const int result = vh::ui::showModal(&dialog);
        label->setFrameStyle(QFrame::Panel | QFrame::Raised);
        if (result == vh::ui::mrOk)
            SetMarkup(true, dialog.Value);
    } else if (panel == 2) {
        SetMarkupOnItems(!State.MarkupOnItems, true);
    }
}

bool TForm1::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == statusBar() && event->type() == QEvent::MouseButtonPress) {
        StatusBar1MouseDown(int(static_cast<QMouseEvent *>(event)->position().x()));
        // The press is consumed here, so the status bar itself does not handle it.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}
