// The picture streams of an opening: header, dimension lines, marker, contour polyline and arc
// labels, and the transform all pictures of one opening share.
#include "designer/model/DrawParams.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "platform/binary/BinaryIO.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <QBuffer>
#include <gtest/gtest.h>

namespace {

// A picture stream taken apart: the header, each record's type in order, the contour's points
// and the labels' values.
struct ParsedPicture {
    double Aspect = 0;
    uint8_t Layout = 0;
    // Holds one entry for each record, including those whose body is skipped, so a test can
    // compare the exact sequence.
    std::vector<int32_t> Types;
    std::vector<std::pair<float, float>> Contour;
    std::vector<double> Labels; // radius and height values of records 6 and 7
};

// Reads the header as an 8-byte double and one byte, then records up to the end of the data: a
// 32-bit type, a 32-bit length and the body. For types 4, 6 and 7 the length does not cover the
// whole record, so they need their own branches.
ParsedPicture Parse(const QByteArray &bytes)
{
    ParsedPicture p;
    vh::bin::BinaryReader in(bytes);
    p.Aspect = in.f64();
    p.Layout = in.u8();
    while (!in.atEnd()) {
        const int32_t type = in.i32();
        const int32_t length = in.i32();
        p.Types.push_back(type);
        if (type == 2) {
            // A point is two 4-byte floats, so a length of 32 gives 4 points. The length must be a
            // multiple of 8, or the rest would be read as the next record's type.
            for (int i = 0; i < length / 8; ++i) {
                // x is read in its own statement because C++ does not fix the order in which
                // arguments are evaluated; two reads inside the call could swap x and y.
                const float x = in.f32();
                p.Contour.emplace_back(x, in.f32());
            }
        } else if (type == 4) {
            // A double and a byte follow the counted bytes. They must be consumed too, or the next
            // type would be read from the wrong place.
            in.skip(length);
            in.f64();
            in.u8();
        } else if (type == 6 || type == 7) {
            // The label's value lies behind the counted bytes, not within them.
            in.skip(length);
            p.Labels.push_back(in.f64());
        } else {
            in.skip(length);
        }
    }
    return p;
}

// The records after the dimension lines.
std::vector<int32_t> AfterLines(const ParsedPicture &p)
{
    // Finds the end of the leading run of 4s; the check below then fails if another 4 turns up
    // later. With nothing but 4s the result is empty.
    auto it = std::find_if(p.Types.begin(), p.Types.end(), [](int32_t t) { return t != 4; });
    EXPECT_TRUE(std::all_of(it, p.Types.end(), [](int32_t t) { return t != 4; }));
    return {it, p.Types.end()};
}

// An opening of the fixture with reference data that shrinks its glass by 10 units.
struct StreamedOpening {
    StreamedOpening()
    {
        f.Frame.OVBase = &Lookup;
        Lookup.GlassDeltas[{0, 0}] = 10;
    }
    // The buffer is handed over unopened and must come back positioned at 0; data() returns all
    // bytes wherever the position is.
    QByteArray Plain(TPlane *plane)
    {
        QBuffer buffer;
        plane->WriteGlassContourPlain(buffer);
        EXPECT_EQ(buffer.pos(), 0) << "left at the start";
        return buffer.data();
    }
    // Declared before the fixture, and so destroyed after it, because the frame keeps a pointer to
    // this object.
    FakeProfileLookup Lookup;
    OpeningFixture f;
};

} // namespace

TEST(PlaneStreams, RectangleCircleAndArchedOpening)
{
    struct Case {
        const char *name;
        std::function<TPlane *(OpeningFixture &)> shape;
        double aspect;
        bool circular;
        size_t contourPoints;
        std::vector<int32_t> afterLines;
    };
    // The point counts fit 49 for each arc and one for each straight side: 2 * 49 = 98, 49 + 3 =
    // 52, 49 + 1 = 50.
    const Case cases[] = {
        {"rectangle", Shapes::Rectangle, 2.0, false, 4, {9, 2}},
        {"circle of two arcs",
         [](OpeningFixture &f) { return f.Open({{{0, 500}, TGeoPoint{500, 0}}, {{1000, 500}, TGeoPoint{500, 1000}}}); },
         1.0, true, 98, {9, 2, 6, 6}},
        {"one arc and three straight sides", Shapes::ArchedTop, 2.0, false, 52, {9, 2, 6, 7}},
        {"an arc with its chord", Shapes::ArcWithChord, 2.0, false, 50, {9, 2, 6, 7}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh opening for each case keeps the bars of one shape out of the next.
        StreamedOpening o;
        TPlane *plane = c.shape(o.f);
        const ParsedPicture p = Parse(o.Plain(plane));
        // The ratio is that of the 1000 by 500 opening. A glass of 980 by 480 would give 2.04,
        // which is outside the tolerance.
        EXPECT_NEAR(p.Aspect, c.aspect, 0.02);
        if (c.circular) {
            EXPECT_EQ(p.Layout, 3);
            EXPECT_EQ(p.Types, c.afterLines) << "no dimension lines";
        } else {
            // Only this one bit is checked here, while a circular picture must match the whole
            // byte.
            EXPECT_EQ(p.Layout & 16, 16);
            EXPECT_GE(std::count(p.Types.begin(), p.Types.end(), 4), 2) << "a width and a height at least";
            EXPECT_EQ(AfterLines(p), c.afterLines);
        }
        EXPECT_EQ(p.Contour.size(), c.contourPoints);
        for (const auto &[x, y] : p.Contour) {
            EXPECT_GE(x, -0.01f);
            EXPECT_LE(x, 1.01f) << "the larger side spans 0 to 1";
            EXPECT_GE(y, -0.01f);
        }
    }
}

TEST(PlaneStreams, LightAndGlassPicturesShareOriginAndFactor)
{
    StreamedOpening o;
    TPlane *plane = Shapes::ArchedTop(o.f);
    QBuffer light, glass;
    plane->WriteContourWithBars(light);
    plane->WriteGlassContour(glass);
    EXPECT_EQ(light.pos(), 0);
    EXPECT_EQ(glass.pos(), 0);
    const ParsedPicture l = Parse(light.data()), g = Parse(glass.data());
    EXPECT_DOUBLE_EQ(l.Aspect, g.Aspect);

    const TPictureTransform transform = plane->PictureTransform();
    const std::vector<TPrimInf> lightContour = plane->LightContour(0), glassContour = plane->GlassContour();
    // Calling front() on an empty vector is undefined, so the test stops here if either contour is
    // empty.
    ASSERT_FALSE(l.Contour.empty());
    ASSERT_FALSE(g.Contour.empty());
    // The comparison is exact, so the stream must hold the very floats that Map yields for the
    // contour's first point.
    EXPECT_EQ(l.Contour.front(), transform.Map(lightContour.front().Start));
    EXPECT_EQ(g.Contour.front(), transform.Map(glassContour.front().Start));
    EXPECT_NE(l.Contour.front(), g.Contour.front()) << "two different contours in one frame of reference";

    // The plain glass picture is the glass picture of an opening without muntins.
    EXPECT_EQ(o.Plain(plane), glass.data());
}

TEST(PlaneStreams, AutomationPictureTakesArcsOfOneCircleAsOne)
{
    struct Case {
        const char *name;
        std::function<TPlane *(OpeningFixture &)> shape;
        bool circular;
        QStringList labels;
    };
    // Two arcs of one circle give a single label here, where the plain stream carries two records
    // of type 6. For the arched top the height is 715 - 520.7 = 194.3, shown as 194.
    const Case cases[] = {
        {"rectangle", Shapes::Rectangle, false, {}},
        {"two arcs of one circle",
         [](OpeningFixture &f) { return f.Open({{{0, 500}, TGeoPoint{500, 0}}, {{1000, 500}, TGeoPoint{500, 1000}}}); },
         true, {"R=490"}},
        // The glass lies 10 inside: the chord rises by 10 under a radius of 490.
        {"an arc with its chord", Shapes::ArcWithChord, true, {"R=490 H=480"}},
        // Radius 715 over a chord of 980: 715 - sqrt(715² - 490²).
        {"one arc and three straight sides", Shapes::ArchedTop, false, {"R=715 H=194"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        StreamedOpening o;
        TPlane *plane = c.shape(o.f);
        EXPECT_EQ(TPlane::CountsAsCircularInPicture(plane->AutomationContour()), c.circular);
        vh::gdi::RecordingDeviceContext dc;
        plane->DrawGlassDimensions(&dc);
        QStringList labels;
        // Other texts drawn are ignored; the R= labels must match in number and order.
        for (const auto *call : dc.callsNamed(QStringLiteral("TextOut")))
            if (call->text.startsWith(QStringLiteral("R=")))
                labels << call->text;
        EXPECT_EQ(labels, c.labels);
    }
}

TEST(PlaneStreams, AutomationPictureMeasuresItsRoom)
{
    StreamedOpening o;
    TPlane *plane = Shapes::ArchedTop(o.f);
    TGeoPoint min, max;
    // Starting at -1 makes an entry that the call leaves untouched fail its check below.
    double margins[4] = {-1, -1, -1, -1};
    plane->MeasureGlassDimensions(min, max, margins);
    // The extent is that of the glass: 10 inside the opening's 0 to 1000 across, and 10 short of
    // its 500 in y.
    EXPECT_NEAR(static_cast<double>(min.X), 10, 1e-6);
    EXPECT_NEAR(static_cast<double>(max.X), 990, 1e-6);
    EXPECT_NEAR(static_cast<double>(max.Y), 490, 1e-6);
    EXPECT_EQ(margins[0], 20) << "one arc label, no muntin rows";
    EXPECT_GT(margins[1], 0) << "the horizontal rows";
    EXPECT_GT(margins[2], 0) << "the vertical rows";
    EXPECT_EQ(margins[3], 0) << "no muntins";

    TDrawParams params;
    params.Flags = 1; // no dimension lines asked for
    o.f.Frame.DrawParams = &params;
    // The margins still hold the first call's values, so the zeros expected next show that this
    // call overwrites them.
    plane->MeasureGlassDimensions(min, max, margins);
    EXPECT_EQ(std::vector<double>(std::begin(margins), std::end(margins)), (std::vector<double>{0, 0, 0, 0}));
}
