#pragma once
#include <QString>

namespace vh::dealersync {

// The tool's values under "\SOFTWARE\Orvell" of the current user's registry.
struct TToolRegistry {
    static constexpr char Key[] = "\\SOFTWARE\\Orvell";
    // The password of the packages in circulation, which every peer must read.
    static constexpr char DefaultPackagePassword[] = "qmelwo47261850374128unxe";

    QString Server;
    QString DataBase;
    QString DBPath;
    QString AdminUser = QStringLiteral("SYSDBA");
    QString AdminPassword; // no built-in value
    QString PackagePassword = QString::fromLatin1(DefaultPackagePassword);

    // Missing values keep the defaults above; the key is not created.
    static TToolRegistry Read();
    // "DBPath" is the one value the tool writes.
    static void WriteDBPath(const QString &path);
};

} // namespace vh::dealersync
