#include "designer/data/tests/LookupFixture.h"
#include "designer/model/tests/WorkLineTestSupport.h"

#include <gtest/gtest.h>

using vh::test::LookupFixture;

namespace {

using Lines = std::vector<std::string>;

// The rectangle frame on the demo database: white frame profile 1 on the sides, mullion profile 5
// with a connector wanted at both mechanical ends; prices by formula.
struct DemoFrame {
    explicit DemoFrame(TOVBase &ov)
    {
        r.Frame.OVBase = &ov;
        r.Frame.FurDM = &Prices;
        for (TImpost *bar : r.Frame.Bars) {
            bar->OVBase = &ov;
            bar->ProfId = bar->Prof.ID = bar == r.Mullion ? 5 : 1;
        }
        TImpost &m = *r.Mullion;
        m.Ends.JointKindB = m.Ends.JointKindE = TJointKind::Mechanical;
        m.Ends.JointB.Flags = m.Ends.JointE.Flags = JointFlag::ConnectorWanted;
    }
    RectangleFrame r;
    FormulaPrices Prices;
};

// The reinforcement, then its screws when it is long enough for any.
Lines Iron(TImpost *bar)
{
    Lines lines{QStringLiteral("IRON 9 x%1").arg(static_cast<int32_t>(bar->ReinforcementLength())).toStdString()};
    if (const int32_t screws = bar->ReinforcementScrewCount())
        lines.push_back(QStringLiteral("SCRW 920 x%1").arg(screws).toStdString());
    return lines;
}

} // namespace

class OVBaseWorkLinesTest : public LookupFixture {};

// The item lists come from the module's per-profile cache of attached rows, in its order (by
// description); the other elements go by item id.
TEST_F(OVBaseWorkLinesTest, TheDemoProfilesReinforcementConnectorsAndOtherElements)
{
    TOVBase &ov = linked();
    const std::vector<TIronRow> others = ov.FindIronRows(5, "OTH1", "");
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[0].IronId, 922) << "listed by description";
    EXPECT_EQ(others[0].Cnt, 2);
    EXPECT_EQ(others[0].Purp, "OTH1");
    EXPECT_TRUE(ov.FindIronRows(1, "OTH1", "").empty());

    DemoFrame d(ov);
    double purchase = 0, sale = 0;
    d.r.Frame.CalcReinforcement(purchase, sale, false);
    d.r.Frame.CalcOtherElements(purchase, sale, false);

    Lines reinforcement;
    for (TImpost *bar : {d.r.Left, d.r.Bottom, d.r.Right, d.r.Top}) {
        const Lines iron = Iron(bar);
        EXPECT_EQ(iron.size(), 2u) << "the frame bars' reinforcement takes screws";
        reinforcement.insert(reinforcement.end(), iron.begin(), iron.end());
    }
    reinforcement.insert(reinforcement.end(), {"FERB 700 x1 /1", "KREP 701 x2 /1", "FERB 700 x1 /2", "KREP 701 x2 /2"});
    const Lines mullionIron = Iron(d.r.Mullion);
    EXPECT_EQ(mullionIron.size(), 1u) << "too short for screws";
    reinforcement.insert(reinforcement.end(), mullionIron.begin(), mullionIron.end());
    EXPECT_EQ(Describe(d.r.Frame.Materials[TMainFrame::ReinforcementSlot]), reinforcement);

    EXPECT_EQ(Describe(d.r.Frame.Materials[TMainFrame::OtherSlot]),
              (Lines{"OTH1 921 x4", "KREP 923 x2", "OTH1 922 x2"}));
    EXPECT_TRUE(ui.messages().isEmpty());
}
