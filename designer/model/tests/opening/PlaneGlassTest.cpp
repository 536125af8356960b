// The glass of hand-built openings: the allowance, the caption and description texts, the
// weight and the muntin check.
#include "designer/core/SystemParams.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

// The number pair is the key under which the fixture files its glass allowance. The frame must
// carry the system and the bars the profile, or the 10 mm entry has nothing to match.
constexpr int32_t System = 3;
constexpr int32_t SideProf = 5;

// A rectangular opening of the given size in mm at scale 1, its bars of profile 5 in system 3
// with a glass allowance of 10 mm, and a glass unit at its corners.
struct GlassOpening {
    // The default size leaves round numbers once the allowance is off both ends: 720 - 2 * 10 =
    // 700 and 1220 - 2 * 10 = 1200, the size the caption tests expect.
    explicit GlassOpening(double width = 720, double height = 1220)
    {
        Lookup.GlassDeltas[{System, SideProf}] = 10;
        f.Frame.OVBase = &Lookup;
        f.Frame.ProfSysId = System;
        Plane = f.Rectangle({0, 0}, {width, height});
        // The bars come into being with the rectangle, so their profile can be set no earlier than
        // here.
        for (OpeningBar *bar : f.Bars)
            bar->ProfId = SideProf;
        Glass.PckTp = 1;
        Glass.GlsTp[0] = 1;
        Glass.GlsTp[1] = 1;
        Glass.GlsSz[0] = 4;
        Glass.GlsSz[1] = 4;
        Glass.FlrSz[0] = 16;
        Glass.FlrTp[0] = 2;
    }
    // Tests change Glass first and call this afterwards, so that the plane is given the finished
    // unit.
    void SetGlass() { Plane->SetGlassDescr(Glass); }

    // Declared ahead of the fixture because the frame keeps a plain pointer to it: members are
    // destroyed in reverse order, so the look-up outlives the frame.
    FakeProfileLookup Lookup;
    OpeningFixture f;
    TPlane *Plane = nullptr;
    TGlassDescr Glass;
};

} // namespace

TEST(PlaneGlassAllowance, SideProfileFromTheFirstBarNotOfType2)
{
    GlassOpening g;
    // Bar 0 is passed over for its type 2, so its profile 6 must not come back. Bar 1 is the next
    // one round and gives 7, although bars 2 and 3 still hold 5.
    g.f.Bars[0]->ProfId = 6;
    g.f.Bars[0]->ProfType = 2;
    g.f.Bars[1]->ProfId = 7;
    EXPECT_EQ(g.Plane->SideProfile(), 7);
    // The closing side from the last vertex back to vertex 0 is never looked at.
    for (OpeningBar *bar : g.f.Bars)
        bar->ProfType = 2;
    // Now the one bar not of type 2 lies on the closing side. The search ends without reaching it
    // and gives 0, not that bar's 5.
    g.f.Bars[3]->ProfType = 0;
    EXPECT_EQ(g.Plane->SideProfile(), 0);
}

TEST(PlaneGlassAllowance, GlassSizeByDeltaMovesEverySideInByTheAllowance)
{
    GlassOpening g;
    // Both start at -1, a size no opening has, so a result that was not written would show.
    double w = -1, h = -1;
    EXPECT_TRUE(g.Plane->GlassSizeByDelta(w, h));
    EXPECT_NEAR(w, 700, 1e-9);
    EXPECT_NEAR(h, 1200, 1e-9);
    ASSERT_FALSE(g.Lookup.GlassDeltaCalls.empty());
    EXPECT_EQ(g.Lookup.GlassDeltaCalls.back(), std::make_pair(System, SideProf));
}

TEST(PlaneGlassText, CaptionOfAGlassUnitAndOfASandwich)
{
    {
        GlassOpening g;
        g.SetGlass();
        EXPECT_EQ(g.Plane->GlassCaption(), QStringLiteral("4-16-4. Размер пакета 700 x 1200"));
        EXPECT_EQ(g.Plane->GlassDescription(), QStringLiteral("4-16-4"));
        // One caption and one description have been asked for by now, and the look-up has seen two
        // unit calls and no sandwich call.
        ASSERT_EQ(g.Lookup.UnitCalls.size(), 2u);
        EXPECT_EQ(g.Lookup.UnitCalls[0], std::make_pair(1, false));
        EXPECT_TRUE(g.Lookup.SandwichCalls.empty());
    }
    {
        // A sandwich keeps its panel, thickness, paint flags and sizes in the layer entries.
        GlassOpening g(720.5, 1220.5);
        // PckTp of -1 makes a sandwich together with FlrTp[1] of -1. The entries then change their
        // meaning: GlsTp[0] is the panel's profile, GlsSz[0] its thickness, FlrTp[0] of 1 asks for
        // the sizes, and GlsTp[1] and GlsTp[2] are those sizes.
        g.Glass.PckTp = -1;
        g.Glass.FlrTp[1] = -1;
        g.Glass.GlsTp[0] = 41;
        g.Glass.GlsSz[0] = 24;
        g.Glass.FlrTp[0] = 1;
        g.Glass.GlsTp[1] = 300;
        g.Glass.GlsTp[2] = 400;
        g.SetGlass();
        // The glass measures 720.5 - 20 = 700.5 by 1220.5 - 20 = 1200.5. Halves go to the even
        // neighbour, giving 700 x 1200, where rounding halves up would give 701 x 1201.
        EXPECT_EQ(g.Plane->GlassCaption(), QStringLiteral("Сэндвич 24 Размер 700 x 1200")) << "700.5 rounds to even";
        ASSERT_EQ(g.Lookup.SandwichCalls.size(), 1u);
        const FakeProfileLookup::SandwichCall &call = g.Lookup.SandwichCalls[0];
        EXPECT_EQ(call.ProfId, 41);
        EXPECT_EQ(call.Thickness, 24);
        EXPECT_TRUE(call.WithSizes);
        EXPECT_EQ(call.Size1, 300);
        EXPECT_EQ(call.Size2, 400);
        // The description takes the glass-unit text even for a sandwich.
        EXPECT_EQ(g.Plane->GlassDescription(), QStringLiteral("4-16-4"));
    }
    {
        // A filling with a second spacer kind is no sandwich, but still captioned by " Размер ".
        GlassOpening g;
        g.Glass.PckTp = -1;
        g.Glass.FlrTp[1] = 0;
        g.SetGlass();
        EXPECT_EQ(g.Plane->GlassCaption(), QStringLiteral("4-16-4 Размер 700 x 1200"));
    }
}

TEST(PlaneGlassText, EmptyWithoutGlass)
{
    GlassOpening g;
    TPlane noVertices(&g.f.Frame, {});
    EXPECT_EQ(noVertices.GlassCaption(), QString());
    EXPECT_EQ(noVertices.GlassDescription(), QString());
    TPlane detached(nullptr, {});
    EXPECT_EQ(detached.GlassCaption(), QString());
    EXPECT_EQ(detached.GlassDescription(), QString());
}

TEST(PlaneGlassWeight, PanesOfTheChambersTimesTheSizeAndFactor)
{
    // The factor is a global that other tests share, so it is put back at the end. The checks in
    // between are EXPECTs, which carry on after a failure; an ASSERT would return early and leave
    // 2.5 behind.
    const double saved = GLS_WGHT;
    GLS_WGHT = 2.5;
    struct Case {
        int32_t Pack;
        double Thickness;
    };
    // With panes of 4, 6 and 8 a pack of n chambers counts n + 1 of them: 4, then 4 + 6 = 10, then
    // 4 + 6 + 8 = 18. A pack of 3 stays at the three panes there are, and negative packs count
    // none.
    const Case cases[] = {{-2, 0}, {-1, 0}, {0, 4}, {1, 10}, {2, 18}, {3, 18}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Pack);
        TGlassDescr glass;
        glass.PckTp = c.Pack;
        glass.GlsSz[0] = 4;
        glass.GlsSz[1] = 6;
        glass.GlsSz[2] = 8;
        EXPECT_DOUBLE_EQ(GlassPaneThickness(&glass), c.Thickness);
        EXPECT_DOUBLE_EQ(GlassWeight(&glass, 1000, 2000), c.Thickness * 1000 * 2000 * 2.5 * 1e-9);
    }
    EXPECT_EQ(GlassPaneThickness(nullptr), 0);
    EXPECT_EQ(GlassWeight(nullptr, 1000, 2000), 0);
    GLS_WGHT = saved;
}

TEST(PlaneMuntinCheck, ThePanesAndSpacerOfTheChosenChamber)
{
    const QString film = QStringLiteral("Пленка касается шпроса.\n");
    const QString small = QStringLiteral("Размер рамки слишком мал для установки шпроса.\n");
    const QString ask = QStringLiteral("Убедитесь в возможности такой конструкции у поставщика стеклопакетов!");
    struct Case {
        const char *Name;
        int32_t Chamber;
        int32_t Panes[3];
        int32_t Spacers[2];
        bool Ok;
        QString Text; // empty: no message
    };
    // Chamber 1 looks at panes 0 and 1 and spacer 0, chamber 2 at panes 1 and 2 and spacer 1.
    // Values that would fail are put in the places to be ignored, such as the 5 and the 6 of the
    // first case. Pane types 0 and 1 pass, 2 and 3 bring the film text; a spacer of 12 passes and
    // 11 does not.
    const Case cases[] = {
        {"outer, uncoated, spacer 12", 1, {1, 0, 5}, {12, 6}, true, {}},
        {"not set counts as outer", 0, {1, 2, 1}, {16, 16}, false, film + ask},
        {"outer spacer of 11", 1, {1, 1, 1}, {11, 16}, false, small + ask},
        {"inner ignores the first pane and spacer", 2, {5, 1, 1}, {6, 12}, true, {}},
        {"inner with a coated third pane and a small spacer", 2, {1, 1, 3}, {16, 10}, false, film + small + ask},
        {"unknown chamber", 3, {5, 5, 5}, {0, 0}, true, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        GlassOpening g;
        std::copy(std::begin(c.Panes), std::end(c.Panes), g.Glass.GlsTp);
        std::copy(std::begin(c.Spacers), std::end(c.Spacers), g.Glass.FlrSz);
        g.SetGlass();
        auto *layout = new TShpros;
        layout->Chamber = c.Chamber;
        // The junction lies inside the 720 x 1220 opening, which is what ties the layout to this
        // plane.
        layout->Juncs->Items = {{0, 0, 0, {300, 600}, 1}};
        g.f.Frame.Shpros.append(std::unique_ptr<TShpros>(layout));

        // Asked without messages before the scripted user interface exists; the result must be the
        // same as with them.
        EXPECT_EQ(g.Plane->CheckMuntin(false), c.Ok);
        vh::ui::ScriptedUi ui;
        if (!c.Text.isEmpty())
            ui.answer(vh::ui::IdOk);
        EXPECT_EQ(g.Plane->CheckMuntin(true), c.Ok);
        if (c.Text.isEmpty()) {
            EXPECT_TRUE(ui.messages().isEmpty());
        } else {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, c.Text);
        }
    }
}

TEST(PlaneMuntinCheck, PassesWithoutGlassOrLayout)
{
    vh::ui::ScriptedUi ui;
    GlassOpening noLayout;
    noLayout.Glass.GlsTp[1] = 9;
    noLayout.SetGlass();
    EXPECT_TRUE(noLayout.Plane->CheckMuntin(true));

    // An opening whose corners belong to no bar has no glass.
    GlassOpening noGlass;
    auto *layout = new TShpros;
    layout->Juncs->Items = {{0, 0, 0, {3300, 600}, 1}};
    noGlass.f.Frame.Shpros.append(std::unique_ptr<TShpros>(layout));
    // The vertices are given the addresses of these points, so the array is declared before the
    // plane and outlives it. The junction at x 3300 falls between 3000 and 3720, inside this
    // opening and outside the fixture's own.
    TGeoPoint corners[] = {{3000, 0}, {3720, 0}, {3720, 1220}, {3000, 1220}};
    TPlane loose(&noGlass.f.Frame, {});
    for (TGeoPoint &c : corners)
        loose.AddVertex(&c, nullptr);
    // Both conditions are pinned first: the layout is found and the glass is not, so the pass
    // below can come from the missing glass alone.
    ASSERT_EQ(loose.GetGlassDescr(), nullptr);
    ASSERT_EQ(loose.FindMuntinSet(), layout);
    EXPECT_TRUE(loose.CheckMuntin(true));
    EXPECT_TRUE(ui.messages().isEmpty());
}
