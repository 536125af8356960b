/*
 * Counts the override cursors it has pushed onto Qt's stack, so a surplus SyncCursorOff does not
 * pop one set by other code.
 */
#include "designer/orders/sync/SyncCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

Qt::CursorShape SyncCursorShape = Qt::ArrowCursor;
int SyncCursorsShown = 0;

} // namespace

void LoadSyncCursor() { SyncCursorShape = Qt::BusyCursor; }

void SyncCursorOn()
{
    QGuiApplication::setOverrideCursor(QCursor(SyncCursorShape));
    ++SyncCursorsShown;
}

void SyncCursorOff()
{
    if (SyncCursorsShown == 0)
        return;
    --SyncCursorsShown;
    QGuiApplication::restoreOverrideCursor();
}
