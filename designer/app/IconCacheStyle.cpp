#include "designer/app/IconCacheStyle.h"

#include <QStyleOption>
#include <QWidget>

QIcon TIconCacheStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option,
                                    const QWidget *widget) const
{
    // The standard icons depend only on the layout direction; the rest of an option (state,
    // palette) is the icon's own business when it is drawn.
    const Qt::LayoutDirection direction = option ? option->direction
                                          : widget ? widget->layoutDirection()
                                                   : Qt::LeftToRight;
    const quint64 key = (quint64(standardIcon) << 1) | (direction == Qt::RightToLeft ? 1 : 0);
    auto found = Icons.constFind(key);
    if (found == Icons.constEnd())
        found = Icons.insert(key, QProxyStyle::standardIcon(standardIcon, option, widget));
    return *found;
}
