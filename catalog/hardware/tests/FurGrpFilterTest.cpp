/*
 * Checks the filter dialog of the hardware groups through its widgets: choices are made as a user
 * would make them, and the resulting words are compared. The tests also cover the "Все" box, which
 * empties the filter, and showing the dialog a second time after the kits in the database have
 * changed.
 */
#include "catalog/hardware/FurGrpFilter.h"

#include "catalog/hardware/FurGrpFrm.h"
#include "testsupport/CatalogTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

namespace {

using FurGrpFilterTest = vh::test::CatalogTest;

void clickItem(QListWidget &list, int row)
{
    // Setting the current row does not emit itemClicked, so the signal is sent by hand.
    list.setCurrentRow(row);
    emit list.itemClicked(list.item(row));
}

// The demo's hardware system 1: additional kits MICRO and SLOT, main kit STD, handle type STD.
TEST_F(FurGrpFilterTest, ChoicesMakeTheFilterWordsAndAllClearsThem)
{
    start().FurGroupsSystemId = 1;
    TFurGrpFrm editor(*dm);
    TFurGrpFilter filter(editor);
    filter.FormShow();
    EXPECT_EQ(filter.lbMain->count(), 1);
    EXPECT_EQ(filter.clbAdditional->item(1)->text(), "Щелевое проветривание");
    EXPECT_TRUE(filter.cbAll->isChecked());
    EXPECT_EQ(filter.FilterText(), QString());
    EXPECT_FALSE(filter.edFilter->isEnabled());

    // A radio choice unchecks "Все"; the first item of every group is chosen from the start.
    filter.rgFixed[1]->button(2)->click();
    EXPECT_FALSE(filter.cbAll->isChecked());
    EXPECT_TRUE(filter.edFilter->isEnabled());
    // One word per radio group, in group order: button 2 of the second group gives FOLD, and the
    // others stand at their first item.
    EXPECT_EQ(filter.FilterText(), "WIN FOLD CNS BOX");

    filter.clbAdditional->item(1)->setCheckState(Qt::Checked);
    clickItem(*filter.lbHandleTypes, 0);
    clickItem(*filter.lbMain, 0);
    // The order is fixed, not that of the clicks: the handle type was clicked before the main kit
    // but comes last, as its removal below shows.
    EXPECT_EQ(filter.FilterText(), "WIN FOLD CNS BOX STD SLOT STD");

    // "Отмена" of the handle types' menu drops its word.
    filter.lbHandleTypes->actions().first()->trigger();
    EXPECT_EQ(filter.FilterText(), "WIN FOLD CNS BOX STD SLOT");

    filter.cbAll->click();
    EXPECT_TRUE(filter.cbAll->isChecked());
    EXPECT_EQ(filter.FilterText(), QString());
    EXPECT_FALSE(filter.edFilter->isEnabled());
}

TEST_F(FurGrpFilterTest, ShowingAgainKeepsTheChoicesAndFollowsTheKits)
{
    start().FurGroupsSystemId = 1;
    TFurGrpFrm editor(*dm);
    TFurGrpFilter filter(editor);
    filter.FormShow();
    filter.rgFixed[0]->button(3)->click();
    prepare({"insert into FUR_COMN_COMPL (ID, SYST, DESCR) values ('M9', 1, 'Усиленный')"});
    filter.FormShow();
    EXPECT_EQ(filter.lbMain->count(), 2);
    EXPECT_FALSE(filter.cbAll->isChecked());
    // EDOR was chosen before the second showing and is still there.
    EXPECT_EQ(filter.FilterText(), "EDOR ROT CNS BOX");
}

} // namespace
