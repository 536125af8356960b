/*
 * Pins the binary layout of stored points, lines and arcs, reads the bytes back, and checks that
 * damaged arc records are refused. Writers append to one buffer and a reader consumes it from the
 * front, so reads must follow the order of the writes. Values are compared exactly, because the
 * round trip must not lose precision.
 */
#include "designer/geometry/GeoStore.h"
#include "designer/geometry/tests/ArcTestSupport.h"

namespace {

using vh::bin::BinaryReader;
using vh::bin::BinaryWriter;
using vh::bin::FormatError;

const char *OneHex = "0000000000000080ff3f";      // 1.0 as a 10-byte extended real
const char *MinusTwoHex = "000000000000008000c0"; // -2.0

TEST(GeoStore, PointsAndLinesArePackedExtendedReals)
{
    BinaryWriter w;
    writeGeoPoint(w, {1, -2});
    EXPECT_EQ(w.size(), GeoPointStoredSize);
    EXPECT_EQ(w.buffer().toHex(), QByteArray(OneHex) + MinusTwoHex);

    writeGeoLine(w, {-2, 1, 1});
    EXPECT_EQ(w.size(), GeoPointStoredSize + GeoLineStoredSize);
    EXPECT_EQ(w.buffer().mid(GeoPointStoredSize).toHex(), QByteArray(MinusTwoHex) + OneHex + OneHex);

    BinaryReader r(w.buffer());
    EXPECT_TRUE(SamePoint(readGeoPoint(r), {1, -2}));
    const TGeoLine l = readGeoLine(r);
    EXPECT_EQ(l.A, -2);
    EXPECT_EQ(l.B, 1);
    EXPECT_EQ(l.C, 1);
    EXPECT_TRUE(r.atEnd());
}

TEST(GeoStore, ArcRoundTripsFieldByField)
{
    TGeoArc arc = MakeArc({3, 4}, 5, {-2, 4}, {8, 4}, {3, 9});
    // This middle lies off the circle, so a reader that moved it back onto the circle would not
    // match.
    arc.Middle = {3.25L, 8.9L};
    BinaryWriter w;
    writeGeoArc(w, arc);
    // The radius takes 10 bytes, two points 20 each and four indices 4 each, 66 in all; 101
    // polyline points of 20 bytes then reach 2086, where the 4-byte IsMajor closes the record at
    // 2090.
    ASSERT_EQ(w.size(), 2090);
    ASSERT_EQ(ArcStoredSize, 2090);
    // Radius, centre, middle, then the four int32 indices at offset 50.
    BinaryReader fields(w.buffer());
    EXPECT_EQ(fields.extended(), 5);
    fields.seek(50);
    EXPECT_EQ(fields.i32(), arc.IdxMinX);
    fields.seek(2086);
    EXPECT_EQ(fields.i32(), arc.IsMajor);

    BinaryReader r(w.buffer());
    const TGeoArc back = readGeoArc(r);
    EXPECT_EQ(back.Radius, arc.Radius);
    EXPECT_TRUE(SamePoint(back.Centre, arc.Centre));
    EXPECT_TRUE(SamePoint(back.Middle, arc.Middle));
    EXPECT_EQ(back.IdxMinX, arc.IdxMinX);
    EXPECT_EQ(back.IdxMinY, arc.IdxMinY);
    EXPECT_EQ(back.IdxMaxX, arc.IdxMaxX);
    EXPECT_EQ(back.IdxMaxY, arc.IdxMaxY);
    for (int i = 0; i < ArcPointCount; ++i)
        EXPECT_TRUE(SamePoint(back.Points[i], arc.Points[i])) << i;
    EXPECT_EQ(back.IsMajor, arc.IsMajor);
}

TEST(GeoStore, DamagedArcIsRefused)
{
    TGeoArc arc = MakeArc({0, 0}, 1, {-1, 0}, {1, 0}, {0, 1});
    BinaryWriter w;
    writeGeoArc(w, arc);

    // One byte less than a full record cuts into its last field, IsMajor.
    const QByteArray shortRecord = w.buffer().left(2089);
    BinaryReader shortReader(shortRecord);
    EXPECT_THROW(readGeoArc(shortReader), FormatError);

    QByteArray badIndex = w.buffer();
    // Offset 54 is 50 + 4, the second index; valid indices run from 0 to 100.
    badIndex[54] = char(101); // IdxMinY past the last polyline point
    BinaryReader badReader(badIndex);
    EXPECT_THROW(readGeoArc(badReader), FormatError);
}

} // namespace
