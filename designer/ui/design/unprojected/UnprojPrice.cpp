/*
 * Turns typed price text into a number by normalising it, checking it character by character and
 * then parsing it in the C locale.
 */
#include "designer/ui/design/unprojected/UnprojPrice.h"

#include "platform/text/Numbers.h"

#include <QLocale>
#include <cmath>

std::optional<double> UnprojPriceOf(const QString &text)
{
    QString plain = text.trimmed();
    plain.remove(u' ').remove(QChar(0x00A0));
    // With a comma as separator, "1 234,50" becomes "1234.50" and gives 1234.5; "1,2.3" ends up
    // with two points and is refused.
    plain.replace(vh::text::decimalSeparator(), u'.');
    // Digits with at most one point: no sign, exponent or words.
    if (plain.isEmpty() || plain.count(u'.') > 1 || plain == QLatin1String("."))
        return std::nullopt;
    for (const QChar c : plain)
        if ((c < u'0' || c > u'9') && c != u'.')
            return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value) || value > MaxUnprojPrice)
        return std::nullopt;
    return value;
}

QString UnprojPriceRefusal() { return QStringLiteral("Стоимость изделия должна быть числом от 0 до 10 000 000."); }
