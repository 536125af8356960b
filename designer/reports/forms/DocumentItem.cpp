#include "designer/reports/forms/DocumentItem.h"

#include "platform/ui/Application.h"

TDocumentItem::TDocumentItem(const QString &name, QObject *parent) : QAction(name, parent)
{
    setEnabled(false);
    connect(this, &QAction::triggered, this, [this] { vh::ui::runGuarded([this] { Run(); }); });
}

void TDocumentItem::SetRun(std::function<void()> run)
{
    FRun = std::move(run);
    setEnabled(static_cast<bool>(FRun));
}

void TDocumentItem::Run()
{
    if (FRun)
        FRun();
}
