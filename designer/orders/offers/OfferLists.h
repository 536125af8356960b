#pragma once
#include <QDateTime>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// What the commercial-offer dialogs decide without their widgets: the customer category tree, the
// mark-up limits, the storage periods, the storage date's text and the group filter of the list.

// A customer category as the tree reads it (S_CUSTOMERS with its COMPANY row).
struct TCustomerCategory {
    int32_t Id = 0;
    QString Descr;
    bool Enabled = false;
};

// A node of the tree; the top node "Заказчики" has no category id and counts as inactive.
struct TCategoryNode {
    std::optional<int32_t> Id;
    QString Text;
    bool Active = false;
    int Picture = 0; // 1 with sub-categories, 0 without
    std::vector<TCategoryNode> Children;
};

// The sub-categories of a category (0 for the top), in their sort order.
using TCategoryChildren = std::function<std::vector<TCustomerCategory>(int32_t link)>;

// The tree below "Заказчики": an inactive category stays only while it has sub-categories; a
// category met again on its own path (a LINK cycle) is left out there.
TCategoryNode BuildCategoryTree(const TCategoryChildren &children);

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
