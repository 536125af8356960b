// The lines the design windows' joint blocks keep in the order's additional items.
#include "designer/orders/forms/SelDopsFrm.h"

int32_t TSelDopsFrm::AddArticleItem(int32_t articleId, const QString &purpose, int32_t length, int32_t count,
                                    bool construct)
{
    const int32_t locId = AddItem(articleId, 0, purpose, 0, QString(), length, 0, count);
    DopInf.edit();
    DopInf.fieldByName(QStringLiteral("CONSTRUCT")).setAsInteger(construct ? 1 : 0);
    DopInf.post();
    return locId;
}
