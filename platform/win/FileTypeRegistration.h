#pragma once
#include <QString>
#include <QStringList>

// "/reg" or "-reg" as the first argument, in any case.
bool IsRegistrationSwitch(const QStringList &args);

// Makes commercial-offer files (".vhobp") open with this program in the user's desktop: a
// freedesktop MIME type and a desktop entry in the user's data folder. Failures are ignored.
void RegisterOfferFileType(const QString &programPath, const QString &caption);

inline constexpr char OfferMimeType[] = "application/x-varnholt-ovdesigner";
