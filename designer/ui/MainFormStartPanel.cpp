// The commands of opening an order: the start panel, the open button's drop-down, the order form
// and the glass-unit menu.
#include "designer/ui/MainForm.h"

#include "designer/ui/StartPanel.h"

#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>

void TForm1::BuildStartPanel()
{
    pnCntrlButt = new TStartPanel(centralWidget());
    pnCntrlButt->raise();
    connect(pnCntrlButt->btOpenOrder, &QPushButton::clicked, this, &TForm1::btOpenOrderClick);
    pnCntrlButt->btOpenOrder->setEnabled(true);
}

void TForm1::FormShow()
{
    // The reports of these buttons and of the menu "Отчеты" are reached through "Документы"; the
    // nets' report button has no report behind it.
    for (const char *name :
         {"ToolButton11", "ToolButton15", "ToolButton12", "ToolButton27", "ToolButton31", "ToolButton28", "N42"})
        Action(QLatin1String(name))->setVisible(false);
    if (pnCntrlButt)
        pnCntrlButt->Centre();
}

void TForm1::HideControlButtons()
{
    if (pnCntrlButt)
        pnCntrlButt->hide();
}

void TForm1::ShowControlButtons()
{
    if (pnCntrlButt) {
        pnCntrlButt->show();
        pnCntrlButt->raise();
    }
}

void TForm1::BuildOpenButtonMenu()
{
    QAction *open = Action(QStringLiteral("tbOpen"));
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("tbOpenMenu"));
    auto *openOrder = new vh::ui::Command(QStringLiteral("Открыть заказ"), menu);
    openOrder->setObjectName(QStringLiteral("N48"));
    menu->addAction(openOrder);
    openOrder->handle(this, &TForm1::N48Click);
    open->setMenu(menu);
    // The button itself only opens its drop-down.
    for (QToolBar *bar : findChildren<QToolBar *>())
        if (auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(open)))
            button->setPopupMode(QToolButton::InstantPopup);
}

void TForm1::ConnectOpenedOrderCommands()
{
    Command(QStringLiteral("ASPOrder"))->handle(this, &TForm1::ASPOrderClick);
    Command(QStringLiteral("GlsOrder"))->handle(this, &TForm1::GlsOrderClick);
    Command(QStringLiteral("FlrOrder"))->handle(this, &TForm1::FlrOrderClick);
    Command(QStringLiteral("N67"))->handle(this, &TForm1::N67Click);
    Command(QStringLiteral("ToolButton23"))->handle(this, &TForm1::ToolButton23Click);
    BuildStartPanel();
    ConnectSmallCommands();
    ConnectPrintButtons();
    BuildOpenButtonMenu();
}
