#include "designer/core/SystemParams.h"
#include "designer/model/DrawParams.h"
#include "designer/model/bar/ImpostDetail.h"
#include "designer/model/bar/ImpostDetailPoints.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/DrawTestSupport.h"
#include "designer/model/tests/JointTestSupport.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/text/Numbers.h"

#include <QImage>
#include <QRegularExpression>
#include <QtAlgorithms>
#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vh::gdi;

namespace {

TEST(ImpostDetail, RotatePointsLaysTheAxisAlongX)
{
    // An axis from (10, 10) towards (10, 110): direction (0, 1).
    TGeoPoint pts[] = {{10, 10}, {10, 110}, {20, 60}};
    RotatePoints(pts, 0, 1, {10, 60});
    EXPECT_NEAR(double(pts[0].X), -40, 1e-9);
    EXPECT_NEAR(double(pts[0].Y), 60, 1e-9);
    EXPECT_NEAR(double(pts[1].X), 60, 1e-9);
    EXPECT_NEAR(double(pts[1].Y), 60, 1e-9);
    EXPECT_NEAR(double(pts[2].X), 10, 1e-9);
    EXPECT_NEAR(double(pts[2].Y), 50, 1e-9) << "the right-hand side comes out on top";
}

TEST(ImpostDetail, EndAngleBadges)
{
    const double run30 = 20 / std::tan(30 * M_PI / 180); // end cut at 30° to the sides over 20 units
    struct Case {
        const char *name;
        std::array<TGeoPoint, 4> corners; // b2, e1, e2, b1 turned: top side then bottom side
        double atB, atE;
        bool shownB, shownE;
    };
    const Case cases[] = {
        {"square ends", {{{0, 0}, {100, 0}, {100, 20}, {0, 20}}}, 90, 90, false, false},
        {"30 degrees at b, square e", {{{0, 0}, {100, 0}, {100, 20}, {run30, 20}}}, 30, 90, true, false},
        {"45-degree mitres", {{{0, 0}, {100, 0}, {80, 20}, {20, 20}}}, 45, 45, false, false},
        {"30 degrees at e, slanting the other way", {{{0, 0}, {100 - run30, 0}, {100, 20}, {0, 20}}}, 90, 30,
         false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const TDetailEndAngles a = DetailEndAngles(c.corners);
        EXPECT_NEAR(a.AtB, c.atB, 1e-9);
        EXPECT_NEAR(a.AtE, c.atE, 1e-9);
        EXPECT_EQ(DetailEndAngleShown(a.AtB), c.shownB);
        EXPECT_EQ(DetailEndAngleShown(a.AtE), c.shownE);
    }
}

TEST(ImpostDetail, AnglesNearTheUsualOnesAreHidden)
{
    for (double hidden : {0.0, 0.09, 44.95, 45.05, 89.91, 90.0, 179.95})
        EXPECT_FALSE(DetailEndAngleShown(hidden)) << hidden;
    for (double shown : {0.1, 30.0, 44.8, 45.2, 89.8, 135.0})
        EXPECT_TRUE(DetailEndAngleShown(shown)) << shown;
}

// Detail pictures of the plain rectangle's bars at 1 mm per unit, strips 20 high. The mullion
// runs down from (500, 30) to (500, 570); turned about its middle it lies from x 230 to 770 with
// its b2-e1 side on top, its strip from (260, 290) to (740, 310).
struct DetailFixture : testing::Test {
    void SetUp() override
    {
        r.Frame.DrawParams = &params;
        params.Mode = TDrawParams::DetailMode;
        r.Mullion->PosFlags = r.Left->PosFlags = r.Right->PosFlags = 0x10;
        r.Top->PosFlags = r.Bottom->PosFlags = 0x20;
        vh::text::setDecimalSeparator('.');
    }
    void TearDown() override { vh::text::setDecimalSeparator(separator); }

    struct Margins {
        Extended width, height, top, bottom, left, right;
        friend bool operator==(const Margins &, const Margins &) = default;
        friend std::ostream &operator<<(std::ostream &os, const Margins &m)
        {
            return os << double(m.width) << " x " << double(m.height) << ", top " << double(m.top) << ", bottom "
                      << double(m.bottom) << ", left " << double(m.left) << ", right " << double(m.right);
        }
    };
    Margins Measure(TImpost &bar)
    {
        Margins m{};
        bar.MeasureDetails(m.width, m.height, m.top, m.bottom, m.left, m.right);
        return m;
    }
    void Draw(TImpost &bar)
    {
        Extended out[6];
        bar.DrawDetails(&dc, 1, out);
        for (Extended v : out)
            EXPECT_EQ(v, 0) << "nothing comes out while drawing";
    }
    std::vector<const RecordedCall *> Calls(const QString &name) const { return dc.callsNamed(name); }
    QStringList Texts() const
    {
        QStringList out;
        for (const RecordedCall *c : Calls("TextOut"))
            out << c->text;
        return out;
    }
    // The mark strips along the sides: the fills that are not black.
    std::vector<std::pair<Brush, TRect>> MarkStrips() const
    {
        std::vector<std::pair<Brush, TRect>> out;
        for (const RecordedCall *c : Calls("FillRgn"))
            if (*c->brush != Brush::solid(RGB(0, 0, 0)))
                out.emplace_back(*c->brush, c->region->boundingBox());
        return out;
    }
    void ClearOpenings()
    {
        r.Frame.Planes.clear();
        r.Frame.Sashes.clear();
    }
    // The openings left and right of the mullion; a sash in the right one when asked.
    void AddOpenings(bool sashRight)
    {
        auto plane = [](TMainFrame *owner, std::initializer_list<TGeoPoint *> corners) {
            auto p = std::make_unique<TPlane>(owner, TProfileRecord{});
            for (TGeoPoint *c : corners)
                p->AddVertex(c, nullptr);
            return p;
        };
        r.Frame.Planes.append(plane(&r.Frame, {&r.Left->b2, &r.Left->e1, &r.Mullion->e2, &r.Mullion->b1}));
        r.Frame.Planes.append(plane(&r.Frame, {&r.Mullion->b2, &r.Mullion->e1, &r.Right->b2, &r.Right->e1}));
        if (sashRight) {
            auto *sash = new TMainFrame;
            sash->ParentFrame = &r.Frame;
            sash->OwnPlane = plane(sash, {&r.Mullion->b2, &r.Mullion->e1, &r.Right->b2, &r.Right->e1});
            r.Frame.Sashes.append(std::unique_ptr<TMainFrame>(sash));
        }
    }

    PlainRectangle r;
    TDrawParams params;
    RecordingDeviceContext dc;
    QChar separator = vh::text::decimalSeparator();
};

TEST_F(DetailFixture, NothingWithoutAPictureOfMode3)
{
    for (int32_t mode : {0, 2}) {
        params.Mode = mode;
        EXPECT_EQ(Measure(*r.Mullion), (Margins{}));
        Draw(*r.Mullion);
    }
    r.Frame.DrawParams = nullptr;
    EXPECT_EQ(Measure(*r.Mullion), (Margins{}));
    Draw(*r.Mullion);
    EXPECT_TRUE(dc.calls().empty());
}

TEST_F(DetailFixture, MarginsOfAStraightImpost)
{
    struct Case {
        const char *name;
        int32_t flags;
        bool openings;
        Margins margins;
    };
    const Case cases[] = {
        // Label row 20 above the strip, the arrow 30 more; one chain line 20 below.
        {"default flags", 0xE57, false, {480, 20, 50, 20, 0, 0}},
        // The arrow goes left of the label row, which reaches 50 down; the chain below that.
        {"compact", 0xE57 | TDrawParams::CompactDetail, false, {480, 20, 20, 30, 50, 0}},
        // Sash marks take 16 on either side.
        {"with sash marks", 0xE57, true, {480, 20, 66, 36, 0, 0}},
        {"nothing but the chain", 0, false, {480, 20, 0, 20, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        params.Flags = c.flags;
        if (c.openings && r.Frame.Planes.isEmpty())
            AddOpenings(false);
        EXPECT_EQ(Measure(*r.Mullion), c.margins);
        EXPECT_POINT(r.Mullion->Mid, (TGeoPoint{500, 300}));
    }
}

TEST_F(DetailFixture, LabelArrowAndChainOfAStraightImpost)
{
    r.AddTransom(300, true);
    Draw(*r.Mullion);
    EXPECT_TRUE(Texts().contains("ИМПОСТ, ВЕРТ"));
    const auto fills = Calls("FillRgn");
    ASSERT_EQ(fills.size(), 1u) << "the arrow";
    // Pointing left (b above e), under the middle of the row.
    EXPECT_EQ(fills[0]->region->boundingBox(), (TRect{480, 240, 520, 270}));
    // From the lower end: the transom at 270 mm, then the overall 540 mm.
    EXPECT_TRUE(Texts().contains("270"));
    EXPECT_TRUE(Texts().contains("540"));
    EXPECT_EQ(dc.CurrentPen(), Pen{}) << "the pen is put back";
}

TEST_F(DetailFixture, OnlyUnusualCutAnglesGetBadges)
{
    // The b end cut at 30 degrees to the sides, the e end a 45-degree mitre.
    TImpost &m = *r.Mullion;
    m.b1 = {470, 60 + 60 / std::tan(30 * M_PI / 180)};
    m.e2 = {470, 600};
    Draw(m);
    QStringList angles;
    for (const RecordedCall *c : Calls("TextOut"))
        if (c->text.contains('.'))
            angles << c->text;
    EXPECT_EQ(angles, QStringList{"30.0"});
    ASSERT_EQ(Calls("Ellipse").size(), 1u);
    // The strip keeps the slant: 20 high at 30 degrees, its b1 corner runs 34.6 along.
    const auto moves = Calls("MoveTo");
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0]->args, (std::vector<int>{295, 310}));
}

TEST_F(DetailFixture, StripOfASashBarFromItsOverlapsOfAFrameBarFromItsOutline)
{
    params.Flags = 0;
    TImpost &bar = *r.Left; // b1 (0, 0), b2 (60, 60), e1 (60, 540), e2 (0, 600), mitred
    bar.OverlapB2 = {50, 50};
    bar.OverlapE1 = {50, 550};
    bar.OverlapE2 = {10, 590};
    bar.OverlapB1 = {10, 10};
    struct Case {
        const char *name;
        uint8_t kind;
        bool mechanicalB;
        QStringList outline;
    };
    const Case cases[] = {
        {"frame bar", 3, false,
         {"MoveTo(-270, 310)", "LineTo(-250, 290)", "LineTo(310, 290)", "LineTo(330, 310)", "LineTo(-270, 310)"}},
        {"sash bar", 1, false,
         {"MoveTo(-260, 310)", "LineTo(-240, 290)", "LineTo(300, 290)", "LineTo(320, 310)", "LineTo(-260, 310)"}},
        // Abutting the top bar: the b end is cut square along its inner side.
        {"frame bar abutting at b", 3, true,
         {"MoveTo(-210, 310)", "LineTo(-210, 290)", "LineTo(310, 290)", "LineTo(330, 310)", "LineTo(-210, 310)"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dc.clear();
        bar.Kind = static_cast<TBarKind>(c.kind);
        bar.Ends.JointKindB = c.mechanicalB ? TJointKind::Mechanical : TJointKind::Welded;
        bar.Ends.JointB.Flags = c.mechanicalB ? 2 : 0;
        Draw(bar);
        EXPECT_EQ(dc.callTexts().mid(0, 5), c.outline);
    }
}

TEST_F(DetailFixture, SidesWithoutSashesGetBlueStripsWithSashesGreen)
{
    const Brush blue = Brush::solid(RGB(0, 0, 255)), green = Brush::solid(RGB(0, 255, 0));
    // The b2-e1 side, toward the right opening, is on top.
    const TRect left{260, 317, 740, 323}, right{260, 277, 740, 283};
    for (bool sashRight : {false, true}) {
        SCOPED_TRACE(sashRight);
        ClearOpenings();
        AddOpenings(sashRight);
        dc.clear();
        Draw(*r.Mullion);
        EXPECT_EQ(MarkStrips(),
                  (std::vector<std::pair<Brush, TRect>>{{blue, left}, {sashRight ? green : blue, right}}));
    }
    // Compact: a plus where no sash rests, a chevron where one does, at the middles of the pieces.
    params.Flags |= TDrawParams::CompactDetail;
    dc.clear();
    Draw(*r.Mullion);
    EXPECT_TRUE(MarkStrips().empty());
    const QStringList calls = dc.callTexts();
    for (const char *stroke : {"MoveTo(495, 320)", "LineTo(505, 320)", "MoveTo(500, 315)", "LineTo(500, 325)",
                               "MoveTo(495, 275)", "LineTo(505, 280)", "MoveTo(495, 285)"})
        EXPECT_TRUE(calls.contains(stroke)) << stroke;
}

TEST_F(DetailFixture, ArcBarLabelShowsRadiusAndArcLengthAsWholeNumbers)
{
    const int32_t allowance = LN_ARCDELT;
    LN_ARCDELT = 100;
    TImpost &bar = *r.Top;
    MakeArcFrameBar(bar, 1174.56, 1234.56, true);
    bar.ZT = 'L';
    bar.PosFlags = 0x28;
    Draw(bar);
    LN_ARCDELT = allowance;
    QString label;
    for (const QString &text : Texts())
        if (text.startsWith("R="))
            label = text;
    const QRegularExpressionMatch m =
        QRegularExpression("^R=(\\d+), L=(\\d+), РАМА, ВЕРХ$").match(label);
    ASSERT_TRUE(m.hasMatch()) << label.toStdString();
    EXPECT_EQ(m.captured(1), "1235");
    // Half a circle of the outer radius, without the arc allowance the cut length carries.
    EXPECT_NEAR(m.captured(2).toInt(), 1234.56 * M_PI, 1);
    EXPECT_TRUE(Calls("Ellipse").empty()) << "radial ends show no angle";
}

TEST_F(DetailFixture, TheDrawingPassTurnsAboutTheMiddleTheMeasuringLeft)
{
    r.Mullion->b1 = {470, 40}; // a slanted cut at b: the strip's middle leaves the axis middle
    Measure(*r.Mullion);
    const TDetailBox strip = r.Mullion->Detail.Layout.StripBox;
    ASSERT_NEAR(double(strip.MidX()), 490, 1e-9);
    Draw(*r.Mullion);
    EXPECT_NEAR(double(r.Mullion->Detail.Layout.Centre.X), 490, 1e-9);
    EXPECT_NEAR(double(r.Mullion->Detail.Layout.Centre.Y), double(strip.MidY()), 1e-9);
}

TEST_F(DetailFixture, PaintedDetailStaysInItsMeasuredExtent)
{
    AddOpenings(true);
    const Margins m = Measure(*r.Mullion);
    const TDetailBox strip = r.Mullion->Detail.Layout.StripBox;
    const QRect extent(QPoint(int(strip.MinX - m.left), int(strip.MinY - m.top)),
                       QPoint(int(strip.MaxX + m.right), int(strip.MaxY + m.bottom)));
    QImage image(1000, 500, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        PaintDeviceContext paint(&image);
        Extended out[6];
        r.Mullion->DrawDetails(&paint, 1, out);
    }
    EXPECT_EQ(image.pixelColor(500, 280), QColor(0, 255, 0)) << "the right side, where the sash rests";
    EXPECT_EQ(image.pixelColor(500, 320), QColor(0, 0, 255)) << "the left side";
    EXPECT_EQ(image.pixelColor(500, 290), QColor(0, 0, 0)) << "the strip's top edge";
    EXPECT_EQ(image.pixelColor(500, 300), QColor(255, 255, 255)) << "inside the strip";
    EXPECT_EQ(image.pixelColor(510, 239), QColor(0, 0, 0)) << "the arrow's shaft";
    QRect painted;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != QColor(255, 255, 255))
                painted |= QRect(x, y, 1, 1);
    EXPECT_EQ(painted.top(), extent.top()) << "the arrow on top";
    // Within the extent; the chain's end ticks reach 3 below its last line.
    EXPECT_TRUE(extent.adjusted(0, 0, 1, 4).contains(painted))
        << painted.x() << "," << painted.y() << " " << painted.width() << "x" << painted.height();
}

// A device context whose lines fail, as a painting that runs out of memory would.
class FailingLines final : public DeviceContext {
public:
    TSize GetTextExtent(const QString &) const override { return {}; }

protected:
    void doMoveTo(TPoint) override {}
    void doLine(TPoint, TPoint) override { throw std::runtime_error("line"); }
    void doPolyline(std::span<const TPoint>) override {}
    void doPolygon(std::span<const TPoint>) override {}
    void doRectangle(const TRect &) override {}
    void doEllipse(const TRect &) override {}
    void doFillRect(const TRect &, const Brush &) override {}
    void doFillRgn(const Region &, const Brush &) override {}
    void doFrameRgn(const Region &, const Brush &, int, int) override {}
    void doTextOut(TPoint, const QString &) override {}
    void doDrawImage(TPoint, const QImage &) override {}
    bool doPlgBlt(const QImage &, TPoint, TPoint, TPoint) override { return true; }
};

TEST(ImpostDetail, TheDimensionChainFreesItsLinesWhenItsDrawingFails)
{
    // Three points 300 apart give two cumulative lines; the lines that a failing drawing leaves
    // behind would show as leaks in the sanitizer build.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails);
        PlainRectangle r;
        TImpost &bar = *r.Mullion;
        bar.Detail.Layout.Drawing = 1;
        bar.Detail.Layout.Extent = {0, 0, 1000, 100};
        TDetailPoints points;
        points.Add({100, 0}, TDetailPoints::EndAtB, &bar);
        points.Add({400, 0}, TDetailPoints::Abutting, &bar);
        points.Add({700, 0}, TDetailPoints::EndAtE, &bar);
        const TDetailFonts fonts;
        RecordingDeviceContext recording;
        FailingLines failing;
        if (fails) {
            EXPECT_THROW(bar.Detail.DrawDetailChain(&failing, points, 20, fonts), std::runtime_error);
            continue;
        }
        EXPECT_EQ(bar.Detail.DrawDetailChain(&recording, points, 20, fonts), 2);
        EXPECT_FALSE(recording.callsNamed("LineTo").empty());
    }
}

} // namespace
