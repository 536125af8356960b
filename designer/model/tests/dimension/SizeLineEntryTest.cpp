/*
 * Checks what Enter and Escape do in a size editor: which values are refused, which questions are
 * asked, how an overall size is shared out and when the editor stays open. Most tests run a table
 * of cases, each with a new fixture. Answers to dialogs are queued before typing, because the
 * questions come up while the key is handled, and the recorded messages are compared afterwards.
 * The tests on BarRowFixture go on to EditExit, the step in which the bars may move.
 */
#include "designer/model/dimension/SizeLineDekor.h"
#include "designer/model/opening/VentValve.h"
#include "designer/model/tests/SizeEntryTestSupport.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

namespace {

using vh::ui::IdCancel;
using vh::ui::IdOk;

// These texts are compared whole with the recorded messages, so a change of wording in the program
// has to be repeated here.
const QString Under100 = QStringLiteral("Вы действительно хотите ввести размер меньше 100 мм?");
const QString DecorGoes = QStringLiteral("Декор будет удален!!! Изменить размер?");
const QString MuntinsGo = QStringLiteral("Шпрос будет удален!!! Изменить размер?");

// The part of the row at index, the overall line for -1.
TSizeLine *LineOf(const QList<TSizeLine *> &row, int index) { return index < 0 ? row.last() : row[index]; }

TEST(SizeLineEntry, EnterChecksTheTypedValueAgainstTheEntryRules)
{
    // The limits on neighbours follow from the row. In 500 + 700, typing 1090 leaves 110, under
    // the needed 120, while 1080 leaves exactly 120. In 500 + 700 + 300, typing 1081 leaves the
    // row 419, but the next part only 1200 - 1081 = 119, so it is refused. An overall 500 over
    // three parts gives about 167 each, below 200.
    struct Case {
        const char *name;
        // 1 is single entry; 2 (sequential) and 3 (overall size first) are the guided entries,
        // where a part must be over 250. The question about small sizes comes before that limit,
        // so 80 is confirmed with OK and still refused.
        uint8_t mode;
        std::vector<double> row;
        int typed; // the part typed into, -1 the overall line
        bool dekor; // typed into a line of a decorative layout instead
        const char *text;
        std::vector<int> answers; // to the question about sizes under 100 mm
        bool accepted;
    } cases[] = {
        {"6000 is refused without a word", 1, {500}, 0, false, "6000", {}, false},
        {"5999 is taken", 1, {500}, 0, false, "5999", {}, true},
        {"80 asks and OK takes it", 1, {500}, 0, false, "80", {IdOk}, true},
        {"80 asks and Cancel clears it", 1, {500}, 0, false, "80", {IdCancel}, false},
        {"100 asks", 1, {500}, 0, false, "100", {IdOk}, true},
        {"101 does not ask", 1, {500}, 0, false, "101", {}, true},
        {"an empty single entry is refused", 1, {500}, 0, false, "", {}, false},
        {"1090 leaves the row less than 120", 1, {500, 700}, 0, false, "1090", {}, false},
        {"1080 leaves the neighbour its 120", 1, {500, 700}, 0, false, "1080", {}, true},
        {"1081 fits the row but not the neighbour", 1, {500, 700, 300}, 0, false, "1081", {}, false},
        {"1080 fits the row and the neighbour", 1, {500, 700, 300}, 0, false, "1080", {}, true},
        {"1000 over three parts gives each 333", 1, {400, 400, 400}, -1, false, "1000", {}, true},
        {"500 over three parts gives each less than 200", 1, {400, 400, 400}, -1, false, "500", {}, false},
        {"80 in a guided entry is under 250 after all", 2, {500, 700}, 0, false, "80", {IdOk}, false},
        {"250 in a guided entry is refused", 3, {500, 700}, 0, false, "250", {}, false},
        {"251 in a guided entry is taken", 2, {500, 700}, 0, false, "251", {}, true},
        {"a decorative layout takes 80 in a guided entry", 3, {500, 700}, 0, true, "80", {IdOk}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Declared ahead of the fixture, so it is still there while the fixture is destroyed.
        vh::ui::ScriptedUi ui;
        for (int answer : c.answers)
            ui.answer(answer);
        SizeEntryFixture f;
        f.Window.SizeEntryMode = c.mode;
        const QList<TSizeLine *> row = f.AddHorizontalRow(c.row);
        TSizeLine *line = c.dekor ? f.Add<TSizeLineDekor>(TSizeLine::Horizontal, 0, 500, 500) : LineOf(row, c.typed);

        f.Type(line, QString::fromUtf8(c.text));

        EXPECT_EQ(line->HasValue, c.accepted ? 1 : 0);
        // A refused value leaves the editor open and emptied, ready for another try; an accepted
        // one closes it.
        EXPECT_EQ(f.EditOf(line).Visible, !c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(f.EditOf(line).Text(), QString());
        }
        // Counting against the queued answers catches a question too many as well as one too few.
        // A mismatch ends the whole test, so later cases do not run.
        ASSERT_EQ(ui.messages().size(), qsizetype(c.answers.size()));
        for (const vh::ui::MessageRequest &m : ui.messages()) {
            EXPECT_EQ(m.text, Under100);
            EXPECT_EQ(m.caption, QStringLiteral("Вопрос"));
            EXPECT_EQ(m.buttons(), vh::ui::Buttons::OkCancel);
            EXPECT_EQ(m.icon(), vh::ui::Icon::Question);
        }
        EXPECT_TRUE(f.Frame.Calls.isEmpty()) << "nothing moves before the editor is left";
    }
}

TEST(SizeLineEntry, AnOverallValueIsSharedByTheFreePartsOfAFullRow)
{
    // Fixed and typed parts are taken off the overall 1000 first and the free parts split the rest
    // evenly: 1000 - 300 = 700 gives 350 each. With a fixed 200 the split is 800 / 2 = 400, the
    // size those parts already had.
    struct Case {
        const char *name;
        uint8_t sizeLineMode;
        std::vector<double> row;
        int fixed, typed, unvalued; // parts marked so, -1 none
        std::vector<double> expected;
    } cases[] = {
        {"free parts share alike", 0, {400, 400, 400}, -1, -1, -1, {1000 / 3.0, 1000 / 3.0, 1000 / 3.0}},
        {"a fixed part keeps its size", 0, {200, 400, 400}, 0, -1, -1, {200, 400, 400}},
        {"a part typed in this entry keeps its size", 0, {300, 400, 400}, -1, 0, -1, {300, 350, 350}},
        {"a part without a value leaves it to the row's layout", 0, {400, 400, 400}, -1, -1, 1, {400, 400, 400}},
        {"cumulative lines take no share", 1, {400, 400, 400}, -1, -1, -1, {400, 400, 400}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SizeEntryFixture f;
        f.Frame.SizeLineMode = c.sizeLineMode;
        const QList<TSizeLine *> row = f.AddHorizontalRow(c.row);
        if (c.fixed >= 0)
            row[c.fixed]->HasFixedRef = 1;
        if (c.typed >= 0)
            row[c.typed]->Typed = 1;
        // Only the flag is cleared, Value stays at 400. One such part is enough to stop the
        // sharing, so the whole row keeps its old values.
        if (c.unvalued >= 0)
            row[c.unvalued]->HasValue = 0;

        // No EditExit follows: the parts get their shares on Enter already.
        f.Type(row.last(), QStringLiteral("1000"));

        EXPECT_EQ(row.last()->HasValue, 1);
        // The flag also drops for the row with a part lacking a value, so it tells that the row
        // was looked at, not that anything was shared. Cumulative lines leave it at 1.
        EXPECT_EQ(f.Frame.SizeEntryActive, c.sizeLineMode == 0 ? 0 : 1) << "cleared when the row is examined";
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_DOUBLE_EQ(row[i]->Value, c.expected[i]) << i;
    }
}

TEST(SizeLineEntry, AChangedSizeAsksBeforeItTakesTheDecorationAndGlazingBars)
{
    struct Case {
        const char *name;
        uint8_t mode;
        int typed; // the part typed into, -1 the overall line
        // 2 stands for laying out the decoration and 4 for editing the glazing bars. Each silences
        // its question for a part in single entry; an overall size, or a part in mode 3, asks
        // regardless.
        uint8_t editMode;
        bool decor, muntins;
        std::vector<int> answers;
        QStringList asked;
        int decorRemovals, muntinRemovals;
        const char *textAfter;
    } cases[] = {
        {"OK takes the decoration", 1, 0, 0, true, false, {IdOk}, {DecorGoes}, 1, 0, "600"},
        {"Cancel keeps the old size and the glazing bars", 1, 0, 0, true, true, {IdCancel}, {DecorGoes}, 0, 0, "500"},
        {"both go", 1, 0, 0, true, true, {IdOk, IdOk}, {DecorGoes, MuntinsGo}, 1, 1, "600"},
        {"Cancel keeps the glazing bars", 1, 0, 0, false, true, {IdCancel}, {MuntinsGo}, 0, 0, "500"},
        {"no question while the decoration is laid out", 1, 0, 2, true, false, {}, {}, 0, 0, "600"},
        {"no question while the glazing bars are edited", 1, 0, 4, false, true, {}, {}, 0, 0, "600"},
        {"an overall size asks in any edit mode", 1, -1, 2, true, false, {IdOk}, {DecorGoes}, 1, 0, "1300"},
        {"an overall-first entry asks in any edit mode", 3, 0, 2, true, false, {IdOk}, {DecorGoes}, 1, 0, "600"},
        {"a sequential entry does not ask", 2, 0, 0, true, true, {}, {}, 0, 0, "600"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        vh::ui::ScriptedUi ui;
        // The answers are used in the order of the questions, decoration first. A Cancel there
        // ends the matter, so the glazing bars are not asked about and one answer is enough.
        for (int answer : c.answers)
            ui.answer(answer);
        SizeEntryFixture f;
        f.Window.SizeEntryMode = c.mode;
        f.Window.EditMode = static_cast<TEditMode>(c.editMode);
        f.Window.Decor = c.decor;
        f.Window.Muntins = c.muntins;
        const QList<TSizeLine *> row = f.AddHorizontalRow({500, 700});
        TSizeLine *line = LineOf(row, c.typed);

        // Both values differ from what the row holds, 1200 overall and 500 for the part, since it
        // is a changed size that brings up the questions.
        f.Type(line, c.typed < 0 ? QStringLiteral("1300") : QStringLiteral("600"));

        QStringList asked;
        for (const vh::ui::MessageRequest &m : ui.messages()) {
            asked << m.text;
            EXPECT_EQ(m.caption, QStringLiteral("Вопрос"));
            EXPECT_EQ(m.buttons(), vh::ui::Buttons::OkCancel);
        }
        EXPECT_EQ(asked, c.asked);
        EXPECT_EQ(f.Window.DecorRemovals, c.decorRemovals);
        EXPECT_EQ(f.Window.MuntinRemovals, c.muntinRemovals);
        EXPECT_EQ(f.EditOf(line).Text(), QString::fromUtf8(c.textAfter));
        // Holds after Cancel too: the old size goes back into the line and the editor closes,
        // unlike a value refused by the entry rules, which leaves it open and empty.
        EXPECT_EQ(line->HasValue, 1);
        EXPECT_FALSE(f.EditOf(line).Visible);
    }
}

TEST(SizeLineEntry, EscapeWithoutAChangeAppliesNothing)
{
    BarRowFixture f;
    f.Type(f.H1, QStringLiteral("600"), TSizeLine::KeyEscape);

    EXPECT_EQ(f.EditOf(f.H1).Text(), QStringLiteral("500"));
    EXPECT_FALSE(f.EditOf(f.H1).Visible);
    EXPECT_EQ(f.H1->HasValue, 1);
    EXPECT_EQ(f.H1->Accepted, 1);
    // Nothing has been applied since the editor was opened, so there is nothing to undo and the
    // coming exit is told to skip the layout.
    EXPECT_EQ(f.H1->ApplyOnExit, 0);
    EXPECT_EQ(f.Window.SizeEntryPending, 0);

    f.H1->EditExit();
    EXPECT_TRUE(f.Frame.Calls.isEmpty());
    EXPECT_EQ(double(f.Mullion->b.X), 500.0);
    // The skip is good for one exit only; EditExit raises the flag again so that the next entry is
    // applied.
    EXPECT_EQ(f.H1->ApplyOnExit, 1);
    EXPECT_EQ(f.Checks.Checked.size(), 0u);
}

TEST(SizeLineEntry, AFailedConstructionCheckKeepsTheEditOpenAndEscapeRestoresTheOldSize)
{
    BarRowFixture f;
    f.Checks.Pass = false;
    f.Type(f.H1, QStringLiteral("600"));
    // Plays the part of the focus having left the editor, so that the check below can see EditExit
    // bring it back.
    f.Window.ActiveControl = nullptr;
    f.H1->EditExit();

    // The construction check runs on the moved bars, so the mullion already stands at 600 when it
    // fails. It is not moved back; the line loses its value and the entry stays pending until a
    // size passes.
    EXPECT_EQ(double(f.Mullion->b.X), 600.0);
    EXPECT_EQ(f.Checks.Checked.size(), 1u);
    EXPECT_TRUE(f.EditOf(f.H1).Visible);
    EXPECT_EQ(f.Window.ActiveControl, &f.EditOf(f.H1));
    EXPECT_EQ(f.H1->HasValue, 0);
    EXPECT_EQ(f.Window.SizeEntryPending, 1);

    // Escape goes back to the size the editor was opened with, and leaving applies it again.
    f.Checks.Pass = true;
    // The editor is still open, so the keys go straight into it.
    f.Press(f.H1, QStringLiteral("6"), TSizeLine::KeyEscape);
    EXPECT_EQ(f.EditOf(f.H1).Text(), QStringLiteral("500"));
    // Unlike an Escape before anything was applied, this one must keep the layout on: the mullion
    // is at 600 and only applying 500 again brings it back.
    EXPECT_EQ(f.H1->ApplyOnExit, 1);
    f.H1->EditExit();
    EXPECT_EQ(double(f.Mullion->b.X), 500.0);
    EXPECT_EQ(double(f.Mullion->e.X), 500.0);
    EXPECT_FALSE(f.EditOf(f.H1).Visible);
    EXPECT_EQ(f.Window.SizeEntryPending, 0);
    // Going back to the old size is checked like any other, which makes two checks in all.
    EXPECT_EQ(f.Checks.Checked.size(), 2u);
}

TEST(SizeLineEntry, AVentValveCancelsTheEntry)
{
    vh::ui::ScriptedUi ui;
    ui.answer(IdOk);
    BarRowFixture f;
    // The frame takes ownership of the valve. Its presence alone blocks the change, whatever size
    // is typed.
    f.Frame.VentValves.append(std::unique_ptr<TVentValve>(new TVentValve(f.Mullion, {0, 0, 10, 10})));

    f.Type(f.H1, QStringLiteral("600"));

    // Stops the test if no message came, as the lines below read the first one.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Невозможно изменить размер т.к. в конструкции присутствует вентиляционный клапан"));
    EXPECT_EQ(ui.messages()[0].buttons(), vh::ui::Buttons::Ok);
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Information);
    EXPECT_EQ(f.EditOf(f.H1).Text(), QStringLiteral("500"));
    EXPECT_FALSE(f.EditOf(f.H1).Visible);
    // The entry ends as with Escape: old text, closed editor, nothing pending, and the later
    // EditExit leaves the frame alone.
    EXPECT_EQ(f.Window.SizeEntryPending, 0);

    f.H1->EditExit();
    EXPECT_TRUE(f.Frame.Calls.isEmpty());
    EXPECT_EQ(double(f.Mullion->b.X), 500.0);
}

TEST(SizeLineEntry, TheEditorCannotBeLeftBeforeEnterOrEscape)
{
    BarRowFixture f;
    // Opened and filled by hand because Type would finish with a key, and the point here is an
    // editor left without one.
    f.H1->HitEdit(1, 1);
    f.EditOf(f.H1).SetText(QStringLiteral("600"));
    f.Window.ActiveControl = nullptr;

    f.H1->EditExit();

    // The exit is refused by giving the focus back; the 600 is neither applied nor checked.
    EXPECT_EQ(f.Window.ActiveControl, &f.EditOf(f.H1));
    EXPECT_TRUE(f.EditOf(f.H1).Visible);
    EXPECT_TRUE(f.Frame.Calls.isEmpty());
    EXPECT_EQ(f.Checks.Checked.size(), 0u);
}

TEST(SizeLineEntry, EscapeOfALineWithoutSavedValue)
{
    struct Case {
        const char *name;
        uint8_t mode;
        int typed; // the part typed into, -1 the overall line
        int unvalued; // a part without value, -1 none
        const char *text;
        bool visible;
    } cases[] = {
        {"a size is dropped", 1, 0, 0, "600", false},
        {"an empty single entry stays open", 1, 0, 0, "", true},
        {"a guided part is skipped", 2, 0, 0, "", false},
        {"a guided overall line waits for parts without value", 3, -1, 0, "", true},
        {"a guided overall line of a full row closes", 3, -1, -1, "", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SizeEntryFixture f;
        f.Window.SizeEntryMode = c.mode;
        const QList<TSizeLine *> row = f.AddHorizontalRow({500, 700});
        if (c.unvalued >= 0)
            row[c.unvalued]->HasValue = 0;
        TSizeLine *line = LineOf(row, c.typed);
        // Must be cleared before the editor opens, and separately from the parts above, because
        // the typed line may be the overall one.
        line->HasValue = 0; // opened without a value to go back to
        // Set so that the cases that let the line go can be seen to reset it.
        line->Typed = 1;

        f.Type(line, QString::fromUtf8(c.text), TSizeLine::KeyEscape);

        EXPECT_EQ(f.EditOf(line).Visible, c.visible);
        EXPECT_EQ(line->HasValue, 0);
        // Staying open means different things by mode. A single entry keeps waiting for a size, so
        // Accepted stays 0 and Typed stays 1. A guided overall line that waits for its parts has
        // been dealt with itself, so its flags change as if it had closed.
        EXPECT_EQ(line->Accepted, c.visible && c.mode == 1 ? 0 : 1);
        EXPECT_EQ(line->Typed, c.visible && c.mode == 1 ? 1 : 0);
    }
}

} // namespace
