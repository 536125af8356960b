/*
 * Feeds DXF texts to TDXF and checks the entities it keeps, the unit number from the header, the
 * sketch XML and the contour points. DxfText turns pairs of code and value into lines and
 * InEntities wraps them in a section, so a test lists just the groups that matter to it. Parse has
 * to run before the entities, units or XML are asked for, while ParseContours takes the text
 * itself and fills the caller's vector. Damaged input is covered by cut-off and random texts.
 */
#include "designer/geometry/Points.h"
#include "designer/sketch/Dxf.h"

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <cmath>
#include <utility>
#include <vector>

namespace {

using TGroups = std::vector<std::pair<const char *, const char *>>;

// A DXF text of the groups, each code and value on a line of its own.
QByteArray DxfText(const TGroups &groups, const char *eol = "\r\n")
{
    // Codes are passed with their padding, so {" 10", "1"} becomes the lines " 10" and "1", each
    // followed by the chosen line end.
    QByteArray text;
    for (const auto &[code, value] : groups)
        text += QByteArray(code) + eol + value + eol;
    return text;
}

// The groups wrapped in an ENTITIES section and the end marker.
TGroups InEntities(TGroups groups)
{
    // The groups come in by value, so wrapping the shared TwoLines leaves that constant as it was.
    groups.insert(groups.begin(), {{"  0", "SECTION"}, {"  2", "ENTITIES"}});
    groups.insert(groups.end(), {{"  0", "ENDSEC"}, {"  0", "EOF"}});
    return groups;
}

// The expected arc points are computed with cos and sin, so they are compared by distance with a
// small tolerance.
bool Close(TGeoPoint a, TGeoPoint b) { return double(PntDistance(a, b)) < 1e-9; }

// The smallest x, 5, belongs to the second line's end and the smallest y, 20, to the first line's
// begin, so the contour test can tell a shift by separate minima from a shift to one of the
// points.
const TGroups TwoLines = {{"  0", "LINE"}, {" 10", "10"}, {" 20", "20"}, {" 11", "30"}, {" 21", "40"},
                          {"  0", "LINE"}, {" 10", "15"}, {" 20", "25"}, {" 11", "5"},  {" 21", "50"}};

} // namespace

TEST(DxfReader, ReadsEachEntityFromItsOwnGroupsInAnyOrder)
{
    TDXF dxf;
    dxf.Parse(DxfText(InEntities({
        {"  0", "LINE"},  {"  8", "0"},      {" 11", "3"},   {" 21", "4"}, {" 10", "1"},     {" 20", "2"},
        {"  0", "LINE"},  {" 10", "7"},      {" 11", "8"},   {" 21", "9"}, {"  0", "POINT"}, {" 10", "-1.5"},
        {" 20", "2.5e1"}, {"  0", "CIRCLE"}, {" 10", "1"},   {" 20", "2"}, {" 40", "3"},     {"  0", "CIRCLE"},
        {" 10", "1"},     {" 20", "2"},      {"  0", "ARC"}, {" 10", "0"}, {" 20", "0"},     {" 40", "10"},
        {" 50", "350"},   {" 51", "10"},     {"  0", "ARC"}, {" 10", "0"}, {" 20", "0"},     {" 40", "10"},
        {" 50", "0"},     {" 51", "90"},     {"  0", "ARC"}, {" 10", "5"}, {" 20", "5"},     {" 50", "0"},
        {" 51", "90"},
    })));
    const TDXFSectionEntities *e = dxf.Entities();
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->FLines.size(), 2u);
    EXPECT_TRUE(PntCompare(e->FLines[0].FBegin, {1, 2}));
    EXPECT_TRUE(PntCompare(e->FLines[0].FEnd, {3, 4}));
    // The x of 7 was given, but without a group 20 the whole point falls back to (0, 0) and not to
    // (7, 0).
    EXPECT_TRUE(PntCompare(e->FLines[1].FBegin, {0, 0})) << "a begin without its y";
    EXPECT_TRUE(PntCompare(e->FLines[1].FEnd, {8, 9}));
    EXPECT_EQ(e->FContourLines.size(), 2u);
    ASSERT_EQ(e->FPoints.size(), 1u);
    EXPECT_TRUE(PntCompare(e->FPoints[0].FPoint, {-1.5L, 25}));
    ASSERT_EQ(e->FCircles.size(), 2u);
    EXPECT_EQ(e->FCircles[0].FRadius, 3);
    EXPECT_EQ(e->FCircles[1].FRadius, 0) << "a circle without its radius is all zero";
    EXPECT_TRUE(PntCompare(e->FCircles[1].FCenter, {0, 0}));
    ASSERT_EQ(e->FArcs.size(), 3u);
    // The sweep from 350 to 10 is 20 degrees, so its middle lies at 0 degrees, (10, 0). A plain
    // average of the two angles would give 180 and put the point on the opposite side, at (-10,
    // 0).
    EXPECT_TRUE(Close(e->FArcs[0].FMiddle, {10, 0})) << "350 to 10 runs through 0";
    EXPECT_TRUE(Close(e->FArcs[0].FBegin, {10 * std::cos(350 * M_PI / 180), 10 * std::sin(350 * M_PI / 180)}));
    EXPECT_TRUE(Close(e->FArcs[1].FMiddle, {10 * std::cos(M_PI / 4), 10 * std::sin(M_PI / 4)}));
    EXPECT_EQ(e->FArcs[2].FRadius, 0) << "an arc without its radius";
    EXPECT_TRUE(PntCompare(e->FArcs[2].FCenter, {0, 0}));
    // This text has no HEADER section, so the unit number stays 0.
    EXPECT_EQ(dxf.InsUnits(), 0);
}

TEST(DxfReader, HeaderUnitsChangeNoCoordinate)
{
    TGroups groups = {{"  0", "SECTION"},   {"  2", "HEADER"}, {"  9", "$ACADVER"}, {"  1", "AC1015"},
                      {"  9", "$INSUNITS"}, {" 70", "4"},      {"  0", "ENDSEC"}};
    const TGroups entities = InEntities(TwoLines);
    groups.insert(groups.end(), entities.begin(), entities.end());
    TDXF dxf;
    dxf.Parse(DxfText(groups));
    EXPECT_EQ(dxf.InsUnits(), 4);
    EXPECT_TRUE(PntCompare(dxf.Entities()->FLines[0].FEnd, {30, 40}));
    const std::optional<QByteArray> xml = dxf.ToDrawingXml();
    ASSERT_TRUE(xml.has_value());
    // The coordinates keep their size whatever the header says, but y changes sign between the two
    // formats: DXF has y up and the sketch has y down, so 20 becomes -20.
    EXPECT_TRUE(
        xml->contains("<Segment tp=\"2\" bx=\"10.000000\" by=\"-20.000000\" ex=\"30.000000\" ey=\"-40.000000\" />"));
}

TEST(DxfReader, OnlyAGroupZeroNamingTheKindStartsAnEntity)
{
    // A layer called OUTLINE, a polyline, a spline and lines inside a block add nothing.
    TGroups groups = {{"  0", "SECTION"}, {"  2", "BLOCKS"}, {"  0", "BLOCK"},  {"  0", "LINE"},
                      {" 10", "1"},       {" 20", "1"},      {"  0", "ENDBLK"}, {"  0", "ENDSEC"}};
    // LINE appears here as part of a layer name, as a whole layer name and as a text's content,
    // none of them under group 0. The huge group 90 value has only one vertex behind it, so it
    // must not be taken as an amount to read or reserve.
    const TGroups entities = InEntities({{"  0", "LWPOLYLINE"},
                                         {"  8", "OUTLINE"},
                                         {" 90", "2000000000"},
                                         {" 10", "1"},
                                         {" 20", "2"},
                                         {"  0", "SPLINE"},
                                         {"  8", "LINE"},
                                         {" 10", "1"},
                                         {" 20", "2"},
                                         {"  0", "TEXT"},
                                         {"  1", "LINE"}});
    groups.insert(groups.end(), entities.begin(), entities.end());
    TDXF dxf;
    dxf.Parse(DxfText(groups));
    ASSERT_NE(dxf.Entities(), nullptr);
    EXPECT_TRUE(dxf.Entities()->FLines.empty());
    EXPECT_TRUE(dxf.Entities()->FPoints.empty());
    // An ENTITIES section with nothing usable in it still gives a document with empty Elements. No
    // document at all is the answer only when the section itself is absent.
    EXPECT_EQ(dxf.ToDrawingXml(), QByteArray("<?xml version=\"1.0\" encoding=\"windows-1251\" ?>\n<Varnholt.Drawing>\n "
                                             " <Elements />\n</Varnholt.Drawing>\n"));
}

TEST(DxfReader, AnyLineEndsAndCutOffTextsEnd)
{
    struct Case {
        QByteArray text;
        std::optional<size_t> lines; // none: no ENTITIES section read
    };
    // The cut-off cases are made from this text by searching for a marker and keeping what stands
    // before it.
    const QByteArray crlf = DxfText(InEntities(TwoLines));
    const Case cases[] = {
        {DxfText(InEntities(TwoLines), "\n"), 2},
        {DxfText(InEntities(TwoLines), "\r"), 2},
        {crlf.left(crlf.indexOf("ENDSEC")), 2},  // no ENDSEC: the section ends with the text
        {crlf.left(crlf.lastIndexOf(" 21")), 2}, // the last group code cut off: its end is (0, 0)
        {crlf + crlf, 2},                        // two sections: the last one counts
        {"  0\r\nSECTION\r\n  2\r\nENTITIES", 0},
        {"  0\r\nSECTION\r\n  2", std::nullopt},
    };
    for (const Case &c : cases) {
        TDXF dxf;
        dxf.Parse(c.text);
        // The assertion also guards the dereference below: when a line count is expected, the
        // entities are known to exist.
        ASSERT_EQ(dxf.Entities() != nullptr, c.lines.has_value()) << c.text.constData();
        if (c.lines) {
            EXPECT_EQ(dxf.Entities()->FLines.size(), *c.lines) << c.text.constData();
        }
    }
    // The second line still has its group 11 with the value 5, but without the y its end is (0, 0)
    // and not (5, 0).
    TDXF cut;
    cut.Parse(crlf.left(crlf.lastIndexOf(" 21")));
    EXPECT_TRUE(PntCompare(cut.Entities()->FLines[1].FEnd, {0, 0}));
}

TEST(DxfReader, ContoursAreTheLineEndsMovedToTheSmallestCoordinates)
{
    TDXF dxf;
    std::vector<TGeoPoint> points;
    ASSERT_TRUE(dxf.ParseContours(DxfText(InEntities(TwoLines)), points));
    // The smallest x is 5 and the smallest y is 20, each taken over all four ends. So (10, 20)
    // becomes (5, 0) and (5, 50) becomes (0, 30).
    const TGeoPoint expected[] = {{5, 0}, {25, 20}, {10, 5}, {0, 30}};
    ASSERT_EQ(points.size(), 4u);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(PntCompare(points[i], expected[i]))
            << i << ": " << double(points[i].X) << "," << double(points[i].Y);

    // Every x above 1,000,000: the bound starts there, so the smallest x keeps its distance.
    ASSERT_TRUE(dxf.ParseContours(
        DxfText(InEntities({{"  0", "LINE"}, {" 10", "1000010"}, {" 20", "5"}, {" 11", "1000020"}, {" 21", "7"}})),
        points));
    // 1000010 less the starting bound of 1000000 leaves 10, while the y of 5 lies below its bound
    // and is moved to 0. The first point would still be (5, 0) if the call had appended to the
    // vector instead of replacing its contents.
    EXPECT_EQ(points[0].X, 10);
    EXPECT_EQ(points[0].Y, 0);

    // A point is put in beforehand so that a failed call which cleared or filled the vector would
    // show.
    points = {{1, 1}};
    EXPECT_FALSE(dxf.ParseContours("  0\r\nSECTION\r\n  2\r\nHEADER\r\n  0\r\nENDSEC\r\n  0\r\nEOF\r\n", points));
    EXPECT_EQ(points.size(), 1u) << "left alone";
    TDXF none;
    none.Parse("  0\r\nEOF\r\n");
    EXPECT_FALSE(none.ToDrawingXml().has_value());

    float minX = 0, maxX = 0, minY = 0, maxY = 0;
    // The largest and smallest values are spread over both pixels, so taking either pixel as a
    // corner would fail.
    const vh::gdi::TPoint pixels[] = {{-3, 4}, {7, -2}};
    BoundsOfPixels(pixels, minX, maxX, minY, maxY);
    EXPECT_EQ((std::vector<float>{minX, maxX, minY, maxY}), (std::vector<float>{-3, 7, -2, 4}));
}

TEST(DxfReader, SurvivesRandomAndTruncatedTexts)
{
    // 1e999 is beyond the range of a double, and "nan" and "-" are no usable coordinates. None of
    // them may reach the XML as nan or inf.
    const QByteArray valid = DxfText(InEntities({{"  0", "ARC"},
                                                 {" 10", "1"},
                                                 {" 20", "2"},
                                                 {" 40", "3"},
                                                 {" 50", "4"},
                                                 {" 51", "5"},
                                                 {"  0", "CIRCLE"},
                                                 {" 10", "1"},
                                                 {" 20", "2"},
                                                 {" 40", "1e999"},
                                                 {"  0", "POINT"},
                                                 {" 10", "nan"},
                                                 {" 20", "-"}}));
    // Runs through every prefix, from the empty text to the whole one, so the cut falls inside
    // codes, values and line ends alike.
    for (qsizetype n = 0; n <= valid.size(); ++n) {
        TDXF dxf;
        dxf.Parse(valid.left(n));
        if (const std::optional<QByteArray> xml = dxf.ToDrawingXml()) {
            EXPECT_FALSE(xml->contains("nan") || xml->contains("inf")) << n;
        }
        std::vector<TGeoPoint> points;
        // The result is ignored because short prefixes have no ENTITIES section; the call only has
        // to return.
        dxf.ParseContours(valid.left(n), points);
    }
    // The fixed seed gives the same texts on each run, so a failing round can be repeated.
    QRandomGenerator random(20240607);
    // The zero byte in the middle would end a C string early, which is why the length comes from
    // sizeof, less one for the terminator.
    const char alphabet[] = " 0123456789-.\r\n\t\0SECTIONENTITIESLINEARCPOINTCIRCLE";
    for (int round = 0; round < 2000; ++round) {
        QByteArray text(int(random.bounded(400)), '\0');
        for (char &c : text)
            c = round % 2 ? char(random.bounded(256)) : alphabet[random.bounded(int(sizeof alphabet) - 1)];
        // Random bytes alone would hardly ever form a section, so every third round starts inside
        // a LINE. Odd and even rounds both get this start, for example 3 and 6.
        if (round % 3 == 0)
            text.prepend("  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nLINE\r\n");
        TDXF dxf;
        dxf.Parse(text);
        dxf.ToDrawingXml();
    }
}
