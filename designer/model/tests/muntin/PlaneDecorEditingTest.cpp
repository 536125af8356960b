// Decor editing of an opening: the anchors and chains of its decor lines, typed values moving the
// decorative bars, the state that decides whether the design changed, and the window's decor
// layout with its dialog.
#include "designer/model/tests/DImpostTestSupport.h"

#include "designer/geometry/Points.h"
#include "designer/model/muntin/DecorDialog.h"
#include "designer/model/DrawParams.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/dimension/SizeLineLayout.h"
#include "designer/model/tests/WindowFakes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace {

// The window's decor layout as the opening drives it.
class DecorWindow final : public FakeDesignWindow {
public:
    void SetEditMode(TEditMode mode) override { EditMode = mode; }
    void ShowDecorToolBar(bool shown) override { ToolBarShown = shown; }
    bool ToolBarShown = false;
};

// A dialog that records how it was filled.
struct DialogLog {
    int Made = 0;
    int Destroyed = 0;
    int Shown = 0;
    TDImpost *Bar = nullptr;
    QList<TImpost *> *Bars = nullptr;
};

class RecordingDialog final : public TDecorDialog {
public:
    explicit RecordingDialog(DialogLog &log) : Log(log) { ++Log.Made; }
    ~RecordingDialog() override { ++Log.Destroyed; }
    void Init(TDImpost *bar, QList<TImpost *> *bars) override
    {
        Log.Bar = bar;
        Log.Bars = bars;
    }
    void Show() override { ++Log.Shown; }
    QList<TImpost *> *BarList() const override { return Log.Bars; }
    void SetBarList(QList<TImpost *> *bars) override { Log.Bars = bars; }
    DialogLog &Log;
};

// A plastic frame at 1 mm per unit with one opening (0, 0) to (1000, 500) whose light is the
// opening itself, shown in a window in its main mode.
struct DecorEditingTest : ::testing::Test {
    DecorModules Modules;
    DecorWindow Window; // outlives the frame, whose bars leave its element list
    DialogLog Log;
    OpeningFixture Opening{std::make_unique<DecorFrame>()};
    TMainFrame &Frame = Opening.Frame;
    TPlane *Plane = nullptr;
    std::unique_ptr<TDImpost> Guide;

    DecorEditingTest()
    {
        Modules.Bind(Frame);
        Frame.Scale = 1;
        Frame.OwnerForm = &Window;
        Plane = Opening.Rectangle({0, 0}, {1000, 500}, 0);
        SetDecorDialogFactory([this] { return std::make_unique<RecordingDialog>(Log); });
    }
    ~DecorEditingTest() override
    {
        if (Plane->IsDecorOpen())
            Plane->SetDecorEditing(false);
        SetDecorDialogFactory({});
    }
    // A two-sided bar from b to e, 40 wide. It ends on a decorative bar outside the frame, so
    // that its overlay ends follow its axis ends.
    TDImpost *Add(TGeoPoint b, TGeoPoint e)
    {
        if (!Guide)
            Guide = TDImpost::Create(&Frame, TDImpost::DecorRole, 7, 50, TDecorSide::Both);
        auto bar = TDImpost::Create(&Frame, TDImpost::DecorRole, 7, 50, TDecorSide::Both);
        const TGeoPoint u = UnitVector(b, e);
        const TGeoPoint n{u.Y * 20, -u.X * 20};
        SetStraight(*bar, b, e, PntSub(b, n), PntAdd(b, n), PntAdd(e, n), PntSub(e, n));
        bar->Width = 40;
        bar->Links.NeighbourB = Guide.get();
        bar->Links.NeighbourE = Guide.get();
        TDImpost *raw = bar.get();
        Frame.Bars.append(std::move(bar));
        return raw;
    }
    // The decor lines with exactly these flags, in list order.
    std::vector<TSizeLineDekor *> Lines(uint8_t flags) const
    {
        std::vector<TSizeLineDekor *> out;
        for (TSizeLine *line : *Plane->DecorLines)
            if (line->Flags == flags)
                out.push_back(static_cast<TSizeLineDekor *>(line));
        return out;
    }
    static void Type(TSizeLineDekor *line, double value)
    {
        line->Edit->SetText(QString::number(value));
        line->Apply();
    }
};

TEST_F(DecorEditingTest, AnchorsAreTwoPerBarOnePerLightCornerAndOneMorePerArcBar)
{
    Add({400, 0}, {400, 500});
    TDImpost *h = Add({0, 200}, {1000, 200});
    Plane->SetDecorEditing(true);
    ASSERT_TRUE(Plane->IsDecorOpen());
    EXPECT_EQ(Plane->DecorAnchors->size(), 8u);
    EXPECT_EQ(Plane->DecorAnchorsWork->size(), 8u);
    EXPECT_EQ(Plane->AnchorPoints->size(), 4u);

    // One distinct coordinate per line end: 0, 400, 1000 across and 0, 200, 500 down, each row
    // closed by its overall line, which takes no typed value.
    ASSERT_EQ(Lines(TSizeLine::Horizontal).size(), 2u);
    ASSERT_EQ(Lines(TSizeLine::Vertical).size(), 2u);
    for (uint8_t dir : {TSizeLine::Horizontal, TSizeLine::Vertical}) {
        const auto overall = Lines(dir | TSizeLine::Overall);
        ASSERT_EQ(overall.size(), 1u);
        EXPECT_EQ(overall[0]->Editable, 0);
        EXPECT_EQ(overall[0]->Active, 1);
        EXPECT_EQ(overall[0]->Siblings, &*Plane->DecorLines);
    }
    EXPECT_DOUBLE_EQ(Lines(TSizeLine::Horizontal)[1]->Value, 600);
    EXPECT_DOUBLE_EQ(Lines(TSizeLine::Vertical)[0]->Value, 200);
    Plane->SetDecorEditing(false);

    h->Shape = TBarShape::Arc;
    h->be = std::make_unique<TGeoArc>();
    h->be->Middle = {500, 100};
    Plane->SetDecorEditing(true);
    EXPECT_EQ(Plane->DecorAnchors->size(), 9u);
}

TEST_F(DecorEditingTest, OverallLineIgnoresTypedValues)
{
    TDImpost *v = Add({400, 0}, {400, 500});
    Plane->SetDecorEditing(true);
    TSizeLineDekor *overall = Lines(TSizeLine::Horizontal | TSizeLine::Overall).at(0);
    const double x2 = overall->X2;
    Type(overall, 700);
    EXPECT_DOUBLE_EQ(overall->X2, x2);
    EXPECT_DOUBLE_EQ(double(v->b.X), 400);
    EXPECT_DOUBLE_EQ(double(v->e.X), 400);
}

TEST_F(DecorEditingTest, TypedValueMovesTheSharedEndAndItsBars)
{
    struct Case {
        const char *name;
        int line; // of the horizontal row
        bool reversed, applyOwn;
        double value;
        double verticalX;   // where the vertical bar stands afterwards
        double horizontalE; // where the horizontal bar's right end lies afterwards
    };
    const Case cases[] = {
        {"first line moves its end", 0, false, false, 250, 250, 1000},
        {"reversed counts backwards", 0, true, false, 250, -250, 1000},
        {"last line moves the previous line's end", 1, false, false, 300, 700, 1000},
        {"backwards never flips the sign", 1, true, false, 300, 700, 1000},
        {"last line with its own end", 1, false, true, 300, 400, 700},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TDImpost *v = Add({400, 0}, {400, 500});
        TDImpost *h = Add({0, 200}, {1000, 200});
        Plane->SetDecorEditing(true);
        TSizeLineDekor *line = Lines(TSizeLine::Horizontal).at(c.line);
        line->Bind(c.reversed, c.applyOwn, Plane);
        Type(line, c.value);
        EXPECT_DOUBLE_EQ(double(v->b.X), c.verticalX);
        EXPECT_DOUBLE_EQ(double(v->e.X), c.verticalX);
        EXPECT_DOUBLE_EQ(double(h->e.X), c.horizontalE);
        EXPECT_EQ(Window.Updating, 0);
        Plane->SetDecorEditing(false);
        Frame.Bars.take(v).reset();
        Frame.Bars.take(h).reset();
    }
}

TEST_F(DecorEditingTest, OnlyPartOfItsRowHidesTheOverallLineAndMovesNothing)
{
    TDImpost *v = Add({400, 0}, {400, 500});
    Plane->SetDecorEditing(true);
    const auto parts = Lines(TSizeLine::Vertical);
    ASSERT_EQ(parts.size(), 1u);
    Type(parts[0], 300);
    EXPECT_EQ(Lines(TSizeLine::Vertical | TSizeLine::Overall).at(0)->Active, 0);
    EXPECT_EQ(Lines(TSizeLine::Horizontal | TSizeLine::Overall).at(0)->Active, 1);
    EXPECT_DOUBLE_EQ(double(v->e.Y), 500);
}

TEST_F(DecorEditingTest, OpeningEntersTheDecorLayoutAndClosingLeavesIt)
{
    TDImpost *v = Add({400, 0}, {400, 500});
    Plane->SetDecorEditing(true);
    EXPECT_EQ(Window.EditMode, TEditMode::DecorLayout);
    EXPECT_EQ(Window.DecorPlane, Plane);
    EXPECT_TRUE(Window.ToolBarShown);
    EXPECT_EQ(Log.Made, 1);
    EXPECT_EQ(Log.Shown, 1);
    EXPECT_EQ(Log.Bar, v);
    EXPECT_EQ(Log.Bars, &*Plane->DecorBars);
    EXPECT_NE(CurrentDecorDialog(), nullptr);

    Frame.Modified = 0;
    Plane->SetDecorEditing(false);
    EXPECT_EQ(Window.EditMode, TEditMode::Main);
    EXPECT_EQ(Window.DecorPlane, nullptr);
    EXPECT_FALSE(Window.ToolBarShown);
    EXPECT_EQ(Log.Destroyed, 1);
    EXPECT_EQ(CurrentDecorDialog(), nullptr);
    EXPECT_FALSE(Plane->DecorLines.has_value());
    EXPECT_FALSE(Plane->DecorBars.has_value());
    EXPECT_FALSE(Plane->AnchorPoints.has_value());
    EXPECT_FALSE(Plane->IsDecorOpen());
    // Nothing was typed: the design is as it was.
    EXPECT_EQ(Frame.Modified, 0);
}

TEST_F(DecorEditingTest, ReopeningOnTheReplacingOpeningKeepsTheDialogOnItsBars)
{
    Add({400, 0}, {400, 500});
    Plane->SetDecorEditing(true);
    const int redraws = Window.Redraws;
    // The frame's rebuild made a new opening over the same corners and hands the editing to it.
    TPlane *successor = Opening.Rectangle({0, 0}, {1000, 500}, 0);
    Window.DecorPlane = successor;
    successor->QuietDecorReopen = 1;
    successor->SetDecorEditing(true);
    EXPECT_TRUE(successor->IsDecorOpen());
    EXPECT_EQ(Log.Made, 1);
    EXPECT_EQ(Log.Shown, 1);
    EXPECT_EQ(Log.Bars, &*successor->DecorBars);
    EXPECT_EQ(Window.Redraws, redraws);

    // The opening goes: the dialog keeps no list of it.
    Frame.Planes.take(successor).reset();
    EXPECT_EQ(Log.Bars, nullptr);
}

TEST_F(DecorEditingTest, ChangedStateMarksTheDesignModified)
{
    Add({400, 0}, {400, 500});
    Plane->SetDecorEditing(true);
    Frame.Modified = 0;
    Type(Lines(TSizeLine::Horizontal).at(0), 250);
    Plane->SetDecorEditing(false);
    EXPECT_EQ(Frame.Modified, 1);
}

TEST_F(DecorEditingTest, RefusedOpeningBuildsTheLinesButShowsNoDialog)
{
    Add({400, 0}, {400, 500});
    Window.EditMode = TEditMode::MuntinEditing;
    Plane->SetDecorEditing(true);
    EXPECT_TRUE(Plane->IsDecorOpen());
    EXPECT_FALSE(Plane->DecorLines->isEmpty());
    EXPECT_EQ(Window.EditMode, TEditMode::MuntinEditing);
    EXPECT_EQ(Window.DecorPlane, nullptr);
    EXPECT_EQ(Log.Made, 0);
    EXPECT_FALSE(Window.ToolBarShown);
}

TEST_F(DecorEditingTest, OpeningWithoutDecorativeBarsStaysClosed)
{
    Plane->SetDecorEditing(true);
    EXPECT_FALSE(Plane->IsDecorOpen());
    EXPECT_TRUE(Plane->DecorLines->isEmpty());
    EXPECT_EQ(Window.EditMode, TEditMode::Main);
    EXPECT_EQ(Log.Made, 0);
}

TEST_F(DecorEditingTest, FacesAndDeletion)
{
    TDImpost *a = Add({400, 0}, {400, 500});
    TDImpost *b = Add({0, 200}, {400, 200});
    Add({2000, 0}, {2000, 500}); // outside the opening
    a->Side = TDecorSide::Outside;
    EXPECT_EQ(Plane->DecorFaceCount(), 3);
    b->Side = TDecorSide::None;
    EXPECT_EQ(Plane->DecorFaceCount(), 1);

    // b ends on a: a goes first, and neither leaves a trace in the other bars' lists.
    a->Links.Abutting = {b};
    Plane->DecorBars.emplace(QList<TImpost *>{a, b});
    Plane->DeleteInnerBars();
    EXPECT_FALSE(Frame.Bars.contains(a));
    EXPECT_FALSE(Frame.Bars.contains(b));
    EXPECT_FALSE(Frame.SortedBars.contains(a));
    EXPECT_TRUE(Plane->DecorBars->isEmpty());
    EXPECT_EQ(Plane->DecorFaceCount(), 0);
}

TEST_F(DecorEditingTest, AutomationLinesRunThroughTheBarsAloneByThePictureParameters)
{
    TSizeLineList lines;
    EXPECT_FALSE(Plane->AutomationDecorSizeLines({}, lines));

    TDImpost *v = Add({400, 0}, {400, 500});
    TDImpost *h = Add({0, 200}, {1000, 200});
    TDrawParams params;
    params.SizeWidth = 30;
    params.SizeMode = 1 << 16; // laid from the far end
    Frame.DrawParams = &params;
    TPlane::TDecorLinesRoom room;
    ASSERT_TRUE(Plane->AutomationDecorSizeLines({v, h}, lines, &room));
    Frame.DrawParams = nullptr;
    EXPECT_EQ(Plane->DecorAnchors->size(), 4u) << "no light corners";
    ASSERT_EQ(lines.size(), 6);
    for (const TSizeLine *line : lines) {
        const auto *dekor = dynamic_cast<const TSizeLineDekor *>(line);
        ASSERT_NE(dekor, nullptr);
        EXPECT_EQ(dekor->Reversed, 1);
        EXPECT_EQ(dekor->ApplyOwn, 0);
        EXPECT_EQ(dekor->Plane, Plane);
        EXPECT_DOUBLE_EQ(dekor->Value, std::fabs(dekor->X2 - dekor->X1));
    }
    // Two rows each way, 30 apart; the light is the opening.
    EXPECT_DOUBLE_EQ(room.Horizontal, 60);
    EXPECT_DOUBLE_EQ(room.Vertical, 60);
    EXPECT_DOUBLE_EQ(double(room.Min.X), 0);
    EXPECT_DOUBLE_EQ(double(room.Max.X), 1000);
    EXPECT_DOUBLE_EQ(double(room.Max.Y), 500);
}

// Anchors the test owns, at 1 mm per drawing unit.
struct Anchors {
    std::deque<TGeoPoint> storage;
    std::vector<DecorAnchor> list;
    void Add(Extended x, Extended y)
    {
        storage.push_back({x, y});
        list.push_back({&storage.back(), nullptr, 0});
    }
};

TEST(DecorChains, OneLinePerDistinctCoordinateEachChainClosedByItsOverallLine)
{
    Anchors a;
    a.Add(1000, 500);
    a.Add(0, 0);
    a.Add(300.4, 0);
    a.Add(300, 500); // within a millimetre of 300.4: one line end
    a.Add(0, 500);
    std::vector<DecorAnchor> byX = a.list, byY = a.list;
    TSizeLineList lines;
    TSizeLineTarget target{lines, 0, 1, nullptr, nullptr, MakeDekorSizeLine};
    BuildDecorSizeChains(byX, byY, target, {40, 40});
    ASSERT_EQ(target.LineIndex, 5);
    struct Seen {
        uint8_t flags;
        double x1, x2, offset;
    };
    const Seen expected[] = {
        {TSizeLine::Horizontal, 0, 300.4, 540},
        {TSizeLine::Horizontal, 300.4, 1000, 540},
        {TSizeLine::Horizontal | TSizeLine::Overall, 0, 1000, 580},
        {TSizeLine::Vertical, 0, 500, -40},
        {TSizeLine::Vertical | TSizeLine::Overall, 0, 500, -80},
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NE(dynamic_cast<TSizeLineDekor *>(lines[i]), nullptr);
        EXPECT_EQ(lines[i]->Flags, expected[i].flags);
        EXPECT_NEAR(lines[i]->X1, expected[i].x1, 0.5);
        EXPECT_NEAR(lines[i]->X2, expected[i].x2, 0.5);
        EXPECT_DOUBLE_EQ(lines[i]->Offset, expected[i].offset);
    }
    EXPECT_LE(byX.front().Point->X, byX.back().Point->X);
    EXPECT_LE(byY.front().Point->Y, byY.back().Point->Y);

    // Laid out again from the counter: the same lines, none added.
    const TSizeLine *first = lines[0];
    for (TSizeLine *line : lines)
        line->Reset();
    TSizeLineTarget again{lines, 0, 1, nullptr, nullptr, MakeDekorSizeLine};
    BuildDecorSizeChains(byX, byY, again, {40, 40});
    EXPECT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], first);
}

TEST(DecorChains, WideChainIsStackedInRowsAboveTheThreshold)
{
    Anchors a;
    for (double x : {0.0, 200.0, 800.0, 1000.0})
        a.Add(x, 0);
    std::vector<DecorAnchor> byX = a.list, byY = a.list;
    TSizeLineList lines;
    TSizeLineTarget target{lines, 0, 1, nullptr, nullptr, MakeDekorSizeLine};
    TDecorChains chains{40, 40};
    chains.MinGap = 500;
    BuildDecorSizeChains(byX, byY, target, chains);
    // From both ends towards the middle, the overall line a row beyond them; the middle part
    // is not measured.
    std::vector<std::vector<double>> seen;
    for (const TSizeLine *line : lines)
        if (line->IsHorizontal())
            seen.push_back({line->X1, line->X2, line->Offset});
    EXPECT_EQ(seen, (std::vector<std::vector<double>>{{0, 200, 40}, {1000, 800, 40}, {0, 1000, 80}}));
}

} // namespace
