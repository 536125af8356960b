#pragma once
#include <cstdint>
#include <functional>

// What the main data module asks of the editors of other subsystems. Each editor assigns its
// hook once, at start-up; a hook left empty answers yes and does nothing.
struct TDMHooks {
    // The dependency check before a change (TDependFrm::CheckDependencies): kind 0 a profile,
    // 1 a hardware component; false abandons the post or delete.
    std::function<bool(int32_t id, int kind)> CheckDependencies;
    // The new-component dialog (TAddFurFrm), shown without waiting after a component is inserted.
    std::function<void()> ShowNewComponentDialog;
    // The profile parameters frame follows the current profile (TfrmProfPrms::SetProfileId).
    std::function<void(int32_t profileId)> SetProfileId;
    // The wood module reopens its cutters for a profile system; unset while there is no wood
    // module.
    std::function<void(int32_t profSys)> ReopenWoodCutters;
    // The hardware operations module reopens its operation groups for a hardware system.
    std::function<void(int32_t furSyst)> ReopenOperationGroups;
    // The hardware operations module closes and opens its gearbox and strike-plate lists (ShtGetr,
    // OpsForNShtpL, OpsForShtpL, OpsForNShtpR, OpsForShtpR) when a hardware page is shown.
    std::function<void()> ReopenStrikerLists;

    // The dependency check forgets its remembered answer ("yes/no for all"): the next change asks.
    std::function<void()> ResetDependencyAnswer;

    bool DependenciesAllow(int32_t id, int kind) const { return !CheckDependencies || CheckDependencies(id, kind); }
};
