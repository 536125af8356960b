#pragma once
#include "designer/orders/PriceStruct.h"

// What the order side (additional items, installation, money sheet, order forms) asks of the
// designer's main window. The main window implements it; tests use small fakes.
class TOrderHost {
public:
    virtual ~TOrderHost() = default;

    // The order money record of the open order, which lives as long as the main window.
    virtual TPriceStruct GetPriceStruct() = 0;
};
