/*
 * Three independent helpers that read an object's class name, a panel corner or a frame tree
 * without keeping state between calls.
 */
#include "designer/ui/design/DesignRoutines.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/Form2.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <limits>

QString GetClassNameText(const QObject *component)
{
    return component ? QString::fromLatin1(component->metaObject()->className()) : QString();
}

vh::gdi::TPoint ControlBottomLeftToScreen(const TForm2 &window)
{
    // A panel 600 high has rows 0 to 599, so y 600 is just below it.
    const QPoint corner = window.pnProps->mapTo(&window, QPoint(0, window.pnProps->height()));
    const QPoint screen = window.mapToGlobal(corner);
    return {screen.x(), screen.y()};
}

bool FrameTreeHasWorkFlag(const TMainFrame *frame)
{
    TWorkElem key;
    key.Frame = const_cast<TMainFrame *>(frame);
    const TWorkElem *stored = frame->WorkElemOverride(key);
    // The answer here ignores the sashes; recursion goes deeper only through excluded frames.
    if (!stored || !stored->Excluded)
        return frame->KindCode != TFrameKind::Outer;
    // An excluded frame with no sashes gives false, which ends the recursion.
    return std::any_of(frame->Sashes.begin(), frame->Sashes.end(),
                       [](const TMainFrame *sash) { return FrameTreeHasWorkFlag(sash); });
}
