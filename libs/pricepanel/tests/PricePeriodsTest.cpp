/*
 * Runs the period selection over six records and checks which periods are offered, which one is
 * selected, the status text and the ids handed to periodChosen. The stored items point to the
 * records instead of copying them, so a test can change a flag after store and see its effect at
 * the next setCurrent.
 */
#include "libs/pricepanel/PricePeriods.h"

#include <gtest/gtest.h>

using namespace vh::pricepanel;

namespace {

// Periods A to F of the designer: {id, enabled, active, current}.
class PeriodsTest : public ::testing::Test {
protected:
    PeriodsTest()
    {
        periods.periodChosen = [this](int id) { chosen.push_back(id); };
        periods.store({{"A", &records[0]},
                       {"B", &records[1]},
                       {"C", &records[2]},
                       {"D", &records[3]},
                       {"E", &records[4]},
                       {"F", &records[5]}});
    }

    // Declared before periods, so the records outlive the pointers that periods keeps to them.
    PricePeriodRecord records[6] = {
        {1, true, true, false},   // A: active
        {2, true, true, true},    // B: current
        {3, true, false, false},  // C: enabled only
        {4, false, false, false}, // D: disabled
        {5, true, true, true},    // E: current
        {6, false, true, false},  // F: active, not enabled
    };
    PricePeriods periods;
    std::vector<int> chosen;
};

} // namespace

TEST_F(PeriodsTest, OnlyTheFirstListIsKept)
{
    // The second store returns false and leaves the six items in place, so id 9 is not found and
    // nothing is offered.
    PricePeriodRecord other{9, true, true, true};
    EXPECT_FALSE(periods.store({{"X", &other}}));
    periods.setCurrent(9);
    EXPECT_TRUE(periods.offered().empty());
    EXPECT_EQ(periods.items().size(), 6u);
    EXPECT_EQ(periods.items()[0].record, &records[0]);
}

TEST_F(PeriodsTest, SetCurrentOffersWhatTheFoundPeriodAllows)
{
    struct Case {
        int id;
        QStringList offered;
        QString selected;
        int currentId;
        QString status;
        std::vector<int> chosen;
    };
    // Id 77 calls back twice: first with 2, the first current period, then with 77 itself, and the
    // offered list ends up empty.
    const Case cases[] = {
        {-1, {"B", "E"}, "B", 2, "Текущий", {2}}, // no period: the first current one
        {0, {"B", "E"}, "B", 2, "Текущий", {2}},
        {5, {"B", "E"}, "E", 5, "Текущий", {5}},           // current: only current ones
        {1, {"A", "B", "E", "F"}, "A", 1, "Активен", {1}}, // active: active or current ones
        {3, {"B", "C", "E"}, "C", 3, "", {3}},             // inactive enabled: itself and current ones
        {4, {"B", "D", "E"}, "D", 4, "Отключен", {4}},     // disabled
        {77, {}, "", 77, "Отключен", {2, 77}},             // unknown: passed back
    };
    for (const Case &c : cases) {
        PricePeriods fresh;
        fresh.store(periods.items());
        std::vector<int> chosen;
        fresh.periodChosen = [&](int id) { chosen.push_back(id); };
        fresh.setCurrent(c.id);
        EXPECT_EQ(fresh.offeredTexts(), c.offered) << c.id;
        // selected() is an index into the offered texts and is negative when nothing is selected,
        // so it must be tested before use.
        EXPECT_EQ(fresh.selected() < 0 ? QString() : fresh.offeredTexts()[fresh.selected()], c.selected) << c.id;
        EXPECT_EQ(fresh.currentId(), c.currentId) << c.id;
        EXPECT_EQ(fresh.status(), c.status) << c.id;
        EXPECT_EQ(chosen, c.chosen) << c.id;
    }
}

TEST_F(PeriodsTest, NoCurrentPeriodLeavesNoPeriodDisabled)
{
    // With both current flags cleared, -1 has no current period to fall back on and is itself
    // passed to the callback.
    records[1].current = records[4].current = false;
    periods.setCurrent(-1);
    EXPECT_TRUE(periods.offered().empty());
    EXPECT_EQ(periods.status(), "Отключен");
    EXPECT_EQ(chosen, std::vector<int>({-1}));
}

TEST_F(PeriodsTest, OfferAllShowsTheEnabledPeriodsWithTheCurrentOneSelected)
{
    periods.setCurrent(1);
    chosen.clear();
    periods.offerAll();
    EXPECT_EQ(periods.offeredTexts(), QStringList({"A", "B", "C", "E"}));
    EXPECT_EQ(periods.selected(), 0);
    EXPECT_EQ(chosen, std::vector<int>({1}));

    // Index 2 of A, B, C, E is C with id 3. The status stays that of A, whereas setCurrent(3)
    // would empty it.
    periods.select(2);
    EXPECT_EQ(chosen, std::vector<int>({1, 3}));
    EXPECT_EQ(periods.status(), "Активен"); // an enabled period that is neither keeps the text
    // A negative index reports nothing, so the two earlier calls remain.
    periods.select(-1);
    EXPECT_EQ(chosen.size(), 2u);
}

TEST_F(PeriodsTest, APeriodWithoutItsRecordCountsAsDisabled)
{
    PricePeriods bare;
    bare.store({{"N", nullptr}, {"B", &records[1]}});
    bare.setCurrent(0);
    EXPECT_EQ(bare.offeredTexts(), QStringList({"B"}));
}
