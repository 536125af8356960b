#pragma once
// The rules of the wooden element end dialog that need no widget: which millings its lists offer
// for a kind of end joint, and which end milling and depth a choice gives.
#include "designer/core/IdTextList.h"

#include <cstdint>

class TWoodLookup;

// The entries of the end dialog's "Тип": tenon, slot, impost, no milling; None while nothing is
// chosen.
enum class TWoodEndType : int8_t { None = -1, Pin = 0, Lug = 1, Impost = 2, NoMilling = 3 };

// What the end dialog offers for a type: the millings on the element's side (In) and of the
// opposite element (Out), and whether the opposite list and the width are shown.
struct TWoodEndLists {
    TIdTextList In, Out;
    bool OutShown = false;
    bool WidthShown = false;
};
TWoodEndLists WoodEndLists(TWoodLookup &wood, int32_t profSys, TWoodEndType type);

// The end milling and its depth, millimetres.
struct TWoodEndMilling {
    int32_t FrezId = 0;
    double Depth = 0;
    bool operator==(const TWoodEndMilling &) const = default;
};
// The end milling after a choice: the element-side milling (0 none), the opposite milling (0 none)
// and the width; a choice that is not complete keeps the previous one.
TWoodEndMilling RecalcWoodEnd(TWoodLookup &wood, int32_t profSys, TWoodEndType type, int32_t inFrez, int32_t outFrez,
                              double width, TWoodEndMilling previous);
