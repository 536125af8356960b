/*
 * Reads the tool's settings from one registry key into a plain value object and writes the
 * database path back to the same key.
 */
#include "dealersync/ToolRegistry.h"

#include "platform/win/Registry.h"

namespace vh::dealersync {

TToolRegistry TToolRegistry::Read()
{
    TToolRegistry values;
    win::Registry registry;
    if (!registry.OpenKeyReadOnly(QString::fromLatin1(Key)))
        return values;
    values.Server = registry.ReadString(QStringLiteral("Server"));
    values.DataBase = registry.ReadString(QStringLiteral("DataBase"));
    values.DBPath = registry.ReadString(QStringLiteral("DBPath"));
    // Tested first because this member has a built-in default, which stays when the value is
    // absent. PackagePassword is treated the same way.
    if (registry.ValueExists(QStringLiteral("AdminUser")))
        values.AdminUser = registry.ReadString(QStringLiteral("AdminUser"));
    values.AdminPassword = registry.ReadString(QStringLiteral("AdminPassword"));
    if (registry.ValueExists(QStringLiteral("PackagePassword")))
        values.PackagePassword = registry.ReadString(QStringLiteral("PackagePassword"));
    return values;
}

void TToolRegistry::WriteDBPath(const QString &path)
{
    win::Registry registry;
    // A failed open throws here, whereas Read() falls back to the defaults.
    if (!registry.OpenKey(QString::fromLatin1(Key), true))
        throw win::RegistryError("Cannot open the registry key for writing");
    registry.WriteString(QStringLiteral("DBPath"), path);
}

} // namespace vh::dealersync
