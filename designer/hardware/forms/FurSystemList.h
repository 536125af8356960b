#pragma once
#include <QVector>
#include <cstdint>
#include <vector>

#include "designer/hardware/forms/SetFurChoice.h"

// The hardware systems that a profile system allows: the values of its "FURN_SYS_ENABLE"; empty
// (every system allowed) without values or without construction rules.
QVector<int32_t> AllowedFurSystems(int32_t profSys);

// Whether a system id is among the allowed values; an empty list allows every system.
bool FurSystemAllowed(const QVector<int32_t> &allowed, int32_t systemId);

// The module's visible hardware systems (text DESCR, id ID) in their order whose MATERIAL is the
// letter or empty and that the list allows.
std::vector<TFurChoiceItem> ListFurSystems(TFurDM &furDM, char material, const QVector<int32_t> &allowed);
