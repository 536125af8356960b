#pragma once
// The rules of the glass unit frame and its type dialog that need no widget: layout defaults,
// the size, the descriptor's copy table, the supplier filter and the glass-type tree.
#include "designer/core/GlassDescr.h"
#include "designer/core/IdTextList.h"

class TProfileLookup;

#include <QString>
#include <QVector>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

// What a glass unit frame edits: the layout (PackType, the descriptor's chamber count) and its
// panes and chambers, or a sandwich panel carried in the same entries (panel, outer and inner
// colour number in PaneType, its thickness in PaneSz[0], the paint flags in SpacerType[0] and -1
// in SpacerType[1] when it was chosen from the sandwich list), with the supplier and the comment.
struct TGlassUnitState {
    int32_t Provider = 0; // -1 none chosen yet, 0 none available, -2 sandwich changed by hand
    bool ProvChosen = false;
    std::array<int32_t, 3> PaneType{};
    std::array<int32_t, 3> PaneSz{};
    std::array<int32_t, 2> SpacerType{};
    std::array<int32_t, 2> SpacerSz{};
    int32_t PackType = 0;
    QString Comment;

    bool ShowsSandwich() const { return PackType == -1 && SpacerType[1] == -1; }
};

// The state from a descriptor: supplier, its chosen flag, every layer entry, layout, comment.
void LoadGlassState(TGlassUnitState &state, const TGlassDescr &descr);
// The state into a descriptor the caller filled before: the layer entries the layout uses (a
// sandwich all of them), the others 0; supplier, its flag, layout and comment. The set flag, ids,
// bead, costs and Trans keep the caller's values.
void StoreGlassState(const TGlassUnitState &state, TGlassDescr &descr);
// Every layer entry, the layout, the supplier and the comment of the state into the descriptor;
// the supplier-chosen flag and the rest keep their values.
void CopyGlassState(const TGlassUnitState &state, TGlassDescr &descr);
// The total thickness of the layout, as the bead choice counts it.
int32_t GlassTotalSize(const TGlassUnitState &state);

// A layout chosen by the user (-2, 0, 1 or 2): the user's stored default of that layout when
// there is one (its supplier too, but none for -2), else the built-in layers; the comment is
// dropped.
void ApplyLayoutDefaults(TGlassUnitState &state, int32_t packType, const std::optional<TGlassDescr> &stored);

// The caption of a pane or chamber button: its size, a blank and the text.
inline QString LayerCaption(int32_t size, const QString &text)
{
    return QString::number(size) + QLatin1Char(' ') + text;
}

// The text of a filling: a sandwich of the sandwich list as the reference data describes it,
// another sandwich "Сендвич-" and its thickness, a glass unit its panes and chambers joined by
// "-" (4-16-4); nothing for no glass unit.
QString FillingDescription(TProfileLookup &lookup, const TGlassDescr &fill);

// The material letter and panel thickness a new sandwich starts from (material 1 PVC, 2 wood,
// 3 wood-aluminium, anything else as PVC).
struct TSandwichStart {
    char Letter;
    int32_t Thickness;
};
TSandwichStart SandwichStart(int32_t material);

// Whether "Нет штапика под размер" shows: always without profile system or bead style, never
// when beads are not checked, else when beadFound says no bead has the size.
bool BeadWarningShown(int32_t profSys, int32_t beadStyle, bool checkBeads, const std::function<bool()> &beadFound);

// The supplier list of a configuration: the suppliers that can deliver it and that the profile
// system allows (every one when allowed is empty), in their order; the entry of current when
// listed, else the first. With none, Result is 0 and Message says why.
struct TProviderList {
    TIdTextList Items;
    int Selected = -1;
    int32_t Result = 0;
    QString Message;
};
TProviderList FilterProviders(const TIdTextList &deliverable, const QVector<int32_t> &allowed, int32_t current);

// ---- The tree of the glass-type dialog.
// A row of the glass types of a supplier and size, in the procedure's order.
struct TGlassTypeRow {
    int32_t Glass = 0;
    QString Descr;
    QString Group;
    bool Top = false;
};

// A node: a type (its id) or a group (id 0) with its types.
struct TGlassTypeNode {
    QString Text;
    int32_t Id = 0;
    bool IsGroup = false;
    std::vector<TGlassTypeNode> Children;
};

// The often-used types first, then the types: each group of a new group text as a node of its
// own, the types of a TOP group (and types before any group) at the top level unless an
// often-used entry has their text. Preset: the first node of that type, as (top index, child
// index or -1).
struct TGlassTypeTree {
    std::vector<TGlassTypeNode> Roots;
    std::optional<std::pair<int, int>> Preset;
};
TGlassTypeTree BuildGlassTypeTree(const TIdTextList &often, const std::vector<TGlassTypeRow> &types, int32_t preset);
