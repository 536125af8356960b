/*
 * Exercises the profile pages for PVC and wood, and the base class with its neutral answers. The
 * fixture supplies the pages, the shared bead and gasket form and the list of reported changes. A
 * test usually sets a page up, works its widgets or setters, and compares the getters, labels and
 * reports. The bead and hardware dialogs are answered by a script queued before the button click,
 * and the wood page gets a fake colour picker where its calls matter.
 */
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/ui/dialogs/SelectColLink.h"
#include "designer/ui/dialogs/tests/ProfPageFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// The rule has to hold after Setup and again after a change of system, so the test goes from 5000
// to 1 and back.
TEST_F(ProfFrameTest, LaminationRuleKeepsNonStandardOffAfterSetupAndEveryChoice)
{
    TSetProfFrame &f = pvc();
    EXPECT_EQ(ids(f.ComboBox1), (QList<int>{1, 5000}));
    setup(f, 5000, 1, 0);
    EXPECT_FALSE(f.rbNstd->isEnabled());
    EXPECT_TRUE(f.rbOne->isEnabled());
    EXPECT_TRUE(f.rbTwo->isEnabled());
    choose(f.ComboBox1, 1);
    EXPECT_TRUE(f.rbNstd->isEnabled());
    EXPECT_TRUE(f.rbOne->isEnabled()) << "system 1's golden oak and mahogany";
    EXPECT_FALSE(f.rbTwo->isEnabled()) << "system 1 has no main two-sided colours";
    EXPECT_EQ(f.GetProfSys(), 1);
    EXPECT_EQ(f.ProfSysDescr(), "Варнхольт Классик 70");
    // Back in system 5000 the non-standard button is off again, and the page stands on white with
    // 0 sides.
    choose(f.ComboBox1, 5000);
    EXPECT_FALSE(f.rbNstd->isEnabled());
    EXPECT_TRUE(f.rbWhite->isChecked());
    EXPECT_EQ(f.GetSides(), 0);
    EXPECT_EQ(f.Label4->text(), "Белый");
}

TEST_F(ProfFrameTest, PaintEntryStandsForTheWhiteColourWithOuterBoxesOnly)
{
    TSetProfFrame &f = pvc();
    setup(f, 5000, 2, 1);
    EXPECT_EQ(f.GetSides(), 1);
    EXPECT_EQ(f.GetColor(), 2);
    // Two real colours are followed by -1, the entry for painting or lamination. That value exists
    // only in the list.
    EXPECT_EQ(ids(f.ComboBox2), (QList<int>{2, 81, -1}));
    EXPECT_EQ(f.Label5->text(), "Золотой дуб/белый");
    EXPECT_FALSE(shown(f.pnKrasLamin));

    choose(f.ComboBox2, -1);
    // The getter translates the entry -1 into colour 1, so callers do not see the -1.
    EXPECT_EQ(f.GetColor(), 1) << "the white colour";
    EXPECT_EQ(f.Label5->text(), "Покраска/Ламинация");
    EXPECT_TRUE(shown(f.pnKrasLamin));
    // The page is set to side mode 1, so the outer label and boxes show, while the inner ones and
    // the one for ChFalc stay hidden.
    for (const QWidget *outer : std::initializer_list<const QWidget *>{f.lbOut, f.ChOutKras, f.ChOutLamin})
        EXPECT_TRUE(shown(outer)) << outer->objectName().toStdString();
    for (const QWidget *inner : std::initializer_list<const QWidget *>{f.lbIn, f.ChInKras, f.ChInLamin, f.ChFalc})
        EXPECT_FALSE(shown(inner)) << inner->objectName().toStdString();
    f.ChOutKras->setChecked(true);
    EXPECT_EQ(f.GetPaintDescr(), "Белый (покраска)");

    f.SetColor(81);
    EXPECT_EQ(f.ComboBox2->currentData().toInt(), 81);
    EXPECT_FALSE(f.ChOutKras->isChecked()) << "a real colour clears the boxes";
    EXPECT_FALSE(shown(f.pnKrasLamin));
    // The reverse of the translation above: setting colour 1 selects the list entry -1.
    f.SetColor(1);
    EXPECT_EQ(f.ComboBox2->currentData().toInt(), -1) << "the white colour selects the paint entry";

    f.rbTwo->click();
    choose(f.ComboBox2, -1);
    EXPECT_FALSE(shown(f.lbOut)) << "two-sided: no side label";
    f.ChOutLamin->setChecked(true);
    f.SetOutColor("2178001");
    // With two sides alike the outer lamination box counts for both: 4 for the outer side and 8
    // for the inner. The outer code is likewise returned as the inner one, which gives the doubled
    // text below.
    EXPECT_EQ(f.GetPaintFlags(), 4 + 8);
    EXPECT_EQ(f.GetInColor(), "2178001");
    EXPECT_EQ(f.GetPaintColors(), "2178001@2178001@");
}

TEST_F(ProfFrameTest, SetProfSysWithTheCurrentSystemOnlyRefillsBeadAndGasketLists)
{
    TSetProfFrame &f = pvc();
    setup(f, 1, 1, 0, 2);
    f.rbNstd->click();
    // The lists are emptied by hand so that a refill can be seen, and the reports are cleared so
    // that a new one would stand out.
    shtpRez->cbShtp->clear();
    shtpRez->cbUplt->clear();
    changes.clear();
    f.SetProfSys(1);
    EXPECT_EQ(ids(shtpRez->cbShtp), (QList<int>{1, 2}));
    EXPECT_EQ(ids(shtpRez->cbUplt), (QList<int>{3, 4}));
    // Side mode 3 and bead style 2 survive, which shows that setting the same system again does
    // not go through a full change of system.
    EXPECT_EQ(f.GetSides(), 3);
    EXPECT_EQ(f.GetShtap(), 2);
    EXPECT_EQ(f.Label7->text(), "Фигурный");
    EXPECT_TRUE(changes.empty());
}

TEST_F(ProfFrameTest, PaintingAndLaminationBoxesDriveTheirPickers)
{
    TSetProfFrame &f = pvc();
    setup(f, 1, 1, 0);
    f.rbNstd->click();
    // Flag 4 ticks outer lamination, and that opens the REN list. 9016 is no REN code but is still
    // shown, because here the text and flags are taken as given.
    f.SetPaintColorsText("9016@@", 4);
    EXPECT_TRUE(f.ChOutLamin->isChecked());
    EXPECT_TRUE(shown(f.OutColor));
    EXPECT_EQ(f.OutColor->ColorSystem(), "REN");
    EXPECT_EQ(f.OutColor->GetColor(), "9016");

    f.ChOutKras->setChecked(true);
    EXPECT_FALSE(f.ChOutLamin->isChecked());
    EXPECT_EQ(f.OutColor->ColorSystem(), "RAL");
    EXPECT_EQ(f.OutColor->GetColor(), "9016") << "the code is kept";
    // Ticking painting removes lamination from the same side, so 4 is replaced by 1 and the two
    // are not added.
    EXPECT_EQ(f.GetPaintFlags(), 1);

    f.ChInKras->setChecked(true);
    EXPECT_TRUE(shown(f.InColor));
    EXPECT_EQ(f.InColor->ColorSystem(), "RAL");
    EXPECT_EQ(f.InColor->GetColor(), "9016") << "the inner side starts from the outer code";
    // The index is looked up in the list and checked first, because emitting activated with -1
    // would pick nothing.
    const int at = f.InColor->Clr->findText("7016");
    ASSERT_GE(at, 0);
    emit f.InColor->Clr->activated(at);
    EXPECT_EQ(f.GetInColor(), "7016");
    // With 9016 outside and 7016 inside the flags are 1 + 2 + 32 = 35. Once the outer box is
    // unticked below, only the inner 2 is left.
    EXPECT_EQ(f.GetPaintFlags(), 1 + 2 + 32);

    f.ChOutKras->setChecked(false);
    EXPECT_FALSE(shown(f.OutColor));
    EXPECT_EQ(f.OutColor->GetColor(), "");
    EXPECT_EQ(f.GetOutColor(), "");
    EXPECT_EQ(f.GetPaintFlags(), 2);
    // Ticking lamination unticks painting on the inner side. The picker must not vanish in
    // between, as it is hidden only when both boxes of its side are off.
    f.ChInLamin->setChecked(true);
    EXPECT_FALSE(f.ChInKras->isChecked());
    EXPECT_TRUE(shown(f.InColor)) << "the other box of the side still holds it";

    f.ChFalc->setChecked(true);
    EXPECT_TRUE(shown(f.FalcKras));
    EXPECT_EQ(f.FalcKras->ColorSystem(), "RAL");
    f.SetFalcColor("8017");
    // Unticking the box hides its picker and also clears the code set just before, so no stale
    // colour is reported.
    f.ChFalc->setChecked(false);
    EXPECT_FALSE(shown(f.FalcKras));
    EXPECT_EQ(f.GetFalcColor(), "");
}

TEST_F(ProfFrameTest, SetupEndsWithTheCallbackAndTheGivenPaint)
{
    TSetProfFrame &f = pvc();
    // Passes a different value for most settings so that a swap would show: side mode 3, bead
    // style 2, sub-kit 7, additional colour 9.
    f.Setup(1, 1, 3, 2, 1, 7, 9, record(), "9016@7016", 1 + 2, 0, true);
    ASSERT_FALSE(changes.empty());
    // A report holds system, colour, bead style and side mode in that order, while Setup takes the
    // side mode before the bead style.
    EXPECT_EQ(changes.back(), (Change{1, 1, 2, 3}));
    EXPECT_EQ(f.GetPaintColors(), "9016@7016@") << "a two-part text is padded";
    EXPECT_EQ(f.GetPaintFlags(), 1 + 2 + 32);
    EXPECT_EQ(f.GetSubKit(), 7);
    EXPECT_EQ(f.GetAddColor(), 9);
    EXPECT_EQ(f.GetFurSys(), 1);
    EXPECT_EQ(f.GetSeal(), 3) << "the default gasket of the system's first style";
    EXPECT_EQ(f.ShtapColor(), colorDM->GetSameSidesColor(1)) << "the bead takes the white inner part";

    f.Setup(1, 1, 0, 1, 1, 0, 0, record(), QString(), 0, 0, false);
    // An empty paint text reads back as "@@", the form with two empty codes, so readers can still
    // split it.
    EXPECT_EQ(f.GetPaintColors(), "@@");
    EXPECT_EQ(f.GetPaintDescr(), "Белый ");
}

TEST_F(ProfFrameTest, BeadDialogOkSetsStyleAndGasket)
{
    vh::ui::ScriptedUi ui;
    TSetProfFrame &f = pvc();
    setup(f, 1, 1, 0, 1);
    // Cancelling comes first, to show that the style stays at 1 before the accepted run changes
    // it.
    ui.answerModal(vh::ui::mrCancel);
    f.Button8->click();
    EXPECT_EQ(f.GetShtap(), 1);
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        auto *dialog = static_cast<TfmSetShtpRez *>(form);
        // Index 1 is the second style, id 2. The default gasket is switched off before gasket 4 is
        // chosen, and the page then reports a gasket that is not the default.
        dialog->cbShtp->setCurrentIndex(1);
        dialog->cbUpltDef->setChecked(false);
        dialog->cbUplt->setCurrentIndex(dialog->cbUplt->findData(4));
    });
    f.Button8->click();
    EXPECT_EQ(shtpRez->height(), 140) << "with the gasket row";
    EXPECT_EQ(f.GetShtap(), 2);
    EXPECT_EQ(f.Label7->text(), "Фигурный");
    EXPECT_EQ(f.GetSeal(), 4);
    EXPECT_FALSE(f.GetSealDefault());
}

// A page set up without bead style or hardware system, as the new-window dialog is before any
// defaults are kept, keeps those its system picks: with none every template would be refused.
TEST_F(ProfFrameTest, SetupWithoutBeadStyleOrHardwareKeepsTheSystemsFirst)
{
    // Both 0 and -1 stand for a value not given and lead to style 1 and hardware 1. The last row
    // makes sure that given values are not replaced.
    const struct {
        int32_t shtap, furSys;
        int32_t expectShtap, expectFurSys;
        const char *bead;
    } cases[] = {
        {0, 0, 1, 1, "Прямой"},
        {-1, -1, 1, 1, "Прямой"},
        {2, 1, 2, 1, "Фигурный"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shtap);
        TSetProfFrame &f = pvc();
        setup(f, 1, 1, 0, c.shtap, c.furSys);
        EXPECT_EQ(f.GetShtap(), c.expectShtap);
        EXPECT_EQ(f.Label7->text(), c.bead);
        EXPECT_EQ(f.GetFurSys(), c.expectFurSys);
        EXPECT_FALSE(f.Label6->text().isEmpty());
        ASSERT_FALSE(changes.empty());
        // Position 2 of a report is the bead style; the last report must carry the style that was
        // kept, not the 0 or -1 passed in.
        EXPECT_EQ(changes.back()[2], c.expectShtap) << "the hosts hear the style kept";
    }
}

TEST_F(ProfFrameTest, HardwareDialogAsksFirstAndNoChangesNothing)
{
    vh::ui::ScriptedUi ui;
    TSetProfFrame &f = pvc();
    setup(f, 5000, 1, 0, 1, 1);
    EXPECT_EQ(f.GetFurSys(), 1);
    // With No as the answer the question is the only thing shown: no form opens and the hardware
    // stays at 1.
    ui.answer(vh::ui::IdNo);
    f.Button7->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Вы действительно хотите изменить действующую систему фурнитуры?");
    EXPECT_EQ(ui.messages()[0].flags, 36);
    EXPECT_TRUE(ui.forms().isEmpty());
    EXPECT_EQ(f.GetFurSys(), 1);

    QList<int> offered;
    // Yes is followed by the selection form, so both replies are queued together. The offered ids
    // are copied inside the handler, while the form is being run.
    ui.answer(vh::ui::IdYes).answerModal(vh::ui::mrOk, [&offered](QObject *form) {
        auto *dialog = static_cast<TSetDopParFrm *>(form);
        offered = ids(dialog->ComboBox2);
        EXPECT_EQ(dialog->ComboBox2->currentData().toInt(), 1) << "the current system is preselected";
        dialog->ComboBox2->setCurrentIndex(dialog->ComboBox2->findData(5652));
    });
    f.Button7->click();
    EXPECT_EQ(offered, (QList<int>{1, 5651, 5652}));
    EXPECT_EQ(f.GetFurSys(), 5652);
    EXPECT_EQ(f.Label6->text(), "Фурнитура Эконом");
    EXPECT_EQ(f.FurSysDescr(), "Фурнитура Эконом");

    // Agreeing to the question changes nothing by itself; cancelling the form keeps 5652.
    ui.answer(vh::ui::IdYes).answerModal(vh::ui::mrCancel);
    f.Button7->click();
    EXPECT_EQ(f.GetFurSys(), 5652);
}

// The wood colour picker as the page sees it.
struct FakeSelectCol : TSelectColLink {
    void ShowOverlays(bool shown) override { Overlays = shown; }
    // Calls are collected rather than overwritten, so a test can tell how often the page passed an
    // overlay on.
    void SelectOverlay(const QString &text) override { Selected << text; }
    // A fixed answer, so the page's overlay text is known to come from the picker and not from
    // what was set before.
    QString GetOverlayText() override { return QStringLiteral("Накладка белая@@"); }
    void GetColors(TWoodColors &colors) override { colors = Colors; }
    void SetColors(TWoodColors colors) override { Colors = colors; }
    QString GetDescr() override { return QStringLiteral("Сосна/Дуб"); }

    bool Overlays = false;
    QStringList Selected;
    TWoodColors Colors;
};

TEST_F(ProfFrameTest, WoodPageListsItsMaterialAndReportsNoPainting)
{
    TSetWoodProfFrame &f = wood();
    // Painting codes and flags are passed in on purpose. The wood page has no such painting, so
    // its getters give 0 and empty texts, and the side mode 2 reads back as 0.
    f.Setup(2, 5, 2, 0, 0, 0, 0, record(), "9016@7016@", 1 + 2, nullptr, TSetWoodProfFrame::WoodMaterialFlag, "");
    EXPECT_EQ(ids(f.ComboBox1), (QList<int>{2}));
    EXPECT_EQ(f.GetProfSys(), 2);
    EXPECT_EQ(f.GetColor(), 5);
    EXPECT_EQ(f.GetSides(), 0);
    EXPECT_EQ(f.GetPaintFlags(), 0);
    EXPECT_EQ(f.GetOutColor(), "");
    EXPECT_EQ(f.GetInColor(), "");
    EXPECT_EQ(f.GetFalcColor(), "");
    EXPECT_EQ(f.GetPaintColors(), "");
    EXPECT_EQ(f.GetOverlayText(), "@@");
    EXPECT_TRUE(f.GetWoodMaterial());
    EXPECT_FALSE(f.GetOverlaysShown());
    ASSERT_FALSE(changes.empty());
    // No bead style given: the wood system's first, 21, stays.
    EXPECT_EQ(changes.back(), (Change{2, 5, 21, 0}));
}

TEST_F(ProfFrameTest, WoodAluminiumPageWorksThroughItsPicker)
{
    FakeSelectCol picker;
    TWoodColors colors;
    colors.Description = QStringLiteral("Сосна@Дуб@");
    TSetWoodProfFrame &f = wood();
    // The picker is attached before Setup, because Setup hands it the overlay visibility, the
    // overlay text and the colours.
    f.SetColorPicker(&picker);
    f.Setup(5001, 0, 0, 0, 0, 0, 0, {}, QString(), 0, &colors, TSetWoodProfFrame::OverlaysShownFlag,
            QStringLiteral("Накладка белая@@"));
    EXPECT_EQ(ids(f.ComboBox1), (QList<int>{12, 5001})); // the demo's wood-aluminium system, then this one
    EXPECT_FALSE(f.GetWoodMaterial());
    EXPECT_TRUE(picker.Overlays);
    EXPECT_EQ(picker.Selected, QStringList{"Накладка белая@@"});
    // The text comes from the colour set that Setup stored in the picker and the page reads back
    // from it.
    EXPECT_EQ(f.GetPaintColors(), "Сосна@Дуб@");
    EXPECT_EQ(f.GetPaintDescr(), "Сосна/Дуб");
    EXPECT_EQ(f.GetOverlayText(), "Накладка белая@@");
    f.SetOverlayText(QStringLiteral("Накладка тёмная@@"));
    // One call came from Setup and one from SetOverlayText, which makes 2. The number must stay
    // there once overlays are hidden.
    EXPECT_EQ(picker.Selected.size(), 2);
    f.SetOverlaysShown(false);
    f.SetOverlayText(QString());
    EXPECT_EQ(picker.Selected.size(), 2) << "no overlay without overlays shown";
}

// The base class ignores what its setters are given: system 5 reads back as 0 and the outer colour
// as empty.
TEST(TemplateProf, BaseAnswersNeutralValues)
{
    TfrTemplateProf base;
    base.SetProfSys(5);
    base.SetOutColor(QStringLiteral("9016"));
    TWoodColors colors;
    // Filled beforehand so that the check can tell a set that was cleared from one that was left
    // alone.
    colors.Description = QStringLiteral("x");
    base.GetWoodColors(colors);
    EXPECT_EQ(base.GetProfSys(), 0);
    EXPECT_EQ(base.GetOutColor(), "");
    EXPECT_EQ(colors.Description, "");
    EXPECT_EQ(base.GetOverlayText(), "@@");
    EXPECT_TRUE(base.GetOverlaysShown());
    EXPECT_TRUE(base.GetWoodMaterial());
    EXPECT_EQ(base.GetSeal(), 0);
}

} // namespace
