#pragma once

#include <QHash>
#include <QIcon>
#include <QProxyStyle>

// The application style with its standard icons made once: every tool bar of every position
// window asks for the same extension-button icon, and a fresh icon decodes its pictures again.
class TIconCacheStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

private:
    mutable QHash<quint64, QIcon> Icons;
};
