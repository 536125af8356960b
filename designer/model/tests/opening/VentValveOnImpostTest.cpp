#include "designer/model/opening/VentValveFactory.h"
#include "designer/model/tests/ModelTestSupport.h"

#include <gtest/gtest.h>

// A valve read back for a position knows whether it stands on an impost, which may then not be
// deleted; a valve on a frame side does not.
TEST(VentValveOnImpost, AStoredValveOnAnImpostIsMarked)
{
    VentValveFactory = [](const TVentValveArgs &args) { return std::make_unique<TVentValve>(args.Bar, vh::gdi::TRect{}); };
    for (const bool onMullion : {true, false}) {
        SCOPED_TRACE(onMullion ? "on the mullion" : "on the top bar");
        RectangleFrame r;
        FakeHardwareLookup hardware;
        r.Frame.FurDM = &hardware;
        const int32_t index = int32_t(r.Frame.Bars.indexOf(onMullion ? r.Mullion : r.Top));
        hardware.Dops = {TStoredDop{.Pos = 4, .ElemId = 700, .Length = 400, .Width = 30, .VentBarIndex = index}};

        r.Frame.CreateVentValves(77, 4);

        ASSERT_EQ(r.Frame.VentValves.size(), 1);
        EXPECT_EQ(r.Frame.VentValves[0]->OnImpost, onMullion ? 1 : 0);
    }
    VentValveFactory = MakeVentValve;
}
