#include "designer/app/IconCacheStyle.h"

#include <QWidget>

QIcon TIconCacheStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                    const QWidget *widget) const
{
    // An option may ask for a state or palette of its own: only the plain request is shared.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const Qt::LayoutDirection direction = widget ? widget->layoutDirection() : Qt::LeftToRight;
    const quint64 key = (quint64(standardIcon) << 1) | (direction == Qt::RightToLeft ? 1 : 0);
    auto found = Icons.constFind(key);
    if (found == Icons.constEnd())
        found = Icons.insert(key, QProxyStyle::standardIcon(standardIcon, nullptr, widget));
    return *found;
}
