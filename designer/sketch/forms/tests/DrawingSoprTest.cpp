/*
 * Tests the fillet window that the sketch window opens with tbSopr. Stage 1 waits for the first
 * item, stage 2 for the second, and stage 3 offers the fillets of the pair, of which the current
 * one is shown as an overlay of the sketch. Applying turns that overlay into an arc in Items and
 * returns to stage 1. Clicks go through the sketch window's area, so picking is tested along with
 * the fillet window's own buttons.
 */
#include "designer/sketch/forms/DrawingSopr.h"
#include "designer/sketch/DArc.h"
#include "designer/sketch/DCircle.h"
#include "designer/sketch/DSeg.h"
#include "designer/sketch/DSopr.h"
#include "designer/sketch/DUndo.h"
#include "designer/sketch/forms/tests/DrawingFormFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The sketch window with its fillet tool on; pixel = model + 100.
struct FilletTest : DrawingFormFixture, testing::Test {
    // Runs after the fixture has set the base point, so the tool is ready to pick at once.
    FilletTest() { Form->tbSopr->click(); }
    TfmDrawingSopr &Fillet() { return *Form->fmDrawingSopr; }
    // The false keeps the prepared segments out of the undo list, so that an applied fillet is the
    // only step in it.
    TDSeg *Segment(TGeoPoint b, TGeoPoint e)
    {
        return static_cast<TDSeg *>(Drawing().AddItem(std::make_unique<TDSeg>(&Drawing(), b, e), false));
    }
    // The variant on display is the last overlay; null means that none is shown.
    const TDrawingItem *Shown() { return Drawing().Overlays().empty() ? nullptr : Drawing().Overlays().back(); }
};

} // namespace

TEST_F(FilletTest, TheButtonShowsTheResetWindowAndClosingReleasesIt)
{
    EXPECT_TRUE(Fillet().isVisible());
    EXPECT_EQ(Drawing().GetMode(), TDrawMode::dmFillet);
    EXPECT_EQ(Fillet().windowTitle(), QStringLiteral("Сопряжение"));
    EXPECT_EQ(Fillet().Stage(), 1);
    EXPECT_FALSE(Fillet().btApply->isEnabled());
    EXPECT_EQ(Fillet().eR->text(), QStringLiteral("50"));
    EXPECT_TRUE(Fillet().btItem1->isDefault());

    Fillet().btCancel->click();
    EXPECT_FALSE(Fillet().isVisible());
    EXPECT_FALSE(Form->tbSopr->isChecked());
    EXPECT_EQ(Drawing().GetMode(), TDrawMode::dmNone);

    Form->tbSopr->click();
    EXPECT_TRUE(Fillet().isVisible());
    Form->tbSopr->click();
    EXPECT_FALSE(Fillet().isVisible()) << "the button released hides it";
}

TEST_F(FilletTest, PickedSegmentsShowTheirVariantsInTurn)
{
    // The segments cross at the model's origin, pixel (100, 100). The crossing has four corners
    // and so four fillets. Pixel (150, 100) lies on the first segment only, (100, 150) on the
    // second only.
    Segment({-100, 0}, {100, 0});
    Segment({0, -100}, {0, 100});
    Click(150, 100);
    EXPECT_EQ(Fillet().Stage(), 2);
    Click(150, 100);
    EXPECT_EQ(Fillet().Stage(), 2) << "the same item for both is refused";
    EXPECT_EQ(Fillet().Sopr().Count(), 0);
    Click(100, 150);
    ASSERT_EQ(Fillet().Stage(), 3);
    EXPECT_TRUE(Fillet().btApply->isEnabled());
    EXPECT_TRUE(Fillet().btOk->isDefault());
    ASSERT_EQ(Fillet().Sopr().Count(), 4);
    EXPECT_EQ(Shown(), Fillet().Sopr().Variant(0));

    // The variant runs 0, 1, 2, 3 and back to 0; one step back from 0 gives 3.
    for (int i = 1; i <= 4; ++i)
        Fillet().btNext->click();
    EXPECT_EQ(Fillet().Variant(), 0) << "after the fourth, the first";
    Fillet().btPrev->click();
    EXPECT_EQ(Fillet().Variant(), 3) << "before the first, the fourth";
    EXPECT_EQ(Shown(), Fillet().Sopr().Variant(3));

    // A new radius rebuilds the variants and starts again from the first, so the earlier choice of
    // 3 is lost.
    Fillet().eR->setText(QStringLiteral("30"));
    EXPECT_EQ(Fillet().Variant(), 0);
    EXPECT_EQ(Fillet().Sopr().Variant(0)->Radius(), 30);
    EXPECT_EQ(Shown(), Fillet().Sopr().Variant(0));
    Fillet().eR->setFocus();
    // The keys are added to the 30 in the box: the comma and 5 are taken, the second comma and x
    // are dropped.
    QTest::keyClicks(Fillet().eR, QStringLiteral(",5,x"));
    EXPECT_EQ(Fillet().eR->text(), QStringLiteral("30,5"));
    EXPECT_EQ(Fillet().Sopr().Radius(), 30.5);

    Fillet().btApply->click();
    ASSERT_EQ(Drawing().Items().size(), 3u);
    auto *arc = dynamic_cast<TDArc *>(Drawing().Items().back());
    ASSERT_NE(arc, nullptr);
    EXPECT_EQ(arc->Radius(), 30.5);
    EXPECT_EQ(Drawing().Undo()->Count(), 1);
    EXPECT_TRUE(Drawing().Overlays().empty());
    EXPECT_EQ(Fillet().Stage(), 1) << "the tool starts again";
    // One undo takes back only the arc and leaves both segments.
    Drawing().Undo()->Undo();
    EXPECT_EQ(Drawing().Items().size(), 2u);
}

TEST_F(FilletTest, PairsWithoutVariants)
{
    Segment({0, 0}, {100, 0});
    Segment({0, 20}, {100, 20});
    Drawing().AddItem(std::make_unique<TDCircle>(&Drawing(), TGeoPoint{0, 150}, 30), false);
    // The segments lie at model Y 0 and 20, so these pixels hit one each. A parallel pair is not
    // accepted as a second pick.
    Click(150, 100);
    Click(150, 120);
    EXPECT_EQ(Fillet().Stage(), 2) << "parallel segments: still picking";
    EXPECT_EQ(Shown(), nullptr);
    // Goes back to choosing the second item. Pixel (130, 250) is model (30, 150), the rightmost
    // point of the circle with centre (0, 150) and radius 30.
    Fillet().btItem2->click();
    Click(130, 250);
    EXPECT_EQ(Fillet().Stage(), 3) << "a segment and a circle";
    EXPECT_TRUE(Fillet().btApply->isEnabled());
    EXPECT_EQ(Shown(), nullptr);
    // The pair reached stage 3 without a variant, so applying adds nothing: the three items are
    // those prepared above.
    Fillet().btApply->click();
    EXPECT_EQ(Drawing().Items().size(), 3u) << "nothing to apply";
    EXPECT_FALSE(Fillet().btApply->isEnabled());
}
