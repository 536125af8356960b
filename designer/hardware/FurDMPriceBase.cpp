/*
 * Switches the cost database to the price base that belongs to a period. SelectPriceBase reads the
 * base's name through CostHyst, resolves it with PriceBaseName and reopens OldCostDB. The cost
 * caches are cleared only once the new base is open, so cached prices and the connected base stay
 * in step. Database errors caught there are logged and come back as false.
 */
#include "designer/hardware/FurDM.h"

#include "designer/data/OVBase.h"
#include "designer/hardware/PriceBaseLogin.h"
#include "designer/util/MessageUtils.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

#include <QDebug>

void TFurDM::OpenPriceBase(const QString &name)
{
    OldCostDB.setDatabaseName(name);
    OldCostDB.setParams(PriceBaseParams(ReadPriceBaseSettings(), BaseRef->IBDatabase1));
    OldCostDB.open();
}

QString TFurDM::PriceBaseName(const QString &dbName) const
{
    return ResolvePriceBaseName(dbName, BaseRef->IBDatabase1.databaseName(), ReadPriceBaseSettings());
}

bool TFurDM::SelectPriceBase(int32_t periodId, bool &changed)
{
    changed = false;
    const QString previous = OldCostDB.databaseName();
    try {
        CostHyst.close();
        CostHyst.setParam(QStringLiteral("ID"), periodId);
        CostHyst.open();
        if (CostHyst.isEmpty()) {
            CostHyst.close();
            ShowMsg(QStringLiteral("Для данного периода ценовая база не найдена.\nБудут использованы текущие цены."),
                    vh::ui::MbIconError);
            return false;
        }
        const QString name = PriceBaseName(CostHyst.fieldByName("DBNAME").asString());
        CostHyst.close();
        // A closed connection fails this test even under the same name, so the base is then opened
        // again. True with changed still false tells the caller that the prices did not move.
        if (name == previous && OldCostDB.isConnected())
            return true;
        // The transaction has to end before its database closes.
        OldCostTr.commitIfActive();
        OldCostDB.close();
        try {
            OpenPriceBase(name);
        } catch (const vh::db::DbError &e) {
            qWarning().noquote() << "Ценовая база" << name << "не открыта:" << e.message();
            OldCostDB.close();
            // Back to the base whose prices the caches hold; the name stays unchanged, so the next
            // selection of this period tries again.
            OpenPriceBase(previous);
            return false;
        }
        changed = true;
        ClearCostCache();
        return true;
    } catch (const vh::db::DbError &e) {
        qWarning().noquote() << "Выбор ценовой базы не удался:" << e.message();
        CostHyst.close();
        return false;
    }
}
