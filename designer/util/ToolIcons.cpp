#include "designer/util/ToolIcons.h"

#include <QFile>

namespace {

// The sizes each picture is built in at.
constexpr int IconSizes[] = {24, 48};

} // namespace

// The pictures live in a static library: registered once, by hand. Q_INIT_RESOURCE declares the
// resource's function in the namespace it is used in, so it stands in the global one.
static bool RegisterToolIcons()
{
    Q_INIT_RESOURCE(ToolIcons);
    return true;
}

QIcon ToolIcon(const QString &name)
{
    [[maybe_unused]] static const bool registered = RegisterToolIcons();
    QIcon icon;
    for (int size : IconSizes) {
        const QString file = QStringLiteral(":/toolicons/%1/%2.png").arg(size).arg(name);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    return icon;
}
