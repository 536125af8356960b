#include "catalog/app/CatalogRegistry.h"

#include "catalog/business/KProdFrame.h"
#include "catalog/ui/UsersFrame.h"

// One entry per editor frame: {"<instance>", [](QWidget *page, TDM &dm) -> QWidget * {...}}.
TFrameFactories CatalogFrames()
{
    return {
        {QStringLiteral("frUsers1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TfrUsers(page, dm); }},
        {QStringLiteral("frKProd1"), [](QWidget *page, TDM &dm) -> QWidget * { return new TfrKProd(dm, page); }},
    };
}
