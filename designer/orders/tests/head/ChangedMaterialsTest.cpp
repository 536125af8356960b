/*
 * Compares a stored order with an edited copy and checks which day checks the edit calls for, as a
 * string of material letters plus "0" for shipping and a list of group numbers. The baseline
 * delivery and window rows stay fixed, and a table of cases varies one thing or a combination. An
 * edit that makes the order easier must give an empty result. A last test pins the full set that a
 * new order starts with.
 */
#include "designer/orders/head/ChangedMaterials.h"

#include <gtest/gtest.h>

namespace {

// District 2 lies in the area, every other one in the town.
int32_t IsArea(int32_t district) { return district == 2 ? 1 : 0; }

struct Case {
    const char *what;
    TStageDelivery edited; // dates and own transport of the edited copy
    // The edited window rows, each a material with its total and its non-standard count. Either
    // count rising is enough: P going from (3, 1) to (3, 2) asks for P although the total stands
    // still.
    std::vector<TMaterialWindows> windows;
    TNewDelivery delivery;
    bool storedOwnCar;
    int32_t storedDistrict;
    const char *materials;
    // Compared in order as well as content. Materials bring 2 and 3, shipping then appends 1, so a
    // mixed edit gives {2, 3, 1}.
    std::vector<int32_t> groups;
};

} // namespace

TEST(ChangedMaterials, OnlyMoreWindowsAMovedDateOrHarderDeliveryAreChecked)
{
    const TStageDelivery dates{100, 101};
    TStageDelivery ownCar = dates;
    ownCar.OwnCar = true;
    TStageDelivery moved = dates;
    moved.MakeDay = 99;
    const std::vector<TMaterialWindows> loaded{{"P", 3, 1}, {"W", 2, 0}, {"A", 0, 0}};
    const std::vector<TMaterialWindows> same = loaded;
    const std::vector<TMaterialWindows> oneMoreW{{"P", 3, 1}, {"W", 3, 0}, {"A", 0, 0}};
    const Case cases[] = {
        {"nothing changed", dates, same, {1}, false, 1, "", {}},
        {"fewer windows", dates, {{"P", 1, 0}, {"W", 0, 0}, {"A", 0, 0}}, {1}, false, 1, "", {}},
        {"one more W window", dates, oneMoreW, {1}, false, 1, "W", {2, 3}},
        {"one more non-standard P window", dates, {{"P", 3, 2}, {"W", 2, 0}}, {1}, false, 1, "P", {2, 3}},
        {"a row not loaded is not compared", dates, {{"V", 9, 9}}, {1}, false, 1, "", {}},
        {"a moved make date checks every material and the shipping", moved, same, {1}, false, 1, "PWA0", {2, 3, 1}},
        {"own transport switched off", dates, same, {1}, true, 1, "0", {1}},
        {"own transport switched on", ownCar, same, {1}, false, 1, "", {}},
        {"a district in the area replacing one in the town", dates, same, {2}, false, 1, "0", {1}},
        {"a district in the town replacing one in the area", dates, same, {1}, false, 2, "", {}},
        {"own transport ignores the district", ownCar, same, {2}, true, 1, "", {}},
        {"a higher floor", dates, same, {1, 0, 0, 3}, false, 1, "0", {1}},
        {"unloading added", dates, same, {1, 1, 0, 0}, false, 1, "0", {1}},
        {"more windows and a harder delivery", dates, oneMoreW, {1, 0, 1, 0}, false, 1, "W0", {2, 3, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TStageDelivery stored = dates;
        stored.OwnCar = c.storedOwnCar;
        stored.RegionId = c.storedDistrict;
        TStageDelivery edited = c.edited;
        // Both stage copies carry the same district, so a district change can reach the function
        // through the delivery argument alone.
        edited.RegionId = stored.RegionId;
        const TDayChecks checks = CollectChangedMaterials(stored, edited, c.windows, loaded, c.delivery, &IsArea);
        EXPECT_EQ(checks.Materials.toStdString(), c.materials);
        EXPECT_EQ(checks.Groups, c.groups);
    }
}

TEST(ChangedMaterials, ANewOrderChecksEverythingOnEveryGroup)
{
    // Here the groups come in ascending order, unlike the {2, 3, 1} of an edited order.
    const TDayChecks checks = NewOrderDayChecks();
    EXPECT_EQ(checks.Materials.toStdString(), "PWA0");
    EXPECT_EQ(checks.Groups, (std::vector<int32_t>{1, 2, 3}));
}
