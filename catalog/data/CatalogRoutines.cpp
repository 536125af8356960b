/*
 * Converts numbers to and from locale text, shows message boxes under the fixed caption, maps
 * material letters to list positions and tests a text for a set of words. The functions keep no
 * state and do not call each other.
 */
#include "catalog/data/CatalogRoutines.h"

#include "platform/text/Numbers.h"
#include "platform/ui/UiHandler.h"

#include <QStringList>

QString FloatToLocalText2(double value)
{
    return vh::text::formatFixed(value, 2); // writes the locale's separator itself
}

double LocalTextToFloat(const QString &text)
{
    QString c = text;
    const QChar separator = vh::text::decimalSeparator();
    // With a comma as separator "2,50" becomes "2.50" and reads as 2.5; a point typed by the user
    // is read too.
    if (separator != u'.')
        c.replace(separator, u'.');
    return vh::text::leadingFloat(c);
}

int AppMessageBox(const QString &text, int flags)
{
    return vh::ui::messageBox(text, QString::fromUtf8(CatalogMessageCaption), flags);
}

int MaterialCodeToIndex(QChar code)
{
    switch (code.unicode()) {
    case u'P':
        return 1;
    case u'W':
        return 2;
    case u'A':
        return 3;
    // An unknown letter counts as none, so converting it there and back gives a blank.
    default:
        return 0;
    }
}

QChar MaterialIndexToCode(int index)
{
    switch (index) {
    case 1:
        return u'P';
    case 2:
        return u'W';
    case 3:
        return u'A';
    default:
        return u' ';
    }
}

bool ContainsAllWords(const QString &text, const QString &pattern)
{
    const QStringList words = pattern.split(u' ', Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    // Words match as substrings in any order: "LX ST" fits "ST-LX1".
    for (const QString &word : words)
        if (!text.contains(word, Qt::CaseSensitive))
            return false;
    return true;
}
