#include "catalog/editing/CatalogWrite.h"

#include "catalog/data/CatalogDM.h"
#include "catalog/data/CatalogRoutines.h"
#include "platform/db/DbError.h"
#include "platform/ui/MessageBox.h"

bool RunCatalogWrite(TDM &dm, const std::function<void()> &work, const QString &failureText)
{
    try {
        dm.TrW.startIfNotActive();
        work();
        dm.TrW.commit();
        return true;
    } catch (const vh::db::DbError &error) {
        dm.TrW.rollbackIfActive();
        AppMessageBox(failureText.isEmpty() ? error.message() : failureText, vh::ui::MbIconError);
        return false;
    }
}
