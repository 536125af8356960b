#pragma once
#include "designer/core/PricePair.h"
#include "platform/binary/Types.h"

#include <cstdint>

// What the hardware module asks of the order money module: for each of the order's price parts
// 0 to 10 the base pair, which gives the dealer price, and the current pair (the base pair with
// the customer's discounts), which gives the sale price.
class TPricePairs {
public:
    static constexpr int32_t PartCount = 11;

    virtual ~TPricePairs() = default;
    virtual TPricePair BasePair(int32_t part) const = 0;
    virtual TPricePair CurrentPair(int32_t part) const = 0;
};

// price x K + B in money arithmetic, rounded to hundredths with halves to even.
vh::Currency PairPrice(vh::Currency price, TPricePair pair);
