#pragma once
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

// What the commercial-offer dialogs decide without their widgets: the mark-up limits, the storage
// periods, the storage date's text and the group filter of the list. The customer category tree is
// TCustomerCategories' (office/CustomerCategories.h).

// The mark-up typed, kept within the user's whole-number limits.
double ClampMarkup(double markup, int32_t minimum, int32_t maximum);

// The storage periods of an offer, as offered to the user: caption and days from today.
struct TStoragePeriod {
    QString Caption;
    int32_t Days = 0;
};
const std::vector<TStoragePeriod> &StoragePeriods();

// The storage date as the offer list shows it: the date, or "-" from 1 January 2100 on (kept for ever).
QString DelDateText(const QDateTime &delDate);

// Whether a row passes the list's group filter; a row without a group reads as group 0.
bool GroupFilterPasses(bool filterOn, int32_t filterGroup, std::optional<int32_t> rowGroup);

// The exchange file name proposed for an order: its number without the part from the first "/"
// on, every character a file name cannot hold replaced by "_"; "order" when nothing is left.
QString ExchangeFileName(const QString &orderNumber);
