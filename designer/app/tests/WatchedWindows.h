#pragma once
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/design/Form2.h"

#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <algorithm>

// The main window's position windows, watched while a command may take them away.
inline QList<QPointer<TForm2>> WatchWindows(TForm1 &form)
{
    QList<QPointer<TForm2>> windows;
    for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber())
        windows << QPointer<TForm2>(w);
    return windows;
}

// Runs what waits for the message loop and the deletions it left; how many of the windows live.
inline int AliveAfterEvents(const QList<QPointer<TForm2>> &windows)
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return int(std::count_if(windows.begin(), windows.end(), [](const QPointer<TForm2> &w) { return !w.isNull(); }));
}
