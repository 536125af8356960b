#include "designer/core/WoodColors.h"

#include <gtest/gtest.h>

namespace {

// Cost entries with one component and one range, as the wood module loads them.
std::shared_ptr<std::vector<TColorCostEntry>> CostEntries()
{
    TColorCostComponent component;
    component.Ranges.push_back({0, 1000, 1.5, 2.5});
    TColorCostEntry entry{3, 12.5, {component}};
    return std::make_shared<std::vector<TColorCostEntry>>(1, entry);
}

} // namespace

// A definition that borrows another's entries forgets them on Clear and leaves them to their
// owner; the owner frees them.
TEST(ColorDef, ClearFreesOnlyOwnEntries)
{
    TColorDef owner;
    owner.Entries = CostEntries();
    owner.OwnsEntries = 1;
    TColorDef borrower;
    borrower.Entries = owner.Entries;
    borrower.Clear();
    EXPECT_EQ(borrower.Entries, nullptr);
    ASSERT_EQ(owner.Entries->size(), 1u);
    EXPECT_EQ(owner.Entries->front().Components.front().Ranges.size(), 1u);

    const auto held = owner.Entries;
    owner.Clear();
    EXPECT_EQ(owner.Entries, nullptr);
    EXPECT_EQ(owner.OwnsEntries, 0);
    EXPECT_TRUE(held->empty());
}

// Reset forgets the definitions' entries without freeing them; Clear frees them first.
TEST(WoodColors, ResetForgetsAndClearFrees)
{
    for (const bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "Clear" : "Reset");
        TWoodColors colors;
        colors.Mode = 2;
        colors.SameBothSides = 1;
        colors.Description = QStringLiteral("Дуб@Орех@");
        colors.Inside.ColorId = 7;
        colors.Inside.Entries = CostEntries();
        colors.Inside.OwnsEntries = 1;
        const auto held = colors.Inside.Entries;
        clear ? colors.Clear() : colors.Reset();
        EXPECT_EQ(colors.Mode, 0);
        EXPECT_EQ(colors.SameBothSides, 0);
        EXPECT_TRUE(colors.Description.isEmpty());
        EXPECT_EQ(colors.Inside.ColorId, 0);
        EXPECT_EQ(colors.Inside.Entries, nullptr);
        EXPECT_EQ(held->empty(), clear);
    }
}

// The description keeps 50 characters, the length of its stored field without the zero byte.
TEST(ColorDef, DescriptionCutAtFifty)
{
    struct Row {
        int Length, Kept;
    };
    for (const Row row : {Row{50, 50}, Row{51, 50}, Row{80, 50}, Row{3, 3}}) {
        TColorDef def;
        def.SetDescription(QString(row.Length, QChar(u'Я')));
        EXPECT_EQ(def.Description.size(), row.Kept) << row.Length;
    }
}

// A copy owns entries of its own, even of a borrowed set, and keeps them when the source goes.
TEST(ColorDef, CopyIsDeep)
{
    auto entries = CostEntries();
    TColorDef borrower;
    borrower.ColorId = 5;
    borrower.Entries = entries;
    TColorDef copy = borrower;
    EXPECT_EQ(copy.ColorId, 5);
    EXPECT_EQ(copy.OwnsEntries, 1);
    ASSERT_NE(copy.Entries, entries);
    entries->clear();
    EXPECT_EQ(copy.Entries->size(), 1u);
    TColorDef empty;
    copy = empty;
    EXPECT_EQ(copy.Entries, nullptr);
    EXPECT_EQ(copy.OwnsEntries, 0);
}
