#include "designer/model/edit/ArcParams.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/ReferenceConstruction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The arc dialog's arithmetic on the top bar of a 1000 x 600 mm frame drawn at 1 mm per unit.
struct ArcParamsTest : testing::Test {
    ReferenceConstruction R{1000, 600, {}, false};
    TImpost *Top = *std::min_element(R.Frame->Bars.begin(), R.Frame->Bars.end(),
                                     [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
    TArcParams Params;

    // The point lies on the bar's axis line.
    static bool OnAxis(const TImpost &bar, TGeoPoint p)
    {
        const TGeoLine l = LineByPoints(bar.b, bar.e);
        return std::fabs(double(l.A * p.X + l.B * p.Y + l.C)) < 1e-6;
    }
    // The bar made an arc through the dialog's result, as the to-arc tool does.
    void MakeArc(TMainFrame &frame, const QString &height, bool byRadiusFlag)
    {
        Params.Prepare(*Top);
        ASSERT_TRUE(Params.Apply(height, QStringLiteral("1"), true));
        Top->ArcMid = Params.Middle;
        Top->ArcFlag1 = byRadiusFlag ? 0 : 1;
        Top->ArcFlag2 = byRadiusFlag ? 1 : 0;
        Top->ArcFlag3 = 1;
        Top->SetArcMode(1);
        for (TImpost *bar : frame.Bars)
            bar->SetAxis(bar->b, bar->e);
        frame.RebuildPlanes();
        ASSERT_TRUE(Top->IsArc());
    }
};

} // namespace

// A straight bar opens by height with "100" and the overall size kept; a typed height fills the
// radius without writing back, a typed radius fills the height likewise.
TEST_F(ArcParamsTest, AStraightBarOpensWithAHundredAndTheEditsEchoOnce)
{
    const TArcParams::TShown shown = Params.Prepare(*Top);
    EXPECT_EQ(shown.Edit, TArcParams::TEdit::Height);
    EXPECT_EQ(shown.Text, QStringLiteral("100"));
    EXPECT_TRUE(Params.ByHeight);
    EXPECT_FALSE(Params.ByRadius);
    EXPECT_TRUE(Params.KeepSize);

    const Extended chord = PntDistance(Top->b2, Top->e1);
    const std::optional<QString> radius = Params.HeightChanged(QStringLiteral("100"));
    ASSERT_TRUE(radius);
    EXPECT_EQ(*radius, ArcMmText((chord * chord + 4 * 100 * 100) / 800));
    EXPECT_FALSE(Params.RadiusChanged(*radius)); // the echo, cleared
    EXPECT_FALSE(Params.RadiusEcho);

    const std::optional<QString> height = Params.RadiusChanged(QStringLiteral("2000"));
    ASSERT_TRUE(height);
    EXPECT_FALSE(height->isEmpty());
    EXPECT_FALSE(Params.HeightChanged(*height));
    EXPECT_FALSE(Params.HeightChanged(QString())); // an empty edit is left alone
}

// A radius below half the chord empties the height; OK then refuses and the bar stays as it was.
// Zero and non-numeric values are refused alike.
TEST_F(ArcParamsTest, ZeroOrMissingValuesAreRefusedAndChangeNothing)
{
    Params.Prepare(*Top);
    EXPECT_EQ(Params.RadiusChanged(QStringLiteral("100")), QString());
    const TGeoPoint b = Top->b;
    const TGeoPoint e = Top->e;
    const struct {
        const char *height;
        const char *radius;
    } refused[] = {{"", "100"}, {"100", "0"}, {"abc", "100"}, {"0", "0"}};
    for (const auto &c : refused) {
        EXPECT_FALSE(Params.Apply(QLatin1String(c.height), QLatin1String(c.radius), true)) << c.height << c.radius;
        EXPECT_FALSE(PntDiffers(Top->b, b) || PntDiffers(Top->e, e));
    }
}

// OK puts the bar's ends and its neighbours' ends on the new arc, with the overall size kept or
// not; without it the middle lies the height off the axis, on opposite sides for opposite signs.
TEST_F(ArcParamsTest, OkMovesTheEndsOntoTheNeighboursAndBendsByTheSign)
{
    const struct {
        const char *height;
        bool keep;
    } cases[] = {{"100", true}, {"-100", true}, {"150", false}, {"-150", false}};
    std::vector<Extended> offsets;
    for (const auto &c : cases) {
        ReferenceConstruction fresh{1000, 600, {}, false};
        TImpost *top = *std::min_element(fresh.Frame->Bars.begin(), fresh.Frame->Bars.end(),
                                         [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
        TArcParams params;
        params.Prepare(*top);
        const Extended axisY = top->b.Y;
        ASSERT_TRUE(params.Apply(QLatin1String(c.height), QStringLiteral("1"), c.keep)) << c.height;
        TImpost *left = top->Links.NeighbourB;
        TImpost *right = top->Links.NeighbourE;
        ASSERT_TRUE(left && right);
        EXPECT_TRUE(OnAxis(*left, top->b)) << c.height;
        EXPECT_TRUE(OnAxis(*right, top->e)) << c.height;
        EXPECT_FALSE(PntDiffers(left->e, top->b)) << c.height;
        EXPECT_FALSE(PntDiffers(right->b, top->e)) << c.height;
        if (!c.keep)
            offsets.push_back(params.Middle.Y - axisY);
    }
    ASSERT_EQ(offsets.size(), 2u);
    EXPECT_NEAR(double(std::fabs(offsets[0])), 150, 1e-6);
    EXPECT_NEAR(double(offsets[0] + offsets[1]), 0, 1e-6);
}

// An arc of more than a half circle opens by height whatever choice the bar stored; a smaller one
// stored by radius shows its radius.
TEST_F(ArcParamsTest, AnArcOpensByItsStoredChoiceUnlessItIsMoreThanAHalfCircle)
{
    MakeArc(*R.Frame, QStringLiteral("200"), true);
    TArcParams small;
    EXPECT_EQ(small.Prepare(*Top).Edit, TArcParams::TEdit::Radius);
    EXPECT_TRUE(small.ByRadius);

    ReferenceConstruction tall{400, 1200, {}, false};
    Top = *std::min_element(tall.Frame->Bars.begin(), tall.Frame->Bars.end(),
                            [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
    MakeArc(*tall.Frame, QStringLiteral("350"), true);
    TArcParams large;
    const TArcParams::TShown shown = large.Prepare(*Top);
    EXPECT_EQ(shown.Edit, TArcParams::TEdit::Height);
    EXPECT_TRUE(large.ByHeight);
}
