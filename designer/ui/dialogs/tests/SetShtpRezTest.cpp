/*
 * Checks how TfmSetShtpRez picks a bead style and its gasket, and how TSetShtpClrFrm picks a bead
 * colour, both over the demo database. Styles are filled before gaskets, because the default
 * gasket is looked up from the selected style. Creating the first dialog already reports its
 * choice through the defaults link. The colour tests build on the same fixture and read the bead
 * that was found from the shared furDM, so they depend on the record the last Setup left there.
 */
#include "designer/ui/dialogs/SetShtpRez.h"
#include "designer/ui/dialogs/SetShtpClrFrm.h"

#include "designer/data/ColorDM.h"
#include "designer/hardware/tests/FurDMFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The main window's side of the defaults link.
struct Defaults : TShtpRezDefaults {
    void SetDefaultShtapStyle(int32_t style) override { Style = style; }
    void SetDefaultUpltColor(int32_t color) override { Color = color; }
    // No test expects -7, so a setter that was not called shows up as this value.
    int32_t Style = -7;
    int32_t Color = -7;
};

class SetShtpRezTest : public vh::test::FurDMFixture {
protected:
    TfmSetShtpRez &dialog()
    {
        TFurDM &fd = createFurDM();
        form = std::make_unique<TfmSetShtpRez>(fd, *base, &defaults);
        return *form;
    }
    void TearDown() override
    {
        // The form refers to the data module and database of the base fixture, so it is destroyed
        // ahead of the base TearDown.
        form.reset();
        FurDMFixture::TearDown();
    }

    Defaults defaults;
    std::unique_ptr<TfmSetShtpRez> form;
};

// Demo system 1: style 1 "Прямой" seals with the black gasket (3), style 2 "Фигурный" has none;
// its gaskets are black (3) and grey (4).
TEST_F(SetShtpRezTest, CreationHandsTheFirstStyleAndItsGasketToTheMainWindow)
{
    // No Fill method is called here: the values 1 and 3 must come from the constructor itself.
    TfmSetShtpRez &f = dialog();
    EXPECT_EQ(defaults.Style, 1);
    EXPECT_EQ(defaults.Color, 3);
    EXPECT_EQ(f.cbShtp->currentText(), "Прямой");
    EXPECT_TRUE(f.cbUpltDef->isChecked());
    EXPECT_FALSE(f.cbUplt->isEnabled());
}

TEST_F(SetShtpRezTest, DefaultGasketFollowsTheStyle)
{
    TfmSetShtpRez &f = dialog();
    f.FillStyles(1, 1);
    f.FillSeals(1, 4, true);
    EXPECT_EQ(f.cbUplt->currentData().toInt(), 3) << "the style's default, not the given colour";
    // The default box is still on, so the change of style alone refills the choice. With no
    // default to follow (-1) the combo takes row 0 instead of staying empty.
    f.cbShtp->setCurrentIndex(1);
    EXPECT_EQ(f.DefaultSealIndex(), -1) << "a style whose UPLT is 0";
    EXPECT_EQ(f.cbUplt->currentIndex(), 0) << "the first gasket";
    f.FillSeals(1, 4, false);
    EXPECT_EQ(f.cbUplt->currentData().toInt(), 4) << "a listed colour without the default box";
    EXPECT_TRUE(f.cbUplt->isEnabled());
    f.cbShtp->setCurrentIndex(0);
    EXPECT_EQ(f.cbUplt->currentData().toInt(), 4) << "no following without the default box";
    // Ticking the box acts at once: the gasket jumps from 4 back to the 3 of style 1, and the
    // combo is locked.
    f.cbUpltDef->click();
    EXPECT_EQ(f.cbUplt->currentData().toInt(), 3);
    EXPECT_FALSE(f.cbUplt->isEnabled());
    f.FillSeals(1, 99, false);
    EXPECT_EQ(f.cbUplt->currentData().toInt(), 3) << "an unlisted colour gives the default";
}

TEST_F(SetShtpRezTest, SystemWithoutStyles)
{
    TfmSetShtpRez &f = dialog();
    // The wooden system 2 has gaskets of its own but, in this test, no bead styles.
    write("delete from SHTAP_STYLE where PROF_SYS = 2");
    // The styles are read anew on this call, so the rows just deleted are missed although the
    // dialog already existed. The wanted style 1 cannot be selected in an empty list.
    f.FillStyles(2, 1);
    EXPECT_EQ(f.cbShtp->count(), 0);
    EXPECT_EQ(f.DefaultSealIndex(), -1);
    f.FillSeals(2, -1, true);
    EXPECT_EQ(f.cbUplt->currentText(), "Чёрный уплотнитель");
    QString name;
    f.GetStyleName(0, 1, name);
    EXPECT_EQ(name, "не выбран");
    // Style -1 is not listed and leaves the combo without a selection; it does not fall back to
    // the first row as a gasket would.
    f.FillStyles(1, -1);
    EXPECT_EQ(f.cbShtp->currentIndex(), -1);
    // Nothing is selected now, yet style 2 yields its name: the lookup goes by the given style,
    // not by the combo.
    f.GetStyleName(0, 2, name);
    EXPECT_EQ(name, "Фигурный");
    // `name` still holds the text of the call before, so the empty result shows that it is
    // overwritten, not left alone.
    f.GetStyleName(1, 2, name);
    EXPECT_EQ(name, "");
    f.FillSeals(3, -1, true);
    EXPECT_EQ(f.cbUplt->currentIndex(), -1) << "no gaskets at all";
}

TEST_F(SetShtpRezTest, SealRowHeights)
{
    TfmSetShtpRez &f = dialog();
    f.ShowSealRow(false);
    EXPECT_EQ(f.height(), 80);
    // The form is not shown, so isVisible() would be false either way; isHidden() reports the
    // explicit hiding.
    EXPECT_TRUE(f.cbUplt->isHidden());
    EXPECT_TRUE(f.cbUpltDef->isHidden());
    f.ShowSealRow(true);
    EXPECT_EQ(f.height(), 140);
    EXPECT_FALSE(f.lbUplt->isHidden());
}

class SetShtpClrTest : public SetShtpRezTest {
protected:
    TSetShtpClrFrm &colourDialog()
    {
        TFurDM &fd = createFurDM();
        colors = std::make_unique<TColorDM>();
        // The colour module gets its reference data before the dialog is built on it.
        colors->BindReferenceData(*base);
        clr = std::make_unique<TSetShtpClrFrm>(*colors, fd);
        return *clr;
    }
    void TearDown() override
    {
        // The dialog goes first, as it was built on both the colour module and furDM. The
        // inherited `form` is null in these tests, and resetting it does nothing.
        clr.reset();
        colors.reset();
        SetShtpRezTest::TearDown();
    }

    std::unique_ptr<TColorDM> colors;
    std::unique_ptr<TSetShtpClrFrm> clr;
};

// Demo beads of system 1, style 1, 36 mm: white (colour 1) and golden oak (colour 80).
TEST_F(SetShtpClrTest, BeadOfTheChosenColourEnablesOk)
{
    const struct {
        const char *what;
        int32_t color, size, material;
        bool ok;
        int32_t chosen;
    } cases[] = {
        {"a listed colour with its bead", 80, 36, 1, true, 80},
        {"an unlisted colour takes the first", 5, 36, 1, true, 1},
        {"glass thickness 0", 1, 0, 1, false, 1},
        {"no bead of the thickness", 1, 40, 1, false, 1},
    };
    for (const auto &c : cases) {
        // The dialog is created on the first row and reused after that, so a Setup must also undo
        // the state of the one before: row 2 has to move from colour 80 to 1.
        TSetShtpClrFrm &f = c.what == cases[0].what ? colourDialog() : *clr;
        f.Setup(c.color, 1, 2, 1, c.size, c.material);
        EXPECT_EQ(f.Button1->isEnabled(), c.ok) << c.what;
        // The label and OK are opposites: it appears just when no bead can be taken.
        EXPECT_EQ(f.Label2->isHidden(), c.ok) << c.what;
        EXPECT_EQ(f.Color(), c.chosen) << c.what;
    }
    // This reads what the 40 mm row left behind, so that row must stay last.
    EXPECT_EQ(clr->ComboBox1->count(), 0) << "no bead colours of 40 mm";
    EXPECT_EQ(clr->Label2->styleSheet(), "color: red");
}

// For wood the bead is looked up without its colour: the bead found is the style's first for
// the thickness, whichever colour is chosen.
TEST_F(SetShtpClrTest, WoodIgnoresTheColour)
{
    TSetShtpClrFrm &f = colourDialog();
    f.Setup(80, 1, 2, 1, 36, 2);
    EXPECT_TRUE(f.Button1->isEnabled());
    EXPECT_EQ(furDM->Shtapik.fieldByName("SHTAP_ID").asInteger(), 20) << "the white bead, first of the style";
    // Only the material changes, from 2 to 1. Colour 80 now counts, and the bead found moves from
    // 20 to 81.
    f.Setup(80, 1, 2, 1, 36, 1);
    EXPECT_EQ(furDM->Shtapik.fieldByName("SHTAP_ID").asInteger(), 81) << "PVC takes the golden oak bead";
}

} // namespace
