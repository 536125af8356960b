// The filling frame and the fixed glazing dialog.
#include "designer/model/DataModules.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/dialogs/glass/SelZapolnFram.h"
#include "designer/ui/dialogs/glass/SetGlassFrm.h"
#include "designer/ui/dialogs/glass/SetGluxFrm.h"
#include "designer/ui/dialogs/tests/glass/GlassFixture.h"

#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

namespace {

using vh::ui::ScriptedUi;

// Panes go into GlsSz and spacers into FlrSz, both from index 0, so Layers(1, {4, 4}, {16}) stands
// for 4-16-4. What is not passed keeps the default of TGlassDescr, and neither list may be longer
// than its array.
TGlassDescr Layers(int32_t packType, std::initializer_list<int32_t> panes, std::initializer_list<int32_t> spacers)
{
    TGlassDescr glass;
    glass.IsSet = 1;
    glass.PckTp = packType;
    int i = 0;
    for (int32_t pane : panes)
        glass.GlsSz[i++] = pane;
    i = 0;
    for (int32_t spacer : spacers)
        glass.FlrSz[i++] = spacer;
    return glass;
}

// The filling frame over the fake reference data and hardware of the model's tests.
TEST(SelZapolnFramTest, TheSandwichIsAskedForTheMaterialAndItsBeadTaken)
{
    FakeProfileLookup lookup;
    FakeHardwareLookup hardware;
    hardware.SandwichCodes = {0, 9016, 1}; // inner, outer, flags
    TSelZapolnFram frame(lookup, hardware, nullptr);
    struct Case {
        bool Wood;
        char Letter;
        // The panel width expected for the same 4-16-4 unit: its full 4 + 16 + 4 = 24 mm in a
        // frame that is not wooden, and 10 mm more in wood.
        int32_t Width;
    } cases[] = {{true, 'W', 34}, {false, 'P', 24}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Letter);
        // The fake lookups live through both cases, so their records are emptied here; otherwise
        // the second case would count two calls where one is expected.
        hardware.SandwichCalls.clear();
        hardware.BeadCalls.clear();
        TGlassDescr main = Layers(1, {4, 4}, {16});
        // The bead colour is set to 7 on the main glass only, so finding 7 in SandFill below
        // proves that it was carried over.
        main.IdShtpClr = 7;
        frame.Setup(main, 3, 1, 12, c.Wood, "9016@@", TWoodColors{});
        ASSERT_EQ(hardware.SandwichCalls.size(), 1u);
        EXPECT_EQ(hardware.SandwichCalls[0].Material, c.Letter);
        EXPECT_EQ(hardware.SandwichCalls[0].Width, c.Width);
        EXPECT_EQ(hardware.SandwichCalls[0].ColorId, 12);
        EXPECT_EQ(hardware.SandwichCalls[0].ColorText, "9016@@");
        const TGlassDescr &sand = frame.SandFill;
        EXPECT_EQ(sand.PckTp, -1);
        EXPECT_EQ(sand.FlrTp[1], -1);
        // The expected ids are built from the width, so a lookup with the wrong width shows up at
        // once: 34 gives panel 5034 and, further down, bead 1034 with 2034 beside it.
        EXPECT_EQ(sand.GlsTp[0], 5000 + c.Width);
        // The outer code 9016 lands in the second pane type and the flags in the first spacer
        // type; together with PckTp and FlrTp[1] at -1 this is how a sandwich is held in a glass
        // descriptor.
        EXPECT_EQ(sand.GlsTp[1], 9016);
        EXPECT_EQ(sand.FlrTp[0], 1);
        EXPECT_EQ(sand.IdShtpClr, 7);
        ASSERT_EQ(hardware.BeadCalls.size(), 1u);
        EXPECT_EQ(hardware.BeadCalls[0].Thickness, c.Width);
        EXPECT_EQ(hardware.BeadCalls[0].NotWooden, !c.Wood);
        EXPECT_EQ(sand.IdShtp, 1000 + c.Width);
        EXPECT_EQ(sand.IdShtpRes, 2000 + c.Width);
        // Setup leaves the sandwich as the chosen kind, so CurFill and the label already show it
        // without a click.
        EXPECT_TRUE(frame.RadioButton1->isChecked());
        EXPECT_EQ(frame.CurFill.GlsTp[0], 5000 + c.Width);
        EXPECT_EQ(frame.Label2->text(), lookup.SandwichText);
    }
}

// RadioButton2 makes the main glass the current filling. Its text lists panes and spacers in turn
// from the outside in, so panes 4, 4, 4 with spacers 10, 10 read 4-10-4-10-4; a sandwich gives its
// thickness after a word, and pack type -2 gives no text.
TEST(SelZapolnFramTest, TheKindsDescribeTheirFilling)
{
    FakeProfileLookup lookup;
    FakeHardwareLookup hardware;
    TSelZapolnFram frame(lookup, hardware, nullptr);
    struct Case {
        const char *Name;
        TGlassDescr Main;
        const char *Text;
    } cases[] = {{"two chambers", Layers(2, {4, 4, 4}, {10, 10}), "4-10-4-10-4"},
                 {"one chamber", Layers(1, {4, 4}, {16}), "4-16-4"},
                 {"single glass", Layers(0, {4}, {}), "4"},
                 {"a sandwich not from the list", Layers(-1, {32}, {}), "Сендвич-32"},
                 {"no glass unit", Layers(-2, {24}, {}), ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        frame.Setup(c.Main, 1, 1, 1, false, QString(), TWoodColors{});
        // The click is needed in each round because Setup goes back to the sandwich.
        frame.RadioButton2->click();
        EXPECT_EQ(frame.Label2->text(), c.Text);
        EXPECT_EQ(frame.CurFill.PckTp, c.Main.PckTp);
    }
    frame.RadioButton1->click();
    EXPECT_EQ(frame.CurFill.PckTp, -1);
    EXPECT_EQ(frame.Label2->text(), lookup.SandwichText);
}

TEST(SelZapolnFramTest, TheHeightTakesDigitsOnly)
{
    FakeProfileLookup lookup;
    FakeHardwareLookup hardware;
    TSelZapolnFram frame(lookup, hardware, nullptr);
    // A new frame starts at 800, and the same 800 is returned while the field is empty, so callers
    // get a usable height in both cases.
    EXPECT_EQ(frame.GetFillHeight(), 800);
    frame.Edit2->clear();
    EXPECT_EQ(frame.GetFillHeight(), 800) << "an empty height";
    // Typed keys are judged one by one: the letter and the minus are dropped and the digits around
    // them stay, which leaves 95.
    QTest::keyClicks(frame.Edit2, "9a-5");
    EXPECT_EQ(frame.Edit2->text(), "95");
    QApplication::clipboard()->setText("12-x");
    // Pasted text is judged as a whole: "12-x" adds nothing, not even its leading 12.
    frame.Edit2->paste();
    EXPECT_EQ(frame.Edit2->text(), "95");
    frame.Edit2->insert("b");
    EXPECT_EQ(frame.Edit2->text(), "95");
    EXPECT_EQ(frame.GetFillHeight(), 95);
    // Switched off, the kinds and the height wait.
    frame.SpeedButton1->click();
    EXPECT_FALSE(frame.FillOn);
    EXPECT_FALSE(frame.Edit2->isEnabled());
    EXPECT_FALSE(frame.RadioButton3->isEnabled());
    frame.SpeedButton3->click();
    EXPECT_TRUE(frame.FillOn);
    EXPECT_TRUE(frame.Edit2->isEnabled());
}

// The filling dialog and "Конструкция" on the demo copy.
class FillingTest : public GlassFixture {
protected:
    void TearDown() override
    {
        // The frame and the glass dialog go first, while the data modules still exist. The global
        // pointers are raw and own nothing, so they are cleared before the base class takes down
        // its part.
        fixed.reset();
        glassDialog.reset();
        GlobalDataModules.OVBase = nullptr;
        GlobalDataModules.FurDM = nullptr;
        GlassFixture::TearDown();
    }
    void SetUp() override
    {
        // The base fixture comes first, then the extra rows. They tie profile 900 to system 1 and
        // window type 4 alone, so the tests with the default type still get mullion 5.
        GlassFixture::SetUp();
        // The demo's white frame and mullion show 48 and 68 mm. The test's own fixture: a second
        // white mullion 900, the only one of entrance doors.
        prepare({"insert into PROFILE (ID, GABAR, ART, DESCR, COLOR_ID, W1, W2, W3, ZT, SYS, UNITS, PURP, UN_USE) "
                 "values (900, 84, '103.084-D', 'Импост 84 дверной', 1, 42, 8, 0, 'Z', 1, 1000, 'PROF', 0)",
                 "insert into COMPATIBLE1 (ID, SYS_ID, WIN_TP_ID, PROF_TP_ID, PROF_ID, SRT) values (900, 1, 4, 4, 900, "
                 "1)"});
    }
    // A white PVC fixed frame of system 1, 1000 x 2000 mm at 2 mm per unit, its glass a unit of
    // 4-16-4 under the white bead.
    TMainFrame &fixedFrame()
    {
        // Each call replaces the previous frame and glass dialog, which lets a test with several
        // cases start every case from an unsplit opening.
        glassDialog = std::make_unique<TSetGlassFrm>(links());
        GlobalDataModules.OVBase = base.get();
        GlobalDataModules.FurDM = furDM.get();
        TGlassDescr glass = Unit(1, {4, 4, 0}, {16, 0});
        glass.IsSet = 1;
        glass.IdShtpClr = 1;
        fixed = TMainFrame::CreateFromContour(1000, 2000, 2, 0, 0, 1, nullptr, 1, 1, glass, 1);
        fixed->BeadStyleId = 1;
        // The planes must exist before dialog() is called, since it hands the first of them to the
        // filling dialog.
        fixed->RebuildPlanes();
        return *fixed;
    }
    TSetGluxFrm &dialog()
    {
        // Needs fixedFrame() beforehand, as it uses both the frame and the glass dialog made
        // there. A failed Prepare is reported but does not stop the test.
        glux = std::make_unique<TSetGluxFrm>(*base, *furDM, glassDialog.get());
        EXPECT_TRUE(glux->Prepare(fixed.get(), fixed->Planes.first()));
        return *glux;
    }
    std::vector<TImpost *> mullions() const
    {
        // Only bars of the Impost kind are collected, so an empty result means that the opening
        // was not split.
        std::vector<TImpost *> found;
        for (TImpost *bar : fixed->Bars)
            if (bar->Kind == TBarKind::Impost)
                found.push_back(bar);
        return found;
    }
    TImpost *bottom() const
    {
        // Y grows downwards, so the bar with the largest middle Y is the lowest. The result is
        // dereferenced at once, so the frame must have bars.
        return *std::max_element(fixed->Bars.begin(), fixed->Bars.end(),
                                 [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; });
    }

    std::unique_ptr<TSetGlassFrm> glassDialog;
    std::unique_ptr<TMainFrame> fixed;
    std::unique_ptr<TSetGluxFrm> glux;
};

TEST_F(FillingTest, OkSplitsTheOpeningWithTheSandwichBelow)
{
    ScriptedUi ui;
    TMainFrame &frame = fixedFrame();
    // Taken before OK changes the frame. The mullion is expected 800 mm above this edge, which at
    // 2 mm per unit is 800 / 2 = 400 units less in Y.
    const Extended lowerEdge = std::max(bottom()->b1.Y, bottom()->b2.Y);
    TSetGluxFrm &d = dialog();
    EXPECT_EQ(d.FInf->SandFill.GlsTp[0], 30) << "the white 24 mm panel";
    EXPECT_EQ(d.FInf->SandFill.IdShtp, 7) << "its bead";
    d.Button1Click();
    EXPECT_EQ(d.result(), vh::ui::mrOk);
    EXPECT_TRUE(d.Changed);
    const std::vector<TImpost *> added = mullions();
    ASSERT_EQ(added.size(), 1u);
    EXPECT_NEAR(double(added[0]->b.Y), double(lowerEdge - 400), 1e-6) << "800 mm at 2 mm per unit";
    EXPECT_NEAR(double(added[0]->e.Y), double(added[0]->b.Y), 1e-9);
    EXPECT_EQ(added[0]->Prof.ID, 5) << "the first mullion of fixed type 1";
    ASSERT_EQ(frame.Planes.size(), 2);
    for (TPlane *plane : frame.Planes) {
        // A plane whose centre has a larger Y than the mullion lies under it. Just that one may be
        // a sandwich; the upper plane has to keep its glass unit.
        const bool lower = plane->GetBoxCentre().Y > added[0]->b.Y;
        EXPECT_EQ(plane->GetGlassDescr()->IsSandwich(), lower);
        if (lower) {
            EXPECT_EQ(plane->GetGlassDescr()->GlsTp[0], 30);
        }
    }
}

TEST_F(FillingTest, TheEntranceDoorVariantTakesItsOwnMullionProfile)
{
    ScriptedUi ui;
    fixedFrame();
    TSetGluxFrm &d = dialog();
    // Button 3 stands for window type 4, the type that the fixture's extra COMPATIBLE1 row names,
    // hence mullion 900 and not 5.
    d.Variants->button(3)->click();
    EXPECT_EQ(d.WindowType(), 4);
    d.Button1Click();
    ASSERT_EQ(mullions().size(), 1u);
    EXPECT_EQ(mullions()[0]->Prof.ID, 900);
}

TEST_F(FillingTest, WhatCannotBeDoneChangesNothing)
{
    struct Case {
        const char *Name;
        const char *Height;
        bool Off, Sloped;
        // Whether OK closes the dialog. A filling switched off or a sloping bottom bar closes it
        // with nothing done; a height out of range brings a message and keeps it open.
        bool Closed;
    } cases[] = {{"filling off", "800", true, false, true},
                 {"a sloping bottom bar", "800", false, true, true},
                 {"above the opening", "2000", false, false, false},
                 {"no height", "0", false, false, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedUi ui;
        TMainFrame &frame = fixedFrame();
        TSetGluxFrm &d = dialog();
        // The slope is made after Prepare and on one end only; a single unit is enough for OK to
        // leave the frame alone.
        if (c.Sloped)
            bottom()->e.Y += 1;
        if (c.Off)
            d.FInf->SpeedButton1->click();
        d.FInf->Edit2->setText(c.Height);
        // An answer is queued just for the cases that show a message.
        if (!c.Closed)
            ui.answer(vh::ui::IdOk);
        // The result is put to 0 so that a 0 after the click means OK did not close the dialog.
        d.setResult(0);
        d.Button1Click();
        EXPECT_EQ(d.result(), c.Closed ? vh::ui::mrOk : 0);
        EXPECT_FALSE(d.Changed);
        EXPECT_TRUE(mullions().empty());
        EXPECT_EQ(frame.Planes.size(), 1);
        if (!c.Closed) {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, "Высота заполнения должна быть больше нуля и меньше высоты проема!");
        }
        d.FInf->SpeedButton3->click();
    }
}

TEST_F(FillingTest, AnotherUnitComesFromTheGlassDialogWithoutItsChosenFlag)
{
    ScriptedUi ui;
    fixedFrame();
    // Set on the plane's own descriptor before dialog() reads it, so that the flag has a chance to
    // reach the glass dialog.
    fixed->Planes.first()->GetGlassDescr()->ProvSet = 1;
    TSetGluxFrm &d = dialog();
    TSelZapolnFram &fill = *d.FInf;
    // A copy, not a reference: it must keep the old values for the comparison after the cancelled
    // choice.
    const TGlassDescr before = fill.CurFill;
    const QString text = fill.Label2->text();
    ui.answerModal(vh::ui::mrCancel);
    fill.RadioButton3->click();
    EXPECT_EQ(fill.Label2->text(), text) << "cancelled";
    EXPECT_TRUE(TGlassDescr::Equals(fill.CurFill, before));

    // The function runs while the glass dialog is open: it first checks what was loaded, then
    // picks the button that gives 4-10-4-10-4, and the dialog ends with OK.
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        TGlassFrm &f = *qobject_cast<TSetGlassFrm *>(form)->GlassFrm1;
        EXPECT_EQ(f.PackType, 1) << "the main unit loaded";
        // ProvSet is 1 in the descriptor, yet the dialog must not take the supplier as chosen by
        // hand.
        EXPECT_FALSE(f.ProvChosen) << "the frame chose the supplier itself";
        f.RadioButtons[4]->click();
    });
    fill.RadioButton3->click();
    EXPECT_EQ(fill.Label2->text(), "4-10-4-10-4");
    EXPECT_EQ(fill.CurFill.PckTp, 2);
    EXPECT_EQ(fill.OtherFill.ProvSet, 1) << "the descriptor keeps its own flag";
    EXPECT_EQ(fill.OtherFill.IdShtpClr, 1) << "what the glass dialog does not set stays";
}

} // namespace
