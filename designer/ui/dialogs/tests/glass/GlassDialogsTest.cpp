// The glass-type dialog's tree, the glass dialog's "Выбрать" and the sandwich dialog.
#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/ui/dialogs/glass/SandSelect.h"
#include "designer/ui/dialogs/glass/SetGlassFrm.h"
#include "designer/ui/dialogs/tests/glass/GlassFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTreeWidget>

namespace {

using vh::ui::ScriptedUi;

class GlassDialogsTest : public GlassFixture {
protected:
    // The tree's texts, one line per node, children indented.
    QStringList tree() const
    {
        // Just two levels are read, groups or loose types and the children under them. Order and
        // indent are part of the comparison, so a test sees a type that moved as well as one that
        // is missing.
        QStringList lines;
        for (int i = 0; i < typeDialog->TreeView1->topLevelItemCount(); ++i) {
            const QTreeWidgetItem *item = typeDialog->TreeView1->topLevelItem(i);
            lines << item->text(0);
            for (int j = 0; j < item->childCount(); ++j)
                lines << "  " + item->child(j)->text(0);
        }
        return lines;
    }
};

// Two glass units with "Стекло М1" and three with "Энергосберегающее" as their first pane make
// both often used; "Стекло М1" is made a type of a TOP group.
TEST_F(GlassDialogsTest, OftenUsedTypesStandFirstAndATopGroupTypeOnlyThere)
{
    QStringList rows{"insert into GLASS_TYPE_GROUPS (ID, DESCR, TOP) values (9, 'Основные', 'Y')",
                     "update GLASS_TYPES set GRP = 9 where ID = 1"};
    // Units 1 and 2 get type 1, units 3 to 5 get type 2. The type used three times is expected
    // ahead of the one used twice.
    for (int id = 1; id <= 5; ++id)
        rows << QString("insert into GLASSES (ID, GTYPE1) values (%1, %2)").arg(id).arg(id <= 2 ? 1 : 2);
    prepare(rows);
    links();
    // Both are set before the list is reopened, because reopening rebuilds the tree and selects
    // the preset type. The button starts disabled so that finding it enabled later proves the
    // selection did it.
    typeDialog->PresetType = 4;
    typeDialog->Button1->setEnabled(false);
    base->GlassTp.close();
    base->GlassTp.open(); // every supplier, 4 mm
    // "Энергосберегающее" appears twice, as an often used type and under its own group, while
    // "Стекло М1" appears once because its group is a TOP one. The TOP group gets no node of its
    // own.
    EXPECT_EQ(tree(), (QStringList{"Энергосберегающее", "Стекло М1", "Декоративные", "  Узорчатое", "Энергосберегающие",
                                   "  Энергосберегающее"}));
    ASSERT_TRUE(typeDialog->TreeView1->currentItem());
    EXPECT_EQ(typeDialog->TreeView1->currentItem()->text(0), "Узорчатое");
    EXPECT_TRUE(typeDialog->Button1->isEnabled());
    EXPECT_EQ(base->GlassTp.fieldByName("GLASS").asInteger(), 4) << "OK at once takes the preset type";

    // A group node disables OK; a type enables it again and stands the list on it.
    const struct {
        const char *Node;
        bool Ok;
        int32_t Glass;
    } clicks[] = {{"Декоративные", false, 0}, {"Стекло М1", true, 1}, {"Энергосберегающие", false, 0}};
    for (const auto &c : clicks) {
        // The match is on the whole text, so the group "Энергосберегающие" is not confused with
        // the type that differs by one letter. Changing the current item is not a click, so the
        // handler is called by hand.
        typeDialog->TreeView1->setCurrentItem(typeDialog->TreeView1->findItems(c.Node, Qt::MatchRecursive)[0]);
        typeDialog->TreeView1Click();
        EXPECT_EQ(typeDialog->Button1->isEnabled(), c.Ok) << c.Node;
        if (c.Ok) {
            EXPECT_EQ(base->GlassTp.fieldByName("GLASS").asInteger(), c.Glass);
        }
    }
}

// With no rows in GLASSES there are no often used types, so each type stands once: under its
// group, or at the top level when it has none. No preset type is given, so nothing is selected.
TEST_F(GlassDialogsTest, WithoutGlassUnitsTheTreeHoldsTheListAlone)
{
    links();
    base->GlassTp.close();
    base->GlassTp.setParam("PROV", 1);
    base->GlassTp.open();
    EXPECT_EQ(tree(),
              (QStringList{"Стекло М1", "Декоративные", "  Узорчатое", "Энергосберегающие", "  Энергосберегающее"}));
    EXPECT_FALSE(typeDialog->TreeView1->currentItem());
}

TEST_F(GlassDialogsTest, ChoosingRefusesASupplierTheSystemDoesNotAllowExceptForASandwich)
{
    // This parameter limits profile system 1 to supplier 1, which makes supplier 5 the refused one
    // below.
    prepare({"insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I) values (900, 1, 'PACK_PROV_ENABLE', 1)"});
    TSetGlassFrm dialog(links());
    TGlassFrm &f = *dialog.GlassFrm1;
    ScriptedUi ui;
    f.ShowSupplier(Unit(1, {4, 4, 0}, {16, 0}));
    f.SetGlassDescr(1, 1, 1, 1, QString(), 1, TWoodColors{});
    ASSERT_EQ(f.Provider, 1);

    struct Case {
        const char *Name;
        int32_t Provider;
        bool Sandwich;
        bool Closed;
    } cases[] = {{"allowed", 1, false, true}, {"refused", 5, false, false}, {"a sandwich", 5, true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The frame's fields are written directly, so each case differs only in what the check in
        // Button1Click looks at. A sandwich needs both marks, pack type -1 and second spacer type
        // -1.
        f.Provider = c.Provider;
        f.PackType = c.Sandwich ? -1 : 1;
        f.SpacerType[1] = c.Sandwich ? -1 : 0;
        dialog.setResult(0);
        if (!c.Closed)
            ui.answer(vh::ui::IdOk);
        dialog.Button1Click();
        EXPECT_EQ(dialog.result(), c.Closed ? vh::ui::mrOk : 0);
    }
    // One message for all three cases: supplier 5 is refused for a glass unit but raises nothing
    // for a sandwich.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Выбранный стеклопакет не совместим с выбранной системой профиля! Выберите "
                                     "другие параметры стеклопакета");
}

TEST_F(GlassDialogsTest, TheSandwichDialogTakesPanelAndColours)
{
    links();
    struct Case {
        const char *Name;
        bool OuterPaint, InnerPaint;
        const char *Outer, *Inner;
        // The flags add 1 for outer and 2 for inner painting, so both sides give 3. The last case
        // shows that the outer number 9016 is still returned with its box unchecked, while the
        // flags stay 0 and the description leaves the code out.
        int32_t Flags, OutNo, InNo;
        const char *DescrEnd;
    } cases[] = {
        {"outer painting only", true, false, "9016", "", 1, 9016, 0, " (24) (9016@@)"},
        {"both sides painted", true, true, "9016", "8017", 3, 9016, 8017, " (24) (9016@8017@)"},
        {"no box checked: no flags", false, false, "9016", "", 0, 9016, 0, " (24)"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TfmSandSelect dialog(*furDM);
        dialog.Setup(24, 31, 0, 0, 0, 1);
        EXPECT_EQ(furDM->qrSand.fieldByName("ID").asInteger(), 31);
        EXPECT_EQ(dialog.edNameVal->text(), furDM->qrSand.fieldByName("NAME").asString());
        dialog.ChOutKras->setChecked(c.OuterPaint);
        dialog.OutColor->SetColorText("RAL", c.Outer);
        // The box is checked before its colour is set, because checking it copies the outer code;
        // the other way round, 8017 would be overwritten by 9016.
        dialog.ChInKras->setChecked(c.InnerPaint);
        if (*c.Inner)
            dialog.InColor->SetColorText("RAL", c.Inner);
        dialog.btOKClick();
        EXPECT_EQ(dialog.result(), vh::ui::mrOk);
        EXPECT_EQ(dialog.SandId, 31);
        EXPECT_EQ(dialog.SandThick, 24);
        EXPECT_EQ(dialog.SandFlags, c.Flags);
        EXPECT_EQ(dialog.OutColorNo, c.OutNo);
        EXPECT_EQ(dialog.InColorNo, c.InNo);
        EXPECT_TRUE(dialog.SandDescr.endsWith(c.DescrEnd)) << dialog.SandDescr.toStdString();
    }
}

TEST_F(GlassDialogsTest, InnerPaintingStartsFromTheOuterCode)
{
    links();
    TfmSandSelect dialog(*furDM);
    // Flags 1 with outer colour 8017 open the dialog with outer painting on and the inner side
    // untouched.
    dialog.Setup(24, 30, 1, 8017, 0, 1);
    EXPECT_TRUE(dialog.ChOutKras->isChecked());
    EXPECT_EQ(dialog.OutColor->GetColor(), "8017");
    // The dialog is never shown, so isVisible would be false throughout; isVisibleTo tells whether
    // the field would appear along with the dialog.
    EXPECT_TRUE(dialog.OutColor->isVisibleTo(&dialog));
    EXPECT_FALSE(dialog.InColor->isVisibleTo(&dialog));
    dialog.ChInKras->setChecked(true);
    EXPECT_TRUE(dialog.InColor->isVisibleTo(&dialog));
    EXPECT_EQ(dialog.InColor->GetColor(), "8017");
    EXPECT_EQ(dialog.InColor->ColorSystem(), "RAL");
    // Lamination takes the other box's place.
    dialog.ChInLamin->setChecked(true);
    EXPECT_FALSE(dialog.ChInKras->isChecked());
    EXPECT_EQ(dialog.InColor->ColorSystem(), "REN");
    EXPECT_TRUE(dialog.InColor->isVisibleTo(&dialog));
    // Clearing lamination does not bring painting back: neither box is checked, so the colour
    // field is hidden.
    dialog.ChInLamin->setChecked(false);
    EXPECT_FALSE(dialog.InColor->isVisibleTo(&dialog));
}

TEST_F(GlassDialogsTest, APanelPickedByHandMarksTheSupplierChanged)
{
    ScriptedUi ui;
    TGlassFrm &f = show(Unit(1, {4, 4, 0}, {16, 0}));
    choose(f, -1);
    ASSERT_EQ(f.PaneType[0], 30);
    const struct {
        int32_t Panel;
        int32_t Provider;
    } picks[] = {{30, -1}, {32, -2}};
    for (const auto &p : picks) {
        // Put back for each pick, so that the second result does not depend on the first.
        f.Provider = -1;
        ui.answerModal(vh::ui::mrOk, [&p](QObject *form) {
            auto *dialog = qobject_cast<TfmSandSelect *>(form);
            dialog->setResult(0);
            // The list stands on panel 30 when the dialog opens; its second row is panel 32.
            if (p.Panel == 32)
                dialog->tvSz->setCurrentIndex(dialog->tvSz->model()->index(1, 0));
            dialog->btOKClick();
        });
        f.SpeedButton1Click(0);
        // True even when the same panel is confirmed, so SandManual records the visit to the
        // dialog and the supplier records the change.
        EXPECT_TRUE(f.SandManual);
        EXPECT_EQ(f.Provider, p.Provider);
        EXPECT_EQ(f.PaneType[0], p.Panel);
    }
    // PaneType holds the panel's id and PaneSz its thickness. They differ for panel 30, which is
    // 24 mm thick, and are both 32 here; the label and the button show the thickness.
    EXPECT_EQ(f.PaneSz[0], 32);
    EXPECT_EQ(f.Label2->text(), "Размер = 32");
    EXPECT_EQ(f.SpeedButtons[0]->text(), "32");
    EXPECT_TRUE(f.SpeedButtons[0]->toolTip().endsWith("(32)"));
}

} // namespace
