/*
 * Follows a single size line through its life: construction, reference points, reset, drawing,
 * clicks, typed keys, moving, rescaling and the binary picture record. WindowFrame puts lines into
 * a real frame whose form is a fake window, so the state of each line's editor can be read back,
 * and a recording device context turns drawing into comparable text. Drawing has to come before
 * clicking, because Draw stores the rectangle of the value that HitEdit tests, and it also places
 * the editor and fills in its text. Tests that need neither frame nor window build a line on the
 * stack with null for both.
 */
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "platform/binary/BinaryIO.h"
#include "platform/gdi/RecordingDeviceContext.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using vh::gdi::TRect;

const vh::gdi::Font HorizontalFont{QStringLiteral("Arial"), 20};
// The two fonts must differ, since the draw test tells by the selected font which of them a line
// used.
const vh::gdi::Font VerticalFont{QStringLiteral("Arial"), 20, 700, 900};

// A frame shown in a design window; its lines are owned by the frame.
struct WindowFrame {
    // Declared before the frame, so that it is destroyed after it: the lines die with the frame
    // and hold a pointer to this window.
    FakeDesignWindow Window;
    TMainFrame Frame;

    WindowFrame() { Frame.OwnerForm = &Window; }

    TSizeLine *Add(uint8_t flags, double x1, double x2, double offset, double value)
    {
        auto *line = new TSizeLine(x1, offset, flags, 1, &Frame, &Window);
        // The frame's list takes ownership; the returned pointer is good until the line is removed
        // from it.
        Frame.SizeLines.append(std::unique_ptr<TSizeLine>(line));
        line->X2 = x2;
        line->Value = value;
        // Overrides what the constructor derived from the frame's known-sizes fields, so that
        // lines show a value unless a test clears it.
        line->HasValue = 1;
        return line;
    }
    FakeSizeEdit &EditOf(const TSizeLine *line) { return *Window.EditOf(line); }
};

TEST(SizeLine, ConstructionTakesBit3ApartAndMakesAHiddenEditor)
{
    WindowFrame w;
    w.Frame.HorzSizesKnown = 1;
    // 9 is 1 | 8: the 8 moves to StoredApart and Flags keeps the 1.
    TSizeLine *line = w.Add(9, 10, 20, 30, 0);
    EXPECT_EQ(line->Flags, 1);
    EXPECT_EQ(line->StoredApart, 1);
    EXPECT_EQ(line->Active, 1);
    EXPECT_EQ(line->Editable, 1);
    // This number stands for "no value saved"; opening a line without a value leaves it in place.
    EXPECT_EQ(line->SavedValue, -1000000);
    EXPECT_EQ(line->ApplyOnExit, 1);
    const FakeSizeEdit &edit = w.EditOf(line);
    EXPECT_FALSE(edit.Visible);
    EXPECT_TRUE(edit.Enabled);
    EXPECT_TRUE(edit.HandlersAttached);
    EXPECT_EQ(edit.WidthValue, 100);
    EXPECT_EQ(edit.FontName, QStringLiteral("Times New Roman"));
    EXPECT_EQ(edit.FontHeight, 20);
}

TEST(SizeLine, NewLinesShowTheirValueWhenTheirRowIsKnown)
{
    struct Case {
        // A horizontal line looks only at horzKnown and a vertical one only at vertKnown; the
        // overall bit, as in 5, changes nothing.
        uint8_t flags, horzKnown, vertKnown, hasValue;
    } cases[] = {{1, 1, 0, 1}, {1, 0, 1, 0}, {2, 0, 1, 1}, {2, 1, 0, 0}, {5, 1, 0, 1}, {6, 0, 0, 0}};
    for (const Case &c : cases) {
        TMainFrame frame;
        frame.HorzSizesKnown = c.horzKnown;
        frame.VertSizesKnown = c.vertKnown;
        TSizeLine line(0, 0, c.flags, 1, &frame, nullptr);
        EXPECT_EQ(line.HasValue, c.hasValue) << int(c.flags) << " " << int(c.horzKnown) << int(c.vertKnown);
    }
}

// AddRefPoint does two separate things. It copies the reference and moves X2 to the point's
// coordinate along the line, 120 for a horizontal and 340 for a vertical one, unless noCopy is
// set. It also notes a point of kind 3, with or without the copy, and such a point makes a partial
// line read-only while an overall line stays editable.
TEST(SizeLine, ReferencePointsEndTheLineAndAFixedPointLocksAPartialLine)
{
    struct Case {
        const char *name;
        uint8_t flags;
        int32_t kind;
        bool noCopy;
        size_t refs;
        double x2;
        uint8_t editable, fixed;
    } cases[] = {
        {"horizontal takes x", 1, 0, false, 1, 120, 1, 0},
        {"vertical takes y", 2, 2, false, 1, 340, 1, 0},
        {"fixed point on a partial line", 1, 3, false, 1, 120, 0, 1},
        {"fixed point on an overall line", 5, 3, false, 1, 120, 1, 1},
        {"fixed point without copy", 2, 3, true, 0, 7, 0, 1},
        {"ordinary point without copy", 1, 1, true, 0, 7, 1, 0},
    };
    for (const Case &c : cases) {
        WindowFrame w;
        TSizeLine *line = w.Add(c.flags, 0, 7, 0, 1);
        TGeoPoint p{120, 340};
        const TSizeRef ref{&p, nullptr, c.kind};
        line->AddRefPoint(&ref, c.noCopy);
        EXPECT_EQ(line->Refs.size(), c.refs) << c.name;
        // X2 keeps its initial 7 when the point is not copied.
        EXPECT_EQ(line->X2, c.x2) << c.name;
        EXPECT_EQ(line->Editable, c.editable) << c.name;
        EXPECT_EQ(line->HasFixedRef, c.fixed) << c.name;
        // The editor follows Editable: a locked line loses both the enabled state and the
        // handlers.
        EXPECT_EQ(w.EditOf(line).Enabled, c.editable == 1) << c.name;
        EXPECT_EQ(w.EditOf(line).HandlersAttached, c.editable == 1) << c.name;
    }
}

TEST(SizeLine, MissingReferencesAreIgnored)
{
    TSizeLine line(0, 0, 1, 1, nullptr, nullptr);
    line.X2 = 5;
    // Kind 3 would lock this partial line, so the missing point has to be noticed before the kind
    // is looked at.
    const TSizeRef noPoint{nullptr, nullptr, 3};
    line.AddRefPoint(nullptr, false);
    line.AddRefPoint(&noPoint, false);
    EXPECT_TRUE(line.Refs.empty());
    EXPECT_EQ(line.X2, 5);
    EXPECT_EQ(line.HasFixedRef, 0);
    EXPECT_EQ(line.Editable, 1);
}

TEST(SizeLine, ResetEmptiesTheLineAndUnlocksItsEditor)
{
    WindowFrame w;
    TSizeLine *line = w.Add(9, 0, 0, 0, 1);
    TGeoPoint p{50, 60};
    const TSizeRef fixed{&p, nullptr, 3};
    // Locks the line and its editor, so that the checks after Reset show both being released.
    line->AddRefPoint(&fixed, false);
    line->Typed = 1;
    line->SavedValue = 12;
    line->ApplyOnExit = 0;
    line->Reset();
    EXPECT_TRUE(line->Refs.empty());
    EXPECT_EQ(line->Active, 0);
    EXPECT_EQ(line->Typed, 0);
    EXPECT_EQ(line->SavedValue, -1000000);
    // A reset line has no orientation and is inactive until SetCoords gives it new flags.
    EXPECT_EQ(line->Flags, 0);
    EXPECT_EQ(line->StoredApart, 0);
    EXPECT_EQ(line->ApplyOnExit, 1);
    EXPECT_EQ(line->HasFixedRef, 0);
    EXPECT_EQ(line->Editable, 1);
    EXPECT_TRUE(w.EditOf(line).Enabled);
    EXPECT_TRUE(w.EditOf(line).HandlersAttached);

    // Set before SetCoords, which looks up whether the row is known just as the constructor does.
    w.Frame.VertSizesKnown = 1;
    // 10 is 2 | 8 and is split as in the constructor: Flags becomes 2 and StoredApart 1. The last
    // argument is the scale.
    line->SetCoords(5, 6, 10, 2);
    EXPECT_EQ(line->Active, 1);
    EXPECT_EQ(line->Flags, 2);
    EXPECT_EQ(line->StoredApart, 1);
    EXPECT_EQ(line->X1, 5);
    EXPECT_EQ(line->Offset, 6);
    EXPECT_EQ(line->Scale, 2);
    EXPECT_EQ(line->HasValue, 1);
}

TEST(SizeLine, KindsOfTheReferencePoints)
{
    TSizeLine line(0, 0, 1, 1, nullptr, nullptr);
    // A line without references does not count as kind 1, although no reference contradicts it.
    EXPECT_FALSE(line.AllRefsKind1());
    TGeoPoint p1{1, 1}, p2{2, 2};
    const TSizeRef a{&p1, nullptr, 1}, b{&p2, nullptr, 0};
    line.AddRefPoint(&a, false);
    EXPECT_TRUE(line.AllRefsKind1());
    line.AddRefPoint(&b, false);
    EXPECT_FALSE(line.AllRefsKind1());

    TSizeLine other(0, 5, 1, 1, nullptr, nullptr);
    other.AddRefPoint(&a, false);
    other.AddRefPoint(&b, false);
    // The offsets are 0 and 5, so SameAs does not compare them.
    EXPECT_TRUE(line.SameAs(other));
    // The ends are compared exactly, without the half-unit tolerance that pruning a list allows.
    other.X2 += 1e-9;
    EXPECT_FALSE(line.SameAs(other));
}

struct DrawCase {
    const char *name;
    uint8_t flags;
    double x1, x2, offset;
    uint8_t hasValue;
    bool shortTicks;
    QStringList calls;
    TRect textRect;
    int editLeft, editTop, editWidth;
};

// Long ticks run from 20 outside the line to 3 inside: at offset 40 from 20 to 43, at the vertical
// offset 1100 from 1120 to 1097. Short ticks reach 3 to either side. The value is anchored at the
// middle of the line, (300, 40) in the first case, and its rectangle reaches 30 to each side of
// that for three characters and 20 outwards. The editor is 80 wide, with its top 24 above the
// anchor: 40 - 24 = 16 and 350 - 24 = 326.
TEST(SizeLine, DrawLaysOutTheLineTicksValueAndEditor)
{
    // The recording context measures 10 units a character and 20 high for these fonts.
    const DrawCase cases[] = {
        {"partial horizontal",
         1, 100, 500, 40, 1, false,
         {"MoveTo(100, 20)", "LineTo(100, 43)", "MoveTo(100, 40)", "LineTo(500, 40)", "MoveTo(500, 20)",
          "LineTo(500, 43)", "TextOut(300, 40, \"400\")"},
         {270, 20, 330, 40}, 260, 16, 80},
        {"short ticks",
         1, 100, 500, 40, 1, true,
         {"MoveTo(100, 37)", "LineTo(100, 43)", "MoveTo(100, 40)", "LineTo(500, 40)", "MoveTo(500, 37)",
          "LineTo(500, 43)", "TextOut(300, 40, \"400\")"},
         {270, 20, 330, 40}, 260, 16, 80},
        {"overall vertical",
         6, 50, 650, 1100, 1, false,
         {"MoveTo(1120, 50)", "LineTo(1097, 50)", "MoveTo(1100, 50)", "LineTo(1100, 650)", "MoveTo(1120, 650)",
          "LineTo(1097, 650)", "TextOut(1100, 350, \"600\")"},
         {1080, 320, 1100, 380}, 1020, 326, 80}, // the editor ends at the line, over its own value
        {"fractions: ends rounded half to even, text truncated",
         1, 100.5, 500.5, 40.7, 1, false,
         {"MoveTo(100, 21)", "LineTo(100, 44)", "MoveTo(100, 41)", "LineTo(500, 41)", "MoveTo(500, 21)",
          "LineTo(500, 44)", "TextOut(300, 40, \"400\")"},
         {270, 20, 330, 40}, 260, 16, 80},
        {"no value",
         2, 0, 200, 10, 0, false,
         {"MoveTo(30, 0)", "LineTo(7, 0)", "MoveTo(10, 0)", "LineTo(10, 200)", "MoveTo(30, 200)", "LineTo(7, 200)",
          "TextOut(10, 100, \"---\")"},
         {-10, 70, 10, 130}, -70, 76, 80},
    };
    for (const DrawCase &c : cases) {
        WindowFrame w;
        // The value is the length of the line, so 50 to 650 shows 600.
        TSizeLine *line = w.Add(c.flags, c.x1, c.x2, c.offset, c.x2 - c.x1);
        line->HasValue = c.hasValue;
        vh::gdi::RecordingDeviceContext dc;
        const vh::gdi::Font screenFont{QStringLiteral("Tahoma"), 12};
        // A font selected beforehand shows whether Draw puts the caller's font back.
        dc.SelectFont(screenFont);
        line->Draw(&dc, VerticalFont, HorizontalFont, c.shortTicks, QStringLiteral("#"));
        EXPECT_EQ(dc.callTexts(), c.calls) << c.name;
        EXPECT_EQ(line->TextRect, c.textRect) << c.name;
        const FakeSizeEdit &edit = w.EditOf(line);
        EXPECT_EQ(edit.Left, c.editLeft) << c.name;
        EXPECT_EQ(edit.Top, c.editTop) << c.name;
        EXPECT_EQ(edit.WidthValue, c.editWidth) << c.name;
        // The value is the last thing drawn, and the editor gets the same text, including the
        // dashes of a line without a value.
        EXPECT_EQ(edit.TextValue, dc.calls().back().text) << c.name;

        // The state recorded with the text call, not the one after Draw has returned.
        const vh::gdi::DcState &atText = dc.calls().back().state;
        EXPECT_EQ(atText.font, line->IsHorizontal() ? HorizontalFont : VerticalFont) << c.name;
        EXPECT_EQ(atText.textAlign, vh::gdi::TA_BOTTOM | vh::gdi::TA_CENTER) << c.name;
        EXPECT_EQ(atText.bkMode, vh::gdi::BkMode::Transparent) << c.name;
        EXPECT_EQ(atText.textColor, vh::gdi::RGB(0, 0, 0)) << c.name;
        EXPECT_EQ(dc.CurrentFont(), screenFont) << c.name;
    }
}

TEST(SizeLine, ValuesTypedDuringAnOverallEntryAreRed)
{
    struct Case {
        // Both conditions are needed for red: an overall entry in progress and a value typed in
        // it.
        uint8_t entryActive, typed;
        vh::gdi::Color color;
    } cases[] = {{1, 1, vh::gdi::RGB(255, 0, 0)}, {1, 0, vh::gdi::RGB(0, 0, 0)}, {0, 1, vh::gdi::RGB(0, 0, 0)}};
    for (const Case &c : cases) {
        WindowFrame w;
        w.Frame.SizeEntryActive = c.entryActive;
        TSizeLine *line = w.Add(1, 0, 100, 40, 100);
        line->Typed = c.typed;
        vh::gdi::RecordingDeviceContext dc;
        line->Draw(&dc, VerticalFont, HorizontalFont, false, QStringLiteral("#"));
        EXPECT_EQ(dc.calls().back().state.textColor, c.color) << int(c.entryActive) << int(c.typed);
    }
}

TEST(SizeLine, AnOpenEditorCoversTheValueAndKeepsItsText)
{
    WindowFrame w;
    TSizeLine *line = w.Add(1, 100, 500, 40, 400);
    FakeSizeEdit &edit = w.EditOf(line);
    edit.Visible = true;
    // A half-typed number that differs from the value 400, so an overwrite by Draw would show.
    edit.TextValue = QStringLiteral("41");
    vh::gdi::RecordingDeviceContext dc;
    line->Draw(&dc, VerticalFont, HorizontalFont, false, QStringLiteral("#"));
    const vh::gdi::RecordedCall &last = dc.calls().back();
    // The white fill takes the place of the text call and covers exactly the value's rectangle.
    EXPECT_EQ(last.toString(), QStringLiteral("FillRect(270, 20, 330, 40)"));
    EXPECT_EQ(*last.brush, vh::gdi::Brush::solid(vh::gdi::RGB(255, 255, 255)));
    EXPECT_EQ(edit.TextValue, QStringLiteral("41"));
}

TEST(SizeLine, InactiveLinesOrNoContextDrawNothing)
{
    WindowFrame w;
    TSizeLine *line = w.Add(1, 100, 500, 40, 400);
    // The line is still active here, so the missing context alone has to stop the drawing.
    line->Draw(nullptr, VerticalFont, HorizontalFont, false, QStringLiteral("#"));
    line->Reset();
    vh::gdi::RecordingDeviceContext dc;
    line->Draw(&dc, VerticalFont, HorizontalFont, false, QStringLiteral("#"));
    EXPECT_TRUE(dc.calls().empty());
}

// A frame with a partial and an overall line in each row, drawn so that their values can be hit.
struct ClickFixture {
    WindowFrame w;
    TSizeLine *Partial;
    TSizeLine *Overall;

    ClickFixture()
    {
        Partial = w.Add(1, 100, 500, 40, 400);
        // The second partial line matters in a block window, where a partial line can be edited
        // only if its row has another one.
        w.Add(1, 500, 900, 40, 400);
        Overall = w.Add(5, 100, 900, 10, 800);
        w.Add(2, 100, 700, 1000, 600);
        // The recorded calls are thrown away; the drawing is needed for the rectangles and editor
        // texts it leaves in the lines.
        vh::gdi::RecordingDeviceContext dc;
        for (TSizeLine *line : w.Frame.SizeLines)
            line->Draw(&dc, VerticalFont, HorizontalFont, false, QStringLiteral("#"));
    }
};

TEST(SizeLine, AClickOnThePartialValueOpensTheEditor)
{
    ClickFixture f;
    FakeSizeEdit &edit = f.w.EditOf(f.Partial);
    edit.TextValue = QStringLiteral("398abc");
    // (270, 20) is the top-left corner of the value's rectangle and still counts as inside.
    ASSERT_TRUE(f.Partial->HitEdit(270, 20));
    // The saved value is read from the editor's text, not from Value, which is 400: the leading
    // digits count and the rest is ignored.
    EXPECT_EQ(f.Partial->SavedValue, 398);
    EXPECT_EQ(f.w.Window.SizeEntryPending, 1);
    EXPECT_EQ(f.Partial->Accepted, 0);
    EXPECT_TRUE(edit.Visible);
    EXPECT_EQ(edit.TextValue, QStringLiteral("398abc"));
    // Only an overall line starts the overall entry; for a partial line this stays 0.
    EXPECT_EQ(f.w.Frame.SizeEntryActive, 0);
    EXPECT_EQ(f.w.Window.ActiveControl, &edit);
    EXPECT_EQ(f.w.Window.Redraws, 1);
}

TEST(SizeLine, AClickOnAnOverallValueStartsTheOverallEntry)
{
    ClickFixture f;
    f.Overall->HasValue = 0;
    f.w.EditOf(f.Overall).TextValue = QStringLiteral("---");
    const TRect r = f.Overall->TextRect;
    // The last point inside the rectangle, whose right and bottom edges are excluded.
    ASSERT_TRUE(f.Overall->HitEdit(r.Right - 1, r.Bottom - 1));
    EXPECT_EQ(f.Overall->SavedValue, -1000000);
    // The dashes are removed, so that typing starts in an empty editor.
    EXPECT_EQ(f.w.EditOf(f.Overall).TextValue, QString());
    EXPECT_EQ(f.w.Frame.SizeEntryActive, 1);
}

TEST(SizeLine, ClicksThatOpenNoEditor)
{
    struct Case {
        const char *name;
        std::function<void(ClickFixture &)> prepare;
        // A pointer to member, because each case gets a fixture of its own that does not exist yet
        // when the table is built.
        TSizeLine *ClickFixture::*line;
        int dx, dy; // from the top-left corner of the value
        // True means that the click hit the value, even though no editor opened: a locked frame or
        // a block window still answers true, whereas a read-only or inactive line answers false.
        bool result;
    } cases[] = {
        {"right edge excluded", [](ClickFixture &) {}, &ClickFixture::Partial, 60, 0, false},
        {"bottom edge excluded", [](ClickFixture &) {}, &ClickFixture::Partial, 0, 20, false},
        {"above the value", [](ClickFixture &) {}, &ClickFixture::Partial, 0, -1, false},
        {"inactive line", [](ClickFixture &f) { f.Partial->Active = 0; }, &ClickFixture::Partial, 1, 1, false},
        {"read-only line",
         [](ClickFixture &f) {
             // Static because the reference keeps the point's address, which must stay good after
             // the lambda has returned.
             static TGeoPoint p{500, 0};
             const TSizeRef fixed{&p, nullptr, 3};
             f.Partial->AddRefPoint(&fixed, false);
         },
         &ClickFixture::Partial, 1, 1, false},
        {"editing locked", [](ClickFixture &f) { f.w.Frame.SizeEditLocked = 1; }, &ClickFixture::Partial, 1, 1, true},
        {"overall line in a block window", [](ClickFixture &f) { f.w.Frame.OwnerWindow = &f.w.Window; },
         &ClickFixture::Overall, 1, 1, true},
        {"only partial line of its row in a block window",
         [](ClickFixture &f) {
             f.w.Frame.OwnerWindow = &f.w.Window;
             // Index 1 is the line from 500 to 900; without it Partial is the only partial line of
             // the horizontal row.
             f.w.Frame.SizeLines.removeAt(1);
         },
         &ClickFixture::Partial, 1, 1, true},
    };
    for (const Case &c : cases) {
        ClickFixture f;
        c.prepare(f);
        TSizeLine *line = f.*c.line;
        // Partial's rectangle is 60 by 20, so an offset of 60 across or 20 down is the first point
        // outside.
        const TRect r = line->TextRect;
        EXPECT_EQ(line->HitEdit(r.Left + c.dx, r.Top + c.dy), c.result) << c.name;
        EXPECT_FALSE(f.w.EditOf(line).Visible) << c.name;
        EXPECT_EQ(f.w.Window.SizeEntryPending, 0) << c.name;
        EXPECT_EQ(f.w.Window.Redraws, 0) << c.name;
    }
}

TEST(SizeLine, InABlockWindowARowWithTwoPartialLinesStaysEditable)
{
    ClickFixture f;
    // The same window setting blocks the row once its second partial line is gone; here both are
    // present.
    f.w.Frame.OwnerWindow = &f.w.Window;
    ASSERT_TRUE(f.Partial->HitEdit(280, 30));
    EXPECT_TRUE(f.w.EditOf(f.Partial).Visible);
}

TEST(SizeLine, TheEditorTakesWholeMillimetresOnly)
{
    WindowFrame w;
    TSizeLine *line = w.Add(1, 0, 10, 0, 10);
    FakeSizeEdit &edit = w.EditOf(line);
    // Besides the digits only backspace (8) and Enter (13) pass.
    for (QChar key : {QChar(u'0'), QChar(u'5'), QChar(u'9'), QChar(8), QChar(13)})
        EXPECT_EQ(edit.Type(key), key) << int(key.unicode());
    // A refused key becomes 0, and Escape (27) is among them.
    for (QChar key : {QChar(u'.'), QChar(u','), QChar(u'-'), QChar(u'a'), QChar(u'Ж'), QChar(u' '), QChar(27)})
        EXPECT_EQ(edit.Type(key), QChar(0)) << int(key.unicode());

    QChar key(u'.');
    // The handler leaves the key of an inactive line as it is, so even a refused character comes
    // back unchanged.
    line->Active = 0;
    line->EditKeyPress(key);
    EXPECT_EQ(key, QChar(u'.'));
}

TEST(SizeLine, MovingAndRescalingFollowTheOrientation)
{
    struct Case {
        uint8_t flags;
        // The first distance moves x and the second y, so a horizontal line adds 3 to its ends and
        // 4 to its offset, and a vertical line the reverse.
        double x1, x2, offset;
    } moved[] = {{1, 13, 23, 24}, {2, 14, 24, 23}};
    for (const auto &c : moved) {
        TSizeLine line(10, 20, c.flags, 2, nullptr, nullptr);
        line.X2 = 20;
        line.MoveBy(3, 4);
        EXPECT_EQ(line.X1, c.x1);
        EXPECT_EQ(line.X2, c.x2);
        EXPECT_EQ(line.Offset, c.offset);
    }
    // About (100, 200) from scale 2 to scale 4: every distance to the origin halves.
    Case rescaled[] = {{1, 60, 110, 160}, {2, 110, 160, 110}};
    for (const auto &c : rescaled) {
        TSizeLine line(20, 120, c.flags, 2, nullptr, nullptr);
        line.X2 = 120;
        line.Rescale({100, 200}, 4);
        EXPECT_EQ(line.X1, c.x1);
        EXPECT_EQ(line.X2, c.x2);
        EXPECT_EQ(line.Offset, c.offset);
        EXPECT_EQ(line.Scale, 4);
    }
}

TEST(SizeLine, PictureRecordsAreByteExact)
{
    struct Case {
        const char *name;
        uint8_t flags;
        double x1, x2, offset, value;
        TPictureTransform transform;
        const char *hex;
    } cases[] = {
        {"overall horizontal: doubled tick above the line", 5, 100, 1100, 50, 1000, {{100, 0}, 1000, 40},
         "0400000010000000000000008fc2f5bc0000803f8fc2f5bc0000000000408f4005"},
        {"vertical stored apart: tick right of the line, no divisor", 10, 30.25, 330.75, 1200, 300.5,
         {{0.1L, 0.2L}, 0, 40}, "0400000010000000cdfc9a446666f041cdfc9a446646a5430000000000c872400a"},
    };
    for (const Case &c : cases) {
        TSizeLine line(c.x1, c.offset, c.flags, 1, nullptr, nullptr);
        line.X2 = c.x2;
        // Set by hand, as the constructor takes no value and the record contains it.
        line.Value = c.value;
        vh::bin::BinaryWriter out;
        line.WritePicture(out, c.transform);
        // The whole record is compared, so a change in the order, width or rounding of a field
        // fails here.
        EXPECT_EQ(out.buffer().toHex(), QByteArray(c.hex)) << c.name;
    }
}

TEST(SizeLine, PictureCoordinatesAreRoundedToSinglePrecisionBeforeTheOrigin)
{
    // 16777217 is 2^24 + 1, which single precision cannot hold; it rounds to 16777216, and
    // subtracting the origin gives 0. Subtracting first would give 1.
    TSizeLine line(16777217, 0, 1, 1, nullptr, nullptr);
    vh::bin::BinaryWriter out;
    line.WritePicture(out, {{16777216, 0}, 0, 0});
    vh::bin::BinaryReader in(out.buffer());
    // Passes over the 8 bytes that come before the first coordinate.
    in.skip(8);
    EXPECT_EQ(in.f32(), 0.0f);
}

} // namespace
