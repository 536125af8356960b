#include "designer/ui/design/DesignRoutines.h"

#include "designer/model/frame/MainFrame.h"
#include "designer/ui/design/Form2.h"

#include <QMetaObject>
#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Truncated toward zero; beyond the int32 range the nearest end of it.
int32_t TruncCoord(Extended v)
{
    constexpr Extended low = std::numeric_limits<int32_t>::min();
    constexpr Extended high = std::numeric_limits<int32_t>::max();
    if (std::isnan(v))
        return 0;
    return static_cast<int32_t>(std::clamp(std::trunc(v), low, high));
}

} // namespace

void ExtendRectToPoint(vh::gdi::TRect &r, Extended x, Extended y)
{
    if (r.Left > r.Right)
        std::swap(r.Left, r.Right);
    if (r.Top > r.Bottom)
        std::swap(r.Top, r.Bottom);
    if (x < r.Left)
        r.Left = TruncCoord(x);
    if (x > r.Right)
        r.Right = TruncCoord(x);
    if (y < r.Top)
        r.Top = TruncCoord(y);
    if (y > r.Bottom)
        r.Bottom = TruncCoord(y);
}

QString GetClassNameText(const QObject *component)
{
    return component ? QString::fromLatin1(component->metaObject()->className()) : QString();
}

vh::gdi::TPoint ControlBottomLeftToScreen(const TForm2 &window)
{
    const QPoint corner = window.pnProps->mapTo(&window, QPoint(0, window.pnProps->height()));
    const QPoint screen = window.mapToGlobal(corner);
    return {screen.x(), screen.y()};
}

bool FrameTreeHasWorkFlag(const TMainFrame *frame)
{
    TWorkElem key;
    key.Frame = const_cast<TMainFrame *>(frame);
    const TWorkElem *stored = frame->WorkElemOverride(key);
    if (!stored || !stored->Excluded)
        return frame->KindCode != TFrameKind::Outer;
    return std::any_of(frame->Sashes.begin(), frame->Sashes.end(),
                       [](const TMainFrame *sash) { return FrameTreeHasWorkFlag(sash); });
}
