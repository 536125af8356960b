/*
 * Checks the type 1 record that TImpost::WritePicture writes for a bar: a header with the type and
 * a byte length, then pairs of 32-bit floats in picture units. ReadRecord parses a record back and
 * verifies its header on the way; Picture calls it with a transform that leaves coordinates as
 * they are, so the result compares directly with the bar's own points. Straight bars give four
 * points chosen by kind and section, arc bars give forty.
 */
#include "designer/model/bar/PictureTransform.h"
#include "designer/model/tests/JointTestSupport.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// The points of a type 1 record; fails the test when the header does not announce exactly the
// points that follow.
std::vector<TGeoPoint> ReadRecord(const QByteArray &bytes)
{
    // The length counts the bytes after both header fields, so it must equal what remains once
    // they are read. A tail shorter than one point of 8 bytes ends the loop and then fails the
    // atEnd check.
    vh::bin::BinaryReader in(bytes);
    EXPECT_EQ(in.i32(), 1);
    const int32_t length = in.i32();
    EXPECT_EQ(length, in.remaining());
    std::vector<TGeoPoint> points;
    while (in.remaining() >= 8) {
        const float x = in.f32();
        const float y = in.f32();
        points.push_back({x, y});
    }
    EXPECT_TRUE(in.atEnd());
    return points;
}

std::vector<TGeoPoint> Picture(const TImpost &bar)
{
    vh::bin::BinaryWriter out;
    bar.WritePicture(out, {{0, 0}, 1, 0});
    return ReadRecord(out.buffer());
}

// Coordinates pass through 32-bit floats, which around 1000 lie about 0.0001 apart, so the
// comparison needs a tolerance.
bool NearInPictureUnits(TGeoPoint a, TGeoPoint b)
{
    return std::fabs(static_cast<double>(a.X - b.X)) < 1e-3 && std::fabs(static_cast<double>(a.Y - b.Y)) < 1e-3;
}

TEST(ImpostPicture, AStraightImpostWritesItsFourCornersInPictureUnits)
{
    PlainRectangle r;
    TImpost *bar = r.AddBar(TBarKind::Impost);
    SetStraight(*bar, {10, 50}, {110, 50}, {10, 20}, {10, 80}, {110, 80}, {110, 20});
    vh::bin::BinaryWriter out;
    // The origin (10, 20) is subtracted and the rest divided by 100, so the corner (110, 80)
    // becomes (1, 0.6). Four points of 8 bytes make a length of 32.
    bar->WritePicture(out, {{10, 20}, 100, 0});
    EXPECT_EQ(out.buffer().toHex(), QByteArray("0100000020000000"
                                               "0000000000000000"
                                               "000000009a99193f"
                                               "0000803f9a99193f"
                                               "0000803f00000000"));
}

TEST(ImpostPicture, StraightBarsWriteTheirOutlineByKind)
{
    // Distinct points, so that each one written can be told apart.
    const TGeoPoint b1{1, 2}, b2{3, 4}, e1{5, 6}, e2{7, 8}, o7{9, 10}, o8{11, 12}, o11{13, 14}, o12{15, 16};
    struct Case {
        const char *name;
        TBarKind kind;
        char zt;
        std::vector<TGeoPoint> expected;
    } cases[] = {
        {"impost", TBarKind::Impost, 'T', {b1, b2, e1, e2}},
        {"frame bar", TBarKind::FrameBar, 'L', {b1, b2, e1, e2}},
        {"door-frame bar: as a frame bar", TBarKind::DoorFrameBar, 'L', {b1, b2, e1, e2}},
        {"sash bar, T section: both overlaps", TBarKind::SashBar, 'T', {o8, o7, o11, o12}},
        {"sash bar, other section", TBarKind::SashBar, 'Z', {o7, b1, e2, o8}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlainRectangle r;
        TImpost *bar = r.AddBar(c.kind);
        SetStraight(*bar, {0, 0}, {100, 0}, b1, b2, e1, e2);
        // The T row expects OverlapE1, OverlapB2, OverlapB1, OverlapE2 in that order; the Z row
        // puts the b1-e2 side between the overlap corners o7 and o8.
        bar->OverlapB2 = o7;
        bar->OverlapE1 = o8;
        bar->OverlapB1 = o11;
        bar->OverlapE2 = o12;
        bar->ZT = c.zt;
        const std::vector<TGeoPoint> points = Picture(*bar);
        ASSERT_EQ(points.size(), c.expected.size());
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(NearInPictureUnits(points[i], c.expected[i])) << i;
    }
}

TEST(ImpostPicture, AnArcBarWritesTwentyPointsOnEachOutlineArc)
{
    // An arch about (500, 1000): the b1-e2 side on radius 1000, the other on 940, a sash bar's
    // overlap corners further down that circle.
    const TGeoPoint centre{500, 1000};
    // The offsets from the centre are 3-4-5 triangles: b1 is (-600, -800) away and so on radius
    // 1000, b2 is (-564, -752) away and so on 940.
    const TGeoPoint b1{-100, 200}, e2{1100, 200}, b2{-64, 248}, e1{1064, 248};
    const TGeoPoint o7{-252, 436}, o8{1252, 436};
    struct Case {
        const char *name;
        TBarKind kind;
        TGeoPoint secondFrom, secondTo;
    } cases[] = {
        {"impost", TBarKind::Impost, e1, b2},
        {"door-frame bar", TBarKind::DoorFrameBar, e1, b2},
        {"sash bar: along its overlap", TBarKind::SashBar, o8, o7},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlainRectangle r;
        TImpost *bar = r.AddBar(c.kind);
        ASSERT_TRUE(MakeArc(*bar, {-82, 224}, {1082, 224}, {500, 30}));
        bar->b1 = b1;
        bar->e2 = e2;
        bar->b2 = b2;
        bar->e1 = e1;
        bar->OverlapB2 = o7;
        bar->OverlapE1 = o8;
        // The arcs run in opposite directions, b1 to e2 and e1 to b2, so the two runs follow each
        // other round one outline.
        bar->b1e2 = ArcOf(centre, 1000, b1, e2);
        bar->e1b2 = ArcOf(centre, 940, e1, b2);
        const TGeoArc polylineBefore = *bar->b1e2;

        vh::bin::BinaryWriter out;
        bar->WritePicture(out, {{0, 0}, 1, 0});
        // 8 bytes of header and 40 points of 8 bytes.
        EXPECT_EQ(out.size(), 8 + 320);
        const std::vector<TGeoPoint> points = ReadRecord(out.buffer());
        ASSERT_EQ(points.size(), 40u);
        EXPECT_TRUE(NearInPictureUnits(points[0], b1));
        EXPECT_TRUE(NearInPictureUnits(points[19], e2));
        EXPECT_TRUE(NearInPictureUnits(points[20], c.secondFrom));
        EXPECT_TRUE(NearInPictureUnits(points[39], c.secondTo));
        for (int i = 0; i < 40; ++i) {
            const double radius = i < 20 ? 1000 : 940;
            const double d =
                std::hypot(static_cast<double>(points[i].X - centre.X), static_cast<double>(points[i].Y - centre.Y));
            EXPECT_NEAR(d, radius, 1e-3) << i;
            // The arcs peak at y 0 and 60 and their lowest end is at 436; a run taking the other
            // way round the circle would pass 500.
            EXPECT_LT(points[i].Y, 500) << i << ": the run goes over the top, through the arc's middle";
        }
        // The runs are made on scratch arcs.
        EXPECT_EQ(bar->b1e2->Points[50].X, polylineBefore.Points[50].X);
    }
}

TEST(ImpostPicture, AnArcBarWithoutOutlineArcsStillWritesTheFortyPointsItAnnounces)
{
    PlainRectangle r;
    TImpost *bar = r.AddBar(TBarKind::FrameBar);
    ASSERT_TRUE(MakeArc(*bar, {0, 100}, {200, 100}, {100, 0}));
    bar->b1 = {5, 6};
    bar->e1 = {7, 8};
    const std::vector<TGeoPoint> points = Picture(*bar);
    // ReadRecord has already compared the announced length with the data. The last point is e1
    // here, where a bar with outline arcs finishes on b2 or OverlapB2.
    ASSERT_EQ(points.size(), 40u);
    EXPECT_TRUE(NearInPictureUnits(points[0], bar->b1));
    EXPECT_TRUE(NearInPictureUnits(points[39], bar->e1));
}

} // namespace
