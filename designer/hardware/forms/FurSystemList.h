#pragma once
#include <QStringList>
#include <cstdint>
#include <vector>

#include "designer/hardware/forms/SetFurChoice.h"

// The hardware systems that a profile system allows: the values of its "FURN_SYS_ENABLE"; empty
// (every system allowed) without values or without construction rules.
QStringList AllowedFurSystems(int32_t profSys);

// Whether a system id is among the allowed values; an empty list allows every system.
bool FurSystemAllowed(const QStringList &allowed, int32_t systemId);

// The module's visible hardware systems (text DESCR, id ID) in their order whose MATERIAL is the
// letter or empty and that the list allows.
std::vector<TFurChoiceItem> ListFurSystems(TFurDM &furDM, char material, const QStringList &allowed);
