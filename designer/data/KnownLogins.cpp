/*
 * Keeps recent logins as one semicolon-separated registry value. RememberLogin rebuilds the list
 * from what KnownLogins returns, so blanks and repeats in the stored value disappear with the next
 * successful write.
 */
#include "designer/data/KnownLogins.h"

#include "platform/win/Registry.h"

namespace {

const QString DealerKey = QStringLiteral("\\SOFTWARE\\Orvell\\Dealer");
const QString LoginsValue = QStringLiteral("Logins");

} // namespace

QStringList KnownLogins()
{
    vh::win::Registry reg;
    if (!reg.OpenKeyReadOnly(DealerKey))
        return {};
    // The file may have been edited by hand: blanks, repeats and any length are tolerated.
    QStringList logins;
    for (const QString &part : reg.ReadString(LoginsValue).split(QLatin1Char(';'))) {
        const QString login = part.trimmed();
        if (!login.isEmpty() && !logins.contains(login, Qt::CaseInsensitive))
            logins << login;
        // Equality is enough because a pass adds at most one login.
        if (logins.size() == MaxKnownLogins)
            break;
    }
    return logins;
}

void RememberLogin(const QString &login)
{
    const QString name = login.trimmed();
    // A semicolon inside a name would split it into two logins at the next read.
    if (name.isEmpty() || name.contains(QLatin1Char(';')))
        return;
    QStringList logins = KnownLogins();
    // Removing before prepending moves a known login forward in its new spelling: "anna;OLEG" with
    // "Oleg" becomes "Oleg;anna".
    logins.removeIf([&](const QString &known) { return known.compare(name, Qt::CaseInsensitive) == 0; });
    logins.prepend(name);
    vh::win::Registry reg;
    if (reg.OpenKey(DealerKey, true))
        reg.WriteString(LoginsValue, logins.mid(0, MaxKnownLogins).join(QLatin1Char(';')));
}
