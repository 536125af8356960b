#pragma once
#include "designer/hardware/PricePairs.h"
#include "platform/binary/Types.h"

#include <cstdint>

// The sale prices of a net type's price band: per square metre of the net, per metre of its
// height, per metre of its width and per net.
struct TNetBand {
    vh::Currency SProd;
    vh::Currency HeightProd;
    vh::Currency WidthProd;
    vh::Currency SetkaProd;
};

// The price of one net of width x height millimetres by a band, in money arithmetic.
vh::Currency NetBaseCost(const TNetBand &band, int32_t width, int32_t height);
// base x factor x K + B in money arithmetic, rounded to hundredths with halves to even.
double NetPrice(vh::Currency base, double factor, TPricePair pair);
