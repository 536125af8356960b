#pragma once
#include "libs/pricepanel/PriceRows.h"

// Price lists as the designer sends them, for the tests of the rows and of the window.
namespace vh::pricepanel::test {

// Every key the designer sends: computed values 100, 200, ... by row, hand values one more, all
// flags clear, no second currency.
inline PriceList designerList()
{
    PriceList list;
    int n = 0;
    for (const PriceRowEntry &entry : priceRowTable()) {
        n += 100;
        list.setValue(entry.computedKey, QString::number(n));
        if (*entry.handKey)
            list.setValue(entry.handKey, QString::number(n + 1));
        if (*entry.flagKey)
            list.setValue(entry.flagKey, "0");
    }
    list.setValue("TOTAL", "0");
    return list;
}

// The list with "NAME=value" pairs set.
inline PriceList with(PriceList list, const QStringList &pairs)
{
    for (const QString &pair : pairs)
        list.setValue(pair.section('=', 0, 0), pair.section('=', 1));
    return list;
}

inline PriceList without(const PriceList &list, const QStringList &names)
{
    QStringList lines;
    for (const QString &line : list.lines())
        if (!names.contains(line.section('=', 0, 0)))
            lines << line;
    return PriceList(lines);
}

} // namespace vh::pricepanel::test
