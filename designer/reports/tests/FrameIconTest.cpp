#include "designer/reports/picture/FrameIcon.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/stream/SvFrameGeometry.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"

#include <gtest/gtest.h>

namespace {

// Stored frames built by hand: bars with their axis ends, outline corners and kind.
TSaveImpost Bar(int kind, TGeoPoint b, TGeoPoint e, TGeoPoint across, int number)
{
    TSaveImpost bar;
    bar.Kind = kind;
    bar.Number = number;
    bar.Points[0] = b;
    bar.Points[1] = e;
    bar.Points[2] = {(b.X + e.X) / 2, (b.Y + e.Y) / 2};
    // b1 - b2 points across, e1 - e2 the other way, as the stored corners run along the outline.
    bar.Points[3] = {b.X + across.X, b.Y + across.Y};
    bar.Points[4] = {b.X - across.X, b.Y - across.Y};
    bar.Points[5] = {e.X - across.X, e.Y - across.Y};
    bar.Points[6] = {e.X + across.X, e.Y + across.Y};
    return bar;
}

// A frame w x h (model units at scale 1) from (x0, y0), its four frame bars numbered 0..3.
TSaveFrame Rectangle(Extended w, Extended h, Extended x0 = 0, Extended y0 = 0)
{
    TSaveFrame f;
    f.Scale = 1;
    f.ParentPlane = -1;
    f.SubProfId = -1;
    f.Imposts = {Bar(3, {x0, y0}, {x0 + w, y0}, {0, -30}, 0), Bar(3, {x0 + w, y0}, {x0 + w, y0 + h}, {30, 0}, 1),
                 Bar(3, {x0 + w, y0 + h}, {x0, y0 + h}, {0, 30}, 2), Bar(3, {x0, y0 + h}, {x0, y0}, {-30, 0}, 3)};
    TSavePlane plane;
    for (const TGeoPoint p :
         {TGeoPoint{x0, y0}, TGeoPoint{x0 + w, y0}, TGeoPoint{x0 + w, y0 + h}, TGeoPoint{x0, y0 + h}})
        plane.Vertices.push_back({.IdGlass = 17, .Point = p, .HasGlass = 0, .Glass = {}});
    f.Planes = {plane};
    return f;
}

QByteArray Block(const TSaveFrame &frame)
{
    vh::bin::BinaryWriter out;
    WriteSvFrameBlock(std::span<const TSaveFrame>(&frame, 1), out);
    return out.take();
}

TEST(FrameIcon, MapsTheLongerSideToTheBitmapLessTwenty)
{
    // 2000 x 1000 between the axes, the outline 30 beyond: 10 units a pixel, the outline's
    // corner at (5, 5).
    TSaveFrame frame = Rectangle(2000, 1000, 100, 100);
    for (TSavePlane::TInfPnt &v : frame.Planes[0].Vertices)
        v.Point = {v.Point.X < 1000 ? Extended(70) : Extended(2130), v.Point.Y < 600 ? Extended(70) : Extended(1130)};
    TFrameIconOpenings openings;
    const QImage icon = DrawFrameIcon(Block(frame), 220, 220, -1, false, 1, &openings);
    ASSERT_EQ(icon.size(), QSize(220, 220));
    ASSERT_EQ(openings.Count, 1);
    const vh::gdi::TRect box = openings.Regions[0].boundingBox();
    EXPECT_EQ(QRect(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom)), QRect(QPoint(5, 5), QPoint(211, 111)));
    // The left bar's stroke 5 pixels either side of its axis at x = 8, white inside.
    EXPECT_EQ(icon.pixelColor(3, 60), QColor(Qt::black));
    EXPECT_EQ(icon.pixelColor(8, 60), QColor(Qt::white));
    EXPECT_EQ(icon.pixelColor(13, 60), QColor(Qt::black));
    EXPECT_EQ(icon.pixelColor(60, 30), QColor(Qt::white)) << "the glass, white without glass fill";
}

TEST(FrameIcon, BoundsIgnoreZeroAndShiftMovesTheFrameOnly)
{
    TSaveFrame frame = Rectangle(2000, 1000, 0, 100);
    Extended w = 0;
    Extended h = 0;
    const TGeoPoint min = GetFrameBounds(frame, w, h, 2);
    // The bars at x = 0 leave the smallest x where the next one is: 2000.
    EXPECT_EQ(min.X, 2000);
    EXPECT_EQ(w, 0);
    EXPECT_EQ(min.Y, 100);
    EXPECT_EQ(h, 1000);

    frame.Sashes.push_back(Rectangle(100, 100, 10, 10));
    ShiftSvFrameBars(frame, {-50, 25});
    EXPECT_EQ(frame.Imposts[0].Points[0].X, 50);
    EXPECT_EQ(frame.Imposts[0].Points[0].Y, 75);
    EXPECT_EQ(frame.Imposts[0].Points[11].X, 50) << "all twelve points";
    EXPECT_EQ(frame.Sashes[0].Imposts[0].Points[0].X, 10) << "the sashes stay";
    const TGeoPoint scaled = ScalePointAbout({30, 50}, {10, 10}, 3, 2);
    EXPECT_EQ(scaled.X, 40);
    EXPECT_EQ(scaled.Y, 70);
}

TEST(FrameIcon, GlassTilesStandProfileAndOpenings)
{
    // 1000 x 1000 into 220 x 300: 5 units a pixel, the axes at 11 and 211, strokes to 216.
    TSaveFrame frame = Rectangle(1000, 1000, 100, 100);
    frame.SubProfId = 7;
    TFrameIconOpenings openings;
    const QImage icon = DrawFrameIcon(Block(frame), 220, 300, -1, true, 3, &openings);
    ASSERT_EQ(icon.height(), 300);
    ASSERT_EQ(icon.width() % 3, 0);
    const int tile = icon.width() / 3;
    EXPECT_GE(tile, 216) << "cropped right of the picture";
    EXPECT_LE(tile, 218);
    EXPECT_EQ(icon.pixel(60, 60), 0xFF50FFFFu) << "the first tile keeps the glass colour";
    EXPECT_EQ(icon.pixel(tile + 60, 60), IconTileColor);
    EXPECT_EQ(icon.pixel(2 * tile + 60, 60), IconTileColor);
    EXPECT_EQ(icon.pixel(60, 260), 0xFFFFFFFFu) << "the outside turned white";
    EXPECT_EQ(icon.pixel(2 * tile + 60, 260), 0xFFFFFFFFu);
    for (const int y : {297, 299})
        EXPECT_EQ(icon.pixel(tile + 10, y), 0xFF000000u) << "the stand profile's strip";
    EXPECT_EQ(icon.pixel(tile + 10, 296), 0xFFFFFFFFu);
    ASSERT_EQ(openings.Count, 1);
    EXPECT_EQ(openings.GlassIds, std::vector<int32_t>{17});
    EXPECT_TRUE(openings.Regions[0].contains(100, 100));

    // No strip for the stand-profile ids 0 and -1.
    for (const int32_t none : {0, -1}) {
        frame.SubProfId = none;
        const QImage plain = DrawFrameIcon(Block(frame), 220, 300, -1, false, 1, nullptr);
        EXPECT_EQ(plain.pixel(110, 298), 0xFFFFFFFFu) << none;
    }
}

TEST(FrameIcon, ImpostsRestingOnEachOtherAreDrawn)
{
    // A mullion and a transom, each in the other's list: a cycle that never frees either.
    TSaveFrame frame = Rectangle(1000, 1000, 100, 100);
    frame.Imposts.push_back(Bar(0, {600, 100}, {600, 1100}, {30, 0}, 4));
    frame.Imposts.push_back(Bar(0, {100, 600}, {1100, 600}, {0, -30}, 5));
    frame.Imposts[4].Neighbours = {5};
    frame.Imposts[5].Neighbours = {4};
    const QImage icon = DrawFrameIcon(frame, 220, 220, 5, false, 1, nullptr);
    // 5 units a pixel from the outline's corner (70, 70): both axes at 111. Both drawn, the
    // highlighted transom black inside, the mullion white inside its outline.
    EXPECT_EQ(icon.pixelColor(60, 111), QColor(Qt::black));
    EXPECT_EQ(icon.pixelColor(111, 60), QColor(Qt::white));
    EXPECT_EQ(icon.pixelColor(106, 60), QColor(Qt::black)) << "the mullion's outline";
}

TEST(FrameIcon, DamagedOrEmptyBlocksGiveABlankPicture)
{
    const QByteArray block = Block(Rectangle(1000, 500));
    for (int size = 0; size < block.size(); size += 7) {
        const QImage icon = DrawFrameIcon(block.left(size), 100, 80, -1, true, 2, nullptr);
        EXPECT_EQ(icon.height(), 80) << size;
    }
    EXPECT_TRUE(DrawFrameIcon(block, 0, 80, -1, false, 1, nullptr).isNull());
    EXPECT_TRUE(DrawFrameIcon(block, 100, MaxIconSide + 1, -1, false, 1, nullptr).isNull());
    EXPECT_LE(DrawFrameIcon(block, 100, 80, -1, true, 1000000, nullptr).width(), MaxIconSide);
}

} // namespace
