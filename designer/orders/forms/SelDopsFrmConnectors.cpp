// The lines the design windows' joint blocks keep in the order's additional items.
#include "designer/orders/forms/SelDopsFrm.h"

int32_t TSelDopsFrm::AddArticleItem(int32_t articleId, const QString &purpose, int32_t length, int32_t count,
                                    bool construct)
{
    const int32_t locId = AddItem(articleId, 0, count, 0, length, purpose, QString(), 0, 0,
                                  static_cast<QListWidget *>(nullptr), false, -1, 0, 0, QString());
    DopInf.edit();
    DopInf.fieldByName(QStringLiteral("CONSTRUCT")).setAsInteger(construct ? 1 : 0);
    DopInf.post();
    return locId;
}
