/*
 * Tells from a key's text and the box's present text whether the key must be swallowed.
 */
#include "designer/sketch/forms/NumberKeys.h"

#include <QKeyEvent>

bool RefusedNumberKey(const QKeyEvent &Event, const QString &Text)
{
    const QString typed = Event.text();
    if (typed.isEmpty() || !typed[0].isPrint())
        return false;
    const QChar c = typed[0];
    // isDigit also accepts the digits of other scripts; the limit of 128 leaves 0 to 9.
    if (c.isDigit() && c.unicode() < 128)
        return false;
    // A second comma is refused: with "1,5" in the box a comma returns true, with "15" it returns
    // false.
    return !(c == QLatin1Char(',') && !Text.contains(QLatin1Char(',')));
}
