// How an opening paints itself on a device context: its fill in the designer and in pictures,
// the hatches, the angle marks and the running number.
#include "designer/core/LocalSettings.h"
#include "designer/geometry/Points.h"
#include "designer/model/DrawParams.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <optional>

using vh::gdi::Brush;
using vh::gdi::BrushStyle;
using vh::gdi::HatchStyle;
using vh::gdi::RecordingDeviceContext;

namespace {

// The user's "GlassTone" setting while it lives; none leaves the attribute out.
struct GlassToneSetting {
    // Publishes this object's own Settings through the global LocalSettings, so it has to stay
    // alive through every draw that should see the tone.
    explicit GlassToneSetting(std::optional<QString> tone) : Settings(QStringLiteral("test"))
    {
        if (tone)
            Settings.SetUsrsText(QStringLiteral("GlassTone"), *tone);
        LocalSettings = &Settings;
    }
    // Sets the global to null rather than to an earlier value, so two of these must not be nested:
    // the inner one would take the setting away from the outer.
    ~GlassToneSetting() { LocalSettings = nullptr; }
    TLocalSettings Settings;
};

// A glazed rectangle of (0, 0) to (1000, 500) in a frame, drawn in the designer or, with
// parameters, in a picture.
struct DrawnOpening {
    // The cases below pass 1 for glass, -1 for a filling and -2 for no glass unit.
    explicit DrawnOpening(int32_t pack = 1)
    {
        Plane = Shapes::Rectangle(f);
        TGlassDescr glass;
        glass.PckTp = pack;
        Plane->SetGlassDescr(glass);
    }
    // The frame keeps a pointer to Params, so fields set after this call, such as a font or line
    // width, still reach the next drawing.
    void UsePicture(int32_t flags)
    {
        Params.Flags = flags;
        f.Frame.DrawParams = &Params;
    }
    // Empties the recorder before drawing, so the result, and whatever a test then reads from dc,
    // belongs to this one drawing.
    std::vector<const vh::gdi::RecordedCall *> Fills()
    {
        dc.clear();
        Plane->Draw(&dc, true, false);
        return dc.callsNamed(QStringLiteral("FillRgn"));
    }
    OpeningFixture f;
    TPlane *Plane = nullptr;
    TDrawParams Params;
    RecordingDeviceContext dc;
};

// Red sits in the low byte: 11187455 is 255 + 180 * 256 + 170 * 65536, that is red 255, green 180,
// blue 170.
constexpr vh::gdi::Color Pink = 11187455;

} // namespace

TEST(PlaneDraw, FillBySelectionGlassToneAndPictureMode)
{
    struct Case {
        const char *name;
        int32_t pack;
        bool selected;
        std::optional<int32_t> pictureFlags; // none: the designer
        std::optional<QString> tone;
        Brush fill;
    };
    // With red in the low byte the three glass tones differ only in red: 160 for tone 0, 80 for
    // tone 1 and 0 for tone 2, with green and blue at 255. A missing tone paints like tone 1. The
    // filling, 13158600, is a grey of 200 in each channel.
    const Case cases[] = {
        {"selected in the designer", 1, true, {}, {}, Brush::solid(Pink)},
        {"selected in a picture keeps its glass", 1, true, 1, {}, Brush::solid(16777040)},
        {"tone missing", 1, false, {}, {}, Brush::solid(16777040)},
        {"tone 0", 1, false, {}, QStringLiteral("0"), Brush::solid(16777120)},
        {"tone 1", 1, false, {}, QStringLiteral("1"), Brush::solid(16777040)},
        {"tone 2", 1, false, {}, QStringLiteral("2"), Brush::solid(16776960)},
        {"filling", -1, false, {}, {}, Brush::solid(13158600)},
        {"filling in black and white", -1, false, 1 | 0x100, {}, Brush::hatched(HatchStyle::DiagCross, 0)},
        {"glass in black and white", 1, false, 1 | 0x100, {}, Brush::solid(0xFFFFFF)},
        {"no glass unit", -2, false, {}, {}, Brush::solid(0xFFFFFF)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Has to exist before Fills draws, and being declared ahead of the opening it also
        // outlives it.
        GlassToneSetting tone(c.tone);
        DrawnOpening o(c.pack);
        o.Plane->Selected = c.selected;
        if (c.pictureFlags)
            o.UsePicture(*c.pictureFlags);
        const auto fills = o.Fills();
        ASSERT_FALSE(fills.empty());
        // The first FillRgn is the basic fill; hatches follow it as further calls, so only the
        // front one is compared here.
        EXPECT_EQ(*fills.front()->brush, c.fill);
        EXPECT_EQ(*fills.front()->region, o.Plane->GetRegion());
        EXPECT_EQ(o.dc.GetBkColor(), vh::gdi::RGB(255, 255, 255)) << "the background colour is put back";
    }
}

TEST(PlaneDraw, NoGlassUnitMarkOnlyInBlackAndWhitePictures)
{
    for (const bool bw : {false, true}) {
        DrawnOpening o(-2);
        // The | binds tighter than ?:, so the flags are 0x101 for black and white and 1 for
        // colour.
        o.UsePicture(bw ? 1 | 0x100 : 1);
        o.Params.FontName = QStringLiteral("Tahoma");
        o.Params.FontSize = 18;
        o.Fills();
        const auto texts = o.dc.callsNamed(QStringLiteral("TextOut"));
        if (!bw) {
            EXPECT_TRUE(texts.empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0]->text, QStringLiteral("Без СП"));
        // The bars inset all four sides by 42, so the box centre is the same with or without the
        // inset: (42 + 958) / 2 = 500 and (42 + 458) / 2 = 250.
        EXPECT_EQ(texts[0]->args, (std::vector<int>{500, 250})) << "top-centre at the box centre";
        EXPECT_EQ(texts[0]->state.font.name, QStringLiteral("Tahoma"));
        EXPECT_EQ(texts[0]->state.font.height, 18);
        EXPECT_EQ(texts[0]->state.font.weight, 700);
        EXPECT_EQ(texts[0]->state.textAlign, vh::gdi::TA_CENTER | vh::gdi::TA_TOP);
    }
}

TEST(PlaneDraw, NetAndExclusionHatchesAndTheBeadRing)
{
    // The net: red in the designer and in colour pictures, black when the picture shows no colour.
    for (const auto &[flags, colour] :
         {std::pair<std::optional<int32_t>, vh::gdi::Color>{std::nullopt, 255}, {1, 255}, {0, 0}}) {
        DrawnOpening o;
        o.f.Frame.MosNetItemId = 7;
        // Asks whether flags were given, not whether they are nonzero: the case with flags 0 is
        // still a picture, while the empty one stays in the designer.
        if (flags)
            o.UsePicture(*flags);
        const auto fills = o.Fills();
        // Two fills are expected in all three cases, even with flags 0, where an opening without a
        // net draws nothing. The net comes second and so lies over the first.
        ASSERT_EQ(fills.size(), 2u);
        EXPECT_EQ(*fills[1]->brush, Brush::hatched(HatchStyle::Cross, colour));
        EXPECT_EQ(*fills[1]->region, o.Plane->GetRegion());
    }
    {
        DrawnOpening o;
        o.UsePicture(0);
        EXPECT_TRUE(o.Fills().empty()) << "a picture without bit 0 shows only nets";
        // Looks at calls of every kind, so a stray line or text would fail here too, not just a
        // fill.
        EXPECT_TRUE(o.dc.calls().empty());
    }

    const Brush hatch = Brush::hatched(HatchStyle::BDiagonal, 0);
    DrawnOpening o;
    o.Plane->Excluded = 1;
    auto fills = o.Fills();
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(*fills[1]->brush, hatch);
    EXPECT_EQ(*fills[1]->region, o.Plane->GetRegion());

    // The opening's own flag is cleared first, so that the second fill can come only from the
    // bead.
    o.Plane->Excluded = 0;
    o.Plane->BeadExcluded = 1;
    fills = o.Fills();
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(*fills[1]->brush, hatch);
    // The band between the outline and the inset opening: 1000 * 500 - 916 * 416 = 118944 in area.
    const vh::gdi::Region ring = o.Plane->GetOutlineRegion().subtracted(o.Plane->GetRegion());
    // Without this check, the comparison below could also pass on two empty regions.
    EXPECT_FALSE(ring.isEmpty());
    EXPECT_EQ(*fills[1]->region, ring);
    o.dc.clear();
    o.Plane->Draw(&o.dc, false, false);
    EXPECT_EQ(o.dc.callsNamed(QStringLiteral("FillRgn")).size(), 1u) << "the ring only in the full drawing";
    EXPECT_TRUE(o.dc.callsNamed(QStringLiteral("FrameRgn")).empty());
}

TEST(PlaneDraw, ViewSwitchesAndMissingContext)
{
    // The windows outlive the frame, which forgets itself in its window when destroyed.
    FakeDesignWindow window;
    // Both switches are plain fields, so the test can flip them while the frame already points to
    // this window.
    struct View final : FakeDesignWindow {
        bool AxisView() const override { return Axis; }
        bool SurfaceView() const override { return Surface; }
        bool Axis = true, Surface = false;
    } view;
    DrawnOpening o;
    o.f.Frame.OwnerForm = &window;
    // A missing context is accepted and reported as success.
    EXPECT_TRUE(o.Plane->Draw(nullptr, true, false));
    EXPECT_EQ(o.Fills().size(), 1u);
    o.f.Frame.OwnerForm = &view;
    EXPECT_TRUE(o.Fills().empty()) << "the axis view draws no openings";
    // Axis stays true, so this shows that the surface view brings the openings back even while the
    // axis view is on.
    view.Surface = true;
    EXPECT_EQ(o.Fills().size(), 1u);
    const auto texts = o.dc.callsNamed(QStringLiteral("TextOut"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, QStringLiteral("Plane № 0"));
}

TEST(PlaneDraw, AngleMarksOnCornersThatAreNoRightAngle)
{
    struct AnglesWindow final : FakeDesignWindow {
        bool ShowAnglesDown() const override { return true; }
    } window; // outlives the frame, which forgets itself in its window when destroyed
    // Two corners of 135 degrees, three right angles.
    OpeningFixture f;
    // The 135 degree corners are (1000, 500) and (500, 1000), at the two ends of the slanted side.
    // The angles add up as a pentagon's must: 3 * 90 + 2 * 135 = 540.
    TPlane *plane = f.Open({{{0, 0}}, {{1000, 0}}, {{1000, 500}}, {{500, 1000}}, {{0, 1000}}});
    RecordingDeviceContext dc;
    plane->DrawDimensions(&dc, false);
    EXPECT_TRUE(dc.calls().empty()) << "without the window's angle button nothing";

    // Passing true draws the marks without any window asking for them, and in black; further down
    // the window asks instead and they turn red.
    plane->DrawDimensions(&dc, true);
    const auto texts = dc.callsNamed(QStringLiteral("TextOut"));
    ASSERT_EQ(texts.size(), 2u);
    for (const auto *text : texts) {
        EXPECT_EQ(text->text, QStringLiteral("135") + QChar(176));
        EXPECT_EQ(text->state.font.name, QStringLiteral("Times New Roman"));
        EXPECT_EQ(text->state.font.weight, 700);
        EXPECT_EQ(text->state.font.height, 15);
        EXPECT_EQ(text->state.textColor, 0u);
    }
    // The first mark sits at the corner at (1000, 500) inset, its bisector pointing into the
    // opening toward the lower left: the text is turned upright and aligned bottom-right.
    EXPECT_EQ(texts[0]->state.textAlign, vh::gdi::TA_BOTTOM | vh::gdi::TA_RIGHT);
    const auto arcs = dc.callsNamed(QStringLiteral("Polyline"));
    ASSERT_EQ(arcs.size(), 2u);
    // Each point is recorded as an x and a y, so 202 numbers make 101 points, or 100 short chords
    // per arc.
    EXPECT_EQ(arcs[0]->args.size(), 202u) << "101 points";
    EXPECT_EQ(arcs[0]->state.pen, vh::gdi::Pen::dashed(0, 1));

    f.Frame.OwnerForm = &window;
    dc.clear();
    plane->DrawDimensions(&dc, false);
    const auto red = dc.callsNamed(QStringLiteral("Polyline"));
    ASSERT_EQ(red.size(), 2u);
    EXPECT_EQ(red[0]->state.pen, vh::gdi::Pen::dashed(255, 1)) << "red in the designer";
}

TEST(PlaneDraw, RunningNumberOnlyInNumberedPictures)
{
    DrawnOpening o;
    RecordingDeviceContext dc;
    o.Plane->DrawNumber(&dc, false);
    EXPECT_TRUE(dc.calls().empty());
    o.UsePicture(0x4000);
    o.Params.FontSizeNum = 12;
    // The counter holds the last number given out: it is raised first and then drawn, so 4 leads
    // to the text 5.
    o.Params.PlaneCounter = 4;
    // A skipped opening must not use up a number either; the count of exactly 5 after the next
    // call proves that.
    o.Plane->DrawNumber(&dc, true);
    EXPECT_TRUE(dc.calls().empty()) << "skipped";
    o.Plane->DrawNumber(&dc, false);
    EXPECT_EQ(o.Params.PlaneCounter, 5);
    const auto texts = dc.callsNamed(QStringLiteral("TextOut"));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, QStringLiteral("5"));
    EXPECT_EQ(texts[0]->state.font.height, 12);
    const auto circles = dc.callsNamed(QStringLiteral("Ellipse"));
    ASSERT_EQ(circles.size(), 1u);
    // The diameter is the font height plus 4, here 16. The inset box is (42, 42) to (958, 458), so
    // the circle spans (500, 442) to (516, 458): its left edge, not its middle, is on the centre
    // line, and it rests on the bottom of the box.
    const int d = 12 + 4;
    const vh::gdi::TRect box = o.Plane->GetRegion().boundingBox();
    const int left = (box.Left + box.Right) / 2;
    EXPECT_EQ(circles[0]->args, (std::vector<int>{left, box.Bottom - d, left + d, box.Bottom}));
}

TEST(PlaneDraw, OutlineOnlyEndPointsFollowTheJointAtTheCorner)
{
    // The top side's corner (0, 0), where the left bar meets it; W2 is 42 on both bars. a runs
    // along the left side, b along the top.
    struct Case {
        const char *name;
        bool linked;            // the top bar has the left bar as its neighbour there
        bool neighbourEndsHere; // else the left bar runs past the corner
        TJointKind kind;
        uint8_t flags;
        TGeoPoint end;
    };
    // The two bits swap roles with the bar whose joint is read: bit 2 at the neighbour's end and
    // bit 1 at the bar's own end both give (0, 42), while the opposite pairs give the full inset
    // (42, 42).
    const Case cases[] = {
        {"no neighbour", false, true, TJointKind::Welded, 0, {0, 0}},
        {"welded", true, true, TJointKind::Welded, 0, {42, 42}},
        {"mechanical, neighbour's end with bit 2", true, true, TJointKind::Mechanical, 2, {0, 42}},
        {"mechanical, neighbour's end with bit 1", true, true, TJointKind::Mechanical, 1, {42, 42}},
        {"mechanical without either bit", true, true, TJointKind::Mechanical, 0, {0, 0}},
        {"mechanical, own end with bit 2", true, false, TJointKind::Mechanical, 2, {42, 42}},
        {"mechanical, own end with bit 1", true, false, TJointKind::Mechanical, 1, {0, 42}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DrawnOpening o;
        TImpost *top = o.f.Bars[0];
        TImpost *left = o.f.Bars[3];
        const TGeoPoint corner{0, 0};
        // The corner is matched against the b1 and b2 points of end b; if neither fits, end e is
        // taken without a check, so the corner must belong to one end of each bar. This has to run
        // before the left bar's points are moved below.
        TGeoPoint *topEnd = PntEqual(&top->b1, &corner) || PntEqual(&top->b2, &corner) ? &top->b : &top->e;
        TGeoPoint *leftEnd = PntEqual(&left->b1, &corner) || PntEqual(&left->b2, &corner) ? &left->b : &left->e;
        // The conditional yields the link field itself, so the neighbour is stored at the same end
        // of the top bar that was found above.
        if (c.linked)
            (topEnd == &top->b ? top->Links.NeighbourB : top->Links.NeighbourE) = left;
        TImpost *jointBar = c.neighbourEndsHere ? left : top;
        TGeoPoint *jointEnd = c.neighbourEndsHere ? leftEnd : topEnd;
        if (!c.neighbourEndsHere) {
            // The left bar's end corners move 60 up: the corner lies on its inner line only.
            const bool atB = leftEnd == &left->b;
            // The left bar is vertical, so changing only Y, from 0 to -60 at this end, keeps its
            // inner line at x = 0.
            for (TGeoPoint *p : {atB ? &left->b1 : &left->e1, atB ? &left->b2 : &left->e2})
                p->Y -= 60;
        }
        // EndJoint hands back pointers, so the kind and flags are written into the bar itself and
        // are in place before OutlineEndPoint reads them.
        const auto [kind, joint] = jointBar->EndJoint(jointEnd);
        *kind = c.kind;
        joint->Flags = c.flags;
        const TGeoPoint end = o.Plane->OutlineEndPoint(0, true);
        EXPECT_DOUBLE_EQ(end.X, c.end.X);
        EXPECT_DOUBLE_EQ(end.Y, c.end.Y);
    }
}

TEST(PlaneDraw, OutlineOnlyDrawing)
{
    // Bars without neighbours: each side runs from corner to corner.
    DrawnOpening o;
    o.UsePicture(1);
    o.Params.LineWidth = 3;
    o.dc.clear();
    o.Plane->Draw(&o.dc, true, true);
    QStringList lines;
    for (const auto &call : o.dc.calls()) {
        // No other call may appear, so outline drawing must leave out fills and texts; the pen is
        // checked through the state stored with each line.
        EXPECT_TRUE(call.name == QStringLiteral("MoveTo") || call.name == QStringLiteral("LineTo"))
            << call.toString().toStdString();
        if (call.name == QStringLiteral("LineTo")) {
            EXPECT_EQ(call.state.pen, vh::gdi::Pen::solid(0, 3));
        }
        lines << call.toString();
    }
    // Every side starts with its own MoveTo, even at the point where the last one ended, because a
    // joint can give the two sides different end points.
    EXPECT_EQ(lines, (QStringList{"MoveTo(0, 0)", "LineTo(1000, 0)", "MoveTo(1000, 0)", "LineTo(1000, 500)",
                                  "MoveTo(1000, 500)", "LineTo(0, 500)", "MoveTo(0, 500)", "LineTo(0, 0)"}));

    // The net picture frames the light of the sash's own opening.
    o.Params.Mode = 7;
    // The copy comes without an owner, so the frame is set by hand on the next line.
    o.f.Frame.OwnPlane = TPlane::CreateCopy(*o.Plane);
    o.f.Frame.OwnPlane->Owner = &o.f.Frame;
    o.dc.clear();
    o.Plane->Draw(&o.dc, true, true);
    const auto frames = o.dc.callsNamed(QStringLiteral("FrameRgn"));
    ASSERT_EQ(frames.size(), 1u);
    // The frame is as thick as LineWidth, 3 in both directions.
    EXPECT_EQ(frames[0]->args, (std::vector<int>{3, 3}));
    EXPECT_EQ(*frames[0]->region, o.Plane->RegionOfSegments(o.Plane->LightContour(0)));
}
