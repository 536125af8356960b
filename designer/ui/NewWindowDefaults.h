#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/core/WoodColors.h"

#include <QVector>
#include <cstdint>
#include <optional>

class TLocalSettings;

// What the new-window dialog decides without its widgets: the built-in glass unit, the stored
// defaults of each material, the sandwich filling taken from the painting, and the supplier check.

// The one-chamber unit 4-16-4 (panes of code 1, spacer kind 1) of new windows without stored
// defaults; no supplier yet.
TGlassDescr BuiltInGlassUnit();

// The defaults of a material (1 PVC "defs", 2 wood "wood_defs", 3 wood-aluminium
// "wood_alum_defs") as "По умолчанию" stores them; -1 for what is not stored.
struct TStoredWindowDefaults {
    int32_t ProfSys = -1;
    int32_t Color = -1;
    int32_t FurSys = -1;
    int32_t Shtp = -1; // bead style
    int32_t ColDop = -1;
    int32_t Sides = -1;
    TGlassDescr Glass;
    TWoodColors WoodColors; // wood and wood-aluminium only
};

// The stored defaults of the material; none unless its section holds "prof" (glass attributes
// alone count for nothing), or for another material.
std::optional<TStoredWindowDefaults> ReadStoredDefaults(TLocalSettings &settings, int32_t material);
// Writes them into the material's section and "active_page" (material - 1) into "defs"; another
// material writes nothing. The caller saves the file.
void WriteStoredDefaults(TLocalSettings &settings, int32_t material, const TStoredWindowDefaults &defaults);
// The material whose page a fresh dialog opens on: "active_page" + 1 of "defs", 1 without it or
// for a value that names no page.
int32_t StoredActiveMaterial(const TLocalSettings &settings);

// A sandwich without a second spacer takes the painting of the profile: spacer kind 1 the paint
// flags, pane codes 2 and 3 the outside and inside colours of the paint colours text (0 where no
// number).
void ApplyPaintToSandwich(TGlassDescr &glass, int32_t paintFlags, const QString &paintColors);

// Whether the profile system (its allowed suppliers; none listed allows every one) takes the unit's
// supplier. A sandwich without a second spacer is not checked.
bool SupplierAllowed(const TGlassDescr &glass, const QVector<int32_t> &allowed);
