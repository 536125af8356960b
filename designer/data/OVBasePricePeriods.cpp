#include "designer/data/OVBase.h"

#include "platform/db/DbError.h"

#include <QDate>

void TOVBase::EnsurePricePeriod()
{
    try {
        LstAllPer.close();
        LstAllPer.execute();
        const bool havePeriod = LstAllPer.fetch();
        LstAllPer.close();
        if (havePeriod)
            return;
        TrW.startIfNotActive();
        // No name: the working database itself, so that a copy of it prices from the copy.
        qrPerIns.setParam(QStringLiteral("DBNAME"), QString());
        qrPerIns.setParam(QStringLiteral("DT_TM"), QDate::currentDate());
        qrPerIns.setParam(QStringLiteral("DESCR"), QStringLiteral("Текущие цены"));
        qrPerIns.execute();
        TrW.commitIfActive();
    } catch (const vh::db::DbError &) {
        // Quietly: the designer works on without a period; the catalog can add one later.
        TrW.rollbackIfActive();
    }
}
