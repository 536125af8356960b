/*
 * Reads and writes "name=value" lines through one shared linear search, so both agree on which
 * line a name means.
 */
#include "libs/pricepanel/PriceList.h"

namespace vh::pricepanel {

std::optional<QString> PriceList::value(const QString &name) const
{
    const qsizetype i = indexOf(name);
    if (i < 0)
        return std::nullopt;
    // Skips the name and its "=": "Width=306" gives "306", and "Width=" gives an empty string, not
    // nullopt.
    return m_lines[i].mid(name.size() + 1);
}

void PriceList::setValue(const QString &name, const QString &value)
{
    // A replaced line takes the caller's spelling of the name.
    const QString line = name + QLatin1Char('=') + value;
    const qsizetype i = indexOf(name);
    if (i < 0)
        m_lines << line;
    else
        m_lines[i] = line;
}

qsizetype PriceList::indexOf(const QString &name) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const QString &line = m_lines[i];
        // The length test guards the index after it. Requiring "=" right behind the name keeps
        // "Price" from matching "PriceOld=5".
        if (line.size() > name.size() && line[name.size()] == QLatin1Char('=') &&
            QStringView(line).left(name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace vh::pricepanel
