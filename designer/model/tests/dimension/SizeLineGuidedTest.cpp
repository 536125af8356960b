/*
 * Drives guided size entry, in which leaving one line's editor opens the editor of the next line,
 * and checks the order of the lines, the applied rows and the window state left behind.
 * GuidedEntry sets the mode and fills both rows; Start clicks the first value, and each Enter
 * types into the open editor, leaves it and answers the line that has taken the focus. A test is
 * thus a chain in which the line answered by one Enter is the argument of the next. Frame.Calls
 * grows over the whole test, so a later comparison repeats the rows applied before.
 */
#include "designer/model/tests/SizeEntryTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The rows of a guided entry: horizontal parts 400 | 300 | 300 of an overall 1000, vertical
// parts 300 | 300 of an overall 600, all without values as the "ввести новые" commands leave
// them.
struct GuidedEntry : SizeEntryFixture {
    TSizeLine *H1, *H2, *H3, *Width, *V1, *V2, *Height;

    // Mode 2 ends with the row it was started in, mode 3 goes on from the vertical row to the
    // horizontal one; both fall back to 1 at the end.
    explicit GuidedEntry(uint8_t mode)
    {
        Window.SizeEntryMode = mode;
        // The order of these calls counts: the horizontal row is walked in it, the vertical row
        // against it, from V2 to V1.
        H1 = Add(TSizeLine::Horizontal, 0, 400, 400, false);
        H2 = Add(TSizeLine::Horizontal, 400, 700, 300, false);
        H3 = Add(TSizeLine::Horizontal, 700, 1000, 300, false);
        Width = Add(TSizeLine::Horizontal | TSizeLine::Overall, 0, 1000, 1000, false);
        V1 = Add(TSizeLine::Vertical, 0, 300, 300, false);
        V2 = Add(TSizeLine::Vertical, 300, 600, 300, false);
        Height = Add(TSizeLine::Vertical | TSizeLine::Overall, 0, 600, 600, false);
    }

    // Types into the open editor (Escape skips it), leaves it and answers the line opened next.
    TSizeLine *Enter(TSizeLine *line, const QString &text)
    {
        EXPECT_EQ(Window.ActiveControl, &EditOf(line));
        EXPECT_TRUE(EditOf(line).Visible);
        Press(line, text, text.isEmpty() ? TSizeLine::KeyEscape : TSizeLine::KeyEnter);
        line->EditExit();
        EXPECT_FALSE(EditOf(line).Visible);
        // The next line must be both visible and the active control; nullptr means that the entry
        // opened no further editor.
        for (TSizeLine *next : Frame.SizeLines)
            if (next != line && EditOf(next).Visible && Window.ActiveControl == &EditOf(next))
                return next;
        return nullptr;
    }
    void Start(TSizeLine *line) { line->HitEdit(1, 1); }
};

// An applied row is recorded as its dimensions call, 1 for horizontal and 2 for vertical, followed
// by Relayout.
const QString Dimensions1 = QStringLiteral("dimensions 1");
const QString Dimensions2 = QStringLiteral("dimensions 2");
const QStringList Relayout = {QStringLiteral("recalc"), QStringLiteral("build 0")};

TEST(SizeLineGuided, SequentialEntryGoesAlongTheRowThenToItsOverallLine)
{
    GuidedEntry g(2);
    g.Start(g.H1);
    EXPECT_EQ(g.Enter(g.H1, QStringLiteral("400")), g.H2);
    EXPECT_EQ(g.H1->Typed, 1);
    EXPECT_EQ(g.Enter(g.H2, QStringLiteral("300")), g.H3);
    EXPECT_EQ(g.Enter(g.H3, QString()), g.Width) << "a part left without value: the overall line decides";
    EXPECT_EQ(g.Frame.SizeEntryActive, 1);
    // Nothing is applied or checked while the row still waits for its overall size.
    EXPECT_TRUE(g.Frame.Calls.isEmpty());
    EXPECT_EQ(g.Window.SizeEntryPending, 1);
    EXPECT_EQ(g.Checks.Checked.size(), 0u);

    EXPECT_EQ(g.Enter(g.Width, QStringLiteral("1000")), nullptr);
    EXPECT_EQ(g.Frame.Calls, QStringList{Dimensions1} + Relayout);
    // The skipped part gets the rest: 1000 - 400 - 300 = 300.
    EXPECT_DOUBLE_EQ(g.H3->Value, 300);
    EXPECT_EQ(g.Window.SizeEntryMode, 1);
    EXPECT_EQ(g.Window.SizeEntryPending, 0) << "the entry is applied";
    EXPECT_EQ(g.Checks.Checked.size(), 1u);
}

TEST(SizeLineGuided, SequentialEntryOfAFullRowEndsWithoutItsOverallLine)
{
    GuidedEntry g(2);
    g.Start(g.V2);
    EXPECT_EQ(g.Enter(g.V2, QStringLiteral("300")), g.V1) << "the vertical row runs up the list";
    EXPECT_EQ(g.Enter(g.V1, QStringLiteral("400")), nullptr);
    EXPECT_EQ(g.Frame.Calls, QStringList{Dimensions2} + Relayout);
    // 300 + 400 replaces the 600 the line was created with.
    EXPECT_DOUBLE_EQ(g.Height->Value, 700) << "an overall line without value takes the sum";
    EXPECT_EQ(g.Window.SizeEntryMode, 1);
    EXPECT_EQ(g.Window.SizeEntryPending, 0);
    EXPECT_EQ(g.Checks.Checked.size(), 1u);
}

TEST(SizeLineGuided, OverallFirstEntryGoesUpTheVerticalRowThenAlongTheHorizontalOne)
{
    GuidedEntry g(3);
    // Switched off first, so that the end of the entry can be seen to switch it on again.
    g.Window.ArcToolsEnabled = false;
    g.Start(g.V2);
    EXPECT_EQ(g.Enter(g.V2, QStringLiteral("300")), g.V1);
    EXPECT_EQ(g.Enter(g.V1, QStringLiteral("300")), g.H1);
    // The vertical row is applied as soon as it is full, before the horizontal one is entered.
    EXPECT_EQ(g.Frame.Calls, QStringList{Dimensions2} + Relayout);
    EXPECT_EQ(g.Enter(g.H1, QStringLiteral("400")), g.H2);
    EXPECT_EQ(g.Enter(g.H2, QStringLiteral("300")), g.H3);
    EXPECT_FALSE(g.Window.ArcToolsEnabled);
    EXPECT_EQ(g.Enter(g.H3, QStringLiteral("300")), nullptr);
    EXPECT_EQ(g.Frame.Calls, QStringList{Dimensions2} + Relayout + QStringList{Dimensions1} + Relayout);
    EXPECT_EQ(g.Window.SizeEntryMode, 1);
    EXPECT_TRUE(g.Window.ArcToolsEnabled);
    EXPECT_EQ(g.Window.SizeEntryPending, 0);
    // One check serves both rows; it does not run once per row.
    EXPECT_EQ(g.Checks.Checked.size(), 1u);
}

TEST(SizeLineGuided, OverallFirstEntryAsksTheOverallSizeOfARowWithSkippedParts)
{
    GuidedEntry g(3);
    g.Start(g.V2);
    EXPECT_EQ(g.Enter(g.V2, QStringLiteral("400")), g.V1);
    EXPECT_EQ(g.Enter(g.V1, QString()), g.Height);
    EXPECT_TRUE(g.Frame.Calls.isEmpty());
    EXPECT_EQ(g.Enter(g.Height, QStringLiteral("600")), g.H1);
    EXPECT_EQ(g.Frame.Calls, QStringList{Dimensions2} + Relayout);
    // 600 - 400 = 200, in place of the 300 the line started with.
    EXPECT_DOUBLE_EQ(g.V1->Value, 200);
    EXPECT_EQ(g.Enter(g.H1, QString()), g.H2);
    EXPECT_EQ(g.Enter(g.H2, QStringLiteral("300")), g.H3);
    EXPECT_EQ(g.Enter(g.H3, QStringLiteral("300")), g.Width);
    EXPECT_EQ(g.Window.SizeEntryMode, 3);
    EXPECT_EQ(g.Enter(g.Width, QStringLiteral("1000")), nullptr);
    // The skipped part may also be the first of its row: 1000 - 300 - 300 = 400.
    EXPECT_DOUBLE_EQ(g.H1->Value, 400);
    EXPECT_EQ(g.Window.SizeEntryMode, 1);
    EXPECT_EQ(g.Frame.Calls, QStringList{Dimensions2} + Relayout + QStringList{Dimensions1} + Relayout);
}

TEST(SizeLineGuided, TheEndOfAnOverallFirstEntryEnablesTheSizeTools)
{
    struct Case {
        const char *name;
        uint8_t productWindow;
        bool blockComponent;
        bool sizeModeButton;
    } cases[] = {
        {"an order position", 0, false, true},
        {"a product window", 1, false, false},
        {"a block component", 0, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SizeEntryFixture f;
        f.Window.SizeEntryMode = 3;
        f.Window.ProductWindow = c.productWindow;
        f.Window.BlockComponent = c.blockComponent;
        f.Window.ArcToolsEnabled = false;
        TSizeLine *part = f.Add(TSizeLine::Horizontal, 0, 1000, 1000, false);
        // With a single part and no vertical row, leaving one editor ends the whole entry.
        f.Add(TSizeLine::Horizontal | TSizeLine::Overall, 0, 1000, 1000, false);

        f.Type(part, QStringLiteral("900"));
        part->EditExit();

        EXPECT_EQ(f.Window.SizeEntryMode, 1);
        EXPECT_TRUE(f.Window.ArcToolsEnabled);
        // Only this state depends on the kind of window; the others are switched on in all three
        // cases.
        EXPECT_EQ(f.Window.SizeModeButtonEnabled, c.sizeModeButton);
        EXPECT_TRUE(f.Window.SizeMenuItemsEnabled);
        EXPECT_EQ(f.Window.SizeEntryPending, 0);
        EXPECT_EQ(f.Frame.Calls, QStringList{Dimensions1} + Relayout);
    }
}

} // namespace
