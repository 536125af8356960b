#pragma once
#include "designer/model/OwnedList.h"
#include "designer/model/opening/VentValve.h"

#include <functional>
#include <memory>

class TImpost;

// What a vent valve is made from: the bar that carries it, the frame's valve list, whether the
// bar is horizontal, the stored length, width and offset along the bar, the money of its
// additional item, and the sash bar it is measured along (none: the bar itself).
struct TVentValveArgs {
    TImpost *Bar = nullptr;
    TOwnedList<TVentValve> *List = nullptr;
    bool Horizontal = false;
    double Length = 0;
    double Width = 0;
    double From = 0;
    double CostZkup = 0;
    double CostProd = 0;
    TImpost *Carrier = nullptr;

    bool operator==(const TVentValveArgs &) const = default;
};

// Makes a vent valve from its arguments; none when the valve cannot be made there.
using TVentValveFactory = std::function<std::unique_ptr<TVentValve>(const TVentValveArgs &)>;
// The designer's factory: MakeVentValve unless a test replaces it.
extern TVentValveFactory VentValveFactory;
// A valve measured on its bar (its span the bar's own or the carrier's); none when it would
// overlap another valve of the list.
std::unique_ptr<TVentValve> MakeVentValve(const TVentValveArgs &args);
