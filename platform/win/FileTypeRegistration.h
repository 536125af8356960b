#pragma once
#include <QString>
#include <QStringList>

// "/reg" or "-reg" as the first argument, in any case: the designer's registration switch.
bool IsRegistrationSwitch(const QStringList &args);

// Makes a program's files open with it in the user's desktop: a freedesktop MIME type and a
// desktop entry in the user's data folder. Failures are ignored.
// Commercial-offer files (".vhobp") open with the designer.
void RegisterOfferFileType(const QString &programPath, const QString &caption);
// Dealer packages (".vhsnc") open with the dealer tool.
void RegisterDealerPackageFileType(const QString &programPath, const QString &caption);

inline constexpr char OfferMimeType[] = "application/x-varnholt-ovdesigner";
inline constexpr char DealerPackageMimeType[] = "application/x-varnholt-dealersync";
