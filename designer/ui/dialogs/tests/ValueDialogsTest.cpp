// The angle between two bars, the bounded value entry and the grid-size picker.
#include "designer/geometry/Angles.h"
#include "designer/model/tests/TrialTestSupport.h"
#include "designer/ui/dialogs/CellGridRules.h"
#include "designer/ui/dialogs/SelCntFenestraFrm.h"
#include "designer/ui/dialogs/SetAngleFrm.h"
#include "designer/ui/dialogs/SetKoeffFrm.h"
#include "platform/text/Numbers.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <numbers>

namespace {

double Degrees(double radians) { return radians * 180 / std::numbers::pi; }

// The plain rectangle with a transom right of the mullion at y = 300 (its begin on the mullion).
struct AnglePairs : TrialRectangle {
    AnglePairs() { Transom = AddTransom(300, false); }
    TImpost *Transom;
};

} // namespace

// The vertex is the end of the second bar that lies on the first, Moving is the second bar's other
// end, and VertexAtBegin tells whether the vertex is the second bar's begin. Reference is the
// begin of the first bar, or its end when the begin is the vertex itself. Top runs from (970, 30)
// to (30, 30), so its pair with the mullion is measured from (970, 30).
TEST(SetAngleRules, ThePairDecidesVertexReferenceAndMovingEnd)
{
    AnglePairs rf;
    const struct {
        const char *name;
        TImpost *first, *second;
        TGeoPoint vertex, reference, moving;
        bool atBegin;
    } cases[] = {
        {"frame bar, impost begun on it", rf.Top, rf.Mullion, {500, 30}, {970, 30}, {500, 570}, true},
        {"frame bar, impost ended on it", rf.Bottom, rf.Mullion, {500, 570}, {30, 570}, {500, 30}, false},
        {"frame bars, second begun on the first", rf.Left, rf.Bottom, {30, 570}, {30, 30}, {970, 570}, true},
        // The first bar begins at the second: the angle is measured towards its end.
        {"frame bars, the first begun on the second", rf.Bottom, rf.Left, {30, 570}, {970, 570}, {30, 30}, false},
        {"impost resting on an impost", rf.Mullion, rf.Transom, {500, 300}, {500, 30}, {970, 300}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TAnglePoints> p = AnglePointsOf(*c.first, *c.second);
        // An empty optional ends the test here, before it is dereferenced below.
        ASSERT_TRUE(p);
        EXPECT_POINT(p->Vertex, c.vertex);
        EXPECT_POINT(p->Reference, c.reference);
        EXPECT_POINT(p->Moving, c.moving);
        EXPECT_EQ(p->VertexAtBegin, c.atBegin);
        EXPECT_NEAR(Degrees(MeasuredAngle(*p)), 90, 1e-9);
    }
}

// The order of the arguments matters: Top with Mullion is a pair in the test above, Mullion with
// Top is not. A refused pair gives an empty optional.
TEST(SetAngleRules, OtherPairsAreNotTurned)
{
    AnglePairs rf;
    TImpost *sashBar = rf.AddBar(TBarKind::SashBar);
    const struct {
        const char *name;
        TImpost *first, *second;
    } cases[] = {
        {"an impost first, a frame bar second", rf.Mullion, rf.Top},
        {"an impost not resting on the first", rf.Transom, rf.Mullion},
        {"a sash bar", rf.Top, sashBar},
        {"a sash bar first", sashBar, rf.Mullion},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(AnglePointsOf(*c.first, *c.second));
    }
    // Two imposts listing each other are no pair either.
    rf.Transom->Links.Abutting.append(rf.Mullion);
    // The same two bars were accepted in the test above; the extra link alone makes the
    // difference.
    EXPECT_FALSE(AnglePointsOf(*rf.Mullion, *rf.Transom));
}

// The far end keeps its distance and goes to the +angle side of the reference direction, also
// where it lay on the other side before.
TEST(SetAngleRules, TheFarEndTurnsFromTheReferenceDirectionByPlusTheAngle)
{
    // In the 60 degree row the reference points along +Y from (10, 10) and the moving end is 40
    // away. Turning by +60 gives the offset (-40 sin 60, 40 cos 60) = (-34.64, 20), hence (10 -
    // 34.64, 30).
    const struct {
        const char *name;
        TAnglePoints points;
        double degrees;
        TGeoPoint expected;
    } cases[] = {
        {"quarter turn, same side", {{0, 0}, {100, 0}, {0, 50}, true}, 90, {0, 50}},
        {"quarter turn, from the other side", {{0, 0}, {100, 0}, {0, -50}, true}, 90, {0, 50}},
        {"60 degrees", {{10, 10}, {10, 110}, {10, 50}, false}, 60, {10 - 40 * std::sqrt(3.0) / 2, 30}},
        {"negative", {{0, 0}, {100, 0}, {0, 50}, true}, -90, {0, -50}},
        {"beyond 180", {{0, 0}, {100, 0}, {0, 50}, true}, 270, {0, -50}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // TurnedEnd takes radians. An angle of 270 needs no reduction first and lands where -90
        // does.
        EXPECT_TRUE(PointNear(TurnedEnd(c.points, c.degrees * std::numbers::pi / 180), c.expected, 1e-9L));
    }
}

namespace {

// The dialog on the placed rectangle shown in its window: the mullion turned about its top end.
struct SetAngleDialogTest : testing::Test {
    SetAngleDialogTest()
    {
        // The tests expect exactly 1 redraw after OK and 0 after Back, so placing and showing must
        // leave the window's counter at 0.
        rf.Place();
        rf.ShowInWindow();
    }
    AnglePairs rf;
    vh::ui::ScriptedUi Ui;
    // Declared after `rf`, so it is destroyed before the bars it was prepared with.
    TSetAngleFrm Form;
};

} // namespace

TEST_F(SetAngleDialogTest, PrepareShowsTheAngleAndApplyTurnsTheSecondBar)
{
    ASSERT_TRUE(Form.Prepare(*rf.Top, *rf.Mullion));
    EXPECT_EQ(Form.Edit1->text(), "90");
    EXPECT_TRUE(Form.Button1->isEnabled()) << "the shown angle is read back like a typed one";
    EXPECT_TRUE(Form.Button1->isDefault());

    // The text goes through floatToStr because the edit is read in the locale's form.
    Form.Edit1->setText(vh::text::floatToStr(60));
    Form.Button1->click();

    EXPECT_EQ(Form.result(), vh::ui::mrOk);
    EXPECT_TRUE(Form.Turned);
    // With the button off after a turn, a second press cannot turn the bar again.
    EXPECT_FALSE(Form.Button1->isEnabled());
    EXPECT_POINT(rf.Mullion->b, (TGeoPoint{500, 30}));
    // The bar gets longer instead of keeping its length: over a height of 540 at 60 degrees it
    // needs 540 / sin 60 = 623.5. At the old length the end would stop at Y = 30 + 540 sin 60 =
    // 497.7, short of the bottom bar.
    EXPECT_NEAR(double(rf.Mullion->e.Y), 570, 1e-6) << "the far end stays on the bottom bar";
    EXPECT_NEAR(AngleAtVertexDeg(rf.Top->b, rf.Mullion->e, rf.Mullion->b), 60, 1e-6);
    EXPECT_EQ(rf.Window.Redraws, 1);
}

TEST_F(SetAngleDialogTest, BackAfterTypingChangesNothing)
{
    ASSERT_TRUE(Form.Prepare(*rf.Top, *rf.Mullion));
    const std::vector<TGeoPoint> before = AllBarPoints(rf.Recording);
    // Keys are appended to the shown "90". The typed angle is taken in, but no bar moves until OK.
    QTest::keyClicks(Form.Edit1, "5");
    EXPECT_EQ(Form.Edit1->text(), "905");
    Form.Button2->click();
    EXPECT_EQ(Form.result(), vh::ui::mrCancel);
    EXPECT_FALSE(Form.Turned);
    const std::vector<TGeoPoint> after = AllBarPoints(rf.Recording);
    // The loop indexes both lists with one counter, so their sizes must match first.
    ASSERT_EQ(after.size(), before.size());
    for (size_t i = 0; i < after.size(); ++i)
        EXPECT_POINT(after[i], before[i]);
    EXPECT_EQ(rf.Window.Redraws, 0);
}

TEST_F(SetAngleDialogTest, AnAngleThatIsNoNumberPutsTheLastAngleBack)
{
    ASSERT_TRUE(Form.Prepare(*rf.Top, *rf.Mullion));
    // Setting the text reads it at once, which makes 45.5 the last good angle to fall back on.
    Form.Edit1->setText(vh::text::floatToStr(45.5)); // in the locale's form
    // The message opens inside clear(), so its answer has to be waiting already.
    Ui.answer(vh::ui::IdOk);
    Form.Edit1->clear();
    // Exactly one message: putting the old text back is itself a change of the edit and must not
    // raise another.
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text, "Величина угла должна быть числом");
    EXPECT_EQ(Form.Edit1->text(), vh::text::floatToStr(45.5));
    EXPECT_NEAR(Degrees(Form.Angle), 45.5, 1e-12);

    Ui.answer(vh::ui::IdOk);
    Form.Edit1->setText("4x");
    EXPECT_EQ(Ui.messages().size(), 2);
    EXPECT_NEAR(Degrees(Form.Angle), 45.5, 1e-12);

    // A pair that cannot be turned is reported by the return value, also on a dialog that was
    // prepared before.
    EXPECT_FALSE(Form.Prepare(*rf.Mullion, *rf.Top)) << "an impost first and a frame bar second";
}

TEST(SetKoeffFrm, EnterTakesAValueWithinTheBoundsAndEscapeCancels)
{
    const QChar separator = vh::text::decimalSeparator();
    // The bounds are named with two decimals and the locale's separator, so 5 reads "5,00" where
    // that is a comma.
    const QString outside = QStringLiteral("Допустимое значение: от 5") + separator + QStringLiteral("00 до 12") +
                            separator + QStringLiteral("50.");
    // A refused value is still stored: 4.99 is in Value although the dialog stays open, so Value
    // counts only together with mrOk. Escape does not read the edit, which leaves the 6 from Setup
    // despite the typed 7.
    const struct {
        const char *name;
        const char *typed; // with the locale's separator for ','
        int key;
        int result; // 0: the dialog stays open
        double value;
        bool refused; // the bounds are named
    } cases[] = {
        {"lower bound", "5", Qt::Key_Return, vh::ui::mrOk, 5, false},
        {"upper bound", "12,5", Qt::Key_Enter, vh::ui::mrOk, 12.5, false},
        {"inside", "7,25", Qt::Key_Return, vh::ui::mrOk, 7.25, false},
        {"below", "4,99", Qt::Key_Return, 0, 4.99, true},
        {"above", "12,51", Qt::Key_Return, 0, 12.51, true},
        {"escape", "7", Qt::Key_Escape, vh::ui::mrCancel, 6, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A script of its own for each row keeps the messages of earlier rows out of the
        // comparison.
        vh::ui::ScriptedUi ui;
        if (c.refused)
            ui.answer(vh::ui::IdOk);
        TSetKoeffFrm form;
        form.Setup(6, 5, 12.5);
        EXPECT_EQ(form.Edit1->text(), QStringLiteral("6") + separator + QStringLiteral("00"));
        // Starting from 0, a result that is still 0 after the key proves that the dialog did not
        // close.
        form.setResult(0);
        // The edit holds the "6.00" of Setup, and typed keys would be added to it.
        form.Edit1->clear();
        QTest::keyClicks(form.Edit1, QString::fromUtf8(c.typed).replace(u',', separator));
        QTest::keyClick(form.Edit1, Qt::Key(c.key));
        EXPECT_EQ(form.result(), c.result);
        EXPECT_DOUBLE_EQ(form.Value, c.value);
        QStringList texts;
        for (const vh::ui::MessageRequest &m : ui.messages())
            texts << m.text;
        EXPECT_EQ(texts, c.refused ? QStringList{outside} : QStringList());
    }
}

TEST(SetKoeffFrm, TheEditTakesDigitsAndAtMostTwoDecimals)
{
    TSetKoeffFrm form;
    form.Setup(0, 0, 100);
    form.Edit1->clear();
    // The letter is dropped, and so is the 5, which would be a third decimal.
    QTest::keyClicks(form.Edit1, "1a2.345");
    EXPECT_EQ(form.Edit1->text(), "12.34");
    form.Edit1->clear();
    // Neither the minus nor the comma gets in, so just the digit remains.
    QTest::keyClicks(form.Edit1, "-,3");
    EXPECT_EQ(form.Edit1->text(), "3");
}

TEST(CellGridRules, SizesSnapToWholeCellsAndCellsAreCounted)
{
    // The metrics are shared state that sizes depend on, so the test sets Bottom itself before
    // snapping. With 20 there, the snapped sizes are 32 per column plus 4 wide and 32 per row plus
    // 22 high: five by four cells give 164 by 150. Partial cells round up, so one pixel more gives
    // 196 by 182.
    CellGridMetrics().Bottom = 20;
    const struct {
        QSize size, snapped, cells;
    } sizes[] = {
        {{143, 124}, {164, 150}, {5, 4}}, // the picker's first size
        {{164, 150}, {164, 150}, {5, 4}}, // already whole cells
        {{165, 151}, {196, 182}, {6, 5}},
    };
    for (const auto &c : sizes) {
        SCOPED_TRACE(c.size.width());
        EXPECT_EQ(SnapGridSize(c.size), c.snapped);
        EXPECT_EQ(GridCells(c.snapped), c.cells);
    }
    // A position counts the cells begun, 32 pixels each and at least one: x = 32 is still the
    // first column, 33 the second, and 65 the third. Negative positions are raised to one cell in
    // that direction alone, so (-5, 40) gives one column and two rows.
    const struct {
        QPoint at;
        QSize cells;
    } points[] = {
        {{32, 32}, {1, 1}}, {{33, 32}, {2, 1}}, {{32, 65}, {1, 3}},   {{100, 40}, {4, 2}},
        {{0, 0}, {1, 1}},   {{-5, 40}, {1, 2}}, {{-70, -70}, {1, 1}}, // left of or above the picker
    };
    for (const auto &c : points) {
        SCOPED_TRACE(testing::Message() << c.at.x() << "," << c.at.y());
        EXPECT_EQ(CellsAt(c.at), c.cells);
    }
}

namespace {

void Move(QWidget *w, QPoint p) { QTest::mouseMove(w, p); }

} // namespace

TEST(SelCntFenestraFrm, DraggingGrowsByWholeCellsNeverShrinksAndTheReleaseAnswers)
{
    TSelCntFenestraFrm picker;
    picker.show();
    // The window must be on screen before mouse events are sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    EXPECT_EQ(picker.size(), QSize(164, 150)) << "five columns and four rows";
    EXPECT_EQ(CellGridMetrics().Bottom, 20) << "the label's height";
    EXPECT_FALSE(picker.Label1->isHidden());

    QTest::mousePress(&picker, Qt::LeftButton, {}, QPoint(10, 10));
    Move(&picker, QPoint(33, 32));
    EXPECT_EQ(picker.Label1->text(), "1 x 2") << "rows first";
    // x = 200 lies in column 7 and y = 100 in row 4. Seven columns need 7 * 32 + 4 = 228 of width,
    // while the four rows already fit, so the height stays.
    Move(&picker, QPoint(200, 100));
    EXPECT_EQ(picker.size(), QSize(228, 150)) << "grown to the cell under the pointer";
    EXPECT_EQ(picker.Label1->text(), "4 x 7");
    Move(&picker, QPoint(70, 40));
    EXPECT_EQ(picker.size(), QSize(228, 150)) << "never shrinks";
    // The answer comes from the release point, not from the grown size: (70, 40) is column 3, row
    // 2, although seven columns are shown.
    QTest::mouseRelease(&picker, Qt::LeftButton, {}, QPoint(70, 40));
    EXPECT_EQ(picker.result(), vh::ui::mrOk);
    EXPECT_EQ(picker.Cols, 3);
    EXPECT_EQ(picker.Rows, 2);
}

TEST(SelCntFenestraFrm, APointerOutsideStillPicksOneCellAndTheLabelCancels)
{
    TSelCntFenestraFrm picker;
    picker.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&picker));
    QTest::mousePress(&picker, Qt::LeftButton, {}, QPoint(10, 10));
    // x = -40 is raised to the first column, while y = 40 still counts as row 2.
    Move(&picker, QPoint(-40, 40));
    QTest::mouseRelease(&picker, Qt::LeftButton, {}, QPoint(-40, 40));
    EXPECT_EQ(picker.result(), vh::ui::mrOk);
    EXPECT_EQ(picker.Cols, 1);
    EXPECT_EQ(picker.Rows, 2);

    // The first picker has already been answered, so cancelling is tried on a fresh one.
    TSelCntFenestraFrm other;
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    QTest::mouseClick(other.Label1, Qt::LeftButton);
    EXPECT_EQ(other.result(), vh::ui::mrCancel);
}
