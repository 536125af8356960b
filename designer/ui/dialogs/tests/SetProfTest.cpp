/*
 * Fills the TSetProf dialog through Setup, acts on it as a user would through its pages' widgets
 * and its two buttons, and reads the choice back through the dialog's own getters. The fixture
 * owns one dialog at a time, so a reference from make() is dead after the next make(). Message
 * boxes and modal forms open inside a click, which is why their answers are queued in the ui
 * script beforehand.
 */
#include "designer/ui/dialogs/SetProf.h"
#include "designer/ui/dialogs/tests/ProfPageFixture.h"

#include "designer/data/OVBase.h"
#include "designer/model/frame/MainFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

// The dialog on the fixture's demo database; the message script is the test's own.
class SetProfTest : public ProfFrameTest {
protected:
    void TearDown() override
    {
        // The dialog was built on what links() of the base fixture returns, so it goes before the
        // base is torn down.
        dialog.reset();
        ProfFrameTest::TearDown();
    }
    TSetProf &make()
    {
        dialog = std::make_unique<TSetProf>(links());
        return *dialog;
    }
    // PVC Setup with white, bead style 1, no painting and the gasket following the style.
    void setupPvc(TSetProf &d, TMainFrame *construction, int32_t profSys, bool sealDefault = true)
    {
        // The "@@" is no filler for the checks: GetWoodColorText is expected to hand it back
        // unchanged, for PVC too.
        d.Setup(construction, TSetProf::PvcMaterial, profSys, 1, 0, 1, 0, 0, 0, QStringLiteral("@@"), 0, nullptr, 3,
                sealDefault, QString());
    }

    std::unique_ptr<TSetProf> dialog;
};

TEST_F(SetProfTest, MaterialShowsItsPageWhichAnswersTheGetters)
{
    struct Case {
        int32_t material, profSys;
        bool sealDefault;
        int32_t sides, defaultSeal;
    };
    const Case cases[] = {
        {TSetProf::PvcMaterial, 5000, false, 1, 0},
        {TSetProf::PvcMaterial, 5000, true, 1, 1},
        {TSetProf::WoodMaterial, 2, false, 0, 1},    // wood reports one-colour mode
        {TSetProf::WoodAluMaterial, 5001, false, 0, 1},
    };
    for (const Case &c : cases) {
        // The two PVC rows differ only in the flag, so it is added as the last digit to tell them
        // apart in a failure.
        SCOPED_TRACE(c.material * 10 + c.sealDefault);
        TSetProf &d = make();
        d.Setup(nullptr, c.material, c.profSys, 2, 1, 1, 0, 0, 0, QStringLiteral("@@"), 0, nullptr, 3, c.sealDefault,
                QString());
        // The dialog is not shown in this test, so isVisible() would be false for all three pages;
        // isVisibleTo asks whether the page would appear along with it.
        EXPECT_EQ(d.PInf->isVisibleTo(&d), c.material == TSetProf::PvcMaterial);
        EXPECT_EQ(d.PWInf->isVisibleTo(&d), c.material == TSetProf::WoodMaterial);
        EXPECT_EQ(d.PWAInf->isVisibleTo(&d), c.material == TSetProf::WoodAluMaterial);
        EXPECT_EQ(d.GetProfSys(), c.profSys);
        EXPECT_EQ(d.GetSides(), c.sides);
        // The wood and wood-aluminium rows pass false and still expect 1: of these pages only the
        // PVC one hands the flag back.
        EXPECT_EQ(d.GetDefaultSealFlag(), c.defaultSeal);
        EXPECT_EQ(d.GetWoodColorText(), "@@");
    }
    // `dialog` still holds the one from the last row, so the wood-aluminium row has to stay last.
    EXPECT_TRUE(dialog->PWAInf->GetOverlaysShown());
    EXPECT_FALSE(dialog->PWAInf->GetWoodMaterial());
}

TEST_F(SetProfTest, PvcPageHandsBackItsColourAndBeadStyleAfterAChange)
{
    TSetProf &d = make();
    setupPvc(d, nullptr, 5000);
    d.PInf->rbOne->click();
    choose(d.PInf->ComboBox2, 81);
    EXPECT_EQ(d.GetColor(), 81);
    EXPECT_EQ(d.GetSides(), 1);
    EXPECT_EQ(d.GetProfSysDescr(), "Варнхольт Лайт 60");
    EXPECT_EQ(d.GetShtapColor(), d.PInf->ShtapColor());
    EXPECT_EQ(d.GetPaintColors(), d.PInf->GetPaintColors());
    EXPECT_EQ(d.GetWoodColorText(), "@@");

    // Demo system 1 has the bead styles.
    setupPvc(d, nullptr, 1);
    // Index 1 is style 2. The default box goes off before the gasket is picked, because while it
    // is on the gasket follows the style.
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        auto *beads = static_cast<TfmSetShtpRez *>(form);
        beads->cbShtp->setCurrentIndex(1);
        beads->cbUpltDef->setChecked(false);
        beads->cbUplt->setCurrentIndex(beads->cbUplt->findData(4));
    });
    d.PInf->Button8->click();
    EXPECT_EQ(d.GetShtap(), 2);
    EXPECT_EQ(d.GetShtapDescr(), "Фигурный");
    EXPECT_EQ(d.GetSeal(), 4);
    EXPECT_EQ(d.GetDefaultSealFlag(), 0);
    // The second Setup passed white, which replaces the 81 chosen earlier.
    EXPECT_EQ(d.GetColor(), 1);
}

TEST_F(SetProfTest, OkAppliesTheSystemToTheConstructionAndStaysOpenOnRefusal)
{
    TSetProf &d = make();
    // A bare outer frame of demo system 1 whose frame list (role 1 of window sashes) has profiles.
    TMainFrame frame;
    frame.OVBase = base.get();
    frame.WindowType = 1;
    frame.OpeningType = TOpeningType::WindowSash;
    frame.FrameProf.ID = 1;
    setupPvc(d, &frame, 5000);
    d.show();
    // Both answers are queued before the click that needs them. The text check looks at the last
    // message alone and leaves open how many were shown.
    ui.answer(vh::ui::IdOk).answer(vh::ui::IdOk);
    d.cxButton1->click();
    EXPECT_TRUE(d.isVisible()) << "system 5000 has no compatibility list";
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.messages().back().text.contains("коробки"));
    choose(d.PInf->ComboBox1, 1);
    d.cxButton1->click();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), vh::ui::mrOk);
}

TEST_F(SetProfTest, OkWithoutConstructionClosesAtOnceAndCancelCloses)
{
    for (QPushButton *TSetProf::*button : {&TSetProf::cxButton1, &TSetProf::cxButton2}) {
        TSetProf &d = make();
        // System 5000 is refused in the test above, but without a construction there is nothing to
        // check it against, so OK closes with no message.
        setupPvc(d, nullptr, 5000);
        d.show();
        (d.*button)->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_EQ(d.result(), button == &TSetProf::cxButton1 ? vh::ui::mrOk : vh::ui::mrCancel);
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

} // namespace
