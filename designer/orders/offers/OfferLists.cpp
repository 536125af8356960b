/*
 * Small rules for the offer dialogs, each a function that works from its arguments alone and keeps
 * no state between calls.
 */
#include "designer/orders/offers/OfferLists.h"

double ClampMarkup(double markup, int32_t minimum, int32_t maximum)
{
    if (markup < minimum)
        return minimum;
    if (markup > maximum)
        return maximum;
    return markup;
}

const std::vector<TStoragePeriod> &StoragePeriods()
{
    // Three months are 91 days (the old list said 61 and deleted offers a month early).
    static const std::vector<TStoragePeriod> periods{
        {QStringLiteral("1 неделя"), 7},  {QStringLiteral("2 недели"), 14}, {QStringLiteral("1 месяц"), 30},
        {QStringLiteral("3 месяца"), 91}, {QStringLiteral("Полгода"), 182}, {QStringLiteral("1 год"), 365},
    };
    return periods;
}

QString DelDateText(const QDateTime &delDate)
{
    // An invalid date sorts before every real one, so it passes this test and comes out as empty
    // text.
    if (delDate.date() >= QDate(2100, 1, 1))
        return QStringLiteral("-");
    return delDate.date().toString(QStringLiteral("dd.MM.yyyy"));
}

bool GroupFilterPasses(bool filterOn, int32_t filterGroup, std::optional<int32_t> rowGroup)
{
    // Group 0 as the filter lets every row through, while any other group hides rows that have
    // none.
    return !filterOn || filterGroup == 0 || rowGroup.value_or(0) == filterGroup;
}

QString ExchangeFileName(const QString &orderNumber)
{
    // "A:7/2" becomes "A_7", and "/5" leaves nothing and ends as "order".
    QString name = orderNumber.section(QLatin1Char('/'), 0, 0).trimmed();
    for (QChar &c : name)
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    // "." and ".." consist of allowed characters but name folders.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("order");
    return name;
}
