// The templates of decor plug-ins: the answer block read and checked whole, and the decorative
// bars built from it with their neighbours taken by index.
#include "designer/model/muntin/DecorTemplate.h"

#include "designer/geometry/Points.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/DImpostTestSupport.h"
#include "libs/dekplugins/DekPlugin.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// One bar record as a plug-in writes it, with the arc record of an arc bar.
struct BarRecord {
    TGeoPoint b{100, 250}, e{900, 250};
    uint32_t shape = 0; // the four bytes from offset 120
    int32_t neighbourB = 0, neighbourE = 0;
    uint8_t cornerFlags = 0;
    TGeoPoint a{500, 250}, middle{500, 100};
    uint8_t arcFlag = 1;
};

QByteArray Block(const std::vector<BarRecord> &bars)
{
    vh::bin::BinaryWriter out;
    const auto point = [&out](TGeoPoint p) {
        out.extended(p.X);
        out.extended(p.Y);
    };
    for (const BarRecord &r : bars) {
        point(r.b);
        point(r.e);
        out.zeros(80);
        out.u32(r.shape);
        out.i32(r.neighbourB);
        out.i32(r.neighbourE);
        out.zeros(16);
        out.u8(r.cornerFlags);
        out.zeros(7);
    }
    for (const BarRecord &r : bars) {
        if (r.shape != 1)
            continue;
        point(r.a);
        point(r.middle);
        out.zeros(8);
        out.u8(r.arcFlag);
        out.zeros(3);
    }
    return out.take();
}

constexpr int32_t FrameBars = 4;

TEST(DecorTemplate, TheBlockIsTakenOnlyWhenAllOfItHolds)
{
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Extended inf = std::numeric_limits<Extended>::infinity();
    struct Case {
        const char *name;
        TTemplateKind kind;
        std::function<void(std::vector<BarRecord> &)> change;
        int sizeChange = 0;  // added to the block's true size
        int countChange = 0; // added to the claimed count
        bool taken;
    };
    const auto decor = TTemplateKind::Decor, muntin = TTemplateKind::Muntin;
    const auto none = [](std::vector<BarRecord> &) {};
    const Case cases[] = {
        {"a straight bar and an arc bar", decor, none, 0, 0, true},
        {"one byte short", decor, none, -1, 0, false},
        {"one byte over", decor, none, 1, 0, false},
        {"the arc record left out", decor, none, -DEK_ARC_RECORD_SIZE, 0, false},
        {"one bar more claimed", decor, none, 0, 1, false},
        {"one bar fewer claimed", decor, none, 0, -1, false},
        {"a negative count", decor, none, 0, -3, false},
        {"shape 2", decor, [](auto &v) { v[0].shape = 2; }, 0, 0, false},
        {"padding after the shape", decor, [](auto &v) { v[0].shape = 0x100; }, 0, 0, false},
        {"muntin shape as int32", muntin, [](auto &v) { v[1].shape = 0x101; }, 0, 0, false},
        {"the last bar as neighbour", decor, [](auto &v) { v[0].neighbourE = FrameBars + 2; }, 0, 0, true},
        {"a neighbour past the bars", decor, [](auto &v) { v[1].neighbourB = FrameBars + 3; }, 0, 0, false},
        {"a negative neighbour", decor, [](auto &v) { v[0].neighbourE = -1; }, 0, 0, false},
        {"muntins read no neighbours", muntin, [](auto &v) { v[0].neighbourB = 99; }, 0, 0, true},
        {"a bar point not a number", decor, [nan](auto &v) { v[0].b.X = nan; }, 0, 0, false},
        {"an infinite arc point", muntin, [inf](auto &v) { v[1].middle.Y = -inf; }, 0, 0, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<BarRecord> bars(2);
        bars[1].shape = 1;
        c.change(bars);
        QByteArray block = Block(bars);
        const int size = int(block.size()) + c.sizeChange;
        block.resize(std::max(size, 0));
        // The size read is the block's own: a wrong claim never reads past it.
        const auto read = ReadTemplateRecords(block.constData(), size, 2 + c.countChange, c.kind, FrameBars);
        ASSERT_EQ(read.has_value(), c.taken);
        if (!read)
            continue;
        ASSERT_EQ(read->size(), 2u);
        EXPECT_EQ((*read)[0].Shape, TBarShape::Straight);
        EXPECT_FALSE((*read)[0].Arc);
        EXPECT_EQ((*read)[1].Shape, TBarShape::Arc);
        ASSERT_TRUE((*read)[1].Arc);
        EXPECT_TRUE((*read)[1].Arc->TowardsA);
        EXPECT_EQ((*read)[1].Arc->B.Y, 100);
        if (c.kind == muntin) {
            EXPECT_EQ((*read)[0].NeighbourB, 0);
        }
    }
}

TEST(DecorTemplate, CountsBeyondAThousandAreRefused)
{
    struct Case {
        int32_t count;
        bool taken;
    };
    for (const Case c : {Case{1000, true}, Case{1001, false}}) {
        const QByteArray block = Block(std::vector<BarRecord>(size_t(c.count)));
        EXPECT_EQ(
            ReadTemplateRecords(block.constData(), int32_t(block.size()), c.count, TTemplateKind::Decor, 0).has_value(),
            c.taken)
            << c.count;
    }
    EXPECT_FALSE(ReadTemplateRecords(nullptr, 156, 1, TTemplateKind::Decor, 0));
}

TEST(DecorTemplate, EveryShortenedBlockIsRefused)
{
    std::vector<BarRecord> bars(2);
    bars[1].shape = 1;
    const QByteArray block = Block(bars);
    for (int size = 0; size < block.size(); ++size) {
        // A copy of just that length, so that a read past it is caught.
        const QByteArray shortened = block.left(size);
        EXPECT_FALSE(ReadTemplateRecords(shortened.constData(), size, 2, TTemplateKind::Decor, FrameBars)) << size;
    }
}

// A plastic frame at 2 mm per unit with one opening (0, 0) to (1000, 500) whose light is the
// opening itself; bars 1 to 4 are its top, right, bottom and left side.
struct DecorBuildTest : ::testing::Test {
    DecorModules Modules;
    OpeningFixture Opening{std::make_unique<DecorFrame>()};
    TMainFrame &Frame = Opening.Frame;

    DecorBuildTest()
    {
        Modules.Bind(Frame);
        Frame.Scale = 2;
        Opening.Rectangle({0, 0}, {1000, 500}, 0);
    }
    std::vector<TTemplateBar> Read(const std::vector<BarRecord> &bars) const
    {
        const QByteArray block = Block(bars);
        auto read = ReadTemplateRecords(block.constData(), int32_t(block.size()), int32_t(bars.size()),
                                        TTemplateKind::Decor, int32_t(Frame.Bars.size()));
        EXPECT_TRUE(read);
        return read.value_or(std::vector<TTemplateBar>());
    }
};

TEST_F(DecorBuildTest, NeighboursAreTakenByIndexAndIndexZeroLeavesThemUnset)
{
    // A post from the top bar down to the rail, whose begin is the frame's bar 1 and whose end is
    // the rail, the second new bar; the rail names its left end's bar and leaves its right end
    // to nobody.
    std::vector<BarRecord> records(2);
    records[0] = {{500, 0}, {500, 250}, 0, 1, FrameBars + 2, 0x08};
    records[1] = {{0, 250}, {800, 250}, 0, 4, 0};
    BuildDecorFromTemplate(Frame, 20, Read(records));
    ASSERT_EQ(Frame.Bars.size(), FrameBars + 2);
    TImpost *post = Frame.Bars[FrameBars];
    TImpost *rail = Frame.Bars[FrameBars + 1];
    EXPECT_EQ(post->Links.NeighbourB, Opening.Bars[0]);
    EXPECT_EQ(post->Links.NeighbourE, rail);
    EXPECT_EQ(post->Links.CornerFlags, 0x08);
    EXPECT_EQ(rail->Links.NeighbourB, Opening.Bars[3]);
    EXPECT_EQ(rail->Links.NeighbourE, nullptr);
    EXPECT_EQ(rail->e.X, 800);
    for (TImpost *bar : {post, rail}) {
        EXPECT_NE(AsDecor(bar), nullptr);
        EXPECT_EQ(bar->Ends.JointKindB, TJointKind::Mechanical);
        EXPECT_EQ(bar->Ends.JointKindE, TJointKind::Mechanical);
        EXPECT_TRUE(bar->IsDecor);
    }
}

TEST_F(DecorBuildTest, AnArcsMiddleLiesHalfABarWidthFromItsReferenceTowardsOrAwayFromA)
{
    // Width 20 at 2 mm per unit: the middle moves 5 units along B→A, or against it.
    struct Case {
        uint8_t flag;
        Extended middleY;
    };
    for (const Case c : {Case{1, 105}, Case{0, 95}, Case{3, 105}}) {
        BarRecord arc;
        arc.b = {100, 250};
        arc.e = {900, 250};
        arc.shape = 1;
        arc.a = {500, 250};
        arc.middle = {500, 100};
        arc.arcFlag = c.flag;
        BuildDecorFromTemplate(Frame, 20, Read({arc}));
        TImpost *bar = Frame.Bars.last();
        EXPECT_TRUE(bar->IsArc());
        EXPECT_NEAR(double(bar->ArcMid.X), 500, 1e-9);
        EXPECT_NEAR(double(bar->ArcMid.Y), double(c.middleY), 1e-9) << int(c.flag);
        ASSERT_NE(bar->be, nullptr);
    }
}

} // namespace
