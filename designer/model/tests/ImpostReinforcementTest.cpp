#include "designer/core/SystemParams.h"
#include "designer/model/Fittings.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Keeps the reinforcement parameters for one test.
struct IronParams {
    double Soed = MECH_SOED;
    int32_t Step = LN_IRSTEP, Trn = LN_IRN_TRN, Ram = LN_IRN_RAM, Dor = LN_IRN_DOR;
    IronParams(double soed, int32_t step, int32_t trn, int32_t ram, int32_t dor)
    {
        MECH_SOED = soed;
        LN_IRSTEP = step;
        LN_IRN_TRN = trn;
        LN_IRN_RAM = ram;
        LN_IRN_DOR = dor;
    }
    ~IronParams()
    {
        MECH_SOED = Soed;
        LN_IRSTEP = Step;
        LN_IRN_TRN = Trn;
        LN_IRN_RAM = Ram;
        LN_IRN_DOR = Dor;
    }
};

// The rectangle at 1 mm per unit with connector profiles 501 (4 wide) and 502 (no width).
struct IronFrame : PlainRectangle {
    IronFrame()
    {
        Lookup.Profiles[501] = Profile(501, 4, 0, 'T');
        Lookup.Profiles[502] = Profile(502, 0, 0, 'T');
        for (TImpost *bar : Frame.Bars)
            bar->Scale = 1;
    }
};

} // namespace

TEST(ImpostReinforcement, EndsKeepTheirConnectorOrTheDefaultDeduction)
{
    struct Case {
        const char *name;
        bool frameBar; // the left frame bar (600 along b1-e2), else the mullion (480 along b2-e1)
        int32_t connectorB, connectorE;
        double soed;
        int32_t step;
        double armGabar;
        uint8_t armInSize;
        double expected;
    } cases[] = {
        {"impost, no connectors", false, 0, 0, 5, 0, 0, 0, 470},
        {"impost, connector 4 wide at b", false, 501, 0, 5, 0, 0, 0, 471},
        {"impost, connector without width and an unset one", false, 502, -1, 5, 0, 0, 0, 470},
        {"impost, halves round to even before the step", false, 0, 0, 8.75, 1, 0, 0, 462},
        {"impost, cut down to the step", false, 0, 0, 5, 50, 0, 0, 450},
        {"impost, exact size kept despite the step", false, 0, 0, 5, 50, 0, 1, 470},
        {"frame bar, default deductions", true, 0, 0, 5, 0, 0, 0, 560},
        {"frame bar, connector 4 wide at b", true, 501, 0, 5, 0, 0, 0, 576},
        {"frame bar, reinforcement line 10 inside", true, 0, 0, 5, 0, 10, 0, 460},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IronParams params(c.soed, c.step, 7, 20, 30);
        IronFrame f;
        TImpost *bar = c.frameBar ? f.Left : f.Mullion;
        bar->Ends.JointB.ConnectorId = c.connectorB;
        bar->Ends.JointE.ConnectorId = c.connectorE;
        bar->Prof.ARM_GABAR = c.armGabar;
        bar->Prof.P_ARM_IN_SIZE = c.armInSize;
        EXPECT_DOUBLE_EQ(bar->ReinforcementLength(), c.expected);
    }
}

TEST(ImpostReinforcement, SashBarByOwnerDoorAndHandle)
{
    IronParams params(5, 0, 7, 20, 30);
    IronFrame f;
    TImpost &bar = *f.Left; // 600 along b1-e2, 480 along b2-e1
    bar.Kind = TBarKind::SashBar;
    f.Lookup.Profiles[503] = Profile(503, 0, 0, 'T');
    f.Lookup.Profiles[503].TECHN = 12;
    f.Lookup.Profiles[504] = Profile(504, 0, 0, 'L');

    EXPECT_DOUBLE_EQ(bar.ReinforcementLength(), 600 - 14); // a window sash: the sash deduction

    f.Frame.OpeningType = TOpeningType::EntranceDoor;
    EXPECT_DOUBLE_EQ(bar.ReinforcementLength(), 600 - 60); // a door leaf without connectors
    bar.Ends.JointB.ConnectorId = 501;                     // a T connector: measured inside
    EXPECT_DOUBLE_EQ(bar.ReinforcementLength(), 480 - 60);

    // A door leaf's handle bar with the handle reinforcement: its allowance at both ends.
    f.Lookup.Irons[{bar.ProfId, QStringLiteral("IRON"), QStringLiteral("H")}] = 503;
    bar.Fittings.append(std::make_unique<TFittings>(&bar))->PosMode = TFittings::ModeFixed;
    EXPECT_DOUBLE_EQ(bar.ReinforcementLength(), 600 - 24);
    bar.Fittings.clear();

    bar.Owner = nullptr; // without an owner the connectors' widths, along b1-e2
    EXPECT_DOUBLE_EQ(bar.ReinforcementLength(), 600 - 4 - 7);
    bar.Owner = &f.Frame;
}

TEST(ImpostReinforcement, ArcBarHasNone)
{
    IronParams params(5, 0, 7, 20, 30);
    IronFrame f;
    f.Top->Shape = TBarShape::Arc;
    EXPECT_EQ(f.Top->ReinforcementLength(), 0);
}
