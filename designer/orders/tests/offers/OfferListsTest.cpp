/*
 * Checks the small rules behind the offer lists: markup limits, storage periods, the delivery date
 * text, the group filter and the proposed exchange file name. Each is a plain function called with
 * values at or around its edges.
 */
#include "designer/orders/offers/OfferLists.h"

#include <algorithm>
#include <gtest/gtest.h>

TEST(OfferLists, LimitsPeriodsDatesAndGroups)
{
    EXPECT_EQ(ClampMarkup(-5, 0, 30), 0);
    EXPECT_EQ(ClampMarkup(12.5, 0, 30), 12.5);
    EXPECT_EQ(ClampMarkup(31, 0, 30), 30);

    const auto threeMonths = std::find_if(StoragePeriods().begin(), StoragePeriods().end(),
                                          [](const TStoragePeriod &p) { return p.Caption == "3 месяца"; });
    // Guards the dereference below when no period has that caption.
    ASSERT_NE(threeMonths, StoragePeriods().end());
    EXPECT_EQ(threeMonths->Days, 91);

    // The two times are one minute apart: the last minute of 2099 still prints as a date, the
    // first of 2100 as a dash.
    EXPECT_EQ(DelDateText(QDateTime(QDate(2099, 12, 31), QTime(23, 59))).toStdString(), "31.12.2099");
    EXPECT_EQ(DelDateText(QDateTime(QDate(2100, 1, 1), QTime(0, 0))).toStdString(), "-");

    struct Case {
        bool on;
        int32_t group;
        std::optional<int32_t> row;
        bool passes;
    };
    // A filter that is off passes everything, and so does group 0 when it is on. Otherwise the row
    // needs the same group, and a row without one fails.
    for (const Case &c : {Case{false, 5, 7, true}, Case{true, 5, 5, true}, Case{true, 5, 7, false},
                          Case{true, 5, std::nullopt, false}, Case{true, 0, 7, true}}) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(GroupFilterPasses(c.on, c.group, c.row), c.passes);
    }
}

// The proposed exchange file name keeps the number before its first "/" and nothing that could
// leave the folder or break the name.
TEST(OfferLists, ExchangeFileNames)
{
    const struct {
        const char *number, *name;
    } cases[] = {{"1001/1", "1001"}, {"123/45", "123"}, {"123/", "123"},  {"77", "77"},
                 {"a\\b:c", "a_b_c"}, {"../x", "order"}, {"/5", "order"}, {"..", "order"}, {" 12 /3", "12"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(ExchangeFileName(QString::fromUtf8(c.number)), QString::fromUtf8(c.name));
    }
}
