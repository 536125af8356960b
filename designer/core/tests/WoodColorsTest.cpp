#include "designer/core/WoodColors.h"

#include <gtest/gtest.h>

#include <functional>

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
        colors.TwoColors = 1;
        colors.Description = QStringLiteral("Дуб@Орех@");
        colors.Inside.ColorId = 7;
        colors.Inside.Entries = CostEntries();
        colors.Inside.OwnsEntries = 1;
        const auto held = colors.Inside.Entries;
        clear ? colors.Clear() : colors.Reset();
        EXPECT_EQ(colors.Mode, 0);
        EXPECT_EQ(colors.TwoColors, 0);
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

namespace {

// A set with a description, both definitions filled and cost entries on the inside one.
TWoodColors FilledSet()
{
    TWoodColors colors;
    colors.Mode = 3;
    colors.TwoColors = 1;
    colors.Description = QStringLiteral("Орех@Дуб@");
    for (TColorDef *def : {&colors.Inside, &colors.Outside}) {
        def->ColorId = 40;
        def->Type = 2;
        def->RAL = 9016;
        def->SetDescription(QStringLiteral("Дуб"));
    }
    colors.Inside.Entries = CostEntries();
    colors.Inside.OwnsEntries = 1;
    return colors;
}

} // namespace

// A copy of a set without entries owns nothing, and releasing it frees nothing it shares.
TEST(WoodColors, CopyWithoutEntriesOwnsNothing)
{
    TWoodColors source = FilledSet();
    source.Inside.Clear();
    const TWoodColors copy(source);
    EXPECT_EQ(copy.Inside.OwnsEntries, 0);
    EXPECT_EQ(copy.Outside.OwnsEntries, 0);
    EXPECT_EQ(copy.Inside.Entries, nullptr);
    EXPECT_TRUE(TWoodColors::Equals(copy, source));

    // A borrowed array stays whole when a copy of the borrower is released.
    auto borrowed = CostEntries();
    {
        TWoodColors borrower;
        borrower.Inside.Entries = borrowed;
        TWoodColors second;
        TWoodColors::Assign(second, borrower);
        second.Clear();
    }
    EXPECT_EQ(borrowed->size(), 1u);
}

// Equality looks at the colour and every stored byte of both descriptions, not at the painting
// values or the cost entries.
TEST(WoodColors, EqualsComparesColoursAndRawBytes)
{
    struct Case {
        const char *name;
        std::function<void(TWoodColors &)> change;
        bool equal;
    };
    const Case cases[] = {
        {"entries", [](TWoodColors &c) { c.Outside.Entries = CostEntries(); }, true},
        {"no entries", [](TWoodColors &c) { c.Inside.Clear(); }, true},
        {"painting values", [](TWoodColors &c) { c.Inside.K = 1.5, c.Inside.B = 2, c.Inside.Norm = 3; }, true},
        {"loading values", [](TWoodColors &c) { c.Outside.BaseAmount = 1000, c.Outside.Weight = 7, c.Outside.UserColorId = 9; }, true},
        {"k_pr_w", [](TWoodColors &c) { c.Inside.KPrW = 0.5; }, true},
        {"mode", [](TWoodColors &c) { c.Mode = 4; }, false},
        {"two-sided", [](TWoodColors &c) { c.TwoColors = 0; }, false},
        {"inside id", [](TWoodColors &c) { c.Inside.ColorId = 41; }, false},
        {"outside non-standard", [](TWoodColors &c) { c.Outside.NotStd = 1; }, false},
        {"outside base", [](TWoodColors &c) { c.Outside.Base = 1; }, false},
        {"inside manual", [](TWoodColors &c) { c.Inside.Manual = 1; }, false},
        {"set description byte", [](TWoodColors &c) { c.Description.bytes()[200] = 'x'; }, false},
        {"definition byte behind the zero", [](TWoodColors &c) { c.Inside.Description.bytes()[30] = 1; }, false},
        {"description text", [](TWoodColors &c) { c.Outside.SetDescription(QStringLiteral("Бук")); }, false},
    };
    for (const Case &c : cases) {
        const TWoodColors a = FilledSet();
        TWoodColors b = FilledSet();
        c.change(b);
        EXPECT_EQ(TWoodColors::Equals(a, b), c.equal) << c.name;
        EXPECT_EQ(TWoodColors::Equals(b, a), c.equal) << c.name;
    }
}

// Writing a shorter text leaves the bytes behind its terminator, so the field no longer equals
// a fresh one with the same text.
TEST(ColorDef, DescriptionKeepsBytesBehindTerminator)
{
    TColorDef longer;
    longer.SetDescription(QStringLiteral("Красное дерево"));
    longer.SetDescription(QStringLiteral("Дуб"));
    TColorDef fresh;
    fresh.SetDescription(QStringLiteral("Дуб"));
    EXPECT_EQ(longer.Description.text(), fresh.Description.text());
    EXPECT_FALSE(TColorDef::Equals(longer, fresh));
    TColorDef copy = longer;
    EXPECT_TRUE(TColorDef::Equals(copy, longer));
}

// After Assign the destination's entries are its own: changing or releasing the source's leaves
// them as they were, and what the destination held before is released.
TEST(WoodColors, AssignCopiesEntriesDeeply)
{
    for (const bool release : {false, true}) {
        SCOPED_TRACE(release ? "source released" : "source changed");
        auto source = std::make_unique<TWoodColors>(FilledSet());
        TWoodColors destination;
        destination.Outside.Entries = CostEntries();
        destination.Outside.OwnsEntries = 1;
        const auto previous = destination.Outside.Entries;
        TWoodColors::Assign(destination, *source);
        EXPECT_TRUE(previous->empty());
        EXPECT_EQ(destination.Outside.Entries, nullptr);
        ASSERT_NE(destination.Inside.Entries, nullptr);
        EXPECT_NE(destination.Inside.Entries, source->Inside.Entries);
        EXPECT_EQ(destination.Inside.OwnsEntries, 1);
        if (release) {
            source.reset();
        } else {
            auto &range = source->Inside.Entries->front().Components.front().Ranges.front();
            range.Norm = 99;
            source->Inside.Entries->front().Components.emplace_back();
            source->Inside.Entries->clear();
        }
        ASSERT_EQ(destination.Inside.Entries->size(), 1u);
        const TColorCostEntry &entry = destination.Inside.Entries->front();
        EXPECT_EQ(entry.SysId, 3);
        ASSERT_EQ(entry.Components.size(), 1u);
        ASSERT_EQ(entry.Components.front().Ranges.size(), 1u);
        EXPECT_EQ(entry.Components.front().Ranges.front().Norm, 1.5);
    }
}
