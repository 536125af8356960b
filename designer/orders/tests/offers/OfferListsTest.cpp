#include "designer/orders/offers/OfferLists.h"

#include <gtest/gtest.h>
#include <map>

namespace {

// The tree as text: id, '*' for an inactive node, its children in brackets.
std::string Printed(const TCategoryNode &node)
{
    std::string text = node.Id ? std::to_string(*node.Id) : std::string("top");
    if (!node.Active && node.Id)
        text += '*';
    if (!node.Children.empty()) {
        text += '[';
        for (const TCategoryNode &child : node.Children)
            text += Printed(child) + (&child == &node.Children.back() ? "" : " ");
        text += ']';
    }
    return text;
}

} // namespace

TEST(OfferLists, TheCategoryTree)
{
    using Rows = std::map<int32_t, std::vector<TCustomerCategory>>;
    struct Case {
        const char *what;
        Rows links; // the sub-categories of every LINK
        std::string tree;
    };
    const Case cases[] = {
        {"active categories with sub-categories",
         {{0, {{1, "A", true}, {2, "B", true}}}, {1, {{3, "C", true}}}},
         "top[1[3] 2]"},
        {"an inactive category stays only with sub-categories",
         {{0, {{1, "A", false}, {2, "B", false}}}, {1, {{3, "C", true}}}},
         "top[1*[3]]"},
        {"a LINK cycle is not entered again",
         {{0, {{1, "A", true}}}, {1, {{2, "B", true}}}, {2, {{1, "A", true}}}},
         "top[1[2]]"},
        {"no categories", {}, "top"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        int calls = 0;
        const TCategoryNode top = BuildCategoryTree([&](int32_t link) {
            ++calls;
            const auto rows = c.links.find(link);
            return rows == c.links.end() ? std::vector<TCustomerCategory>{} : rows->second;
        });
        EXPECT_EQ(Printed(top), c.tree);
        EXPECT_EQ(top.Text.toStdString(), "Заказчики");
        EXPECT_LT(calls, 10);
    }
}

TEST(OfferLists, LimitsPeriodsDatesAndGroups)
{
    EXPECT_EQ(ClampMarkup(-5, 0, 30), 0);
    EXPECT_EQ(ClampMarkup(12.5, 0, 30), 12.5);
    EXPECT_EQ(ClampMarkup(31, 0, 30), 30);

    const auto threeMonths = std::find_if(StoragePeriods().begin(), StoragePeriods().end(),
                                          [](const TStoragePeriod &p) { return p.Caption == "3 месяца"; });
    ASSERT_NE(threeMonths, StoragePeriods().end());
    EXPECT_EQ(threeMonths->Days, 91);

    EXPECT_EQ(DelDateText(QDateTime(QDate(2099, 12, 31), QTime(23, 59))).toStdString(), "31.12.2099");
    EXPECT_EQ(DelDateText(QDateTime(QDate(2100, 1, 1), QTime(0, 0))).toStdString(), "-");

    struct Case {
        bool on;
        int32_t group;
        std::optional<int32_t> row;
        bool passes;
    };
    for (const Case &c : {Case{false, 5, 7, true}, Case{true, 5, 5, true}, Case{true, 5, 7, false},
                          Case{true, 5, std::nullopt, false}, Case{true, 0, 7, true}}) {
        SCOPED_TRACE(c.group);
        EXPECT_EQ(GroupFilterPasses(c.on, c.group, c.row), c.passes);
    }
}
