#include "designer/hardware/PricePairs.h"

#include "platform/text/Numbers.h"

vh::Currency PairPrice(vh::Currency price, TPricePair pair)
{
    const vh::Currency priced = price * vh::Currency::fromDouble(pair.K) + vh::Currency::fromDouble(pair.B);
    // In hundredths a half is exact, so it goes to the even neighbour as it should.
    return vh::Currency{vh::text::roundHalfEven(static_cast<long double>(priced.raw) / 100.0L) * 100};
}
