#pragma once
#include "designer/core/GlassDescr.h"
#include "designer/model/opening/GlassCopy.h"

namespace vh::test {

// The demo glass unit 4-16-4 of supplier 1.
inline TGlassDescr DemoGlassUnit()
{
    TGlassDescr glass;
    glass.IsSet = 1;
    glass.IdProv = 1;
    glass.PckTp = 1;
    glass.GlsTp[0] = glass.GlsTp[1] = 1;
    glass.GlsSz[0] = glass.GlsSz[1] = 4;
    glass.FlrTp[0] = 1;
    glass.FlrSz[0] = 16;
    return glass;
}

// Glazing bars of system 1: 2000 mm of the bar article 9106 and two connectors 9108.
inline TShprDescr DemoGlassBars()
{
    TShprDescr bars;
    bars.System = 1;
    bars.Profile = 9106;
    bars.Material = 'P';
    bars.Length = 2000;
    bars.JunctionIds = {9108, 9108};
    return bars;
}

} // namespace vh::test
