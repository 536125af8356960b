/*
 * Holds the rules of a glass unit without touching widgets: moving state to and from descriptors,
 * layout defaults, descriptions, the bead warning, supplier filtering and the order of the type
 * tree. The glass unit frame and the type dialog gather the data, call these functions and show
 * the results. LayersOf decides which panes and chambers count; StoreGlassState applies it, and
 * GlassTotalSize goes through StoreGlassState so that both agree. Layouts run from -2 to 2, where
 * -1 is a sandwich and 0 to 2 is the number of chambers.
 */
#include "designer/ui/dialogs/glass/GlassUnitRules.h"

#include "designer/model/opening/Plane.h"

#include <QStringList>
#include <algorithm>

namespace {

// The panes and chambers a layout uses.
struct TLayerCount {
    int Panes;
    int Chambers;
};

// A glass layout has one pane more than it has chambers. Layouts -2 and 0 fall to the default of
// one pane and no chamber.
TLayerCount LayersOf(int32_t packType)
{
    switch (packType) {
    case 1:
        return {2, 1};
    case 2:
        return {3, 2};
    case -1:
        return {3, 2}; // a sandwich keeps its panel data in every entry
    default:
        return {1, 0};
    }
}

// Entries that the layout does not use are zero.
struct TLayoutDefault {
    std::array<int32_t, 3> PaneType;
    std::array<int32_t, 3> PaneSz;
    std::array<int32_t, 2> SpacerType;
    std::array<int32_t, 2> SpacerSz;
};

// Layout 1 starts as 4-16-4 and layout 2 as 4-10-4-10-4. Layout -2 still has a thickness, 24, in
// its first pane. The frame does not ask for -1 here, as it chooses a sandwich itself.
TLayoutDefault BuiltInLayout(int32_t packType)
{
    switch (packType) {
    case -2:
        return {{1, 0, 0}, {24, 0, 0}, {0, 0}, {0, 0}};
    case 1:
        return {{1, 1, 0}, {4, 4, 0}, {1, 0}, {16, 0}};
    case 2:
        return {{1, 1, 1}, {4, 4, 4}, {1, 1}, {10, 10}};
    default:
        return {{1, 0, 0}, {4, 0, 0}, {0, 0}, {0, 0}};
    }
}

} // namespace

// Takes every array entry, used by the layout or not. The copies run to the end of the
// descriptor's arrays, so these must not be longer than the state's three panes and two chambers.
void LoadGlassState(TGlassUnitState &state, const TGlassDescr &descr)
{
    state.Provider = descr.IdProv;
    state.ProvChosen = descr.ProvSet != 0;
    std::copy(std::begin(descr.GlsTp), std::end(descr.GlsTp), state.PaneType.begin());
    std::copy(std::begin(descr.GlsSz), std::end(descr.GlsSz), state.PaneSz.begin());
    std::copy(std::begin(descr.FlrTp), std::end(descr.FlrTp), state.SpacerType.begin());
    std::copy(std::begin(descr.FlrSz), std::end(descr.FlrSz), state.SpacerSz.begin());
    state.PackType = descr.PckTp;
    state.Comment = descr.Comment;
}

void StoreGlassState(const TGlassUnitState &state, TGlassDescr &descr)
{
    // Cleared first so that leftovers of another layout do not get through: with PackType 0 and
    // pane sizes 4, 4, 4 in the state, the descriptor gets 4, 0, 0. Descriptor fields not named in
    // this function keep the caller's values.
    std::fill(std::begin(descr.GlsTp), std::end(descr.GlsTp), 0);
    std::fill(std::begin(descr.GlsSz), std::end(descr.GlsSz), 0);
    std::fill(std::begin(descr.FlrTp), std::end(descr.FlrTp), 0);
    std::fill(std::begin(descr.FlrSz), std::end(descr.FlrSz), 0);
    descr.IdProv = state.Provider;
    descr.ProvSet = state.ProvChosen ? 1 : 0;
    descr.PckTp = state.PackType;
    descr.Comment = state.Comment;
    const TLayerCount layers = LayersOf(state.PackType);
    for (int i = 0; i < layers.Panes; ++i) {
        descr.GlsTp[i] = state.PaneType[size_t(i)];
        descr.GlsSz[i] = state.PaneSz[size_t(i)];
    }
    for (int i = 0; i < layers.Chambers; ++i) {
        descr.FlrTp[i] = state.SpacerType[size_t(i)];
        descr.FlrSz[i] = state.SpacerSz[size_t(i)];
    }
}

// Unlike StoreGlassState it copies every entry, including those outside the layout, and leaves
// ProvSet as the caller had it.
void CopyGlassState(const TGlassUnitState &state, TGlassDescr &descr)
{
    std::copy(state.PaneType.begin(), state.PaneType.end(), std::begin(descr.GlsTp));
    std::copy(state.PaneSz.begin(), state.PaneSz.end(), std::begin(descr.GlsSz));
    std::copy(state.SpacerType.begin(), state.SpacerType.end(), std::begin(descr.FlrTp));
    std::copy(state.SpacerSz.begin(), state.SpacerSz.end(), std::begin(descr.FlrSz));
    descr.IdProv = state.Provider;
    descr.PckTp = state.PackType;
    descr.Comment = state.Comment;
}

int32_t GlassTotalSize(const TGlassUnitState &state)
{
    // Summed from a stored descriptor, so a spacer left over from a layout with chambers counts as
    // zero under single glass.
    TGlassDescr descr;
    StoreGlassState(state, descr);
    return SumPartSizes(&descr);
}

void ApplyLayoutDefaults(TGlassUnitState &state, int32_t packType, const std::optional<TGlassDescr> &stored)
{
    state.Comment.clear();
    if (stored) {
        // Read into a temporary so that only the layers and the supplier change; PackType and
        // ProvChosen of the state stay as they are.
        TGlassUnitState read;
        LoadGlassState(read, *stored);
        state.PaneType = read.PaneType;
        state.PaneSz = read.PaneSz;
        state.SpacerType = read.SpacerType;
        state.SpacerSz = read.SpacerSz;
        // Layout -2 takes no supplier from the stored default; -1 is also what the built-in
        // layouts set.
        state.Provider = packType == -2 ? -1 : read.Provider;
        return;
    }
    const TLayoutDefault layout = BuiltInLayout(packType);
    state.PaneType = layout.PaneType;
    state.PaneSz = layout.PaneSz;
    state.SpacerType = layout.SpacerType;
    state.SpacerSz = layout.SpacerSz;
    state.Provider = -1;
}

QString FillingDescription(TProfileLookup &lookup, const TGlassDescr &fill)
{
    // A sandwich that IsSandwich does not accept is described by its thickness alone, such as
    // "Сендвич-24".
    if (fill.PckTp == -1)
        return fill.IsSandwich() ? TPlane::GlassText(lookup, fill)
                                 : QStringLiteral("Сендвич-") + QString::number(fill.GlsSz[0]);
    QStringList layers;
    // Capped at 2 to stay within three panes and two spacers. One chamber with 4, 16, 4 gives
    // "4-16-4", and single glass gives "4". For -2 the loop does not run and the text is empty.
    const int32_t chambers = std::min(fill.PckTp, 2);
    for (int32_t i = 0; i <= chambers; ++i) {
        layers << QString::number(fill.GlsSz[i]);
        if (i < chambers)
            layers << QString::number(fill.FlrSz[i]);
    }
    return layers.join(QLatin1Char('-'));
}

// Gives the letter and thickness a sandwich search starts with. Materials other than 2 and 3,
// unknown ones included, take the default.
TSandwichStart SandwichStart(int32_t material)
{
    switch (material) {
    case 2:
        return {'W', 34};
    case 3:
        return {'V', 34};
    default:
        return {'P', 24};
    }
}

bool BeadWarningShown(int32_t profSys, int32_t beadStyle, bool checkBeads, const std::function<bool()> &beadFound)
{
    // Without a profile system or a bead style the warning shows even when checking is off.
    if (profSys == 0 || beadStyle == 0)
        return true;
    // beadFound is called only when checkBeads is set, so a switched-off check costs no search.
    return checkBeads && !beadFound();
}

// Keeps the deliverable suppliers that are allowed, in their order, then picks one. With
// deliverable 3, 5, 8, allowed 5, 8 and current 3, the list is 5, 8 and the result 5; with current
// 8 it stays 8.
TProviderList FilterProviders(const TIdTextList &deliverable, const QVector<int32_t> &allowed, int32_t current)
{
    TProviderList list;
    for (const TIdText &item : deliverable)
        if (allowed.isEmpty() || allowed.contains(item.Id))
            list.Items.append(item);
    for (qsizetype i = 0; i < list.Items.size(); ++i)
        if (list.Items[i].Id == current) {
            list.Selected = int(i);
            list.Result = current;
            return list;
        }
    if (!list.Items.isEmpty()) {
        list.Selected = 0;
        list.Result = list.Items.first().Id;
    } else {
        // The text depends on whether a restriction was given: without one no supplier can deliver
        // the unit, with one the profile system is named as the obstacle.
        list.Message =
            allowed.isEmpty()
                ? QStringLiteral("Нет ни одного поставщика для выбранной конфигурации пакета")
                : QStringLiteral("Выбранная конфигурация пакета не совместима с выбранной системой профиля!");
    }
    return list;
}

TGlassTypeTree BuildGlassTypeTree(const TIdTextList &often, const std::vector<TGlassTypeRow> &types, int32_t preset)
{
    TGlassTypeTree tree;
    tree.Roots.reserve(size_t(often.size()) + types.size());
    for (const TIdText &row : often) {
        // The first match wins, so a preset among the often-used types is highlighted there and
        // not again further down. The child index -1 marks a root.
        if (!tree.Preset && row.Id == preset)
            tree.Preset = std::pair{int(tree.Roots.size()), -1};
        tree.Roots.push_back({row.Text, row.Id, false, {}});
    }
    // Compared by text, not by id.
    const auto isOften = [&often](const QString &descr) {
        return std::any_of(often.begin(), often.end(), [&descr](const TIdText &row) { return row.Text == descr; });
    };
    QString groupText;
    int group = -1; // index of the current group node
    for (const TGlassTypeRow &row : types) {
        // Rows of one group must be adjacent, or the group appears twice. Only the first row of a
        // group decides by its Top mark whether a node is made; without a node its types become
        // roots. Rows with an empty group at the start match the empty groupText and become roots
        // too.
        if (row.Group != groupText) {
            group = -1;
            if (!row.Top) {
                group = int(tree.Roots.size());
                tree.Roots.push_back({row.Group, 0, true, {}});
            }
            groupText = row.Group;
        }
        std::pair<int, int> at;
        if (group >= 0) {
            std::vector<TGlassTypeNode> &children = tree.Roots[size_t(group)].Children;
            // The position is taken before the row is added. With two often-used roots, the first
            // group is root 2 and its second type is at {2, 1}.
            at = {group, int(children.size())};
            children.push_back({row.Descr, row.Glass, false, {}});
        } else {
            // Already among the roots as an often-used type. Types inside a group are not skipped
            // this way, so they can appear in both places.
            if (isOften(row.Descr))
                continue;
            at = {int(tree.Roots.size()), -1};
            tree.Roots.push_back({row.Descr, row.Glass, false, {}});
        }
        if (!tree.Preset && row.Glass == preset)
            tree.Preset = at;
    }
    return tree;
}
