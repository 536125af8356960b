/*
 * Exercises the interactive insertion of a bar into a selected opening, from its start to
 * placement, refusal, undo or cancelling, plus the removal of a bar. A test builds a frame on fake
 * lookups and a recording window, selects an opening and calls BeginImpostInsert, which leaves a
 * temporary bar in InsertedBar outside the frame's bar list. The test may then drag or turn that
 * bar before FinishImpostInsert enters it into the list or leaves it temporary. The fixtures put
 * their fakes into global pointers for their lifetime, so two frames alive at once share the
 * lookups installed last.
 */
#include "designer/geometry/Points.h"
#include "designer/model/muntin/DImpost.h"
#include "designer/model/MouseButton.h"
#include "designer/model/tests/ChkCondTestSupport.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

using vh::ui::ScriptedUi;

// Compared in full with the text of the message box, so any change of wording in the insertion
// code has to be made here too.
const QString NoSashCompatList = QStringLiteral(
    "Для выбранной системы профиля не заполнен список совместимости для импостов и перемычек для створок!");

// A design window that records the pointer moves, the undo stack and the layout command.
class PlaceWindow final : public FakeDesignWindow {
public:
    void SetCursorPos(vh::gdi::TPoint screen) override { Cursor.push_back(screen); }
    void SaveUndoState() override
    {
        ++UndoSaved;
        // The count is taken during the call, which lets a test tell whether the snapshot came
        // before or after the bar was entered. The value -1 means the window has no frame, as
        // distinct from a frame with 0 bars.
        BarsAtSave = Frames.isEmpty() ? -1 : Frames[0]->Bars.size();
    }
    void Undo() override
    {
        // Counts the request and leaves the frame as it is, so after an undo the placed bar can
        // still be in the list.
        ++Undone;
        BarsAtUndo = Frames.isEmpty() ? -1 : Frames[0]->Bars.size();
    }
    qsizetype BarsAtSave = -1; // the bars of the first frame when the snapshot was taken
    qsizetype BarsAtUndo = -1;
    void ToolButton2Click() override { ++LayoutCommands; }
    std::vector<vh::gdi::TPoint> Cursor;
    int UndoSaved = 0;
    int Undone = 0;
    int LayoutCommands = 0;
};

// The outer frame of 1000 x 600 mm at 1 mm per unit, shown in a window, with a transom at y = 300
// and below it a vertical bar at x = 500 abutting on the transom: openings above (centre near
// (500, 150)), below left (near (250, 450)) and below right (near (750, 450)).
struct PlaceFixture {
    FakeProfileLookup Lookup;
    FakeHardwareLookup Hardware;
    PlaceWindow Window;
    std::unique_ptr<TMainFrame> Frame;
    TImpost *Transom = nullptr;
    TImpost *Lower = nullptr;

    // The lookups go into the globals before the frame is created, so profile queries made while
    // building it reach the fakes. With withBars false the frame keeps one undivided opening, and
    // Transom and Lower stay null.
    explicit PlaceFixture(bool withBars = true, double width = 1000)
    {
        Lookup.CompatRows = {Profile(101, 80, 10, 'L')};
        GlobalDataModules.OVBase = &Lookup;
        GlobalDataModules.FurDM = &Hardware;
        TGlassDescr glass;
        glass.IsSet = 1;
        Frame = TMainFrame::CreateFromContour(width, 600, 1, 0, 0, 0, nullptr, 1, 0, glass, 1);
        TMainFrame &f = *Frame;
        const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
        const auto byX = [](const TImpost *a, const TImpost *b) { return a->Mid.X < b->Mid.X; };
        // The outer bars are picked by their midpoints, so the fixture does not depend on their
        // order in the list. Y grows downwards, hence the largest Y is the bottom bar.
        TImpost *bottom = *std::max_element(f.Bars.begin(), f.Bars.end(), byY);
        TImpost *left = *std::min_element(f.Bars.begin(), f.Bars.end(), byX);
        TImpost *right = *std::max_element(f.Bars.begin(), f.Bars.end(), byX);
        if (withBars) {
            Transom = AddImpostBetween(f, left, right, {left->b.X, 300}, {right->b.X, 300});
            // The bar ends on the axis of the transom, y = 300, and not on its lower edge; the
            // snap list tests depend on this end point.
            Lower = AddImpostBetween(f, Transom, bottom, {500, 300}, {500, bottom->b.Y});
        }
        // The openings are derived from the bars, so they are rebuilt after the last bar is in.
        // PlaneAround would otherwise search the undivided opening.
        f.RebuildPlanes();
        f.OwnerForm = &Window;
        Window.Frames = {Frame.get()};
        // Cleared last, so that a 1 seen later comes from the insertion and not from building the
        // frame.
        f.Modified = 0;
    }
    ~PlaceFixture()
    {
        // The frame goes first, while the lookups it was built with are still installed. The
        // members themselves are destroyed after this body.
        Frame.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
    }
    // Finds an opening by the rough position of its box centre, as profile widths shift the exact
    // one. Both distances must be below 100: x = 250 accepts centres from above 150 to below 350,
    // which keeps the lower openings near 250 and 750 apart. Gives null when none fits.
    TPlane *PlaneAround(int x, int y) const
    {
        for (TPlane *plane : Frame->Planes) {
            const TGeoPoint c = plane->GetBoxCentre();
            if (std::abs(double(c.X) - x) < 100 && std::abs(double(c.Y) - y) < 100)
                return plane;
        }
        return nullptr;
    }
    // Leaves at most one opening of the outer frame selected. If none lies near the point, the old
    // selection is still dropped and null is returned.
    TPlane *Select(int x, int y)
    {
        TPlane *plane = PlaneAround(x, y);
        Frame->DeselectPlanesExcept(nullptr);
        if (plane)
            plane->Selected = 1;
        return plane;
    }
};

// The condition records of a test in the global pointer while it lives.
struct PlaceConditions {
    FakeProfSysParams Params;
    std::unique_ptr<TChkConds> Conds;
    TChkConds *Previous = nullptr;
    // The order of the members matters: Params must exist before Conds takes its address, and
    // Conds before its pointer is put into the global. The exchange keeps the former pointer for
    // the destructor, which restores it before Conds is destroyed.
    PlaceConditions() : Conds(std::make_unique<TChkConds>(&Params)), Previous(std::exchange(ChkConds, Conds.get())) {}
    ~PlaceConditions() { ChkConds = Previous; }
};

TEST(ImpostInsert, NeedsASelectedOpeningAndTheCompatibilityList)
{
    PlaceFixture f;
    ScriptedUi ui;
    f.Frame->DeselectPlanesExcept(nullptr);
    EXPECT_FALSE(f.Frame->BeginImpostInsert(&f.Window, true));
    EXPECT_EQ(f.Frame->InsertedBar, nullptr);
    EXPECT_TRUE(ui.messages().isEmpty()) << "no opening selected: no message";

    f.Select(500, 150);
    // Emptied after the frame is built, so that just the start of the insertion meets an empty
    // list.
    f.Lookup.CompatRows.clear();
    // The answer is queued beforehand because the box is shown and answered inside the call.
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(f.Frame->BeginImpostInsert(&f.Window, true));
    EXPECT_EQ(f.Frame->InsertedBar, nullptr);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, NoSashCompatList);
    EXPECT_TRUE(f.Window.Cursor.empty());
}

// The bar's profile type: 4, or 23 in a sash whose system takes imposts by compatibility.
TEST(ImpostInsert, ProfileTypeByFrameKindAndSystemParameter)
{
    struct Case {
        bool inSash;
        QVariantList value; // empty: the parameter is not defined
        int32_t profType;
    };
    // The parameter counts in a sash alone, and there an undefined value acts like 0; 23 needs
    // both the sash and the value 1.
    const Case cases[] = {
        {false, {}, 4}, {false, {1}, 4}, {true, {}, 4}, {true, {0}, 4}, {true, {1}, 23},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "sash " << c.inSash << " value " << c.value.size());
        PlaceFixture f(false);
        PlaceConditions conditions;
        if (!c.value.isEmpty())
            conditions.Params.Set(f.Frame->ProfSysId, QStringLiteral("SHTAP_BY_COMPATIBLE"), c.value);
        TMainFrame *target = f.Frame.get();
        if (c.inSash) {
            f.Frame->Planes[0]->Selected = 1;
            target = f.Frame->AddSash(TFrameKind::TurnL, TOpeningType::WindowSash, QString(), 0);
            ASSERT_NE(target, nullptr);
            // The opening that received the sash is deselected, so that the selection lies in the
            // sash's own opening.
            f.Frame->DeselectPlanesExcept(nullptr);
            target->Planes[0]->Selected = 1;
        } else {
            f.Frame->Planes[0]->Selected = 1;
        }
        // Building the frame and the sash may have queried the list too; after clearing, the front
        // entry is the first query of the insertion.
        f.Lookup.CompatCalls.clear();
        ASSERT_TRUE(target->BeginImpostInsert(&f.Window, true));
        ASSERT_NE(target->InsertedBar, nullptr);
        EXPECT_EQ(target->InsertedBar->ProfType, c.profType);
        ASSERT_FALSE(f.Lookup.CompatCalls.empty());
        const auto &query = f.Lookup.CompatCalls.front();
        EXPECT_EQ(query.ProfType, c.profType);
        EXPECT_FALSE(query.Report);
        EXPECT_FALSE(query.MainOnly) << "NOT_MAIN = 1";
        // Asked of the outer frame even when the bar belongs to the sash.
        EXPECT_EQ(f.Frame->GetInsertingImpost(), target->InsertedBar) << "found through the sashes";
    }
}

TEST(ImpostInsert, APlaneWithDecorativeBarsGetsADecorativeBarWithoutTheCompatibilityQuery)
{
    PlaceFixture f(false);
    std::unique_ptr<TImpost> decor = TImpost::CreateByProfile(f.Frame.get(), 19, 1, 0);
    decor->IsDecor = 1;
    // The midpoint lies inside the single opening of the 1000 x 600 frame.
    decor->Mid = {300, 250};
    f.Frame->Bars.append(std::move(decor));
    f.Frame->Planes[0]->Selected = 1;
    f.Lookup.CompatCalls.clear();
    ASSERT_TRUE(f.Frame->BeginImpostInsert(&f.Window, false));
    TImpost *bar = f.Frame->InsertedBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_NE(dynamic_cast<TDImpost *>(bar), nullptr);
    EXPECT_EQ(bar->ProfType, TDImpost::DecorRole);
    EXPECT_EQ(bar->GetSide(), uint8_t(TDecorSide::Both));
    // Queries for other profile types are allowed; what must not occur is one for type 4, the type
    // of an ordinary impost.
    for (const auto &call : f.Lookup.CompatCalls)
        EXPECT_NE(call.ProfType, 4) << "no impost compatibility query";
}

// The axis runs across the opening's box at its integer middle; the pointer goes to the middle.
TEST(ImpostInsert, TheBarStartsAtTheIntegerMiddleOfTheBoxUnderThePointer)
{
    for (const bool vertical : {true, false}) {
        SCOPED_TRACE(vertical);
        PlaceFixture f;
        TPlane *plane = f.Select(500, 150);
        ASSERT_NE(plane, nullptr);
        const vh::gdi::TRect box = f.Frame->CreateContourRegion(plane).boundingBox();
        ASSERT_TRUE(f.Frame->BeginImpostInsert(&f.Window, vertical));
        const TImpost &bar = *f.Frame->InsertedBar;
        EXPECT_EQ(bar.Kind, TBarKind::Impost);
        if (vertical) {
            // Integer division comes before the conversion, so the expected axis has no half
            // units.
            EXPECT_EQ(bar.b.X, Extended((box.Left + box.Right) / 2));
            EXPECT_EQ(bar.e.X, bar.b.X);
            EXPECT_TRUE(bar.PosFlags & PosFlag::Vertical);
        } else {
            EXPECT_EQ(bar.b.Y, Extended((box.Top + box.Bottom) / 2));
            EXPECT_EQ(bar.e.Y, bar.b.Y);
            EXPECT_TRUE(bar.PosFlags & PosFlag::Horizontal);
        }
        EXPECT_EQ(bar.Pointer.GrabPart, 1);
        EXPECT_TRUE(bar.Pointer.IsGrabbed());
        EXPECT_EQ(bar.Bound, 0);
        EXPECT_EQ(bar.Ends.JointKindB, TJointKind::Mechanical);
        EXPECT_EQ(bar.Ends.JointKindE, TJointKind::Mechanical);
        EXPECT_EQ(bar.Ends.JointB.Flags, 3);
        EXPECT_EQ(bar.Ends.JointE.Flags, 3);
        const vh::gdi::TPoint mid{int32_t(bar.Mid.X), int32_t(bar.Mid.Y)};
        EXPECT_EQ(bar.Pointer.MousePos, mid);
        // Exactly one pointer move, in screen coordinates, while MousePos above stays in client
        // coordinates.
        ASSERT_EQ(f.Window.Cursor.size(), 1u);
        EXPECT_EQ(f.Window.Cursor[0], f.Window.ClientToScreen(mid));
        EXPECT_FALSE(f.Frame->Bars.contains(&bar)) << "temporary: not in the bar list";
    }
}

TEST(ImpostInsert, AnOddBoxWidthPutsTheVerticalBarAtTheLowerMiddle)
{
    PlaceFixture f(false, 1001);
    TPlane *plane = f.Frame->Planes[0];
    plane->Selected = 1;
    const vh::gdi::TRect box = f.Frame->CreateContourRegion(plane).boundingBox();
    ASSERT_EQ((box.Right - box.Left) % 2, 1) << "the box is an odd number of units wide";
    ASSERT_TRUE(f.Frame->BeginImpostInsert(&f.Window, true));
    // The half unit is dropped: a box from 0 to 921 would give 460, not 460.5.
    EXPECT_EQ(f.Frame->InsertedBar->b.X, Extended(box.Left + (box.Right - box.Left) / 2));
}

// The snap list holds the attached bars whose axis meets the line of an opening side lying on a
// straight impost: the lower bar ends on the transom's axis, so it meets the sides of the lower
// openings only.
TEST(ImpostInsert, SnapListFromTheBarsAttachedToTheBoundingImposts)
{
    PlaceFixture f;
    struct Case {
        int x, y;     // the opening
        bool guided;  // it gets the guide of the lower bar
    };
    const Case cases[] = {{250, 450, true}, {750, 450, true}, {500, 150, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        TPlane *plane = f.PlaneAround(c.x, c.y);
        ASSERT_NE(plane, nullptr);
        f.Frame->CollectInsertSegments(plane);
        // Without a match the optional stays unset; it does not hold an empty list.
        ASSERT_EQ(f.Frame->GuideLines.has_value(), c.guided);
        if (!c.guided)
            continue;
        ASSERT_EQ(f.Frame->GuideLines->size(), 1u);
        const TGuideLine &g = f.Frame->GuideLines->front();
        EXPECT_EQ(g.Orientation, PosFlag::Vertical);
        EXPECT_EQ(g.Pos, 500);
        // The catching band reaches 10 units to each side of the bar's axis at 500.
        EXPECT_EQ(g.Lo, 490);
        EXPECT_EQ(g.Hi, 510);
    }

    // Without an attached bar there is no list.
    PlaceFixture bare(false);
    bare.Frame->CollectInsertSegments(bare.Frame->Planes[0]);
    EXPECT_FALSE(bare.Frame->GuideLines.has_value());
}

TEST(ImpostInsert, TheNewBarCatchesTheAttachedBarStrictlyInsideTheBand)
{
    struct Case {
        int x;
        Extended expected;
    };
    // Both limits of the band 490 to 510 are exclusive: 491 and 509 jump to 500, while 490 and 510
    // stay where the pointer put them.
    const Case cases[] = {{491, 500}, {509, 500}, {500, 500}, {490, 490}, {510, 510}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        PlaceFixture f;
        f.Select(250, 450);
        ASSERT_TRUE(f.Frame->BeginImpostInsert(&f.Window, true));
        TImpost &bar = *f.Frame->InsertedBar;
        bar.DragTo(c.x, 450);
        EXPECT_NEAR(double(bar.Mid.X), double(c.expected), 1e-6);
    }
}

TEST(ImpostInsert, ARightClickTurnsTheBarThroughTheSameMiddle)
{
    PlaceFixture f;
    f.Select(500, 150);
    ASSERT_TRUE(f.Frame->BeginImpostInsert(&f.Window, true));
    TImpost &bar = *f.Frame->InsertedBar;
    // Copied by value, because SetEditMode below destroys this bar and leaves the reference bar
    // dangling. The second start must then reach the same middle.
    const TGeoPoint mid = bar.Mid;
    f.Frame->SetEditMode(TToolMode::Insert); // the window sets the mode before starting; redo the start
    f.Select(500, 150);
    ASSERT_TRUE(f.Frame->BeginImpostInsert(&f.Window, true));
    TImpost &again = *f.Frame->InsertedBar;
    ASSERT_TRUE(f.Frame->HandleEditClick(int(mid.X), int(mid.Y), MouseButton::Right, {}));
    EXPECT_TRUE(again.PosFlags & PosFlag::Horizontal);
    EXPECT_NEAR(double(again.b.Y), double(again.e.Y), 1e-9);
    EXPECT_NEAR(double(again.Mid.X), double(mid.X), 1e-6);
    EXPECT_NEAR(double(again.Mid.Y), double(mid.Y), 1e-6);
    EXPECT_EQ(f.Frame->InsertedBar, &again) << "still being inserted";
}

TEST(ImpostInsert, PlacingEntersTheBarAndRebuildsTheOpenings)
{
    PlaceFixture f;
    f.Select(250, 450);
    const qsizetype bars = f.Frame->Bars.size();
    const qsizetype planes = f.Frame->Planes.size();
    ASSERT_TRUE(f.Frame->BeginImpostInsert(&f.Window, true));
    // The pointer stays valid through placement, as the same object moves into the bar list.
    TImpost *bar = f.Frame->InsertedBar;
    ASSERT_TRUE(f.Frame->GuideLines.has_value());
    f.Frame->FinishImpostInsert();

    EXPECT_EQ(f.Frame->InsertedBar, nullptr);
    EXPECT_EQ(f.Frame->GetInsertingImpost(), nullptr);
    ASSERT_EQ(f.Frame->Bars.size(), bars + 1);
    EXPECT_TRUE(f.Frame->Bars.contains(bar));
    EXPECT_TRUE(f.Frame->SortedBars.contains(bar));
    EXPECT_EQ(bar->Inserted, 1);
    EXPECT_EQ(bar->Bound, 1);
    EXPECT_EQ(bar->Pointer.GrabPart, 0);
    EXPECT_FALSE(bar->Pointer.IsGrabbed());
    EXPECT_NE(bar->Links.NeighbourB, nullptr);
    EXPECT_NE(bar->Links.NeighbourE, nullptr);
    EXPECT_TRUE(bar->Ends.JointB.Flags & JointFlag::ConnectorWanted);
    // The bar splits one opening into two, so the three openings of the fixture become four.
    EXPECT_EQ(f.Frame->Planes.size(), planes + 1);
    EXPECT_EQ(f.Frame->GetSelectedPlane(), nullptr);
    EXPECT_EQ(f.Frame->Modified, 1);
    EXPECT_FALSE(f.Frame->GuideLines.has_value());
    EXPECT_EQ(f.Window.UndoSaved, 1);
    EXPECT_EQ(f.Window.Undone, 0);
    EXPECT_EQ(f.Window.LayoutCommands, 1);
}

// The new bar cuts through an attached bar lying along the frame bar it ends on.
TEST(ImpostInsert, PlacingRemovesTheAttachedBarItCrosses)
{
    PlaceFixture f(false);
    TMainFrame &frame = *f.Frame;
    const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
    TImpost *top = *std::min_element(frame.Bars.begin(), frame.Bars.end(), byY);
    // Chooses the side of the top bar that faces the opening, the one with the larger Y. A side
    // runs from b1 to e2 or from b2 to e1, so the corner numbers cross over between the ends.
    const bool firstSide = top->b1.Y > top->b2.Y;
    const TGeoPoint s1 = firstSide ? top->b1 : top->b2;
    const TGeoPoint s2 = firstSide ? top->e2 : top->e1;
    const Extended y = s1.Y;
    frame.Planes[0]->Selected = 1;
    std::unique_ptr<TImpost> made = TImpost::CreateByProfile(&frame, 4, frame.ProfSysId, 0);
    TImpost *attached = made.get();
    const Extended left = std::min(s1.X, s2.X) + 50, right = std::max(s1.X, s2.X) - 50;
    // A bar 40 thick lying against that side, with its axis at half the thickness, 20. It stops 50
    // short of each end but still spans the middle, where the new vertical bar will come.
    SetStraight(*attached, {left, y + 20}, {right, y + 20}, {left, y}, {left, y + 40}, {right, y + 40}, {right, y});
    attached->Added = 1;
    frame.Bars.append(std::move(made));
    const qsizetype bars = frame.Bars.size();

    ASSERT_TRUE(frame.BeginImpostInsert(&f.Window, true));
    TImpost *bar = frame.InsertedBar;
    ASSERT_TRUE(bar->Move());
    // Checks that the crossing really exists before placing. Either end is accepted, since the
    // test does not fix which end of the new bar is the upper one.
    ASSERT_TRUE(bar->AttachedBarAcross(true) == attached || bar->AttachedBarAcross(false) == attached);
    frame.FinishImpostInsert();
    EXPECT_EQ(frame.InsertedBar, nullptr);
    // From here on attached serves as an address to search for and must not be dereferenced.
    EXPECT_FALSE(frame.Bars.contains(attached));
    // One bar went in and one came out, so the count is unchanged.
    EXPECT_EQ(frame.Bars.size(), bars);
}

TEST(ImpostInsert, ARefusedPositionKeepsTheBarTemporary)
{
    PlaceFixture f;
    f.Select(250, 450);
    ASSERT_TRUE(f.Frame->BeginImpostInsert(&f.Window, true));
    TImpost *bar = f.Frame->InsertedBar;
    // Outside the frame the bar finds no neighbours to sit between.
    bar->SetAxis({5000, 5000}, {5000, 5600});
    const qsizetype bars = f.Frame->Bars.size();
    f.Frame->FinishImpostInsert();
    EXPECT_EQ(f.Frame->InsertedBar, bar);
    EXPECT_EQ(f.Frame->Bars.size(), bars);
    // The refusal comes before the snapshot, so there is nothing to undo and the user can go on
    // moving the bar.
    EXPECT_EQ(f.Window.UndoSaved, 0);
    EXPECT_EQ(f.Window.Undone, 0);
    EXPECT_TRUE(f.Frame->GuideLines.has_value());
}

TEST(ImpostInsert, AFailingConstructionCheckUndoesThePlacement)
{
    // The bar crosses an opening less than 300 high: a limit of 100 refuses it, 5000 lets it pass.
    // The comparisons with 1000 just tell the two cases apart.
    for (const double maxLength : {100.0, 5000.0}) {
        SCOPED_TRACE(maxLength);
        PlaceFixture f;
        PlaceConditions conditions;
        conditions.Params.Set(f.Frame->ProfSysId, QStringLiteral("PROF_SZ_IMPOST"), {maxLength}, QStringLiteral("импост"));
        ScriptedUi ui;
        if (maxLength < 1000)
            ui.answer(vh::ui::IdOk); // the check's own refusal box
        f.Select(500, 150);
        const qsizetype bars = f.Frame->Bars.size();
        ASSERT_TRUE(f.Frame->BeginImpostInsert(&f.Window, true));
        f.Frame->FinishImpostInsert();
        // One snapshot is taken in both cases, since the length is checked after the bar has been
        // entered.
        EXPECT_EQ(f.Window.UndoSaved, 1);
        EXPECT_EQ(f.Window.BarsAtSave, bars) << "the snapshot is taken before the bar goes in";
        EXPECT_EQ(f.Window.Undone, maxLength < 1000 ? 1 : 0);
        if (maxLength < 1000) {
            EXPECT_EQ(f.Window.BarsAtUndo, bars + 1) << "the undo follows the placement";
        }
    }
}

TEST(ImpostRemoval, WithoutTheRebuildFlagThePlanesStay)
{
    for (const bool rebuild : {false, true}) {
        SCOPED_TRACE(rebuild);
        PlaceFixture f;
        const std::vector<TPlane *> before(f.Frame->Planes.begin(), f.Frame->Planes.end());
        // Ownership passes to the caller, so f.Lower remains valid for the checks as long as taken
        // lives.
        std::unique_ptr<TImpost> taken = f.Frame->RemoveImpost(f.Lower, rebuild);
        ASSERT_EQ(taken.get(), f.Lower);
        EXPECT_FALSE(f.Frame->Bars.contains(f.Lower));
        // The link from the transom is cut whether or not the openings are rebuilt.
        EXPECT_FALSE(f.Transom->Links.Abutting.contains(f.Lower));
        // Pointers are compared, not contents: without a rebuild the same plane objects must
        // remain in the same order. With it, the two lower openings merge and three become two.
        const std::vector<TPlane *> after(f.Frame->Planes.begin(), f.Frame->Planes.end());
        if (rebuild)
            EXPECT_EQ(after.size(), before.size() - 1);
        else
            EXPECT_EQ(after, before);
    }
}

TEST(ImpostInsert, SettingAModeDestroysTheTemporaryBar)
{
    PlaceFixture f;
    f.Select(500, 150);
    ASSERT_TRUE(f.Frame->BeginImpostInsert(&f.Window, true));
    // Counted while the temporary bar exists; the number must not drop when it is destroyed,
    // because it was not in the list.
    const qsizetype bars = f.Frame->Bars.size();
    f.Frame->SetEditMode(TToolMode::Insert);
    EXPECT_EQ(f.Frame->InsertedBar, nullptr);
    // Both the plain pointer and its holder must be cleared, or InsertedBar would point to a
    // destroyed bar.
    EXPECT_EQ(f.Frame->InsertedBarHolder, nullptr);
    EXPECT_FALSE(f.Frame->GuideLines.has_value());
    EXPECT_EQ(f.Frame->Bars.size(), bars);
}

} // namespace
