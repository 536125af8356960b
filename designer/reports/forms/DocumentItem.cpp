/*
 * Binds a menu command to a replaceable function: the click handler is attached once, and each
 * click runs whatever function is set then.
 */
#include "designer/reports/forms/DocumentItem.h"

#include "platform/ui/Application.h"

TDocumentItem::TDocumentItem(const QString &name, QObject *parent) : vh::ui::Command(name, parent) {}

void TDocumentItem::SetRun(std::function<void()> run)
{
    FRun = std::move(run);
    if (FRun && !handled())
        handle(this, &TDocumentItem::RunFromMenu);
}

void TDocumentItem::Run()
{
    if (FRun)
        FRun();
}

void TDocumentItem::RunFromMenu()
{
    vh::ui::runGuarded([this] { Run(); });
}
