/*
 * Tests the hardware groups' condition editor, their filter dialog and the window of a component's
 * groups, all opened through the hardware page's own buttons and menu items. SetUp inserts a small
 * hardware system, opens the page, creates the three forms, publishes them in their global
 * pointers and makes system 90 current. Each test then queues answers in ScriptedUi for the modal
 * dialogs it will open and triggers a command. Results are read from the forms, from the data
 * module's datasets and, for stored conditions, from the database.
 */
#include "catalog/app/CatalogRegistry.h"
#include "catalog/hardware/FurCompGrps.h"
#include "catalog/hardware/FurGrpFilter.h"
#include "catalog/hardware/FurGrpFrm.h"
#include "catalog/ui/pages/FurSystemsPanel.h"
#include "catalog/ui/pages/HardwarePage.h"
#include "catalog/ui/tests/PagesFixture.h"
#include "platform/ui/Command.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The hardware page of version 2 with the catalog's own group dialogs, on the hardware system 90:
// its main kit M90 and handle type H90, three groups (one using the kit) and a component in that group.
class HardwareGroupDialogsTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        // The rows go in before the page opens, so that its datasets find them. Group 91 has a
        // short condition, 92 a null one, and 93 one that names the kit M90; its description has
        // spaces around it, which the editor's caption must drop.
        prepare({
            "insert into FUR_SYST (ID, DESCR, HIDN, MATERIAL) values (90, 'Система 90', 'N', 'P')",
            "insert into FUR_COMN_COMPL (ID, SYST, DESCR) values ('M90', 90, 'Усиленный 90')",
            "insert into FUR_HANDLE_TYPES (TYP, SYST, DESCR) values ('H90', 90, 'Офисная 90')",
            "insert into FUR_GROUPS (ID, SYST, CODE, DESCR) values (91, 90, 'WIN&ROT', 'Группа окна')",
            "insert into FUR_GROUPS (ID, SYST, CODE, DESCR) values (92, 90, null, 'Группа без условия')",
            "insert into FUR_GROUPS (ID, SYST, CODE, DESCR) values (93, 90, 'WIN&ROT&CNS&BOX&M90', ' Усиленная ')",
            "insert into FUR_COMPONENTS (ID, SYST_ID, DESCR, PURP) values (9002, 90, 'Петля', 'PETL')",
            "insert into FUR_COMPL (ID, GROUP_ID, COMPON_ID, ZONE) values (8101, 93, 9002, 2)",
        });
        TForm1 &f = openPage("niFurnituraV2", CatalogDialogs());
        page = f.HardwarePageV2;
        // The other two forms take the editor by reference, so it is created first and destroyed
        // last.
        editor = std::make_unique<TFurGrpFrm>(*dm);
        componentGroups = std::make_unique<TFurCompGrps>(*dm, *editor);
        filter = std::make_unique<TFurGrpFilter>(*editor);
        FurGrpFrm = editor.get();
        FurCompGrps = componentGroups.get();
        FurGrpFilter = filter.get();
        // Located first, because the row to focus in the grid is taken from the dataset's current
        // row.
        EXPECT_TRUE(dm->FurSys.locate("ID", vh::db::Value(90)));
        focusRow(page->Systems->tvFurSys, page->Systems->tvFurSys->model()->index(dm->FurSys.currentRow(), 0));
        // Hints are asked for by a point in the grid, so it gets a size with room for the three
        // rows.
        page->Systems->tvFurGroups->resize(400, 300);
    }

    void TearDown() override
    {
        // The global pointers are cleared before the forms they point to are destroyed. The forms
        // then go in the reverse order of their creation, and the base comes last because it
        // provides the data module they refer to.
        FurGrpFilter = nullptr;
        FurCompGrps = nullptr;
        FurGrpFrm = nullptr;
        filter.reset();
        componentGroups.reset();
        editor.reset();
        PagesTest::TearDown();
    }

    // Finds the group's row in the dataset and asks for the hint at the centre of that row's first
    // cell, as if the mouse were there. This relies on the grid and the dataset numbering their
    // rows alike. The explicit failure matters: the null string returned for an unknown id
    // compares equal to "", the hint expected of a group without a condition.
    QString hintOfGroup(int32_t id)
    {
        QTableView *grid = page->Systems->tvFurGroups;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            if (dm->FurGroups.valueAt(row, dm->FurGroups.fieldByName("ID").index()).asInt() == id)
                return page->Systems->GroupHintAt(grid->visualRect(grid->model()->index(row, 0)).center());
        ADD_FAILURE() << "no group " << id;
        return {};
    }

    // Lists the rows the dataset shows now, in its order, so an active filter shortens the list.
    QStringList groupIds()
    {
        QStringList ids;
        for (int row = 0; row < dm->FurGroups.recordCount(); ++row)
            ids << dm->FurGroups.valueAt(row, dm->FurGroups.fieldByName("ID").index()).asString();
        return ids;
    }

    THardwarePage *page = nullptr;
    std::unique_ptr<TFurGrpFrm> editor;
    std::unique_ptr<TFurCompGrps> componentGroups;
    std::unique_ptr<TFurGrpFilter> filter;
};

TEST_F(HardwareGroupDialogsTest, TheGroupCommandsAreLiveWithTheCatalogsDialogs)
{
    TFurSystemsPanel &groups = *page->Systems;
    EXPECT_TRUE(groups.SpeedButton1->isEnabled());
    EXPECT_TRUE(groups.miCondition->isEnabled());
    EXPECT_TRUE(page->miGroups->isEnabled());
}

// The hint names the current system's kits in words; a group without a condition has none.
TEST_F(HardwareGroupDialogsTest, TheGroupsHintExplainsTheCondition)
{
    // The condition WIN&ROT&CNS&BOX&M90 has five words, and each gives a heading with one line, in
    // the same order. M90 appears as "Усиленный 90", the DESCR of the kit row inserted in SetUp.
    EXPECT_EQ(hintOfGroup(93), "Конструкции:\r\n   Окно\r\nОткрывание:\r\n   Поворотная\r\nРучка:\r\n   Постоянная\r\n"
                               "Геометрия:\r\n   Прямоугольные\r\nОсн.компл:\r\n   Усиленный 90\r\n");
    EXPECT_EQ(hintOfGroup(92), "");
}

// "Условие" opens the group editor on the group's condition under its caption; OK stores the edited
// condition, Cancel and a condition too long for its column store nothing.
TEST_F(HardwareGroupDialogsTest, TheConditionIsEditedInTheGroupEditor)
{
    struct Case {
        int result;
        QString typed;
        QString stored;
        int messages;
    };
    // The cases build on one another: the first stores WIN&TILT, and the other two must leave
    // exactly that in place.
    const Case cases[] = {
        {vh::ui::mrOk, "WIN&TILT", "WIN&TILT", 0},
        {vh::ui::mrCancel, "EDOR", "WIN&TILT", 0},
        {vh::ui::mrOk, QString(1025, 'W'), "WIN&TILT", 1},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(dm->FurGroups.locate("ID", vh::db::Value(93)));
        // The condition as stored before this case; the dialog must open on it, so the second case
        // expects the WIN&TILT left by the first.
        const QString before = dm->FurGroups.fieldByName("CODE").asString();
        QString caption, shown;
        ui.answerModal(c.result, [&](QObject *form) {
            auto *dialog = static_cast<TFurGrpFrm *>(form);
            caption = dialog->windowTitle();
            shown = dialog->LabeledEdit1->text();
            dialog->LabeledEdit1->setText(c.typed);
        });
        if (c.messages)
            ui.answer(vh::ui::IdOk);
        // ui is shared by all cases and keeps its earlier messages, so only the increase is
        // compared.
        const int messagesBefore = ui.messages().size();
        page->Systems->miCondition->trigger();
        EXPECT_EQ(caption, "Группа фурнитуры \"Усиленная\" (ID=93)");
        EXPECT_EQ(shown, before);
        // Read from the database and not from the dataset, so an edit that was only posted locally
        // would fail.
        EXPECT_EQ(committed("select CODE from FUR_GROUPS where ID = 93"), QStringList{c.stored})
            << c.typed.left(10).toStdString();
        EXPECT_EQ(ui.messages().size() - messagesBefore, c.messages);
    }
}

// The filter button filters by the words chosen in the filter dialog, keeps them for the next time,
// and with "Все" ticked the dialog starts over: no words, the first main kit, no handle type.
TEST_F(HardwareGroupDialogsTest, TheFilterButtonFiltersByTheDialogsChoices)
{
    QToolButton *button = page->Systems->SpeedButton1;
    // On its first opening the dialog already has one main kit selected, which is where M90 in the
    // filter text comes from.
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        auto *dialog = static_cast<TFurGrpFilter *>(form);
        EXPECT_EQ(dialog->lbMain->selectedItems().size(), 1);
        dialog->rgFixed[1]->button(0)->click();
    });
    button->click();
    // The words are joined with spaces here, not with the & of a stored condition. Group 93 holds
    // all five; 91 has only WIN and ROT, and 92 has no condition, so one row is left.
    EXPECT_EQ(dm->FurGroupFilterText, "WIN ROT CNS BOX M90");
    EXPECT_TRUE(dm->FurGroups.filtered());
    EXPECT_EQ(groupIds(), QStringList{"93"});

    QString kept;
    ui.answerModal(vh::ui::mrOk, [&kept](QObject *form) {
        auto *dialog = static_cast<TFurGrpFilter *>(form);
        dialog->FormShow(); // what showing does: the lists are read again
        dialog->MakeFilter();
        kept = dialog->FilterText();
        // A handle type is selected just before "Все" is clicked, so that the third opening can
        // show that the choice was dropped.
        dialog->lbHandleTypes->item(0)->setSelected(true);
        dialog->cbAll->click();
    });
    button->click();
    EXPECT_EQ(kept, "WIN ROT CNS BOX M90");
    EXPECT_FALSE(dm->FurGroups.filtered());
    EXPECT_EQ(dm->FurGroupFilterText, "");
    EXPECT_EQ(groupIds(), (QStringList{"91", "92", "93"}));

    // The third opening only looks at the reset state; Cancel must leave the groups unfiltered.
    ui.answerModal(vh::ui::mrCancel, [](QObject *form) {
        auto *dialog = static_cast<TFurGrpFilter *>(form);
        EXPECT_EQ(dialog->edFilter->text(), "");
        ASSERT_EQ(dialog->lbMain->selectedItems().size(), 1);
        EXPECT_EQ(dialog->lbMain->selectedItems().first()->text(), "Усиленный 90");
        EXPECT_TRUE(dialog->lbHandleTypes->selectedItems().isEmpty());
    });
    button->click();
    EXPECT_FALSE(dm->FurGroups.filtered());
    EXPECT_EQ(ui.forms().size(), 3);
}

// "Группы" of the catalogue shows the window of the groups holding the focused component, whose
// hint explains their conditions.
TEST_F(HardwareGroupDialogsTest, TheComponentsGroupsWindowListsItsGroups)
{
    // The command works on the current component. The row 8101 in FUR_COMPL puts 9002 into group
    // 93, so one group is expected.
    ASSERT_TRUE(dm->FurCompon.locate("ID", vh::db::Value(9002)));
    page->miGroups->trigger();
    // No modal answer is queued: the window is still open after trigger() returns, and its grid is
    // read directly.
    EXPECT_TRUE(componentGroups->isVisible());
    QAbstractItemModel *model = componentGroups->grGroups->model();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->index(0, 0).data().toString(), "93");
    EXPECT_TRUE(componentGroups->HintAt(model->index(0, 1)).contains("Усиленный 90"));
}

} // namespace
