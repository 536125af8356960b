/*
 * Tests the window that chooses a profile for sketch elements, alone and as opened from the sketch
 * window. Its two lists and the profile system form the question put to the compatibility query,
 * and the tests read the query's parameters back to see what was asked. A system without rows
 * leads to a message, and an empty list keeps the question from being asked. The last test covers
 * the sketch window's side: when the button is enabled, which picked element counts, and that one
 * window is reused.
 */
#include "designer/sketch/forms/SetProfForDrawing.h"

#include "designer/data/tests/OVBaseFixture.h"
#include "designer/sketch/VHDrawing.h"
#include "designer/sketch/forms/DrawingForm.h"
#include "designer/ui/dialogs/CompatGrid.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The demo reference data; system 1 lists its white profile 1 for every construction type and
// element purpose, system 4321 has no compatibility rows.
class ProfileWindowTest : public vh::test::OVBaseFixture {
protected:
    // The cross join gives system 1 a row for every pair of construction type and purpose. The ID
    // is built from both, for example 90203 for type 2 and purpose 3, so rows stay distinct while
    // purpose ids are below 100.
    void SetUp() override
    {
        OVBaseFixture::SetUp();
        prepare(
            {"INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) SELECT 90000 + W.ID * 100 + "
             "P.ID, 1, W.ID, P.ID, 1, 1 FROM WIN_TYPES W CROSS JOIN PROF_TYPES P"});
    }
    // Reads a parameter as the last use of the query left it, so the tests see the ids asked for
    // and not the rows found.
    int queried(const char *name) { return base->LocCompat.param(QLatin1String(name)).asInt(); }
    vh::ui::ScriptedUi Ui;
};

// The window appends the system's number to this text.
const QString NoCompat = QStringLiteral("Отсутствуют настройки совместимости для системы профиля №");

} // namespace

TEST_F(ProfileWindowTest, TheGridIsAskedForTheSelectedIds)
{
    TOVBase &ov = create();
    TfmSetProfForDrawing window(nullptr, ov, 1, 1);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Установка профиля"));
    ASSERT_GT(window.cbWinType->count(), 1);
    ASSERT_GT(window.cbProfType->count(), 1);
    EXPECT_EQ(window.cbTypeSoed1->count(), 4);
    EXPECT_EQ(window.cbTypeSoed2->itemText(3), QStringLiteral("Не связанный"));
    EXPECT_FALSE(window.btItem1->isEnabled()) << "nothing behind it";
    EXPECT_FALSE(window.btApply->isEnabled());
    // The constructor has already asked once, with the first entry of each list.
    EXPECT_EQ(queried("PROF_SYS"), 1);
    EXPECT_EQ(queried("WIN_TYPE"), window.cbWinType->itemData(0).toInt());
    EXPECT_EQ(queried("PROF_TYPE"), window.cbProfType->itemData(0).toInt());
    EXPECT_EQ(queried("COLOR_ID"), 1);
    EXPECT_TRUE(Ui.messages().isEmpty());

    // Each change of a list asks again. Another index is chosen in both lists, so parameters left
    // over from opening would not match.
    window.cbProfType->setCurrentIndex(1);
    window.cbWinType->setCurrentIndex(window.cbWinType->count() - 1);
    EXPECT_EQ(queried("PROF_TYPE"), window.cbProfType->itemData(1).toInt());
    EXPECT_EQ(queried("WIN_TYPE"), window.cbWinType->itemData(window.cbWinType->count() - 1).toInt());
    // An entry without an id would give 0 on both sides of the comparison above, so 0 is ruled
    // out.
    EXPECT_NE(queried("PROF_TYPE"), 0);
    EXPECT_TRUE(window.btApply->isEnabled());
}

TEST_F(ProfileWindowTest, ASystemWithoutCompatibilityRowsSaysSoAtOpeningAndAfterEachChange)
{
    TOVBase &ov = create();
    // Two answers, one for the message at opening and one for the message after the change below.
    Ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    TfmSetProfForDrawing window(nullptr, ov, 1, 4321);
    ASSERT_EQ(Ui.messages().size(), 1);
    EXPECT_EQ(Ui.messages()[0].text, NoCompat + QStringLiteral("4321"));
    window.cbWinType->setCurrentIndex(1);
    EXPECT_EQ(Ui.messages().size(), 2);
}

TEST_F(ProfileWindowTest, EmptyListsLeaveTheGridUnfilled)
{
    for (const char *table : {"WIN_TYPES", "PROF_TYPES"}) {
        SCOPED_TRACE(table);
        // Each pass needs fresh data, or the table emptied by the pass before would still be empty
        // and hide which list matters.
        startAgain();
        prepare({QStringLiteral("delete from %1").arg(QLatin1String(table))});
        TOVBase &ov = create();
        // System 4321 is used on purpose: it has no rows, so any question to the grid would show
        // as a message.
        TfmSetProfForDrawing window(nullptr, ov, 1, 4321);
        EXPECT_TRUE(Ui.messages().isEmpty()) << "the grid was never asked (system 4321 would say so)";
    }
}

TEST_F(ProfileWindowTest, TheFirstPickedElementCountsAndTheButtonKeepsOneWindow)
{
    TOVBase &ov = create();
    TfmDrawing form;
    EXPECT_FALSE(form.tbProfiled->isEnabled()) << "without reference data";
    form.SetDesignParams(1, 1);
    form.SetReferenceData(&ov);
    ASSERT_TRUE(form.tbProfiled->isEnabled());
    // Sets the base point directly in the sketch, as this window is not shown and gets no mouse
    // events.
    form.Drawing().MouseDown(Qt::LeftButton, {}, 100, 100);
    // Folds the property panel, so that the width of 365 after the next click proves that the tool
    // opens it again.
    form.btSpltBtn->click();
    form.tbProfiled->click();
    EXPECT_EQ(form.pnProps->maximumWidth(), 365);
    EXPECT_EQ(form.Drawing().GetMode(), TDrawMode::dmProfile);
    TfmSetProfForDrawing *window = form.fmSetProfForDrawing.get();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());

    TVHDrawing &d = form.Drawing();
    TDrawingItem *first = d.AddItem(std::make_unique<TDrawingItem>(&d), false);
    TDrawingItem *second = d.AddItem(std::make_unique<TDrawingItem>(&d), false);
    form.PickProfileItem(first);
    // The second pick must not replace the first: Item stays first and the stage stays 2.
    form.PickProfileItem(second);
    EXPECT_EQ(window->Item(), first);
    EXPECT_EQ(window->Stage(), 2);
    EXPECT_TRUE(window->btApply->isEnabled());

    window->btCancel->click();
    EXPECT_FALSE(window->isVisible());
    // Cancel only hides the window. Using the button again must bring back the same object, so the
    // pointer taken earlier stays valid.
    form.tbProfiled->click();
    form.tbProfiled->click();
    EXPECT_EQ(form.fmSetProfForDrawing.get(), window) << "the same window again";
    EXPECT_TRUE(window->isVisible());
}
