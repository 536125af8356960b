/*
 * Checks how long a bar's reinforcement is cut and how many screws it takes, against lengths
 * worked out by hand. The parameters behind both results are globals, so each test sets them
 * through a guard object that puts the old values back when it goes out of scope; the guard has to
 * outlive the calls it serves. The length tests use a bar of the rectangle or a loose impost built
 * to a wanted length, and the screw tests start from such an impost and vary its colour.
 */
#include "designer/core/ColorLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/tests/JointTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Keeps the reinforcement parameters for one test.
struct IronParams {
    // Member initialisers run before the constructor body, so these fields already hold the old
    // values when the body overwrites the globals.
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
        // The base has built its bars by now, so the loop reaches them; a bar added later would
        // keep its own scale.
        for (TImpost *bar : Frame.Bars)
            bar->Scale = 1;
    }
};

} // namespace

TEST(ImpostReinforcement, EndsKeepTheirConnectorOrTheDefaultDeduction)
{
    // Each end loses its connector's width, or the default when the connector is unset or has no
    // width: MECH_SOED for an impost, LN_IRN_RAM for a frame bar. With 501 at b the mullion gives
    // 480 - 4 - 5 = 471 and the left bar 600 - 4 - 20 = 576. A deduction of 8.75 leaves 462.5,
    // which must become 462; rounding halves up would give 463, and a step of 1 would not cut that
    // back.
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
        // The last three deductions differ from each other, so a length taken with the wrong one
        // does not match.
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

// One bar is changed step by step, so an expectation depends on the kind, connector and owner set
// above it.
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
    // The connector's own width of 4 is not taken off: both ends still lose the door's 30, and
    // only the measured line changes from 600 to 480.
    EXPECT_DOUBLE_EQ(bar.ReinforcementLength(), 480 - 60);

    // A door leaf's handle bar with the handle reinforcement: its allowance at both ends.
    f.Lookup.Irons[{bar.ProfId, QStringLiteral("IRON"), QStringLiteral("H")}] = 503;
    bar.Fittings.append(std::make_unique<TFittings>(&bar))->PosMode = TFittings::ModeFixed;
    // The T connector is still at b, yet the length is back on the 600 line: the handle
    // reinforcement goes first, and the TECHN of 12 of profile 503 comes off twice.
    EXPECT_DOUBLE_EQ(bar.ReinforcementLength(), 600 - 24);
    bar.Fittings.clear();

    bar.Owner = nullptr; // without an owner the connectors' widths, along b1-e2
    // The b end loses the 4 of connector 501; the e end has no connector and loses the sash
    // deduction of 7.
    EXPECT_DOUBLE_EQ(bar.ReinforcementLength(), 600 - 4 - 7);
    bar.Owner = &f.Frame;
}

TEST(ImpostReinforcement, ArcBarHasNone)
{
    IronParams params(5, 0, 7, 20, 30);
    IronFrame f;
    // Only the shape changes and the corners stay as they were, so the 0 comes from the shape, not
    // from a bar without length.
    f.Top->Shape = TBarShape::Arc;
    EXPECT_EQ(f.Top->ReinforcementLength(), 0);
}

namespace {

// A colour module that knows only the sides of each colour.
class SidesOnlyColors final : public TColorLookup {
public:
    std::map<int32_t, int32_t> Sides; // by colour id
    void GetColorParts(int32_t colorId, int32_t &intr, int32_t &sides, int32_t &body, int32_t &extr) override
    {
        intr = body = extr = 0;
        // A colour not entered in the map is added with 0, so it reads as having no coloured
        // sides.
        sides = Sides[colorId];
    }
    int32_t FindColor(int32_t, int32_t, int32_t, int32_t) override { return -1; }
    int32_t FindColorBySidesExtr(int32_t, int32_t) override { return -1; }
    int32_t GetSameSidesColor(int32_t) override { return 0; }
    int32_t GetWhiteColor() override { return -1; }
    // There is no data set to return a reference to, so reaching one of these two ends the test
    // program.
    vh::db::DbDataSet &Colors() override { std::abort(); }
    vh::db::DbDataSet &ColorInfo() override { std::abort(); }
};

// Keeps the screw parameters for one test.
struct ScrewParams {
    double End = VNT_ENDDST, Min = VNT_MINDST, White = VNT_MXDSTW, Coloured = VNT_MXDSTC;
    ScrewParams(double end, double min, double white, double coloured)
    {
        VNT_ENDDST = end;
        VNT_MINDST = min;
        VNT_MXDSTW = white;
        VNT_MXDSTC = coloured;
    }
    ~ScrewParams()
    {
        VNT_ENDDST = End;
        VNT_MINDST = Min;
        VNT_MXDSTW = White;
        VNT_MXDSTC = Coloured;
    }
};

// A loose impost whose reinforcement is its b2-e1 length less 2 x 5.
void SetImpostLength(TImpost &bar, double reinforcement)
{
    // The 10 makes up for MECH_SOED at both ends, so callers need an IronParams with a first value
    // of 5 in force.
    const double length = reinforcement + 10;
    SetStraight(bar, {0, 0}, {length, 0}, {0, -5}, {0, 5}, {length, 5}, {length, -5});
    bar.Kind = TBarKind::Impost;
    bar.Scale = 1;
}

} // namespace

TEST(ImpostReinforcement, RoundedAndCutToTheStepUnlessTheProfileKeepsItsExactSize)
{
    // With step 10, 1234.6 is first rounded to 1235 and then cut down to 1230. Step 0 turns off
    // the rounding as well as the cutting, which is why the fraction survives there.
    struct Case {
        int32_t step;
        uint8_t armInSize;
        double expected;
    } cases[] = {{10, 0, 1230}, {10, 1, 1234.6}, {0, 0, 1234.6}, {1, 0, 1235}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << " " << int(c.armInSize));
        IronParams params(5, c.step, 7, 20, 30);
        PlainBar bar(nullptr, 4);
        SetImpostLength(bar, 1234.6);
        bar.Prof.P_ARM_IN_SIZE = c.armInSize;
        // Adding 10 to 1234.6 and taking it off again need not give back the same double, hence
        // the tolerance.
        EXPECT_NEAR(bar.ReinforcementLength(), c.expected, 1e-9);
    }
}

TEST(ImpostReinforcement, ScrewsByTheSpanBetweenTheEndsAndTheColourSpacing)
{
    // The span is the reinforcement less 50 at each end. Under 100 there are no screws, and up to
    // and including the spacing there are 2. Only a longer span adds ceil(span / spacing), so 400
    // with its span of 300 gives 2 where the formula alone would give 3.
    struct Case {
        const char *name;
        double reinforcement;
        QString colorText;
        int32_t sides; // of the bar's colour
        int32_t expected;
    } cases[] = {
        {"180: the span is under the minimum", 180, {}, 0, 0},
        {"200: the span is the minimum", 200, {}, 0, 2},
        {"1000 uncoloured: 2 + ceil(900 / 300)", 1000, {}, 0, 5},
        {"1000, no colour parts: uncoloured", 1000, QStringLiteral("@@"), 0, 5},
        {"1000 painted: 2 + ceil(900 / 600)", 1000, QStringLiteral("RAL@@"), 0, 4},
        {"1000 with coloured sides", 1000, {}, 1, 4},
        {"600 uncoloured: 2 + ceil(500 / 300)", 600, {}, 0, 4},
        {"600 coloured: a span under the spacing", 600, {}, 2, 2},
        {"400 uncoloured: a span of exactly the spacing", 400, {}, 0, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IronParams iron(5, 0, 7, 20, 30);
        ScrewParams screws(50, 100, 300, 600);
        // Declared before the bar, which keeps a pointer to it, so that it is destroyed after the
        // bar.
        SidesOnlyColors colors;
        PlainBar bar(nullptr, 4);
        SetImpostLength(bar, c.reinforcement);
        bar.ColorDM = &colors;
        bar.ProfColor = 8;
        colors.Sides[8] = c.sides;
        bar.ColorText = c.colorText;
        EXPECT_EQ(bar.ReinforcementScrewCount(), c.expected);
    }
    // Without a spacing, one screw at each end.
    IronParams iron(5, 0, 7, 20, 30);
    // A spacing of 0 must not be divided by; even a span of 4900 gets the end screws alone.
    ScrewParams screws(50, 100, 0, 0);
    PlainBar bar(nullptr, 4);
    SetImpostLength(bar, 5000);
    EXPECT_EQ(bar.ReinforcementScrewCount(), 2);
}
