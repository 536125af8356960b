/*
 * Checks the dialog that offers the profiles compatible with a bar and hands back the one chosen.
 * Setup turns the bar's role, colour and profile into the parameters of a query, and the colour
 * boxes change them and run it again. The list is the dataset base->LocCompat, shared through the
 * database object, so the tests read parameters and the current record there. Setup comes before
 * any click, and the choice is read from the dialog after Button1 or Button2.
 */
#include "designer/ui/dialogs/Form4.h"
#include "designer/ui/dialogs/CompatGrid.h"

#include "designer/data/OVBase.h"
#include "designer/ui/dialogs/tests/ProfPageFixture.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/tests/WoodFakes.h"
#include "designer/model/wood/WAImpost.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The pages' demo database, whose system 1 lists the frame profiles 1 (white), 2 (golden oak/white,
// made not a main colour here) and 860 (mahogany/white) for window sashes, with cover strips
// (role 6) 1 and 2 added; the bar sits in a window-sash frame of system 1.
class Form4Test : public ProfFrameTest {
protected:
    void SetUp() override
    {
        ProfFrameTest::SetUp();
        // Colour 2 loses its main mark so that the box for main colours has a row to filter out: 3
        // rows then drop to 2.
        prepare({"update PROF_SYS_COLORS set MAIN = 'N' where PROF_SYS_ID = 1 and COLOR_ID = 2",
                 "INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) VALUES (5000, 1, 1, 6, 1, 1)",
                 "INSERT INTO COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) VALUES (5001, 1, 1, 6, 2, 2)"});
        links();
        frame.OpeningType = TOpeningType::WindowSash;
        frame.OVBase = base.get();
        bar = TImpost::CreateByProfile(&frame, 1, 1, 1);
        dialog = std::make_unique<TForm4>(*base);
    }
    // Dialog and bar go before the base fixture, because both were built on things it holds.
    void TearDown() override
    {
        dialog.reset();
        bar.reset();
        ProfFrameTest::TearDown();
    }
    // Overwrites the fixture's bar and runs Setup on the dialog held at that moment, so it can be
    // called repeatedly, also after a test has replaced the dialog.
    TForm4 &setup(int32_t profType, int32_t color, int32_t profId)
    {
        bar->ProfType = profType;
        bar->ProfColor = color;
        bar->ProfId = profId;
        dialog->Setup(*bar);
        return *dialog;
    }
    int param(const char *name) const { return base->LocCompat.param(QLatin1String(name)).asInt(); }
    int currentId() const { return base->LocCompat.fieldByName("COMP_ID").asInteger(); }

    TMainFrame frame;
    std::unique_ptr<TImpost> bar;
    std::unique_ptr<TForm4> dialog;
};

TEST_F(Form4Test, SetupQueriesTheBarsRoleKindAndColourAndStandsOnItsProfile)
{
    struct Case {
        int32_t profType, color, profId;
        int32_t queriedType, queriedColor, current;
    };
    const Case cases[] = {
        {12, 1, 2, 6, 1, 2},  // a cover strip of role 12 is listed as 6; colour 1 has profile 1 only...
        {6, -1, 2, 6, -1, 2}, // ...every colour: the bar's profile is found
        {1, 0, 2, 1, -1, 2},  // colour 0 is every colour
        {1, 2, 0, 1, 2, 2},   // no profile to stand on: the first row
    };
    for (const Case &c : cases) {
        // Names the case in a failure: role 12 with colour 1 reads 1201.
        SCOPED_TRACE(c.profType * 100 + c.color);
        TForm4 &d = setup(c.profType, c.color, c.profId);
        EXPECT_EQ(param("PROF_SYS"), 1);
        EXPECT_EQ(param("PROF_TYPE"), c.queriedType);
        EXPECT_EQ(param("WIN_TYPE"), 1);
        EXPECT_EQ(param("COLOR_ID"), c.queriedColor);
        // 1 lets in colours that are not marked as main, 0 keeps the main ones.
        EXPECT_EQ(param("NOT_MAIN"), 1);
        // The list of colour 1 has no row for profile 2, so this case ends with the parameters.
        if (c.color == 1)
            continue;
        EXPECT_EQ(currentId(), c.current);
        // Record numbers count from 1 and grid rows from 0; the two must stand on the same row.
        EXPECT_EQ(d.CompatGrid1->Grid->currentIndex().row(), base->LocCompat.recNo() - 1);
        // The box for every colour starts clear even when the bar's own colour is -1 or 0 and the
        // query already takes every colour.
        EXPECT_FALSE(d.CompatGrid1->CheckBox1->isChecked());
        EXPECT_FALSE(d.cxCheckBox1->isChecked());
        EXPECT_FALSE(d.cxTextEdit1->isEnabled());
    }
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(Form4Test, ColourBoxesRequeryTheList)
{
    TForm4 &d = setup(1, 1, 1);
    QCheckBox *all = d.CompatGrid1->CheckBox1;
    QCheckBox *main = d.CompatGrid1->CheckBox2;
    // The dialog is not shown in this test, so isVisible would be false for any box. isVisibleTo
    // asks whether the box would appear along with the dialog.
    EXPECT_FALSE(main->isVisibleTo(&d));
    struct Step {
        QCheckBox *box;
        bool checked;
        int color, notMain;
        bool mainShown, mainChecked;
        int rows;
    };
    // The steps depend on their order, as each starts from the state the one before left. Checking
    // the first box also shows and checks the second, so the list goes from 1 row to 2 and not to
    // 3; clearing it hides and clears the second and sets NOT_MAIN back to 1.
    const Step steps[] = {
        {all, true, -1, 0, true, true, 2},    // every colour, main ones only: white and mahogany
        {main, false, -1, 1, true, false, 3}, // every colour
        {main, true, -1, 0, true, true, 2},   //
        {all, false, 1, 1, false, false, 1},  // back to the bar's colour
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(&s - steps);
        s.box->click();
        ASSERT_EQ(s.box->isChecked(), s.checked);
        EXPECT_EQ(param("COLOR_ID"), s.color);
        EXPECT_EQ(param("NOT_MAIN"), s.notMain);
        EXPECT_EQ(main->isVisibleTo(&d), s.mainShown);
        EXPECT_EQ(main->isChecked(), s.mainChecked);
        EXPECT_EQ(d.CompatGrid1->Grid->model()->rowCount(), s.rows);
    }
}

TEST_F(Form4Test, EmptyListNamesTheSystem)
{
    // Setup itself raises the message when the query finds nothing, so the answer is queued before
    // it.
    ui.answer(vh::ui::IdOk);
    setup(5, -1, 0);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Отсутствуют настройки совместимости для системы профиля №1");
    EXPECT_EQ(dialog->CompatGrid1->Grid->model()->rowCount(), 0);
    // Shown first, since isVisible below proves nothing about a dialog that was not open.
    dialog->show();
    dialog->Button1->click();
    EXPECT_TRUE(dialog->isVisible()) << "nothing to choose";
}

TEST_F(Form4Test, ChooseTakesTheCurrentRowAndCancelNothing)
{
    TForm4 &d = setup(1, -1, 1);
    d.show();
    // Moving the grid's current row moves the dataset with it, so the button takes profile 2
    // although the bar has profile 1.
    d.CompatGrid1->Grid->setCurrentIndex(d.CompatGrid1->Grid->model()->index(1, 0));
    d.Button1->click();
    EXPECT_EQ(d.result(), vh::ui::mrOk);
    EXPECT_EQ(d.ProfId(), 2);
    EXPECT_EQ(d.ProfTypeId(), 1);
    EXPECT_EQ(d.ColorId(), 2);
    EXPECT_EQ(d.Descr(), "Рама 70");

    TForm4 other(*base);
    other.Setup(*bar);
    other.show();
    other.Button2->click();
    EXPECT_EQ(other.result(), vh::ui::mrCancel);
    EXPECT_EQ(other.ProfId(), 0);
    EXPECT_EQ(other.Descr(), "");
}

TEST_F(Form4Test, WidthIsReadAsANumberAndNeedsAProfileOfThatWidth)
{
    struct Case {
        const char *text;
        int32_t found; // -1: no wood module
        bool closes;
        const char *message;
        int32_t chosen;
    };
    // Text that is no number, a missing lookup and a lookup returning 0 keep the dialog open with
    // nothing chosen. An id without a profile, 99, gives a message but still closes with profile
    // 1, on which the list stood; 2 is taken as found.
    const Case cases[] = {
        {"шесть", 2, false, "«шесть» не является числом.", 0},
        {"68", -1, false, "Нет бруса для такой ширины профиля!", 0},
        {"68", 0, false, "Нет бруса для такой ширины профиля!", 0},
        {"68", 99, true, "Профиль не найден", 1},
        {"68", 2, true, nullptr, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.found));
        // Messages pile up over the cases, so each one compares with the count before it.
        const qsizetype before = ui.messages().size();
        // Must precede setup(), which works on the held dialog; a new one also starts with the
        // width box clear and no lookup set.
        dialog = std::make_unique<TForm4>(*base);
        TForm4 &d = setup(1, -1, 1);
        double asked = 0;
        if (c.found >= 0)
            d.ProfForSize = [&](int32_t profSys, int32_t winType, int32_t profType, double width) {
                // Checks three arguments at once: system 1, window type 1 and role 1 give 100 + 10
                // + 1.
                EXPECT_EQ(profSys * 100 + winType * 10 + profType, 111);
                asked = width;
                return c.found;
            };
        d.show();
        d.cxCheckBox1->click();
        EXPECT_TRUE(d.cxTextEdit1->isEnabled());
        d.cxTextEdit1->setText(c.text);
        if (c.message)
            ui.answer(vh::ui::IdOk);
        d.Button1->click();
        EXPECT_EQ(d.isVisible(), !c.closes);
        EXPECT_EQ(d.ProfId(), c.chosen);
        if (c.message) {
            ASSERT_EQ(ui.messages().size(), before + 1);
            EXPECT_EQ(ui.messages().back().text, c.message);
        } else {
            EXPECT_EQ(ui.messages().size(), before);
            EXPECT_EQ(asked, 68);
            EXPECT_EQ(d.Width(), 68);
        }
    }
}

// A wood-aluminium bar shows the bar sizes its overlays allow (overlay width and both sides'
// depths), or that there are none; another bar shows nothing.
TEST_F(Form4Test, WoodAluminiumBarShowsTheSizesItsOverlaysAllow)
{
    // Declared before the bar that points to it, so it outlives that bar.
    FakeWoodLookup wood;
    wood.Overlays[3] = {{.Id = 301, .Descr = {}, .Gabar = 50, .Depth = 20, .Angle = 0, .DefaultFor = {1}},
                        {.Id = 302, .Descr = {}, .Gabar = 60, .Depth = 20, .Angle = 0, .DefaultFor = {1}}};
    std::unique_ptr<TWAImpost> alu = TWAImpost::CreateByProfile(&frame, 1, 1, 1);
    alu->WoodDM = &wood;
    alu->Kind = TBarKind::FrameBar;
    alu->PosFlags = PosFlag::Left | PosFlag::Vertical;
    alu->SideOverlayType1 = 2;
    alu->SideOverlayType2 = 8;
    // The sizes are the overlay width plus both depths: 50 + 5 + 3 = 58 and 60 + 5 + 3 = 68.
    alu->SideAlDepth1 = 5;
    alu->SideAlDepth2 = 3;
    dialog->Setup(*alu);
    EXPECT_EQ(dialog->lbWDRanges->text(), QStringLiteral("Допустимые размеры: 58,68"));
    alu->SideOverlayType2 = 2; // type 1: none offered
    dialog->Setup(*alu);
    EXPECT_EQ(dialog->lbWDRanges->text(), QStringLiteral("Нет допустимых размеров!"));
    // An ordinary bar must also clear the text the previous bar left in the label.
    setup(1, 1, 1);
    EXPECT_TRUE(dialog->lbWDRanges->text().isEmpty());
}

} // namespace
