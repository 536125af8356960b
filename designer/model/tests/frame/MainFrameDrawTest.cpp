/*
 * Draws constructions into a recorder of drawing calls or onto real images and checks what
 * appears, in which order and what is left behind. Bars that write their own label turn the
 * drawing order into a list of texts, and marks are compared as recorded lines. Drawing parameters
 * hang on the frame by a raw pointer and are passed down to the sashes, together with counters
 * that the target searches run up. The bitmap tests also check that points, scale and parameters
 * are put back, even when the drawing throws.
 */
#include "designer/core/LocalSettings.h"
#include "designer/model/DrawParams.h"
#include "designer/model/tests/DrawTestSupport.h"
#include "designer/model/tests/JointTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "platform/gdi/PaintDeviceContext.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <stdexcept>

namespace {

using vh::gdi::RecordingDeviceContext;

// A bar that writes its label where it draws, so that the recorded calls show the drawing
// order; it can note the picture flags it was drawn with, or throw.
class LabelBar : public PlainBar {
public:
    using PlainBar::PlainBar;
    static std::unique_ptr<TImpost> Make(TMainFrame *owner, uint8_t profType)
    {
        return std::make_unique<LabelBar>(owner, profType);
    }
    void Draw(vh::gdi::DeviceContext *dc) override
    {
        if (Throws)
            throw std::runtime_error("broken bar");
        if (FlagsSeen) {
            // The parameters are read from the root frame, so a bar in a sash sees the same ones;
            // -1 stands for a drawing without parameters.
            const TDrawParams *p = GetRootFrame(Owner)->DrawParams;
            FlagsSeen->push_back(p ? p->Flags : -1);
        }
        dc->TextOut(0, 0, Label);
    }

    QString Label;
    bool Throws = false;
    std::vector<int32_t> *FlagsSeen = nullptr;
};

// The cast is unchecked: the bar must come from LabelBar::Make.
LabelBar &Labelled(TImpost *bar) { return static_cast<LabelBar &>(*bar); }

QStringList CallsNamed(const RecordingDeviceContext &dc, std::initializer_list<const char *> names)
{
    // The recorded order is kept. Texts give just their wording, other calls their full form, such
    // as "MoveTo(100, 100)".
    QStringList out;
    for (const vh::gdi::RecordedCall &c : dc.calls())
        for (const char *name : names)
            if (c.name == QLatin1String(name))
                out << (c.name == QLatin1String("TextOut") ? c.text : c.toString());
    return out;
}

QStringList Texts(const RecordingDeviceContext &dc) { return CallsNamed(dc, {"TextOut"}); }

// An opening on four points that it keeps.
struct OwnedOpening {
    // The openings made below hold the addresses of these points, so this object must stay where
    // it is for as long as such an opening is used.
    std::array<TGeoPoint, 4> Points;
    std::unique_ptr<TPlane> Make(TMainFrame *owner)
    {
        auto plane = std::make_unique<TPlane>(owner, TProfileRecord{});
        for (TGeoPoint &p : Points)
            plane->AddVertex(&p, nullptr);
        return plane;
    }
};

// The rectangle frame of label bars L, B, R, T and the mullion M, in that numbering order, the
// whole frame its outer opening.
struct LabelledFrame : RectangleFrame {
    OwnedOpening Outer{{TGeoPoint{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}};
    OwnedOpening SashOuter{{TGeoPoint{60, 60}, {470, 60}, {470, 540}, {60, 540}}};

    LabelledFrame() : RectangleFrame(&LabelBar::Make)
    {
        const std::pair<TImpost *, const char *> names[] = {
            {Left, "L"}, {Bottom, "B"}, {Right, "R"}, {Top, "T"}, {Mullion, "M"}};
        for (auto [bar, name] : names)
            Labelled(bar).Label = QString::fromLatin1(name);
        // The expected label lists below follow this order.
        Frame.SortedBars = {Left, Bottom, Right, Top, Mullion};
        Frame.OuterPlanes.append(Outer.Make(&Frame));
    }
    // A sash in the left opening with one sash bar of that label, and that many outer openings.
    TMainFrame *AddSash(const QString &label, int outerPlanes = 0)
    {
        // Every call makes a new opening on the same corners, so several sashes can lie on top of
        // each other; the tests care about their order and number, not their place.
        TMainFrame *sash = FillWithSash(AddOpening({&Left->b2, &Mullion->b1, &Mullion->e2, &Bottom->b2}));
        sash->OVBase = &Lookup;
        TImpost *bar = sash->Bars.append(LabelBar::Make(sash, 3));
        bar->Kind = TBarKind::SashBar;
        Labelled(bar).Label = label;
        sash->SortedBars = {bar};
        for (int i = 0; i < outerPlanes; ++i)
            sash->OuterPlanes.append(SashOuter.Make(sash));
        return sash;
    }
};

TEST(MainFrameDraw, HingeSignOrdersBarsSashesAndCoverStrips)
{
    struct Case {
        int32_t hingeSign;
        QStringList order;
    };
    const Case cases[] = {
        {+1, {"S", "L", "R", "T", "M"}},           // sashes first, bars over them, no cover strips
        {-1, {"L", "B", "R", "T", "M", "S", "B"}}, // bars, sashes, cover strips again
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hingeSign);
        LabelledFrame f;
        // Profile type 6 makes the bottom bar a cover strip, so "B" is missing from the first
        // expected order and comes twice in the second.
        f.Bottom->ProfType = 6;
        f.AddSash(QStringLiteral("S"));
        f.Frame.HingeSign = c.hingeSign;
        RecordingDeviceContext dc;
        EXPECT_TRUE(f.Frame.Draw(&dc, nullptr, 1000, 600));
        EXPECT_EQ(Texts(dc), c.order);
        ASSERT_FALSE(dc.calls().empty());
        EXPECT_EQ(dc.calls().front().name, QStringLiteral("FillRgn")) << "the outer opening is filled first";
    }
}

TEST(MainFrameDraw, SashesAreLeftOutWhenTheFrameDoesNotShowThem)
{
    LabelledFrame f;
    f.AddSash(QStringLiteral("S"));
    f.Frame.DisplayFlags = 0;
    RecordingDeviceContext dc;
    EXPECT_TRUE(f.Frame.Draw(&dc, nullptr, 1000, 600));
    EXPECT_EQ(Texts(dc), (QStringList{"L", "B", "R", "T", "M"}));
}

// A sash with a left and a right sash bar whose inner corners span (100, 100) to (300, 300).
struct MarkedSash {
    LabelledFrame Parent;
    OwnedOpening Outer{{TGeoPoint{100, 100}, {300, 100}, {300, 300}, {100, 300}}};
    TMainFrame *Sash;
    TImpost *LeftBar, *RightBar;

    MarkedSash()
    {
        // The sash arrives with no outer opening from AddSash; the one appended at the end of this
        // constructor, on the same corners as the marks, is its only one.
        Sash = Parent.AddSash(QStringLiteral("SL"));
        LeftBar = Sash->SortedBars[0];
        // Flag 1 marks the left bar and 2 the right one; the marks look for their side bars by
        // these flags.
        LeftBar->PosFlags = 1;
        LeftBar->OverlapB1 = {100, 100};
        LeftBar->OverlapE2 = {100, 300};
        RightBar = Sash->Bars.append(LabelBar::Make(Sash, 3));
        RightBar->Kind = TBarKind::SashBar;
        RightBar->PosFlags = 2;
        RightBar->OverlapB1 = {300, 100};
        RightBar->OverlapE2 = {300, 300};
        Sash->SortedBars.append(RightBar);
        Sash->OuterPlanes.append(Outer.Make(Sash));
    }
    QStringList Marks()
    {
        RecordingDeviceContext dc;
        // The sash is drawn by itself, without its parent, so lines recorded here belong to the
        // sash.
        EXPECT_TRUE(Sash->Draw(&dc, nullptr, 0, 0));
        return CallsNamed(dc, {"MoveTo", "LineTo"});
    }
};

TEST(MainFrameDraw, OpeningMarksFollowTheSashKind)
{
    // A mark runs from one corner to the middle of the opposite side and back to the other corner.
    // The corners span 100 to 300, so that middle is at 200. Tilting starts from the corners at y
    // = 300 and meets at y = 100.
    const QStringList turnLeft{"MoveTo(100, 100)", "LineTo(300, 200)", "LineTo(100, 300)"};
    const QStringList turnRight{"MoveTo(300, 100)", "LineTo(100, 200)", "LineTo(300, 300)"};
    const QStringList tilt{"MoveTo(100, 300)", "LineTo(200, 100)", "LineTo(300, 300)"};
    struct Case {
        TFrameKind kind;
        QStringList lines;
    };
    // Tilt and turn draws the turn mark first and the tilt mark after it. The sliding marks start
    // at the centre (200, 200) and go 15 to each side, with a stroke of 10 at one end; the second
    // kind is the mirror image of the first. The last three kinds have no mark.
    const Case cases[] = {
        {TFrameKind::TurnL, turnLeft},
        {TFrameKind::StulpL, turnLeft},
        {TFrameKind::TurnR, turnRight},
        {TFrameKind::StulpR, turnRight},
        {TFrameKind::TiltTurnL, turnLeft + tilt},
        {TFrameKind::TiltTurnR, turnRight + tilt},
        {TFrameKind::Transom, tilt},
        {TFrameKind::Sliding1,
         {"MoveTo(200, 200)", "LineTo(215, 200)", "LineTo(215, 190)", "MoveTo(200, 200)", "LineTo(185, 200)"}},
        {TFrameKind::Sliding2,
         {"MoveTo(200, 200)", "LineTo(185, 200)", "LineTo(185, 190)", "MoveTo(200, 200)", "LineTo(215, 200)"}},
        {TFrameKind::Unnamed, {}},
        {TFrameKind::TopHung, {}},
        {TFrameKind::Outer, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.kind));
        MarkedSash s;
        s.Sash->KindCode = c.kind;
        EXPECT_EQ(s.Marks(), c.lines);
    }
}

TEST(MainFrameDraw, OpeningMarksNeedBothSideBars)
{
    MarkedSash running;
    running.Sash->KindCode = TFrameKind::TurnL;
    std::swap(running.LeftBar->OverlapB1, running.LeftBar->OverlapE2); // drawn upward: the same corners
    EXPECT_EQ(running.Marks(), (QStringList{"MoveTo(100, 100)", "LineTo(300, 200)", "LineTo(100, 300)"}));

    for (const bool leftMissing : {true, false}) {
        MarkedSash s;
        s.Sash->KindCode = TFrameKind::TurnL;
        (leftMissing ? s.LeftBar : s.RightBar)->PosFlags = 0x10;
        EXPECT_TRUE(s.Marks().isEmpty()) << leftMissing;
    }
}

TEST(MainFrameDraw, SashNumberOncePerOwnOuterPlane)
{
    struct Case {
        const char *name;
        bool window;
        std::optional<std::pair<int32_t, int32_t>> params; // flags, mode
        int parentOuterPlanes, sashOuterPlanes;
        QStringList labels;
    };
    // A sash gets one number, written once for each of its outer openings: two openings on the
    // first sash give "1", "1", and the second sash still gets "2". Without parameters numbers
    // appear unless a design window is given; with parameters the flag decides, and outline mode
    // suppresses them.
    const Case cases[] = {
        {"plain picture, two sash openings", false, std::nullopt, 1, 2, {"1", "1", "2"}},
        {"parent openings do not count", false, std::nullopt, 3, 1, {"1", "2"}},
        {"in a design window", true, std::nullopt, 1, 1, {}},
        {"parameters asking for numbers", false, std::pair{TDrawParams::SashNumbers, 0}, 1, 1, {"1", "2"}},
        {"parameters without numbers", false, std::pair{TDrawParams::Colour, 0}, 1, 1, {}},
        {"outline picture", false, std::pair{TDrawParams::SashNumbers, TDrawParams::OutlineMode}, 1, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LabelledFrame f;
        // The frame already has one outer opening, so the loop starts at 1.
        for (int i = 1; i < c.parentOuterPlanes; ++i)
            f.Frame.OuterPlanes.append(f.Outer.Make(&f.Frame));
        TMainFrame *first = f.AddSash(QStringLiteral("S1"), c.sashOuterPlanes);
        f.AddSash(QStringLiteral("S2"), 1);
        TDrawParams params;
        if (c.params) {
            params.Flags = c.params->first;
            params.Mode = c.params->second;
            f.Frame.DrawParams = &params;
        }
        FakeDesignWindow window;
        RecordingDeviceContext dc;
        EXPECT_TRUE(f.Frame.Draw(&dc, c.window ? &window : nullptr, 1000, 600));
        QStringList labels = Texts(dc);
        // Bar labels are recorded too. One-letter names fail the digit test and "S1" or "S2" the
        // length test, which leaves the sash numbers.
        labels.removeIf([](const QString &t) { return t.size() != 1 || !t[0].isDigit(); });
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(first->DrawParams, f.Frame.DrawParams) << "the sash is drawn with the frame's parameters";
        if (c.params) {
            // Both sashes are counted even where no number is written, as in the outline picture.
            EXPECT_EQ(params.SashCounter, 2);
        }
    }
}

TEST(MainFrameDraw, AFailedDrawingIsReportedOnceAndStopsTheFrame)
{
    LabelledFrame f;
    // The exception is caught inside Draw, which turns it into a message and a false result.
    Labelled(f.Mullion).Throws = true;
    vh::ui::ScriptedUi ui;
    // One answer is enough, since the second drawing must not ask again.
    ui.answer(vh::ui::MbOk);
    RecordingDeviceContext dc;
    EXPECT_FALSE(f.Frame.Draw(&dc, nullptr, 1000, 600));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("Ошибка в отрисовке!"));
    EXPECT_EQ(f.Frame.DrawFailed, 1);
    EXPECT_EQ(dc.CurrentPen(), vh::gdi::Pen{}) << "the pen is put back";

    // The frame remembers the failure in DrawFailed, so the next call returns before it draws or
    // reports anything.
    dc.clear();
    EXPECT_FALSE(f.Frame.Draw(&dc, nullptr, 1000, 600));
    EXPECT_TRUE(dc.calls().empty()) << "the frame is no longer drawn";
    EXPECT_EQ(ui.messages().size(), 1);
}

TEST(MainFrameDraw, SizeLinesLeaveOutAnOverallLineThatRepeatsTheOnlyPartialOne)
{
    using L = TSizeLine;
    struct Line {
        uint8_t flags;
        double value;
    };
    struct Case {
        const char *name;
        std::vector<Line> lines;
        QStringList drawn;
    };
    // The rule goes by the number of lines and not by their values: 999 is dropped beside a single
    // 100 although the two differ. Rows along and across are judged apart, so in the last case 999
    // goes while 888, beside two partial lines, stays.
    const Case cases[] = {
        {"one partial, one overall", {{L::Horizontal, 100}, {L::Horizontal | L::Overall, 999}}, {"100"}},
        {"two partial, one overall",
         {{L::Horizontal, 100}, {L::Horizontal, 200}, {L::Horizontal | L::Overall, 999}},
         {"100", "200", "999"}},
        {"rows counted apart",
         {{L::Horizontal, 100},
          {L::Horizontal | L::Overall, 999},
          {L::Vertical, 300},
          {L::Vertical, 400},
          {L::Vertical | L::Overall, 888}},
         {"100", "300", "400", "888"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMainFrame frame;
        // With 2 the lines are shown and the call returns true; with 4, set further down, nothing
        // is drawn and it returns false.
        frame.DisplayFlags = 2;
        for (const Line &l : c.lines) {
            TSizeLine *line = frame.SizeLines.append(std::make_unique<TSizeLine>(0, 0, l.flags, 1, &frame, nullptr));
            line->X2 = 100;
            line->HasValue = 1;
            line->Value = l.value;
        }
        RecordingDeviceContext dc;
        EXPECT_TRUE(frame.DrawSizeLines(&dc));
        EXPECT_EQ(Texts(dc), c.drawn);

        frame.DisplayFlags = 4;
        dc.clear();
        EXPECT_FALSE(frame.DrawSizeLines(&dc)) << "hidden lines";
        EXPECT_TRUE(dc.calls().empty());
    }
}

TEST(MainFrameBitmap, DocumentPictureFlagsFollowTheLocalSettings)
{
    struct Case {
        const char *blackWhite, *showNumbers;
        int32_t flags;
    };
    // Settings that are not there act like "N". Black and white takes the lowest bit away, 0x2081F
    // to 0x2081E, and showing sash numbers adds 0x4000; the two do not affect each other.
    const Case cases[] = {
        {nullptr, nullptr, 0x2081F},
        {"Y", "Y", 0x2081E | 0x4000},
        {"N", "Y", 0x2081F | 0x4000},
        {"Y", "N", 0x2081E},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << (c.blackWhite ? c.blackWhite : "-")
                                        << (c.showNumbers ? c.showNumbers : "-"));
        TLocalSettings settings(QStringLiteral("tester"));
        // The global is a plain pointer to this local object, so it has to be set anew for every
        // case.
        LocalSettings = &settings;
        if (c.blackWhite)
            settings.SetUsrsText(QStringLiteral("BlackWhite"), QString::fromLatin1(c.blackWhite));
        if (c.showNumbers)
            settings.SetUsrsText(QStringLiteral("ShowStvorNum"), QString::fromLatin1(c.showNumbers));
        LabelledFrame f;
        std::vector<int32_t> seen;
        Labelled(f.Left).FlagsSeen = &seen;
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::white);
        f.Frame.DrawToBitmap(image);
        // The left bar is drawn exactly once, so there is one set of flags to compare.
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0], c.flags);
        EXPECT_EQ(f.Frame.DrawParams, nullptr) << "detached afterwards";
    }
    // The last settings object has gone out of scope, and the global must not keep pointing at it.
    EXPECT_EQ(LocalSettings, nullptr);
}

// A design window with the switches the frame's drawing reads.
class DrawWindow final : public FakeDesignWindow {
public:
    bool SubProfile = false, AxesArea = false;
    int Arrows = 0;
    bool SubProfileChecked() const override { return SubProfile; }
    bool AxesAreaChecked() const override { return AxesArea; }
    void DrawDirectionArrow(vh::gdi::DeviceContext &) override { ++Arrows; }
};

TEST(MainFrameDraw, WindowSwitchesAddTheStandHatchTheAxesAreaAndTheArrow)
{
    using vh::gdi::HatchStyle;
    struct Case {
        const char *name;
        bool subProfile, axesArea, sash, params;
        bool stand, axes;
        int arrows;
    };
    // The stand appears under the root frame alone. The sash case has the same outer opening and
    // stand height, so the difference comes from its having a parent. The arrow is drawn with
    // either switch on or off, and is missing only when picture parameters are set.
    const Case cases[] = {
        {"nothing checked", false, false, false, false, false, false, 1},
        {"stand profile under the root frame", true, false, false, false, true, false, 1},
        {"no stand profile under a sash", true, false, true, false, false, false, 1},
        {"axes area", false, true, false, false, false, true, 1},
        {"picture parameters: no arrow", false, false, false, true, false, false, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LabelledFrame f;
        f.Frame.SubProf.GABAR = 50;
        TMainFrame *drawn = &f.Frame;
        if (c.sash) {
            drawn = f.AddSash(QStringLiteral("S"));
            drawn->Scale = 1;
            drawn->SubProf.GABAR = 50;
            drawn->OuterPlanes.append(f.Outer.Make(drawn));
        }
        TDrawParams params;
        if (c.params)
            drawn->DrawParams = &params;
        DrawWindow window;
        window.SubProfile = c.subProfile;
        window.AxesArea = c.axesArea;
        RecordingDeviceContext dc;
        EXPECT_TRUE(drawn->Draw(&dc, &window, 1000, 600));
        bool stand = false, axes = false;
        // Openings are filled with the same call, so the hatch and colour of the brush tell the
        // stand and the axes area apart from them.
        for (const vh::gdi::RecordedCall *call : dc.callsNamed(QStringLiteral("FillRgn"))) {
            if (call->brush == vh::gdi::Brush::hatched(HatchStyle::BDiagonal, vh::gdi::RGB(0, 0, 0))) {
                stand = true;
                // The frame ends at y = 600, and the stand takes its full width and reaches 50
                // further down.
                EXPECT_EQ(call->region->boundingBox(), (vh::gdi::TRect{0, 600, 1000, 650}));
            }
            axes |= call->brush == vh::gdi::Brush::hatched(HatchStyle::DiagCross, vh::gdi::RGB(0, 0, 255));
        }
        EXPECT_EQ(stand, c.stand);
        EXPECT_EQ(axes, c.axes);
        EXPECT_EQ(window.Arrows, c.arrows);
    }
}

TEST(MainFrameDraw, ButtJointMovesTheMarkCornerToTheEdgeLines)
{
    MarkedSash s;
    s.Sash->KindCode = TFrameKind::TurnL;
    // The left bar's axis at x = 80 and a top sash bar's at y = 80, each edge line 20 inward.
    TImpost *top = s.Sash->Bars.append(LabelBar::Make(s.Sash, 3));
    // The sash's own corners would put the start of the mark at (100, 120). The mechanical joint
    // with this bar moves it to where the two edge lines cross: 80 + 15 + 5 = 100 in x and in y.
    SetStraight(*top, {80, 80}, {320, 80}, {}, {}, {}, {});
    SetStraight(*s.LeftBar, {80, 320}, {80, 80}, {}, {}, {}, {});
    s.LeftBar->OverlapB1 = {100, 300};
    s.LeftBar->OverlapE2 = {100, 120};
    for (TImpost *bar : {top, s.LeftBar}) {
        bar->W1 = 15;
        bar->W3 = 5;
    }
    s.LeftBar->Links.NeighbourE = top;
    // Only the joint at the end is set, so the corner at (100, 300) stays as given.
    s.LeftBar->Ends.JointKindE = TJointKind::Mechanical;
    EXPECT_EQ(s.Marks(), (QStringList{"MoveTo(100, 100)", "LineTo(300, 200)", "LineTo(100, 300)"}));
}

TEST(MainFrameAutomation, TargetsAreCountedFrameFirst)
{
    LabelledFrame f;
    TPlane *right = f.AddOpening({&f.Right->b1, &f.Right->b2, &f.Right->e1, &f.Right->e2});
    TMainFrame *first = f.AddSash(QStringLiteral("A"));
    TPlane *top = f.AddOpening({&f.Top->b1, &f.Top->b2, &f.Top->e1, &f.Top->e2});
    TMainFrame *second = f.AddSash(QStringLiteral("B"));
    OwnedOpening inner{{TGeoPoint{100, 100}, {200, 100}, {200, 200}, {100, 200}}};
    TPlane *inFirst = first->Planes.append(inner.Make(first));
    auto *nested = first->Sashes.append(std::make_unique<TMainFrame>());
    nested->ParentFrame = first;
    second->SashNumber = 7;

    TDrawParams params;
    f.Frame.DrawParams = &params;
    // Openings that hold a sash are passed over: the frame's two free ones come first, then the
    // one inside the first sash. The fourth number finds nothing.
    const TPlane *planes[] = {right, top, inFirst, nullptr};
    for (int num = 1; num <= 4; ++num) {
        params.Num = num;
        // The search counts in the parameters themselves, so the counter is put back to zero
        // before each one.
        params.PlaneCounter = 0;
        EXPECT_EQ(f.Frame.FindDrawTargetPlane(), planes[num - 1]) << num;
    }
    EXPECT_EQ(first->DrawParams, &params) << "the search passes the parameters down";

    // Both sashes of the frame come before the one nested in the first. Position decides here, so
    // the second is found as 2 although its SashNumber is 7.
    const TMainFrame *sashes[] = {first, second, nested, nullptr};
    for (int num = 1; num <= 4; ++num) {
        params.Num = num;
        params.SashCounter = 0;
        EXPECT_EQ(f.Frame.FindDrawTargetSash(), sashes[num - 1]) << num;
    }

    second->DrawParams = nullptr;
    params.Num = 7;
    // This search goes by SashNumber instead and hands the parameters to the frame it finds.
    EXPECT_EQ(f.Frame.FindDrawTargetFrame(), second);
    EXPECT_EQ(second->DrawParams, &params);
    params.Num = 8;
    EXPECT_EQ(f.Frame.FindDrawTargetFrame(), nullptr);
    f.Frame.DrawParams = nullptr;
    EXPECT_EQ(f.Frame.FindDrawTargetPlane(), nullptr) << "no parameters, no target";
}

TEST(MainFrameAutomation, DecorativeBarsOfTheTargetOpeningAreDrawnAsCopiesWithTheirLines)
{
    struct Case {
        const char *name;
        int32_t num;
        bool measureOnly;
        bool drawn;
        qsizetype values; // dimension values drawn
        double room;      // what the lines take each way: one level of 20
    };
    // The room is reported for a target with decorative bars whether or not anything is drawn, so
    // a measuring call can come before the drawing. Without such bars, or without a target, it
    // stays 0.
    const Case cases[] = {
        {"target with a decorative bar", 1, false, true, 2, 20},
        {"measured only", 1, true, false, 0, 20},
        {"target without decorative bars", 2, false, false, 0, 0},
        {"no such target", 3, false, false, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LabelledFrame f;
        f.AddOpening({&f.Right->b1, &f.Right->b2, &f.Right->e1, &f.Right->e2});
        f.AddOpening({&f.Top->b1, &f.Top->b2, &f.Top->e1, &f.Top->e2});
        TImpost *decor = f.Frame.Bars.append(LabelBar::Make(&f.Frame, 4));
        decor->IsDecor = 1;
        Labelled(decor).Label = QStringLiteral("D");
        // The bar lies at the right edge of the frame, in the first of the two free openings,
        // which makes that one the target with a decorative bar.
        SetStraight(*decor, {950, 300}, {990, 300}, {950, 295}, {950, 305}, {990, 305}, {990, 295});
        TDrawParams params;
        params.Num = c.num;
        // A counter left over from an earlier search must not matter: target 1 is found although
        // counting would start at 5.
        params.PlaneCounter = 5;
        f.Frame.DrawParams = &params;
        const qsizetype bars = f.Frame.Bars.size();
        RecordingDeviceContext dc;
        TPlane::TDecorLinesRoom room;
        f.Frame.DrawAutomationSizes(&dc, c.measureOnly, &room);
        EXPECT_EQ(!dc.calls().empty(), c.drawn);
        EXPECT_FALSE(Texts(dc).contains(QStringLiteral("D"))) << "the construction's own bar is not drawn";
        EXPECT_EQ(Texts(dc).size(), c.values);
        EXPECT_EQ(room.Vertical, c.room);
        EXPECT_EQ(room.Horizontal, c.room);
        // The copies made for the drawing must not stay behind in the frame.
        EXPECT_EQ(f.Frame.Bars.size(), bars);
    }
}

TEST(MainFrameBitmap, ArcLabelsWidenTheBoxOutsideOrInsideTheArc)
{
    // An arc frame bar about (1500, 1500), outline radii 700 and 800, bulging up; its label
    // "R=800" runs along the tangent at the top of the outer arc, 10 units off it.
    QImage probe(1, 1, QImage::Format_RGB32);
    vh::gdi::PaintDeviceContext measure(&probe);
    measure.SelectFont({.name = QStringLiteral("Arial"), .height = 15, .weight = 400});
    // The width of the text depends on the fonts at hand, so the expected widths are measured and
    // not written down as numbers.
    const int cx = measure.GetTextExtent(QStringLiteral("R=800")).cx;
    ASSERT_GT(cx, 0);

    struct Case {
        const char *name;
        bool freePlane;
        int32_t width, height, rows;
    };
    // Outside the arc the label needs just its distance of 10 and a row of its own. Inside, the
    // height is that 10 plus the 100 between the radii 700 and 800, and no row is taken.
    const Case cases[] = {
        {"over a free opening the label lies outside", true, cx + 2, 10, 1},
        {"otherwise inside the bar", false, cx + 2, 110, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FakeProfileLookup lookup;
        lookup.CompatRows = {Profile(101, 80, 10, 'T')};
        TMainFrame frame;
        frame.OVBase = &lookup;
        frame.Scale = 1;
        TImpost *arch = frame.Bars.append(PlainBar::Make(&frame, 1));
        MakeArcFrameBar(*arch, 700, 800, true);
        OwnedOpening under{{TGeoPoint{1400, 1400}, {1600, 1400}, {1600, 1600}, {1400, 1600}}};
        if (c.freePlane)
            frame.Planes.append(under.Make(&frame));
        TDrawParams params;
        params.SizeWidth = 20;
        frame.DrawParams = &params;
        const TGeoPoint top{1500, 700};
        int32_t width = -1, height = -1, rowsH = -1, rowsV = -1;
        // All four corners of the box are the top of the arc, so the box has no size and what
        // comes back is due to the label alone.
        frame.MeasureArcLabels(top, top, top, top, width, height, rowsH, rowsV);
        EXPECT_EQ(width, c.width);
        EXPECT_EQ(height, c.height);
        EXPECT_EQ(rowsH, c.rows);
        EXPECT_EQ(rowsV, c.rows);

        frame.DrawParams = nullptr;
        // The outputs still hold the former results, so this also shows that they are cleared and
        // not left as they were.
        frame.MeasureArcLabels(top, top, top, top, width, height, rowsH, rowsV);
        EXPECT_EQ(width + height + rowsH + rowsV, 0) << "nothing without parameters";
    }
}

// The points of every bar of the tree.
std::vector<TGeoPoint> TreePoints(const TMainFrame &frame)
{
    // A frame's own bars come first, then its sashes in order, so two lists of an unchanged tree
    // can be compared point by point.
    std::vector<TGeoPoint> points = AllBarPoints(frame);
    for (const TMainFrame *sash : frame.Sashes) {
        const std::vector<TGeoPoint> more = TreePoints(*sash);
        points.insert(points.end(), more.begin(), more.end());
    }
    return points;
}

void ExpectSamePoints(const std::vector<TGeoPoint> &a, const std::vector<TGeoPoint> &b)
{
    // Stops the comparison when the lengths differ; the loop would otherwise read past the end of
    // the shorter list.
    ASSERT_EQ(a.size(), b.size());
    // A small tolerance is allowed because scaling the points and scaling them back need not give
    // the very same digits.
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(PointNear(a[i], b[i], 1e-6L)) << i;
}

// A frame whose own drawing fails outside the guarded steps, as an override may.
class FailingFrame : public TMainFrame {
public:
    bool Draw(vh::gdi::DeviceContext *, TDesignWindow *, int32_t, int32_t) override
    {
        throw std::runtime_error("broken frame");
    }
};

bool IsDark(const QImage &image, int x, int y) { return qGray(image.pixel(x, y)) < 100; }

bool AnyDark(const QImage &image, const QRect &box)
{
    // The last row and column of a QRect belong to it, hence the <=: a box 20 wide from 140 covers
    // 140 to 159.
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (IsDark(image, x, y))
                return true;
    return false;
}

TEST(MainFrameBitmap, FrameWithTwoSashesOnAnImage)
{
    // 1500 x 1000 mm at 1 mm per unit, a mullion at 750 mm and a turn sash in each opening.
    ReferenceConstruction w(1500, 1000, {750}, false);
    ASSERT_EQ(w.Frame->Sashes.size(), 2);
    w.Frame->BuildSizeLines(0);
    // The drawing fits the construction itself to the image, so its points, scale and size lines
    // are noted first and compared afterwards.
    const std::vector<TGeoPoint> before = TreePoints(*w.Frame);
    const double scale = w.Frame->Scale;
    const qsizetype sizeLines = w.Frame->SizeLines.size();

    // The 1500 x 1000 frame fills the 600 x 400 image at 2.5 mm per pixel (its right and bottom
    // edges fall just outside): the mullion lies on x = 300, each sash's number sits on the
    // middle of its opening.
    QImage image(600, 400, QImage::Format_RGB32);
    image.fill(Qt::white);
    TDrawParams params;
    params.Flags = TDrawParams::Colour | TDrawParams::SashNumbers;
    w.Frame->DrawFrameToBitmap(image, 0, params);

    EXPECT_TRUE(IsDark(image, 0, 200)) << "outer edge of the left frame bar";
    EXPECT_TRUE(IsDark(image, 300, 0)) << "outer edge of the top frame bar";
    EXPECT_FALSE(IsDark(image, 150, 100)) << "light of the left opening";
    EXPECT_FALSE(IsDark(image, 450, 300)) << "light of the right opening";
    // The left opening spans about 0 to 300 across and 0 to 400 down, so its middle is near (150,
    // 200). The digit is looked for in a box there, since its exact pixels depend on the font.
    EXPECT_TRUE(AnyDark(image, QRect(140, 180, 20, 20))) << "number of the left sash";
    EXPECT_TRUE(AnyDark(image, QRect(440, 180, 20, 20))) << "number of the right sash";
    EXPECT_FALSE(AnyDark(image, QRect(120, 140, 10, 10)));

    // The sashes must be put back along with the frame, which is why the whole tree is compared.
    ExpectSamePoints(TreePoints(*w.Frame), before);
    EXPECT_DOUBLE_EQ(w.Frame->Scale, scale);
    EXPECT_EQ(w.Frame->SizeLines.size(), sizeLines);
    EXPECT_EQ(w.Frame->DrawParams, nullptr);
    for (const TMainFrame *sash : w.Frame->Sashes)
        EXPECT_EQ(sash->DrawParams, nullptr);
}

TEST(MainFrameBitmap, FrameIsPutBackWhenItsDrawingThrows)
{
    FakeProfileLookup lookup;
    lookup.CompatRows = {Profile(101, 80, 10, 'T')};
    FailingFrame frame;
    frame.OVBase = &lookup;
    frame.Scale = 1;
    TImpost *left = frame.Bars.append(PlainBar::Make(&frame, 1));
    TImpost *right = frame.Bars.append(PlainBar::Make(&frame, 1));
    // Two side bars and the outer opening give the frame a size of 1000 x 600 that can be fitted
    // to the image.
    SetStraight(*left, {30, 570}, {30, 30}, {0, 600}, {60, 540}, {60, 60}, {0, 0});
    SetStraight(*right, {970, 30}, {970, 570}, {1000, 0}, {940, 60}, {940, 540}, {1000, 600});
    OwnedOpening outer{{TGeoPoint{0, 0}, {1000, 0}, {1000, 600}, {0, 600}}};
    frame.OuterPlanes.append(outer.Make(&frame));
    const std::vector<TGeoPoint> before = AllBarPoints(frame);

    QImage image(300, 200, QImage::Format_RGB32);
    TDrawParams params;
    params.Flags = TDrawParams::Colour;
    // Unlike a failing bar, which Draw reports itself, this exception reaches the caller. The
    // frame has to be restored on the way out, or it would keep the picture's scale and a pointer
    // to the parameters.
    EXPECT_THROW(frame.DrawFrameToBitmap(image, 10, params), std::runtime_error);
    ExpectSamePoints(AllBarPoints(frame), before);
    EXPECT_DOUBLE_EQ(frame.Scale, 1);
    EXPECT_EQ(frame.DrawParams, nullptr);
}

} // namespace
