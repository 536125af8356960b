/*
 * Reads the installation folder from the registry and joins relative paths to the process-wide
 * ConstrPath, which ReadConstrPath leaves for its caller to set.
 */
#include "designer/util/InstallFolder.h"

#include "platform/win/Registry.h"

QString ConstrPath;

QString ReadConstrPath()
{
    vh::win::Registry reg;
    if (!reg.OpenKeyReadOnly(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer")))
        return {};
    QString path = reg.ReadString(QStringLiteral("ConstrPath"));
    // The size test keeps a lone "/" from becoming empty; "/opt/x//" is cut to "/opt/x".
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'))))
        path.chop(1);
    return path;
}

std::optional<QString> InstallPath(const QString &relative)
{
    if (ConstrPath.isEmpty())
        return std::nullopt;
    return ConstrPath + QLatin1Char('/') + relative;
}
