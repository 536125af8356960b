/*
 * Works the glass unit frame the way a user does, by its layout, pane, spacer and supplier
 * buttons, on the demo reference data. Answers for dialogs and messages are queued in a ScriptedUi
 * before the step that opens them; then show() builds the frame, the test clicks, and the frame's
 * fields, captions and tooltips are read back. Since show() replaces the fixture's single frame, a
 * reference from an earlier call is dead after the next one. The size caption is the sum of panes
 * and spacers, so 4 + 16 + 4 reads as 24.
 */
#include "designer/ui/dialogs/tests/glass/GlassFixture.h"

#include "designer/core/LocalSettings.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

namespace {

using vh::ui::ScriptedUi;

class GlassFrmTest : public GlassFixture {};

const QString NoSupplier = QStringLiteral("Нет ни одного поставщика для выбранной конфигурации пакета");

TEST_F(GlassFrmTest, ChoosingALayoutAppliesItsBuiltInLayers)
{
    // The built-in layers add up to the captions: 4 + 16 + 4 = 24 for one chamber, 4 + 10 + 4 + 10
    // + 4 = 32 for two, and a lone 4 mm pane for single glass.
    struct Case {
        int32_t PackType;
        const char *Size;
        int Buttons; // pane and spacer buttons shown, outside in
        bool SupplierButton;
        int32_t Provider;
        int Messages; // "Без пакета": no supplier makes a 24 mm pane, asked at each choice
    } cases[] = {{1, "Размер = 24", 3, true, 1, 0},
                 {2, "Размер = 32", 5, true, 1, 0},
                 {0, "Размер = 4", 1, true, 1, 0},
                 {-2, "Размер = 24", 1, false, 0, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.PackType);
        ScriptedUi ui;
        for (int i = 0; i < c.Messages; ++i)
            ui.answer(vh::ui::IdOk);
        // From single glass, or to single glass from one chamber.
        TGlassFrm &f = show(c.PackType == 0 ? Unit(1, {4, 4, 0}, {16, 0}) : Unit(0, {6, 0, 0}, {0, 0}));
        // The counter is attached after show(), so loading the unit does not count; one click must
        // then report exactly one change, however many fields it sets.
        int changes = 0;
        f.OnChange = [&changes] { ++changes; };
        choose(f, c.PackType);
        EXPECT_EQ(f.PackType, c.PackType);
        EXPECT_EQ(f.Label2->text(), c.Size);
        // Panes and spacers alternate in SpeedButtons: 0, 2 and 4 are panes, 1 and 3 are spacers.
        // One chamber therefore shows the first three. shown() asks for visibility relative to the
        // frame, so the frame itself need not be on screen.
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(shown(f.SpeedButtons[size_t(i)]), i < c.Buttons) << i;
        EXPECT_EQ(f.cxButton1->isEnabled(), c.SupplierButton);
        EXPECT_EQ(f.Provider, c.Provider);
        EXPECT_EQ(changes, 1);
        for (const vh::ui::MessageRequest &m : ui.messages())
            EXPECT_EQ(m.text, NoSupplier);
    }
    // The one-chamber unit in full, its buttons captioned from the reference data.
    ScriptedUi ui;
    // The start is a 6 mm pane rather than 4 mm, so a size left over from the old layout would
    // show up in PaneSz.
    TGlassFrm &f = show(Unit(0, {6, 0, 0}, {0, 0}));
    choose(f, 1);
    EXPECT_EQ(f.PaneType, (std::array<int32_t, 3>{1, 1, 0}));
    EXPECT_EQ(f.PaneSz, (std::array<int32_t, 3>{4, 4, 0}));
    EXPECT_EQ(f.SpacerType, (std::array<int32_t, 2>{1, 0}));
    EXPECT_EQ(f.SpacerSz, (std::array<int32_t, 2>{16, 0}));
    EXPECT_EQ(f.SpeedButtons[0]->text(), "4 М1");
    EXPECT_EQ(f.SpeedButtons[1]->text(), "16 А");
    EXPECT_EQ(f.SpeedButtons[1]->toolTip(), "16 Алюминиевая рамка");
    EXPECT_EQ(f.SpeedButtons[0]->toolTip(), "Стекло М1");
}

TEST_F(GlassFrmTest, TheCurrentLayoutsButtonChangesNothing)
{
    // The unit differs from the built-in 4, 16, 4 on purpose: if the click applied the defaults
    // again, the 6 mm pane, the 12 mm spacer and the comment would all be lost. The caption stays
    // at 6 + 12 + 4 = 22.
    ScriptedUi ui;
    TGlassFrm &f = show(Unit(1, {6, 4, 0}, {12, 0}));
    int changes = 0;
    f.OnChange = [&changes] { ++changes; };
    f.Comment = "матовое";
    choose(f, 1);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(f.PaneSz, (std::array<int32_t, 3>{6, 4, 0}));
    EXPECT_EQ(f.SpacerSz[0], 12);
    EXPECT_EQ(f.Comment, "матовое");
    EXPECT_EQ(f.Label2->text(), "Размер = 22");
}

TEST_F(GlassFrmTest, AStoredDefaultOfTheUserIsTaken)
{
    TLocalSettings settings(QStringLiteral("glass"));
    settings.NewSettingsDocument();
    // The global points at an object on this test's stack, so it is cleared again right after the
    // click, before the object goes out of scope.
    LocalSettings = &settings;
    TGlassDescr stored = Unit(1, {4, 4, 0}, {14, 0});
    // Type 2 outside and a 14 mm spacer set the stored unit apart from the built-in one: 4 + 14 +
    // 4 gives 22 instead of 24.
    stored.GlsTp[0] = 2;
    settings.SaveGlassDefault(stored);
    ScriptedUi ui;
    TGlassFrm &f = show(Unit(0, {4, 0, 0}, {0, 0}));
    choose(f, 1);
    LocalSettings = nullptr;
    EXPECT_EQ(f.PaneType, (std::array<int32_t, 3>{2, 1, 0}));
    EXPECT_EQ(f.Label2->text(), "Размер = 22");
    EXPECT_EQ(f.SpeedButtons[0]->text(), "4 И");
}

TEST_F(GlassFrmTest, TheSupplierFollowsTheProfileSystemAndTheSavingParameter)
{
    struct Case {
        const char *Name;
        const char *Allowed; // PACK_PROV_ENABLE of system 1, none when empty
        uint8_t Save;        // SV_GL_PROV
        int32_t Provider;
        bool Chosen;
        const char *Caption;
        const char *Message;
    } cases[] = {
        {"free choice, not kept", "", 0, 1, false, "Поставщик не выбран", ""},
        {"free choice, kept", "", 1, 1, true, "Поставщик: Стекольный завод", ""},
        {"the system allows it", "1", 1, 1, true, "Поставщик: Стекольный завод", ""},
        {"the system allows only others", "77", 1, 0, false, "Поставщик не выбран",
         "Выбранная конфигурация пакета не совместима с выбранной системой профиля!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // Two cases insert a parameter row with the same ID 900, so each case starts again before
        // it prepares its data.
        startAgain();
        if (*c.Allowed)
            prepare({QString("insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I) values (900, 1, "
                             "'PACK_PROV_ENABLE', %1)")
                         .arg(c.Allowed)});
        ScriptedUi ui;
        if (*c.Message)
            ui.answer(vh::ui::IdOk);
        // links() creates the modules only while furDM is null. The call here makes them, and the
        // one inside show() reuses them with the saving flag already set.
        links();
        SV_GL_PROV = c.Save;
        // The unit comes with supplier -1, so any supplier found afterwards was picked by the
        // frame. Without the saving flag supplier 1 is still filled in, but it does not count as
        // chosen and the caption says so.
        TGlassFrm &f = show(Unit(1, {4, 4, 0}, {16, 0}, -1));
        EXPECT_EQ(f.Provider, c.Provider);
        EXPECT_EQ(f.ProvChosen, c.Chosen);
        EXPECT_EQ(f.cxButton1->text(), c.Caption);
        EXPECT_EQ(provDialog->ComboBox1->count(), c.Provider ? 1 : 0);
        // The count is asserted, not just expected, because the first message is indexed below.
        ASSERT_EQ(ui.messages().size(), *c.Message ? 1 : 0);
        if (*c.Message) {
            EXPECT_EQ(ui.messages()[0].text, c.Message);
        }
    }
}

TEST_F(GlassFrmTest, ASupplierChosenByHandIsShownAsChosen)
{
    ScriptedUi ui;
    TGlassFrm &f = show(Unit(1, {4, 4, 0}, {16, 0}, -1));
    ASSERT_FALSE(f.ProvChosen);
    // The answer must be queued before the click, which runs the supplier dialog modally.
    ui.answerModal(vh::ui::mrOk);
    f.cxButton1Click();
    EXPECT_EQ(f.Provider, 1);
    EXPECT_TRUE(f.ProvChosen);
    EXPECT_EQ(f.cxButton1->text(), "Поставщик: Стекольный завод");
    // A descriptor's chosen supplier is shown as it is loaded.
    TGlassDescr unit = Unit(1, {4, 4, 0}, {16, 0});
    // Unit() leaves ProvSet alone; setting it is what makes the loaded supplier count as chosen
    // without any dialog.
    unit.ProvSet = 1;
    f.ShowSupplier(unit);
    EXPECT_EQ(f.cxButton1->text(), "Поставщик: Стекольный завод");
}

TEST_F(GlassFrmTest, TheBeadWarningNeedsASystemStyleAndBead)
{
    // The demo beads fit 24 and 32 mm. 4 + 16 + 4 = 24 finds one, 4 + 12 + 4 = 20 does not, and
    // with system 0 or style 0 the warning shows even at 24 mm.
    struct Case {
        int32_t ProfSys, Style;
        std::array<int32_t, 3> Sizes;
        std::array<int32_t, 2> Spacers;
        bool Warning;
    } cases[] = {{1, 1, {4, 4, 0}, {16, 0}, false},
                 {1, 1, {4, 4, 0}, {12, 0}, true},
                 {0, 1, {4, 4, 0}, {16, 0}, true},
                 {1, 0, {4, 4, 0}, {16, 0}, true}};
    for (const Case &c : cases) {
        ScriptedUi ui;
        TGlassFrm &f = show(Unit(1, c.Sizes, c.Spacers), c.ProfSys, c.Style);
        EXPECT_EQ(shown(f.Label3), c.Warning) << c.ProfSys << " " << c.Style << " " << f.TotalSize;
    }
}

TEST_F(GlassFrmTest, APaneIsChosenInTheTypeDialog)
{
    ScriptedUi ui;
    TGlassFrm &f = show(Unit(1, {4, 4, 0}, {16, 0}));
    // Set directly, so the dialog has to open on this type with OK already enabled; accepting at
    // once must return the same type.
    f.PaneType[1] = 2;
    // The preset type taken at once.
    ui.answerModal(vh::ui::mrOk, [this](QObject *) {
        EXPECT_TRUE(typeDialog->Button1->isEnabled());
        ASSERT_TRUE(typeDialog->TreeView1->currentItem());
        EXPECT_EQ(typeDialog->TreeView1->currentItem()->text(0), "Энергосберегающее");
    });
    // The argument counts panes, not buttons: pane 1 is the inner one, whose caption is on
    // SpeedButtons[2].
    f.SpeedButton1Click(1);
    EXPECT_EQ(f.PaneType[1], 2);
    EXPECT_EQ(f.PaneSz[1], 4);
    EXPECT_EQ(f.SpeedButtons[2]->text(), "4 И");
    EXPECT_EQ(f.SpeedButtons[2]->toolTip(), "Энергосберегающее");
    EXPECT_EQ(f.Comment, "");

    // A type that asks for a comment: the comment dialog follows; cancelled, no comment.
    for (const int answer : {vh::ui::mrOk, vh::ui::mrCancel}) {
        f.Comment = "старый";
        // Two answers are queued in the order the dialogs open: the type dialog first, then the
        // comment dialog. The cast in the second one fails the test if another form arrives there.
        ui.answerModal(vh::ui::mrOk, [this](QObject *) {
            QTreeWidgetItem *item = typeDialog->TreeView1->findItems("Узорчатое", Qt::MatchRecursive)[0];
            typeDialog->TreeView1->setCurrentItem(item);
            typeDialog->TreeView1Click();
        });
        ui.answerModal(answer, [](QObject *form) {
            auto *comment = qobject_cast<TGlassCmnt *>(form);
            ASSERT_TRUE(comment);
            EXPECT_EQ(comment->mmComment->toPlainText(), "старый");
            comment->mmComment->setPlainText("рисунок «Дождь»");
        });
        f.SpeedButton1Click(0);
        EXPECT_EQ(f.PaneType[0], 4);
        // Cancelling the comment dialog keeps the newly chosen type but empties the comment; the
        // old text is not restored.
        EXPECT_EQ(f.Comment, answer == vh::ui::mrOk ? "рисунок «Дождь»" : "");
    }
    // One type dialog from the first part, then a type and a comment dialog in each of the two
    // rounds: 1 + 2 * 2 = 5.
    EXPECT_EQ(ui.forms().size(), 5);
}

TEST_F(GlassFrmTest, AChamberIsChosenInTheSpacerDialog)
{
    ScriptedUi ui;
    TGlassFrm &f = show(Unit(1, {4, 4, 0}, {16, 0}));
    ui.answerModal(vh::ui::mrOk, [this](QObject *) {
        EXPECT_TRUE(fillerDialog->Button1->isEnabled());
        EXPECT_EQ(base->GlassFrames.fieldByName("FRAM_SZ").asInteger(), 16) << "standing on the chamber's width";
        // Moving the current rows of the two data sets stands for the user's choice in the lists;
        // after OK the frame must hold width 12 and kind 2, and the total becomes 4 + 12 + 4 = 20.
        base->GlassFrames.locate("FRAM_SZ", 12.0);
        base->Fillers.locate("FILLER", 2);
    });
    f.SpeedButton2Click(0);
    EXPECT_EQ(f.SpacerType[0], 2);
    EXPECT_EQ(f.SpacerSz[0], 12);
    EXPECT_EQ(f.SpeedButtons[1]->text(), "12 Т");
    EXPECT_EQ(f.Label2->text(), "Размер = 20");
    EXPECT_EQ(f.Provider, 1);
}

TEST_F(GlassFrmTest, ASandwichComesFromTheHardwareModuleAndIsNeverGivenASupplier)
{
    ScriptedUi ui;
    TGlassFrm &f = show(Unit(1, {4, 4, 0}, {16, 0}));
    // Layout numbers start at -2, so choose() adds 2 to get the button index; the sandwich, -1, is
    // button 1.
    choose(f, -1);
    EXPECT_TRUE(f.ShowsSandwich());
    EXPECT_EQ(f.PaneType[0], 30) << "the first 24 mm panel";
    EXPECT_EQ(f.PaneSz[0], 24);
    EXPECT_EQ(f.Provider, -1);
    EXPECT_FALSE(f.cxButton1->isEnabled());
    EXPECT_EQ(f.Label2->text(), "Размер = 24");
    EXPECT_EQ(f.SpeedButtons[0]->text(), "24");
    f.cxButton1Click(); // ignored: no modal run
    EXPECT_TRUE(ui.forms().isEmpty());

    TGlassDescr read;
    f.GetGlassDescr(read);
    EXPECT_EQ(read.PckTp, -1);
    // The second spacer type of a sandwich is -1 in the descriptor, not 0 as for an absent
    // chamber.
    EXPECT_EQ(read.FlrTp[1], -1);
    EXPECT_TRUE(read.IsSandwich());
}

} // namespace
