// The openings' running numbers on the decorative bars inside them, and where the material pass
// stamps them.
#include "designer/geometry/Points.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/tests/GlazedRectangle.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

// A decorative bar of the frame across the point.
TDImpost *AddDecor(TMainFrame &frame, TGeoPoint middle)
{
    auto made = TDImpost::Create(&frame, TDImpost::DecorRole, frame.ProfSysId, frame.FrameColorId, TDecorSide::Both);
    TDImpost *bar = made.get();
    frame.Bars.append(std::move(made));
    SetStraight(*bar, PntSub(middle, {50, 0}), PntAdd(middle, {50, 0}), {}, {}, {}, {});
    return bar;
}

} // namespace

// Every opening no sash occupies takes the next number, the frame's before its sashes'; the
// decorative bars inside it carry it, those in an occupied opening keep theirs.
TEST(InnerBarNumbers, OpeningsWithoutASashNumberedOnIntoTheSashes)
{
    for (const bool withSash : {false, true}) {
        SCOPED_TRACE(withSash ? "the right opening holds a sash" : "no sash");
        GlazedRectangle g;
        TMainFrame &frame = g.R.Frame;
        const int32_t left = 6 + int32_t(frame.Planes.indexOf(g.LeftPlane));
        const int32_t right = 6 + int32_t(frame.Planes.indexOf(g.RightPlane));
        TDImpost *leftBars[] = {AddDecor(frame, {250, 200}), AddDecor(frame, {250, 400})};
        TDImpost *rightBar = AddDecor(frame, {750, 300});
        rightBar->GlassField = 99;
        TDImpost *sashBar = nullptr;
        std::optional<HandSash> sash;
        if (withSash) {
            sash.emplace(frame, *g.RightPlane, TGeoPoint{600, 100}, TGeoPoint{900, 500});
            sashBar = AddDecor(*sash->Frame, {750, 250});
        }

        int32_t counter = 5;
        frame.NumberInnerBars(counter);
        EXPECT_EQ(counter, 7);
        for (const TDImpost *bar : leftBars)
            EXPECT_EQ(bar->GlassField, withSash ? 6 : left);
        if (withSash) {
            EXPECT_EQ(rightBar->GlassField, 99) << "the opening is the sash's";
            EXPECT_EQ(sashBar->GlassField, 7);
        } else {
            EXPECT_EQ(rightBar->GlassField, right);
        }
    }
}

// The material pass numbers the decorative bars just before the bead slot counts the glazed
// openings, from the same count, without moving it: a decorative bar and the beads of its opening
// name the same opening.
TEST(InnerBarNumbers, TheMaterialPassNumbersThemAsTheBeadSlotCountsTheOpenings)
{
    GlazedRectangle g;
    TMainFrame &frame = g.R.Frame;
    const std::map<const TPlane *, TDImpost *> decor = {{g.LeftPlane, AddDecor(frame, {250, 300})},
                                                        {g.RightPlane, AddDecor(frame, {750, 300})}};
    double purchase = 0, sale = 0, weight = 0;
    int32_t glazed = 2;
    frame.CalcMaterials(purchase, sale, false, 0, 0, weight, glazed, false);
    EXPECT_EQ(glazed, 4) << "two glazed openings counted once";

    for (const auto &[plane, bar] : decor) {
        const TGlassDescr *glass = frame.GetPlaneGlass(plane->Vertices.first().Corner);
        std::optional<int32_t> group;
        for (const TWorkLine &line : frame.Materials[TMainFrame::BeadSlot])
            if (line.Owner == glass && line.Purpose == QStringLiteral("SHTP"))
                group = line.Group;
        ASSERT_TRUE(group.has_value());
        EXPECT_EQ(bar->GlassField, *group);
    }
}
