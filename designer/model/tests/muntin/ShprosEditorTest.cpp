/*
 * Drives a layout under edit the way its window does, by mouse events and by values typed into the
 * properties form, with fakes for both. Mouse tests go through press, move and release and then
 * look at the bars, the Pressed and Panning flags and the form. Form tests set the form's Mode and
 * the matching field and call ApplyEditor; Mode decides which field is taken up. The Editor
 * fixture ties together the window, form, frame and layout, and each case builds its own, so
 * selection and form contents do not carry over.
 */
#include "designer/model/muntin/Shpros.h"

#include "designer/model/MouseButton.h"
#include "designer/model/muntin/ShSizeLines.h"
#include "designer/model/tests/PlaneTestSupport.h"
#include "designer/model/tests/ShprosTestSupport.h"
#include "platform/gdi/RecordingDeviceContext.h"
#include "platform/text/Numbers.h"

#include <gtest/gtest.h>

namespace {

constexpr uint8_t Left = MouseButton::Left;
constexpr Qt::KeyboardModifiers NoKeys = Qt::NoModifier;
constexpr Qt::KeyboardModifiers Shift = Qt::ShiftModifier;

// The layout under edit of a frame's opening with the glass from (0, 0) to (1000, 500) at scale 1,
// owned by the frame, shown in a window with the properties form.
struct Editor {
    // The window and form are linked to the frame before the layout is added, and the layout
    // becomes the window's edited one only at the end, after Attach and SetEditMode. Bars go in
    // through InsertLine, so crossing bars are already cut into pieces when a test starts.
    explicit Editor(std::vector<Segment> bars = {}, int32_t editMode = 1)
    {
        f.Frame.OVBase = &Lookup;
        Window.Form = &Form;
        f.Frame.OwnerForm = &Window;
        Layout = f.Frame.Shpros.append(std::make_unique<TShpros>());
        Layout->Scale = 1;
        for (const auto &[a, b] : bars)
            Layout->InsertLine(a, b);
        Layout->ClearSelection();
        Plane = f.Rectangle({0, 0}, {1000, 500});
        Layout->Attach(Plane);
        Layout->SetEditMode(editMode);
        Window.EditedShpros = Layout;
    }
    // Press and release at one point, with no move between, so a click can select but not drag.
    void Click(int32_t x, int32_t y, Qt::KeyboardModifiers keys = NoKeys)
    {
        Layout->MouseDown(Left, keys, x, y);
        Layout->MouseUp(Left, keys, x, y);
    }
    // The coordinates are cut to whole numbers, as the mouse handlers take integers; give whole
    // values to keep the distances exact.
    void Drag(TGeoPoint from, TGeoPoint to)
    {
        Layout->MouseDown(Left, NoKeys, int32_t(from.X), int32_t(from.Y));
        Layout->MouseMove(NoKeys, int32_t(to.X), int32_t(to.Y));
        Layout->MouseUp(Left, NoKeys, int32_t(to.X), int32_t(to.Y));
    }
    // The frame in f owns the layout and points to the objects above it, so f must stay below
    // them: it is then destroyed first, while lookup, form and window still exist. Layout is a
    // plain pointer and owns nothing.
    FakeProfileLookup Lookup;
    FakeShPropsForm Form;
    MuntinWindow Window;
    OpeningFixture f;
    TPlane *Plane = nullptr;
    TShpros *Layout = nullptr;
};

// InsertLine cuts these two bars at (500, 250), so tests that use them work with four pieces. A
// press therefore takes half a bar, not its full length.
const std::vector<Segment> Cross{{{0, 250}, {1000, 250}}, {{500, 0}, {500, 500}}};

} // namespace

// Only the distance across the bar counts: 3 is still ignored and 4 moves, while 100 along the bar
// does nothing. This keeps a click with a slightly unsteady hand from shifting a bar.
TEST(ShprosEditor, ReleaseMovesTheSelectedBarOnlyBeyondThreeUnits)
{
    struct Case {
        const char *Name;
        TGeoPoint Press, Release;
        Bars All;
    };
    const Bars unmoved{"0,250-500,250", "500,250-1000,250", "500,0-500,250", "500,250-500,500"};
    // In the first moving case the upper piece goes from x = 500 to 504 and again ends on the
    // horizontal bar, cutting it at (504, 250). The lower piece stays at 500, so a short piece
    // 500-504 remains between them. The horizontal case is alike: the left piece at y = 254 now
    // meets the lower vertical piece and cuts off 250-254.
    const Case cases[] = {
        {"3 across a vertical bar", {500, 100}, {503, 150}, unmoved},
        // Only the dragged piece moves; it is run to the nearest bars again.
        {"4 across a vertical bar",
         {500, 100},
         {504, 150},
         {"0,250-500,250", "500,250-504,250", "504,250-1000,250", "504,0-504,250", "500,250-500,500"}},
        {"4 back across a vertical bar",
         {500, 100},
         {496, 100},
         {"0,250-496,250", "496,250-500,250", "500,250-1000,250", "496,0-496,250", "500,250-500,500"}},
        {"3 across a horizontal bar", {200, 250}, {210, 253}, unmoved},
        {"along the bar", {500, 100}, {500, 200}, unmoved},
        {"4 across a horizontal bar",
         {200, 250},
         {210, 254},
         {"0,254-500,254", "500,0-500,250", "500,250-500,254", "500,254-500,500", "500,250-1000,250"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor e(Cross);
        e.Drag(c.Press, c.Release);
        EXPECT_EQ(DescribeBars(*e.Layout), c.All);
        // The release has to end the drag even when nothing was moved.
        EXPECT_EQ(e.Layout->Pressed, 0);
        ExpectConsistent(*e.Layout);
    }
}

// Both modes select on a press and fill in the form, but only mode 1 sets Pressed, and without it
// the later move and release leave the bar where it is.
TEST(ShprosEditor, PressSelectsAndOnlyTheExtendedModeDrags)
{
    struct Case {
        const char *Name;
        int32_t EditMode;
        uint8_t Pressed;
        bool Moved;
    };
    const Case cases[] = {{"standard", 0, 0, false}, {"extended", 1, 1, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor e(Cross, c.EditMode);
        e.Layout->MouseDown(Left, NoKeys, 502, 100);
        EXPECT_EQ(DescribeBars(*e.Layout, true), Bars{"500,0-500,250"});
        EXPECT_EQ(e.Layout->Pressed, c.Pressed);
        EXPECT_EQ(e.Layout->Panning, 0);
        EXPECT_EQ(e.Form.Mode, TShPropsMode::Vertical);
        // The press is at x = 502, yet the form shows 500: the offset is that of the bar's axis,
        // not of the mouse.
        EXPECT_EQ(e.Form.VertOffset, 500);
        e.Layout->MouseMove(NoKeys, 600, 100);
        e.Layout->MouseUp(Left, NoKeys, 600, 100);
        // A junction at (600, 0) exists only if the bar was really moved, as nothing else in the
        // cross touches the contour there.
        EXPECT_EQ(e.Layout->Juncs->Find({600, 0}) >= 0, c.Moved);
        EXPECT_EQ(e.Layout->Pressed, 0);
    }
}

// With Shift a press flips just the bar under it; without Shift it replaces the whole selection.
// The second Shift click on the left piece takes it out again and leaves the other two.
TEST(ShprosEditor, ShiftTogglesOneBarAndKeepsTheOthers)
{
    Editor e(Cross);
    e.Click(502, 100);
    e.Click(200, 248, Shift);
    e.Click(800, 252, Shift);
    EXPECT_EQ(DescribeBars(*e.Layout, true), (Bars{"500,0-500,250", "0,250-500,250", "500,250-1000,250"}));
    e.Click(200, 251, Shift);
    EXPECT_EQ(DescribeBars(*e.Layout, true), (Bars{"500,0-500,250", "500,250-1000,250"}));
    EXPECT_EQ(e.Form.Mode, TShPropsMode::None) << "a mixed selection shows nothing";
    // Without Shift a press on another bar selects it alone.
    e.Click(502, 400);
    EXPECT_EQ(DescribeBars(*e.Layout, true), Bars{"500,250-500,500"});
    // A press on the glass where no bar is clears the selection and pans.
    e.Layout->MouseDown(Left, NoKeys, 100, 100);
    EXPECT_EQ(e.Layout->SelectedCount(), 0);
    EXPECT_EQ(e.Layout->Panning, 1);
    EXPECT_EQ(e.Layout->Pressed, 0);
    e.Layout->MouseUp(Left, NoKeys, 100, 100);
    EXPECT_EQ(e.Layout->Panning, 0);
}

TEST(ShprosEditor, PanningMovesTheWholeConstruction)
{
    Editor e(Cross);
    // A copy, not a reference: the pan below shifts the junctions, and the comparison needs the
    // old position.
    const TGeoPoint centre = e.Layout->Juncs->Items[size_t(e.Layout->Juncs->Find({500, 250}))].Pos;
    // A press on the strip of a dimension line below the glass takes the line, no panning.
    e.Layout->MouseDown(Left, NoKeys, 250, 520);
    EXPECT_EQ(e.Layout->Panning, 0);
    ASSERT_TRUE(e.Layout->SizeLines->Current);
    EXPECT_EQ(e.Form.Mode, TShPropsMode::SizeLine);
    e.Layout->MouseUp(Left, NoKeys, 250, 520);
    e.Layout->MouseDown(Left, NoKeys, 1100, 600); // beside the glass
    ASSERT_EQ(e.Layout->Panning, 1);
    EXPECT_FALSE(e.Layout->SizeLines->Current);
    EXPECT_EQ(e.Form.Mode, TShPropsMode::None);
    // Counted after the press, so that the redraw expected below can come only from the move.
    const int redraws = e.Window.Redraws;
    e.Layout->MouseMove(NoKeys, 1130, 580);
    // The mouse went from (1100, 600) to (1130, 580), so everything moves by (30, -20) and the
    // crossing is now at (530, 230). Bars and contours must move together, or the bars would no
    // longer end on the glass.
    EXPECT_GE(e.Layout->Juncs->Find({centre.X + 30, centre.Y - 20}), 0);
    EXPECT_EQ(e.Layout->GlassMin.X, 30) << "the contours follow";
    EXPECT_GT(e.Window.Redraws, redraws);
    e.Layout->MouseUp(Left, NoKeys, 1130, 580);
    EXPECT_EQ(e.Layout->Panning, 0);
    ExpectConsistent(*e.Layout);
}

// An offset is accepted from 0 up to and including the glass height of 500; -1 and 500.5 are
// refused and leave both bars in place. In the standard mode even a good value is refused and the
// form goes back to the bar's own offset.
TEST(ShprosEditor, TypedOffsetMovesTheSelectedBarsWithinTheGlass)
{
    struct Case {
        const char *Name;
        int32_t EditMode;
        double Offset;
        Bars All;
    };
    const Bars two{"0,250-1000,250", "0,100-1000,100"};
    const Case cases[] = {
        {"inside", 1, 400, {"0,400-1000,400", "0,100-1000,100"}},
        {"the top edge", 1, 0, {"0,0-1000,0", "0,100-1000,100"}},
        // Accepted: the bar leaves; its new place on the lower edge is outside the region.
        {"the glass height", 1, 500, {"0,100-1000,100"}},
        {"negative", 1, -1, two},
        {"beyond the glass", 1, 500.5, two},
        {"standard mode", 0, 400, two},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor e({{{0, 250}, {1000, 250}}, {{0, 100}, {1000, 100}}}, c.EditMode);
        // The click selects the bar at y = 250 and fills in the form. The assertions after it make
        // sure that the typed value replaces a shown offset, as it would for a user.
        e.Click(300, 251);
        ASSERT_EQ(e.Form.Mode, TShPropsMode::Horizontal);
        ASSERT_EQ(e.Form.HorzOffset, 250);
        e.Form.HorzOffset = c.Offset;
        e.Layout->ApplyEditor();
        EXPECT_EQ(DescribeBars(*e.Layout), c.All);
        if (c.EditMode == 0) {
            EXPECT_EQ(e.Form.HorzOffset, 250) << "the form shows the bar's offset again";
        }
        ExpectConsistent(*e.Layout);
    }

    // A vertical offset from the left edge; a mixed selection is ignored.
    Editor e(Cross);
    e.Click(502, 100);
    e.Form.VertOffset = 300;
    e.Layout->ApplyEditor();
    // The upper piece moves from x = 500 to 300 and cuts the left horizontal piece there, while
    // the lower piece stays at 500.
    EXPECT_EQ(DescribeBars(*e.Layout),
              (Bars{"0,250-300,250", "300,250-500,250", "500,250-1000,250", "300,0-300,250", "500,250-500,500"}));
    for (TShSegment &s : e.Layout->Segms->Items)
        s.Selected = 1;
    const Bars before = DescribeBars(*e.Layout);
    // The mode is forced to Vertical although both directions are selected, so ApplyEditor has to
    // look at the selection itself and cannot rely on the form's mode.
    e.Form.Mode = TShPropsMode::Vertical;
    e.Layout->ApplyEditor();
    EXPECT_EQ(DescribeBars(*e.Layout), before);
}

// A typed size moves the bar at one end of the dimension line; an outer end on the glass stays
// fixed. A size out of range moves nothing and puts a heading and the permitted range in the form.
TEST(ShprosEditor, TypedSizeOfADimensionLineIsCheckedAgainstItsRange)
{
    // Bars at x = 300 and 700: the row below the glass measures 300, 400 and 300.
    struct Case {
        const char *Name;
        // With Cumulative 0 each line measures one gap. With 1 the lines run from one side of the
        // glass, and Reverse then picks the right side in place of the left.
        uint8_t Cumulative, Reverse;
        int Line;
        double Size;
        Extended From, MovedTo; // the bar that the size moves, and where to; 0: refused
        QString Range;
    };
    // The most is 20 short of the next bar: for the bar at 300 that is 700 - 20 = 680, and both
    // limits are themselves accepted. The last of the two-row lines measures from its bar to the
    // right edge, so 250 puts that bar at 1000 - 250 = 750. Running from the right, 200 puts it at
    // 800.
    const Case cases[] = {
        {"two rows, below the least", 0, 0, 0, 49, 300, 0, "50,00-680,00"},
        {"two rows, the least", 0, 0, 0, 50, 300, 50, {}},
        {"two rows, the most", 0, 0, 0, 680, 300, 680, {}},
        {"two rows, above the most", 0, 0, 0, 680.5, 300, 0, "50,00-680,00"},
        {"two rows, the last line keeps its far end", 0, 0, 2, 250, 700, 750, {}},
        {"running from the left", 1, 0, 0, 100, 300, 100, {}},
        {"running from the left, beyond the next bar", 1, 0, 0, 690, 300, 0, "20,00-680,00"},
        {"running from the right", 1, 1, 1, 200, 700, 800, {}},
        {"running from the right, too short", 1, 1, 1, 10, 700, 0, "20,00-680,00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor e({{{300, 0}, {300, 500}}, {{700, 0}, {700, 500}}});
        e.f.Frame.SizeLineMode = c.Cumulative;
        e.f.Frame.SizeLineReverse = c.Reverse;
        // The lines made by the fixture belong to the frame's former mode, so they are rebuilt
        // after the two settings change and before a line is picked by index.
        e.Layout->RebuildSizeLines();
        TShSizeLine *line = e.Layout->SizeLines->HorzLines.at(c.Line);
        line->Selected = 1;
        e.Layout->SizeLines->Current = line;
        e.Form.Mode = TShPropsMode::SizeLine;
        e.Form.TypedSize = c.Size;
        // An old message is put in so that the accepted cases show it being cleared and the
        // refused ones show it being replaced, not added to.
        e.Form.Messages = {QStringLiteral("old")};
        e.Layout->ApplyEditor();
        // 0 can mark a refusal because no accepted case moves a bar to x = 0.
        if (c.MovedTo == 0) {
            EXPECT_EQ(e.Form.Messages,
                      (QStringList{QStringLiteral("Размер не попал в диапазон допустимых значений:"), c.Range}));
            EXPECT_GE(e.Layout->Juncs->Find({c.From, 0}), 0) << "nothing moved";
        } else {
            EXPECT_TRUE(e.Form.Messages.isEmpty());
            EXPECT_EQ(e.Layout->Juncs->Find({c.From, 0}), -1);
            EXPECT_GE(e.Layout->Juncs->Find({c.MovedTo, 0}), 0);
            // Both ends are looked up, since a bar moved at its top end only would come out
            // slanted.
            EXPECT_GE(e.Layout->Juncs->Find({c.MovedTo, 500}), 0);
            // The line is fetched again from the layout rather than through the pointer taken
            // before ApplyEditor, so the check also holds if the move made new line objects. The
            // user keeps the same line selected and sees its new size.
            const TShSizeLine *current = e.Layout->SizeLines->Current;
            ASSERT_TRUE(current);
            EXPECT_EQ(current, e.Layout->SizeLines->HorzLines.at(c.Line)) << "the same row and index";
            EXPECT_EQ(current->Selected, 1);
            EXPECT_EQ(e.Form.Mode, TShPropsMode::SizeLine);
            EXPECT_EQ(e.Form.Size, current->Value);
        }
        ExpectConsistent(*e.Layout);
    }
}

// The typed 10 is below the least size of 50, so the refusal message appears and shows how the
// range is written.
TEST(ShprosEditor, RangeUsesTheProcessDecimalSeparator)
{
    vh::text::setDecimalSeparator(QLatin1Char('.'));
    Editor e({{{300, 0}, {300, 500}}, {{700, 0}, {700, 500}}});
    e.Layout->SizeLines->Current = e.Layout->SizeLines->HorzLines.at(0);
    e.Form.Mode = TShPropsMode::SizeLine;
    e.Form.TypedSize = 10;
    e.Layout->ApplyEditor();
    // The separator applies to the whole process, and other tests expect a comma. It is put back
    // before the assertion, which would leave the test at once on failure.
    vh::text::setDecimalSeparator(QLatin1Char(','));
    ASSERT_EQ(e.Form.Messages.size(), 2);
    EXPECT_EQ(e.Form.Messages[1], QStringLiteral("50.00-680.00"));
}

// Choosing a profile does three things: it sets the layout's own ids and width, gives the new
// profile to the existing bars, and records the choice in the defaults.
TEST(ShprosEditor, ProfileChamberAndEditingModeFromTheForm)
{
    // Not passed to anything, yet it receives the chosen system and profile, so it must be alive
    // while ApplyEditor runs.
    FakeMuntinDefaults defaults;
    Editor e;
    e.Layout->ProfileWidth = 20;
    e.Layout->BuildGrid(2, 1);
    const Bars narrow = DescribeBars(*e.Layout);
    e.Form.Profile = 31;
    e.Form.Colour = 6;
    e.Form.System = 4;
    e.Form.Width = 40;
    e.Form.Mode = TShPropsMode::ProfileChosen;
    e.Layout->ApplyEditor();
    EXPECT_EQ(e.Layout->ProfileId, 31);
    EXPECT_EQ(e.Layout->ColorId, 6);
    EXPECT_EQ(e.Layout->SystemId, 4);
    EXPECT_EQ(e.Layout->ProfileWidth, 40);
    EXPECT_EQ(defaults.System, 4);
    EXPECT_EQ(defaults.Profile, 31);
    // The gaps depend on the bar width. With the light 42 inside the glass it is 916 wide, so the
    // first vertical axis goes from 42 + 292 + 10 = 344 to about 42 + 278.67 + 20 = 340.67.
    EXPECT_NE(DescribeBars(*e.Layout), narrow) << "the grid is laid out for the wider bars";
    for (const TShSegment &s : e.Layout->Segms->Items)
        EXPECT_EQ(s.ProfileId, 31);
    ExpectConsistent(*e.Layout);

    e.Form.Mode = TShPropsMode::ChamberChosen;
    e.Form.Chamber = 2;
    e.Layout->ApplyEditor();
    EXPECT_EQ(e.Layout->Chamber, 2);
    e.Form.Mode = TShPropsMode::EditModeChosen;
    e.Form.EditMode = 0;
    e.Layout->ApplyEditor();
    EXPECT_EQ(e.Layout->EditMode, 0);
}

// The bar is placed where the button is released, not where it was pressed: the press at x = 250
// and release at 200 give a bar at 200. It runs from the top edge to the horizontal bar at y =
// 250, as the mode stops at bars.
TEST(ShprosEditor, DrawingToolDrawsOneBarAndFallsBackToSelection)
{
    Editor e(Cross);
    e.Layout->LineMode = TShLineMode::VerticalToBars;
    e.Layout->MouseDown(Left, NoKeys, 250, 100);
    EXPECT_EQ(e.Layout->Pressed, 1);
    EXPECT_EQ(e.Layout->SelectedCount(), 0) << "a drawing press selects nothing";
    e.Layout->MouseMove(NoKeys, 200, 120);
    vh::gdi::RecordingDeviceContext dc;
    // The preview is drawn while the button is still down, and the form must show the offset of
    // the bar to come before it exists.
    e.Layout->DrawPreview(dc);
    EXPECT_EQ(e.Form.Mode, TShPropsMode::Vertical);
    EXPECT_EQ(e.Form.VertOffset, 200);
    e.Layout->MouseUp(Left, NoKeys, 200, 120);
    EXPECT_EQ(DescribeBars(*e.Layout, true), Bars{"200,0-200,250"});
    // The tool serves for one bar only. The layout's mode and the window's tool button have to go
    // back together, or the window would show a tool that is no longer active.
    EXPECT_EQ(e.Layout->LineMode, TShLineMode::Select);
    EXPECT_EQ(e.Window.SelectToolPressed, 1);
    const Bars drawn = DescribeBars(*e.Layout);
    e.Click(150, 400);
    EXPECT_EQ(DescribeBars(*e.Layout), drawn) << "the next press selects";
    ExpectConsistent(*e.Layout);
}

// Reset hands the window back to its main mode. An empty layout is removed from the frame and from
// the window's list; one with bars is kept with its editing state cleared. The block view is shown
// again only when the layout was opened from there and the frame really is in a block.
TEST(ShprosEditor, ResetEndsTheEditing)
{
    struct Case {
        const char *Name;
        bool Empty, PanelWide, FromBlock, InBlock;
        int BlockShown;
    };
    const Case cases[] = {
        {"empty layout", true, true, false, false, 0},
        {"kept layout, narrow panel", false, false, false, false, 0},
        {"opened from the block", false, true, true, true, 1},
        {"a block frame opened alone", false, true, false, true, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        MuntinWindow block; // outlives the frame that shows it
        Editor e(c.Empty ? std::vector<Segment>{} : Cross);
        if (c.InBlock)
            e.f.Frame.OwnerWindow = &block;
        e.Layout->FromBlock = c.FromBlock ? 1 : 0;
        e.Window.PanelWide = c.PanelWide;
        // Listed as selected beforehand, so that the empty case can show the entry being removed
        // together with the layout.
        e.Window.ShprosSets = {e.Layout};
        e.Layout->Pressed = 1;
        const int redraws = e.Window.Redraws;
        TShpros *layout = e.Layout;
        layout->Reset();
        EXPECT_EQ(e.Window.EditedShpros, nullptr);
        EXPECT_EQ(e.Window.Modes, std::vector<TEditMode>{TEditMode::Main});
        EXPECT_TRUE(e.Window.Modified);
        EXPECT_TRUE(e.Window.FormHidden);
        EXPECT_TRUE(e.Window.PanelWide);
        EXPECT_EQ(block.BlockLayoutShown, c.BlockShown);
        // The window is redrawn once, except when the block is shown in its place; then it is not
        // redrawn at all.
        EXPECT_EQ(e.Window.Redraws - redraws, c.BlockShown ? 0 : 1);
        EXPECT_EQ(e.f.Frame.Shpros.size(), c.Empty ? 0 : 1);
        if (c.Empty) {
            EXPECT_TRUE(e.Window.ShprosSets.isEmpty());
            // In the empty case Reset has destroyed the layout, so both layout and e.Layout point
            // to freed memory and the checks below must not run.
            continue;
        }
        EXPECT_EQ(layout->Pressed, 0);
        EXPECT_EQ(layout->FromBlock, 0);
        EXPECT_EQ(layout->SelectedCount(), 0);
    }
}

// ClickSelect tells by its result whether a bar was hit, not whether something is selected: the
// Shift click returns true although it takes the only bar out and empties the list. The right
// button and a press on bare glass return false.
TEST(ShprosEditor, ClickInTheConstructionViewKeepsTheListOfSelectedLayouts)
{
    Editor e(Cross);
    EXPECT_TRUE(e.Layout->ClickSelect(Left, NoKeys, 502, 100));
    EXPECT_EQ(e.Window.ShprosSets, QList<TShpros *>{e.Layout});
    EXPECT_EQ(e.Form.Mode, TShPropsMode::None) << "the form is left alone";
    EXPECT_TRUE(e.Layout->ClickSelect(Left, Shift, 502, 100));
    EXPECT_TRUE(e.Window.ShprosSets.isEmpty());
    EXPECT_FALSE(e.Layout->ClickSelect(MouseButton::Right, NoKeys, 502, 100));
    EXPECT_FALSE(e.Layout->ClickSelect(Left, NoKeys, 100, 100));
    EXPECT_TRUE(e.Window.ShprosSets.isEmpty());
}

// The form's mode follows the common direction of the selected bars; different directions or no
// selection give None.
TEST(ShprosEditor, FormShowsTheSelection)
{
    struct Case {
        const char *Name;
        std::vector<int> Selected; // segment indices
        TShPropsMode Mode;
    };
    // The cross's four pieces, then a slanted bar and an arc.
    const Case cases[] = {
        {"one horizontal", {0}, TShPropsMode::Horizontal},
        {"two horizontal", {0, 1}, TShPropsMode::Horizontal},
        {"vertical", {2, 3}, TShPropsMode::Vertical},
        {"slanted", {4}, TShPropsMode::Slanted},
        {"arc", {5}, TShPropsMode::Arc},
        {"mixed", {0, 2}, TShPropsMode::None},
        {"nothing", {}, TShPropsMode::None},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Editor e;
        // The pieces are added one by one, not through InsertLine, so that the indices in the
        // table are certain: 0 and 1 horizontal, 2 and 3 vertical, 4 slanted, 5 the arc.
        e.Layout->Segms->AddStraightAt({0, 250}, {500, 250});
        e.Layout->Segms->AddStraightAt({500, 250}, {1000, 250});
        e.Layout->Segms->AddStraightAt({500, 0}, {500, 250});
        e.Layout->Segms->AddStraightAt({500, 250}, {500, 500});
        e.Layout->Segms->AddStraightAt({0, 0}, {200, 100});
        e.Layout->Segms->AddArcAt({600, 400}, {900, 400}, 150, {750, 400}, {750, 250});
        e.Layout->ClearSelection();
        for (int i : c.Selected)
            e.Layout->Segms->Items[size_t(i)].Selected = 1;
        // Starts from a mode that most cases do not expect, so UpdateEditor has to write the mode,
        // None included.
        e.Form.Mode = TShPropsMode::Arc;
        e.Layout->UpdateEditor();
        EXPECT_EQ(e.Form.Mode, c.Mode);
        // Offsets of the ends are checked for a single bar only. The glass starts at (0, 0), so an
        // offset equals the junction's own coordinate.
        if (c.Selected.size() == 1) {
            const TShSegment &s = e.Layout->Segms->Items[size_t(c.Selected[0])];
            EXPECT_EQ(e.Form.BeginOffset.X, e.Layout->Juncs->Items[size_t(s.BeginJunc)].Pos.X);
            EXPECT_EQ(e.Form.EndOffset.Y, e.Layout->Juncs->Items[size_t(s.EndJunc)].Pos.Y);
        }
    }
}

// A bar of width 20 is hit less than 10 from its axis: 9 away hits and exactly 10 does not. For
// the arc the distance is taken from the curve, so (750, 300), which is 100 from the centre of a
// radius of 150, misses by 50.
TEST(ShprosEditor, SelectAtHitsBarsWithinTheirDrawnWidth)
{
    Editor e;
    e.Layout->ProfileWidth = 20;
    e.Layout->Segms->AddStraightAt({0, 250}, {1000, 250});
    // The top of this arc is at (750, 250), on the axis of the straight bar, so points 5 above and
    // 5 below it lie within both bars.
    e.Layout->Segms->AddArcAt({600, 400}, {900, 400}, 150, {750, 400}, {750, 250});
    const struct {
        TGeoPoint At;
        Bars Selected;
    } cases[] = {
        {{300, 259}, {"0,250-1000,250"}},
        {{300, 260}, {}},
        {{750, 255}, {"0,250-1000,250", "600,400-900,400"}}, // overlapping bars both toggle
        {{750, 245}, {"0,250-1000,250", "600,400-900,400"}},
        {{750, 300}, {}},
    };
    for (const auto &c : cases) {
        // SelectAt toggles what it hits, so a bar left selected by the case before would be
        // switched off instead of on.
        e.Layout->ClearSelection();
        e.Layout->SelectAt(c.At.X, c.At.Y, false, false);
        EXPECT_EQ(DescribeBars(*e.Layout, true), c.Selected) << c.At.X << ", " << c.At.Y;
    }
}
