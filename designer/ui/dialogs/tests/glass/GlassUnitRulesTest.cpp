/*
 * Checks the glass unit rules on plain values, with no window or database: a state, a descriptor
 * or a list goes in and the result is compared field by field. Most tests run a table of cases,
 * and their inputs carry leftovers or position-marked values so that a layer that was not cleared,
 * or was copied to the wrong place, is noticed. The state is what the user edits; the descriptor
 * is the stored form it is written to and loaded from.
 */
#include "designer/ui/dialogs/glass/GlassUnitRules.h"

#include <gtest/gtest.h>

namespace {

// Each position gets its own type number, 11 to 13 for panes and 21 to 22 for spacers, so a
// mixed-up index shows in the result. The types are filled in even where the size is 0.
TGlassUnitState Layers(int32_t packType, std::array<int32_t, 3> sizes, std::array<int32_t, 2> spacers)
{
    TGlassUnitState state;
    state.PackType = packType;
    state.PaneType = {11, 12, 13};
    state.PaneSz = sizes;
    state.SpacerType = {21, 22};
    state.SpacerSz = spacers;
    return state;
}

TEST(GlassUnitRulesTest, BuiltInLayoutsAndStoredDefaults)
{
    struct Case {
        int32_t PackType;
        std::array<int32_t, 3> Types, Sizes;
        std::array<int32_t, 2> SpacerTypes, SpacerSizes;
        int32_t Total;
    } cases[] = {{-2, {1, 0, 0}, {24, 0, 0}, {0, 0}, {0, 0}, 24},
                 {0, {1, 0, 0}, {4, 0, 0}, {0, 0}, {0, 0}, 4},
                 {1, {1, 1, 0}, {4, 4, 0}, {1, 0}, {16, 0}, 24},
                 {2, {1, 1, 1}, {4, 4, 4}, {1, 1}, {10, 10}, 32}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.PackType);
        // Every layer starts at 9 mm and the supplier and comment are set, so whatever the
        // defaults fail to overwrite or clear breaks an expectation.
        TGlassUnitState state = Layers(c.PackType, {9, 9, 9}, {9, 9});
        state.Provider = 5;
        state.Comment = "старый";
        ApplyLayoutDefaults(state, c.PackType, std::nullopt);
        EXPECT_EQ(state.PaneType, c.Types);
        EXPECT_EQ(state.PaneSz, c.Sizes);
        EXPECT_EQ(state.SpacerType, c.SpacerTypes);
        EXPECT_EQ(state.SpacerSz, c.SpacerSizes);
        EXPECT_EQ(state.Provider, -1) << "no supplier before the choice";
        EXPECT_EQ(state.Comment, "");
        // The total adds panes and spacers alike: 4 + 10 + 4 + 10 + 4 = 32 for two chambers.
        EXPECT_EQ(GlassTotalSize(state), c.Total);
    }

    // A stored default brings its layers and supplier, but "Без пакета" none.
    TGlassDescr stored;
    stored.GlsTp[0] = stored.GlsTp[1] = 2;
    stored.GlsSz[0] = 6;
    stored.GlsSz[1] = 4;
    stored.FlrTp[0] = 2;
    stored.FlrSz[0] = 14;
    stored.IdProv = 7;
    // The same stored unit is applied to both layouts. Its layers are taken as they stand, even
    // the second pane and the spacer for layout -2; only the supplier depends on the layout.
    for (int32_t packType : {1, -2}) {
        TGlassUnitState state;
        ApplyLayoutDefaults(state, packType, stored);
        EXPECT_EQ(state.PaneSz, (std::array<int32_t, 3>{6, 4, 0}));
        EXPECT_EQ(state.SpacerSz, (std::array<int32_t, 2>{14, 0}));
        EXPECT_EQ(state.Provider, packType == 1 ? 7 : -1);
    }
}

TEST(GlassUnitRulesTest, TheDescriptorTakesTheLayersOfItsLayoutOnly)
{
    // The sizes are what the descriptor must hold afterwards. Layouts -2 and 0 keep one pane, 1
    // keeps two panes and one chamber, and 2 keeps everything; -1 also passes every layer through
    // untrimmed.
    struct Case {
        int32_t PackType;
        std::array<int32_t, 3> Sizes;
        std::array<int32_t, 2> SpacerSizes;
    } cases[] = {{-2, {24, 0, 0}, {0, 0}},
                 {0, {4, 0, 0}, {0, 0}},
                 {1, {4, 4, 0}, {16, 0}},
                 {2, {4, 4, 4}, {10, 10}},
                 {-1, {24, 4, 4}, {16, 10}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.PackType);
        // The state still holds old third panes and second chambers.
        TGlassUnitState state = Layers(c.PackType, {c.Sizes[0], 4, 4}, {16, 10});
        // Layout 2 keeps both chambers, so the state itself must hold the 10 and 10 its row
        // expects; the other rows start from 16 and 10.
        if (c.PackType == 2)
            state.SpacerSz = {10, 10};
        state.Provider = 3;
        state.ProvChosen = true;
        state.Comment = "матовое";
        TGlassDescr descr;
        descr.IsSet = 1;
        descr.IdGlass = 44;
        descr.IdShtp = 7;
        // Old values in places a smaller layout does not use must be overwritten with 0, not
        // merely skipped.
        descr.GlsTp[2] = descr.GlsSz[2] = descr.FlrSz[1] = 99;
        StoreGlassState(state, descr);
        // Copied into vectors so that one comparison covers the whole array and a failure prints
        // all its values.
        EXPECT_EQ(std::vector<int32_t>(std::begin(descr.GlsSz), std::end(descr.GlsSz)),
                  std::vector<int32_t>(c.Sizes.begin(), c.Sizes.end()));
        EXPECT_EQ(std::vector<int32_t>(std::begin(descr.FlrSz), std::end(descr.FlrSz)),
                  std::vector<int32_t>(c.SpacerSizes.begin(), c.SpacerSizes.end()));
        // 13 and 22 are the types Layers() gives the third pane and the second spacer; they
        // survive only where the layout has that layer.
        EXPECT_EQ(descr.GlsTp[2], c.Sizes[2] ? 13 : 0);
        EXPECT_EQ(descr.FlrTp[1], c.SpacerSizes[1] ? 22 : 0);
        EXPECT_EQ(descr.PckTp, c.PackType);
        EXPECT_EQ(descr.IdProv, 3);
        EXPECT_EQ(descr.ProvSet, 1);
        EXPECT_EQ(descr.Comment, "матовое");
        // What the frame does not own stays.
        EXPECT_EQ(descr.IsSet, 1);
        EXPECT_EQ(descr.IdGlass, 44);
        EXPECT_EQ(descr.IdShtp, 7);

        // The way back: a fresh state loaded from the descriptor must find the layout and the
        // chosen-supplier mark again.
        TGlassUnitState back;
        LoadGlassState(back, descr);
        EXPECT_EQ(back.PackType, c.PackType);
        EXPECT_TRUE(back.ProvChosen);
    }
}

TEST(GlassUnitRulesTest, SandwichStartAndBeadWarning)
{
    // Materials 0 and 7 have no start of their own and fall back to that of material 1, letter P
    // at 24 mm.
    const std::pair<int32_t, std::pair<char, int32_t>> starts[] = {
        {1, {'P', 24}}, {2, {'W', 34}}, {3, {'V', 34}}, {0, {'P', 24}}, {7, {'P', 24}}};
    for (const auto &[material, expected] : starts) {
        EXPECT_EQ(SandwichStart(material).Letter, expected.first) << material;
        EXPECT_EQ(SandwichStart(material).Thickness, expected.second) << material;
    }

    // Asked tells whether the bead lookup was called. Without a system or a style the warning
    // shows with no lookup; with both, a lookup that finds nothing shows it; with checking off
    // there is neither lookup nor warning.
    struct Case {
        int32_t ProfSys, Style;
        bool Check, Found, Shown, Asked;
    } cases[] = {{0, 1, true, true, true, false},
                 {1, 0, true, true, true, false},
                 {1, 1, true, true, false, true},
                 {1, 1, true, false, true, true},
                 {1, 1, false, false, false, false}};
    for (const Case &c : cases) {
        bool asked = false;
        EXPECT_EQ(BeadWarningShown(c.ProfSys, c.Style, c.Check,
                                   [&] {
                                       asked = true;
                                       return c.Found;
                                   }),
                  c.Shown);
        EXPECT_EQ(asked, c.Asked);
    }
}

TEST(GlassUnitRulesTest, SuppliersAreThoseDeliveringAndAllowed)
{
    const TIdTextList deliver{{"Юг", 3}, {"Север", 5}, {"Восток", 8}};
    struct Case {
        const char *Name;
        // An empty list means no restriction, not that nobody is allowed.
        QVector<int32_t> Allowed;
        int32_t Current;
        QList<int32_t> Ids;
        // An index into the filtered items, -1 when there are none; Result is then 0.
        int Selected;
        int32_t Result;
        const char *Message;
    } cases[] = {
        {"every one allowed, current listed", {}, 5, {3, 5, 8}, 1, 5, ""},
        {"current not listed: the first", {}, -1, {3, 5, 8}, 0, 3, ""},
        {"the system's own", {8, 5}, 3, {5, 8}, 0, 5, ""},
        {"none allowed can deliver",
         {1, 2},
         3,
         {},
         -1,
         0,
         "Выбранная конфигурация пакета не совместима с выбранной системой профиля!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The result keeps the order of the delivering suppliers: allowed {8, 5} yields 5, 8. The
        // current supplier 3 is filtered out there, so the first one left, 5, is taken.
        const TProviderList list = FilterProviders(deliver, c.Allowed, c.Current);
        QList<int32_t> ids;
        for (const TIdText &item : list.Items)
            ids << item.Id;
        EXPECT_EQ(ids, c.Ids);
        EXPECT_EQ(list.Selected, c.Selected);
        EXPECT_EQ(list.Result, c.Result);
        EXPECT_EQ(list.Message, QString::fromUtf8(c.Message));
    }
    // With nobody delivering at all the message speaks of missing suppliers; the incompatibility
    // text is for suppliers that exist but are all ruled out by the system.
    EXPECT_EQ(FilterProviders({}, {}, 4).Message, "Нет ни одного поставщика для выбранной конфигурации пакета");
}

// The texts of a tree, one line per node, children indented.
QStringList Lines(const std::vector<TGlassTypeNode> &nodes, const QString &indent = {})
{
    QStringList lines;
    for (const TGlassTypeNode &node : nodes) {
        lines << indent + node.Text + (node.IsGroup ? "/" : "");
        // Depth first: a group's children follow it with two more spaces, and a node without
        // children adds nothing.
        lines << Lines(node.Children, indent + "  ");
    }
    return lines;
}

TEST(GlassUnitRulesTest, OftenUsedTypesComeFirstAndTopGroupsAreNotRepeated)
{
    const TIdTextList often{{"Триплекс", 31}, {"Флоат", 11}};
    // The last field set to true puts a type at the top level without its group's node, as
    // "Матовое" shows; a type with an empty group name also stands there.
    const std::vector<TGlassTypeRow> types{{10, "Прозрачное", "", false},
                                           {11, "Флоат", "Базовые", true},
                                           {12, "Матовое", "Базовые", true},
                                           {31, "Триплекс", "Защитные", false},
                                           {32, "Армированное", "Защитные", false}};
    // "Флоат" is already among the often-used types and would stand at the same level, so it is
    // not repeated. "Триплекс" appears twice, since its second place is inside a group.
    const TGlassTypeTree tree = BuildGlassTypeTree(often, types, 32);
    EXPECT_EQ(Lines(tree.Roots),
              (QStringList{"Триплекс", "Флоат", "Прозрачное", "Матовое", "Защитные/", "  Триплекс", "  Армированное"}));
    ASSERT_TRUE(tree.Preset);
    // Root 4 is the group "Защитные" and child 1 its second type, "Армированное", which has the
    // preset ID 32.
    EXPECT_EQ(*tree.Preset, (std::pair{4, 1}));

    struct Case {
        int32_t Preset;
        // A second value of -1 means the root node itself. Type 31 stands both among the
        // often-used types and in a group, and the first place wins; the unknown ID 99 presets
        // nothing.
        std::optional<std::pair<int, int>> At;
    } presets[] = {{31, std::pair{0, -1}}, {12, std::pair{3, -1}}, {10, std::pair{2, -1}}, {99, std::nullopt}};
    for (const Case &c : presets)
        EXPECT_EQ(BuildGlassTypeTree(often, types, c.Preset).Preset, c.At) << c.Preset;

    // Without often-used types the tree holds the list's types alone.
    EXPECT_EQ(Lines(BuildGlassTypeTree({}, types, 0).Roots),
              (QStringList{"Прозрачное", "Флоат", "Матовое", "Защитные/", "  Триплекс", "  Армированное"}));
}

} // namespace
