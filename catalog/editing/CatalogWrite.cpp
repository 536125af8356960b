/*
 * Gives the editors a common way to write through the module's TrW and to set up lists that read
 * in TrR and write in TrW.
 */
#include "catalog/editing/CatalogWrite.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "designer/data/DataSetSetup.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

bool RunCatalogWrite(TDM &dm, const std::function<void()> &work, const QString &failureText)
{
    try {
        // A TrW that is already open is joined, so the commit or rollback here also decides the
        // changes posted in it earlier.
        dm.TrW.startIfNotActive();
        work();
        dm.TrW.commit();
        return true;
    } catch (const vh::db::DbError &error) {
        // Rolled back before the message, so the transaction is not held open while the box waits.
        dm.TrW.rollbackIfActive();
        // Tested first, so that failureText cannot hide a lost connection.
        if (vh::db::Database::isConnectionLost(error))
            dm.TellConnectionLost();
        else
            AppMessageBox(failureText.isEmpty() ? error.message() : failureText, vh::ui::MbIconError);
        return false;
    }
}

void SetUpCachedList(TDM &dm, vh::db::QueryDataSet &ds, TvhIBUpdateSQL &u, const QString &select,
                     const QString &generator, const QString &insert, const QString &modify, const QString &remove)
{
    SetUpQuery(ds, dm.TrR, select);
    ds.setCachedUpdates(true);
    ds.setGeneratorField(QStringLiteral("ID"), generator);
    u.insertSql().setText(insert);
    u.modifySql().setText(modify);
    u.deleteSql().setText(remove);
    u.SetUpdateTransaction(&dm.TrW);
    ds.setUpdateObject(&u);
}
