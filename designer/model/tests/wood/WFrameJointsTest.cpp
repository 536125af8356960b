// The wooden frame's constructors and the corner joints they set: lug and pin ends by the side a
// bar lies on, arched ends, door sash ends, slanted sides filled in list order.
#include "designer/geometry/GeoStore.h"
#include "designer/geometry/Points.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/SnapshotRecords.h"
#include "designer/model/tests/wood/WoodFrameData.h"
#include "designer/model/wood/WFrame.h"
#include "designer/model/wood/WImpost.h"
#include "libs/designreader/SvFrame.h"
#include "libs/shapes/ShapePlugIn.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

Contour Rectangle()
{
    return std::move(Contour().Corner({0, 0}).Corner({1000, 0}).Corner({1000, 800}).Corner({0, 800}));
}

// The joint kinds of both ends of every bar, in list order.
std::vector<std::pair<int, int>> Kinds(const TMainFrame &frame)
{
    std::vector<std::pair<int, int>> kinds;
    for (const TImpost *bar : frame.Bars)
        kinds.emplace_back(bar->Ends.JointB.Flags, bar->Ends.JointE.Flags);
    return kinds;
}

// The corner kind both ends of a side take by where it lies.
int SideKind(const TImpost &bar, bool sash)
{
    const bool vertical = bar.PosFlags & PosFlag::Vertical;
    return vertical == sash ? WoodJoint::Lug : WoodJoint::Pin;
}

const TWImpost &W(const TImpost *bar) { return *AsWooden(bar); }

} // namespace

TEST(WFrameCreate, RectangleFromPointsTakesPinsOnItsVerticals)
{
    WoodData data;
    const std::unique_ptr<TWFrame> f = TWFrame::CreateFromPoints(Rectangle().C, 1, 0, nullptr, 1, 0);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Bars.size(), 4);
    EXPECT_EQ(f->Building, 0);
    int verticals = 0;
    for (const TImpost *bar : f->Bars) {
        SCOPED_TRACE(int(bar->PosFlags));
        ASSERT_NE(AsWooden(bar), nullptr);
        EXPECT_EQ(bar->Kind, TBarKind::FrameBar);
        verticals += (bar->PosFlags & PosFlag::Vertical) ? 1 : 0;
        const int want = SideKind(*bar, false);
        EXPECT_EQ(bar->Ends.JointB.Flags, want);
        EXPECT_EQ(bar->Ends.JointE.Flags, want);
        EXPECT_EQ(bar->Ends.JointKindB, TJointKind::Mechanical);
        EXPECT_EQ(bar->Ends.JointKindE, TJointKind::Mechanical);
        EXPECT_EQ(W(bar).BegMachining.Kind, 0);
    }
    EXPECT_EQ(verticals, 2);
}

// A triangle's slanted sides have no kind of their own: they are filled in list order against
// their neighbours, the bottom keeping lugs at both ends.
TEST(WFrameCreate, TriangleFilledInListOrder)
{
    WoodData data;
    const std::unique_ptr<TWFrame> f = TWFrame::CreateFromPoints(
        Contour().Corner({0, 800}).Corner({500, 0}).Corner({1000, 800}).C, 1, 0, nullptr, 1, 0);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Bars.size(), 3);
    EXPECT_EQ(f->Bars[2]->PosFlags, PosFlag::Bottom | PosFlag::Horizontal);
    // The first slanted side meets the bottom's lug with a pin and the unset second side with a
    // lug; the second side then meets both with pins.
    EXPECT_EQ(Kinds(*f), (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}, {1, 1}}));
}

// Arched sides: both ends of the arch and the ends that meet it take end machining 3 and no set
// joint; one straight bar closing the arch has both of its ends so treated.
TEST(WFrameCreate, ArchedEndsAreMachinedAsArcs)
{
    const double r = std::hypot(500.0, 400.0);
    struct Case {
        const char *Name;
        Contour Shape;
        int Arch;
    };
    Case cases[] = {
        {"four sides",
         std::move(Contour()
                       .Corner({0, 600})
                       .Corner({0, 300})
                       .Arc({500, 700}, {500, 700 - r}, r)
                       .Corner({1000, 300})
                       .Corner({1000, 600})),
         1},
        {"closed by one bar",
         std::move(Contour().Corner({0, 300}).Arc({500, 700}, {500, 700 - r}, r).Corner({1000, 300})), 0},
    };
    for (Case &c : cases) {
        SCOPED_TRACE(c.Name);
        WoodData data;
        const std::unique_ptr<TWFrame> f = TWFrame::CreateFromPoints(c.Shape.C, 1, 0, nullptr, 1, 0);
        ASSERT_TRUE(f);
        const TImpost *arch = f->Bars[c.Arch];
        ASSERT_TRUE(arch->IsArc());
        const TImpost *before = arch->Links.NeighbourB, *after = arch->Links.NeighbourE;
        EXPECT_EQ(W(arch).BegMachining.Kind, 3);
        EXPECT_EQ(W(arch).EndMachining.Kind, 3);
        EXPECT_EQ(arch->Ends.JointKindB, TJointKind::Welded);
        EXPECT_EQ(arch->Ends.JointKindE, TJointKind::Welded);
        EXPECT_EQ(W(before).EndMachining.Kind, 3) << "the begin neighbour's meeting end";
        EXPECT_EQ(W(after).BegMachining.Kind, 3) << "the end neighbour's meeting end";
        EXPECT_EQ(before->Ends.JointKindE, TJointKind::Welded);
        EXPECT_EQ(after->Ends.JointKindB, TJointKind::Welded);
    }
}

// A sash takes lugs on its verticals and pins on its horizontals; the sash bars of a door are
// machined as door ends.
TEST(WFrameCreate, SashCornersAndDoorEnds)
{
    struct Case {
        TOpeningType Type;
        int Machining;
    };
    for (const Case c : {Case{TOpeningType::WindowSash, 0}, Case{TOpeningType::BalconyDoor, 0},
                         Case{TOpeningType::LightDoor, 2}, Case{TOpeningType::EntranceDoor, 2}}) {
        SCOPED_TRACE(int(c.Type));
        WoodData data;
        std::unique_ptr<TWFrame> f = TWFrame::CreateFromPoints(Rectangle().C, 1, 0, nullptr, 1, 0);
        ASSERT_TRUE(f);
        ASSERT_FALSE(f->Planes.isEmpty());
        TWFrame *sash = static_cast<TWFrame *>(f->Sashes.append(
            TWFrame::CreateSash(TFrameKind::TurnL, f->Planes[0], nullptr, f.get(), 1, 1, 0, c.Type, QString())));
        ASSERT_EQ(sash->Bars.size(), 4);
        EXPECT_EQ(sash->GetMaterialCode(), 'W');
        for (const TImpost *bar : sash->Bars) {
            SCOPED_TRACE(int(bar->PosFlags));
            ASSERT_NE(AsWooden(bar), nullptr);
            EXPECT_EQ(bar->Kind, TBarKind::SashBar);
            const int want = SideKind(*bar, true);
            EXPECT_EQ(bar->Ends.JointB.Flags, want);
            EXPECT_EQ(bar->Ends.JointE.Flags, want);
            EXPECT_EQ(W(bar).BegMachining.Kind, c.Machining);
            EXPECT_EQ(W(bar).EndMachining.Kind, c.Machining);
        }
    }
}

// A template's bars come back as wooden bars with the frame's corner kinds, even when the stored
// kinds say otherwise.
TEST(WFrameCreate, FromTemplate)
{
    WoodData data;
    const std::unique_ptr<TWFrame> source = TWFrame::CreateFromPoints(Rectangle().C, 1, 0, nullptr, 1, 0);
    ASSERT_TRUE(source);
    TSaveFrame saved = RecordsOf(*source);
    for (TSaveImpost &record : saved.Imposts)
        record.JointB.Flags = record.JointE.Flags = 0;
    const std::unique_ptr<TWFrame> f =
        TWFrame::CreateRect(1500, 1200, QString(), &saved, nullptr, nullptr, QStringLiteral("M"), 0);
    ASSERT_TRUE(f);
    ASSERT_EQ(f->Bars.size(), 4);
    EXPECT_EQ(f->Building, 0);
    EXPECT_EQ(f->Marking, QStringLiteral("M"));
    for (const TImpost *bar : f->Bars) {
        SCOPED_TRACE(int(bar->PosFlags));
        ASSERT_NE(AsWooden(bar), nullptr);
        const int want = SideKind(*bar, false);
        EXPECT_EQ(bar->Ends.JointB.Flags, want);
        EXPECT_EQ(bar->Ends.JointE.Flags, want);
    }
}

// The services on their own: a bar without owner has no default kind, an impost is left alone,
// and a bottom bar left with pins takes lugs with pins on its neighbours.
TEST(WFrameJoints, ServicesOnTheirOwn)
{
    WoodData data;
    std::unique_ptr<TWFrame> f = TWFrame::CreateFromPoints(Rectangle().C, 1, 0, nullptr, 1, 0);
    ASSERT_TRUE(f);
    EXPECT_EQ(WoodFrameDefaultJointKind(nullptr), 0);
    std::unique_ptr<TImpost> impost = TImpost::CreateByProfile(f.get(), 4, 1, 0);
    impost->Kind = TBarKind::Impost;
    impost->Ends.JointB.Flags = 9;
    WoodFrameSetBarJoint(*f, impost.get(), true, true);
    EXPECT_EQ(impost->Ends.JointB.Flags, 9);

    TImpost *bottom = nullptr;
    for (TImpost *bar : f->Bars)
        if (bar->PosFlags == (PosFlag::Bottom | PosFlag::Horizontal))
            bottom = bar;
    ASSERT_TRUE(bottom);
    bottom->Ends.JointB.Flags = bottom->Ends.JointE.Flags = WoodJoint::Pin;
    bottom->Links.NeighbourB->Ends.JointE.Flags = WoodJoint::Lug;
    bottom->Links.NeighbourE->Ends.JointB.Flags = WoodJoint::Lug;
    f->FixBottomTopFrameJoints();
    EXPECT_EQ(bottom->Ends.JointB.Flags, WoodJoint::Lug);
    EXPECT_EQ(bottom->Ends.JointE.Flags, WoodJoint::Lug);
    EXPECT_EQ(bottom->Links.NeighbourB->Ends.JointE.Flags, WoodJoint::Pin);
    EXPECT_EQ(bottom->Links.NeighbourE->Ends.JointB.Flags, WoodJoint::Pin);

    // Only the begin end is treated with beginFlag alone.
    bottom->Ends.JointB.Flags = bottom->Ends.JointE.Flags = 0;
    WoodFrameSetBarJoint(*f, bottom, true, false);
    EXPECT_EQ(bottom->Ends.JointB.Flags, WoodJoint::Lug);
    EXPECT_EQ(bottom->Ends.JointE.Flags, 0);
}

// Bending a wooden side into an arc machines its ends and the neighbour ends meeting it as arc
// ends; straightening it gives all of them their corner kinds back.
TEST(WFrameCreate, ArcModeTurnsTheCornerJointsOverAndBack)
{
    WoodData data;
    const std::unique_ptr<TWFrame> f = TWFrame::CreateFromPoints(Rectangle().C, 1, 0, nullptr, 1, 0);
    ASSERT_TRUE(f);
    TImpost *top = nullptr;
    for (TImpost *bar : f->Bars)
        if (bar->PosFlags == (PosFlag::Top | PosFlag::Horizontal))
            top = bar;
    ASSERT_NE(top, nullptr);
    TImpost *before = top->Links.NeighbourB, *after = top->Links.NeighbourE;
    ASSERT_TRUE(before && after);
    const auto meeting = [top](const TImpost *n) {
        return n->Links.NeighbourB == top ? std::pair{n->Ends.JointKindB, W(n).BegMachining.Kind}
                                          : std::pair{n->Ends.JointKindE, W(n).EndMachining.Kind};
    };
    top->ArcMid = PntAdd(top->Mid, {0, -100});
    top->SetArcMode(1);
    ASSERT_TRUE(top->IsArc());
    EXPECT_EQ(W(top).BegMachining.Kind, 3);
    EXPECT_EQ(W(top).EndMachining.Kind, 3);
    EXPECT_EQ(top->Ends.JointKindB, TJointKind::Welded);
    for (const TImpost *n : {before, after})
        EXPECT_EQ(meeting(n), (std::pair{TJointKind::Welded, uint8_t(3)}));

    top->SetArcMode(0);
    ASSERT_FALSE(top->IsArc());
    EXPECT_EQ(W(top).BegMachining.Kind, 0);
    EXPECT_EQ(top->Ends.JointKindB, TJointKind::Mechanical);
    EXPECT_EQ(top->Ends.JointB.Flags, WoodJoint::Lug);
    EXPECT_EQ(top->Ends.JointE.Flags, WoodJoint::Lug);
    for (const TImpost *n : {before, after}) {
        EXPECT_EQ(meeting(n), (std::pair{TJointKind::Mechanical, uint8_t(0)}));
        EXPECT_EQ(n->Links.NeighbourB == top ? n->Ends.JointB.Flags : n->Ends.JointE.Flags, WoodJoint::Pin);
    }
}
