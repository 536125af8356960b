// Turning an opening's glass over: when it is offered, what happens to the glass and to the
// chamber of the opening's muntins.
#include "designer/model/muntin/Shpros.h"
#include "designer/model/tests/PlaneTestSupport.h"

#include <gtest/gtest.h>

namespace {

TGlassDescr OneChamber(int32_t outerPane, int32_t innerPane)
{
    TGlassDescr d;
    d.PckTp = 1;
    d.GlsTp[0] = outerPane, d.GlsTp[1] = innerPane;
    d.GlsSz[0] = d.GlsSz[1] = 4;
    d.FlrTp[0] = 1, d.FlrSz[0] = 16;
    d.Comment = QStringLiteral("Энергосберегающий");
    return d;
}

TGlassDescr TwoChambers(int32_t outerPane, int32_t innerPane)
{
    TGlassDescr d;
    d.PckTp = 2;
    d.GlsTp[0] = outerPane, d.GlsTp[1] = 1, d.GlsTp[2] = innerPane;
    d.GlsSz[0] = d.GlsSz[1] = d.GlsSz[2] = 4;
    d.FlrTp[0] = d.FlrTp[1] = 1;
    d.FlrSz[0] = d.FlrSz[1] = 12;
    return d;
}

// A 1000 x 500 opening, glazed as the case says, with a muntin layout inside it when asked.
struct TurnOpening {
    TurnOpening(const std::optional<TGlassDescr> &glass, std::optional<int32_t> chamber)
    {
        Plane = Shapes::Rectangle(f);
        if (glass)
            Plane->SetGlassDescr(*glass);
        if (chamber) {
            Layout = new TShpros;
            Layout->Chamber = *chamber;
            Layout->Juncs->Items = {{0, 0, 0, {300, 200}, 1}};
            f.Frame.Shpros.append(std::unique_ptr<TShpros>(Layout));
        }
    }
    OpeningFixture f;
    TPlane *Plane = nullptr;
    TShpros *Layout = nullptr;
};

} // namespace

TEST(PlaneGlassTurn, TurnsTheGlassAndMovesTheMuntins)
{
    struct Case {
        const char *Name;
        std::optional<TGlassDescr> Glass;
        std::optional<int32_t> Chamber; // none: no muntin layout
        bool CanFlip;
        TGlassDescr After;
        int32_t ChamberAfter;
    };
    const Case cases[] = {
        {"symmetric one chamber", OneChamber(3, 3), std::nullopt, false, OneChamber(3, 3), 0},
        {"symmetric one chamber with muntins", OneChamber(3, 3), 1, false, OneChamber(3, 3), 1},
        {"asymmetric one chamber", OneChamber(3, 5), 1, true, OneChamber(5, 3), 1},
        {"symmetric two chambers", TwoChambers(3, 3), std::nullopt, false, TwoChambers(3, 3), 0},
        {"symmetric two chambers, muntins outside", TwoChambers(3, 3), 1, true, TwoChambers(3, 3), 2},
        {"symmetric two chambers, chamber not set", TwoChambers(3, 3), 0, true, TwoChambers(3, 3), 2},
        {"symmetric two chambers, muntins inside", TwoChambers(3, 3), 2, true, TwoChambers(3, 3), 1},
        {"asymmetric two chambers", TwoChambers(3, 7), 1, true, TwoChambers(7, 3), 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TurnOpening t(c.Glass, c.Chamber);
        EXPECT_EQ(t.Plane->CanFlipGlass(), c.CanFlip);
        EXPECT_TRUE(t.Plane->FlipGlass());
        if (t.Layout) {
            EXPECT_EQ(t.Layout->Chamber, c.ChamberAfter);
        }
        // Every corner of the opening holds the turned glass, marked set, its name kept.
        for (qsizetype i = 0; i < t.Plane->Vertices.size(); ++i) {
            const TGlassDescr *glass = t.f.Frame.GetPlaneGlass(t.Plane->Vertices[i].Corner);
            ASSERT_NE(glass, nullptr);
            EXPECT_TRUE(TGlassDescr::Equals(*glass, c.After));
            EXPECT_EQ(glass->IsSet, 1);
        }
    }
}

// Corners that belong to no bar hold no glass: nothing to turn, the muntins stay.
TEST(PlaneGlassTurn, NothingWithoutGlass)
{
    TurnOpening t(TwoChambers(3, 3), 1);
    t.Layout->Juncs->Items.push_back({0, 0, 0, {3300, 200}, 1});
    TGeoPoint corners[] = {{3000, 0}, {4000, 0}, {4000, 500}, {3000, 500}};
    TPlane loose(&t.f.Frame, TProfileRecord{});
    for (TGeoPoint &c : corners)
        loose.AddVertex(&c, nullptr);
    ASSERT_EQ(loose.GetGlassDescr(), nullptr);
    ASSERT_EQ(loose.FindMuntinSet(), t.Layout);
    EXPECT_FALSE(loose.CanFlipGlass());
    EXPECT_FALSE(loose.FlipGlass());
    EXPECT_EQ(t.Layout->Chamber, 1);
}
