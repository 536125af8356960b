#include "catalog/hardware/FurZoneFrame.h"
#include "catalog/hardware/FurZoneFrm.h"
#include "catalog/hardware/FurZoneWindow.h"

#include "platform/ui/Command.h"
#include "platform/ui/DataSetGroupModel.h"
#include "testsupport/CatalogTest.h"

#include <QFile>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using vh::db::Value;

// Corner rows of kit 500 in zone 3 (two purposes), shown in a corner frame; the clipboard file
// starts absent.
class FurZoneFrameTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        prepare(
            {"insert into FUR_EDGES (ID, TREE_ID, ZONE, COMPON_ID, DW, ORD, PURP) values (7301, 500, 3, 1, 5, 10, 'A')",
             "insert into FUR_EDGES (ID, TREE_ID, ZONE, COMPON_ID, DW, ORD, PURP) values (7302, 500, 3, 1, 6, 20, 'B')",
             "insert into FUR_EDGES (ID, TREE_ID, ZONE, COMPON_ID, DW, ORD, PURP) values (7303, 500, 3, 1, 7, 30, "
             "'A')"});
        start();
        if (!dm->FurSys.active())
            dm->FurSys.open();
        EXPECT_TRUE(dm->FurSys.locate("ID", Value(1)));
        dm->FurSysAfterScroll();
        clipboard = ZoneClipboardFile(TZoneKind::Corners);
        ASSERT_FALSE(clipboard.isEmpty());
        QFile::remove(clipboard);
        frame = std::make_unique<TFurEdgeF>(*dm);
        frame->LoadZone(Value(500), Value(), 3);
    }

    void TearDown() override
    {
        frame.reset();
        QFile::remove(clipboard);
        CatalogTest::TearDown();
    }

    // Selects the rows of these IDs in the frame's grid.
    void select(const QList<int> &ids)
    {
        auto *groups = static_cast<vh::ui::DataSetGroupModel *>(frame->grZone->model());
        frame->grZone->selectionModel()->clearSelection();
        for (int id : ids) {
            ASSERT_TRUE(frame->Rows.locate("ID", Value(id)));
            frame->grZone->selectionModel()->select(groups->indexOfSourceRow(frame->Rows.currentRow()),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    QString clipboard;
    std::unique_ptr<TFurEdgeF> frame;
};

// Copying nothing leaves no clipboard file and no paste; copied rows paste into another zone and
// group with that target's keys.
TEST_F(FurZoneFrameTest, CopiedRowsPasteIntoAnotherZone)
{
    select({});
    frame->CopyClick();
    frame->UpdateMenu();
    EXPECT_FALSE(QFile::exists(clipboard));
    EXPECT_FALSE(frame->miPaste->isEnabled());

    select({7301, 7302});
    frame->miCopy->trigger();
    frame->UpdateMenu();
    EXPECT_TRUE(frame->miPaste->isEnabled());

    TFurEdgeF target(*dm);
    target.LoadZone(Value(), Value(2), 5);
    target.miPaste->trigger();
    EXPECT_EQ(committed("select TREE_ID, GROUP_ID, ZONE, DW, PURP from FUR_EDGES where ZONE = 5 and GROUP_ID = 2 "
                        "order by DW"),
              (QStringList{"|2|5|5|A", "|2|5|6|B"}));
    EXPECT_EQ(target.Rows.recordCount(), 2);
}

// "В группу V2" gives the selected rows the chosen group and keeps their kit; cancelling changes nothing.
TEST_F(FurZoneFrameTest, RowsJoinTheChosenGroupAndKeepTheirKit)
{
    select({7301, 7303});
    ui.answerModal(vh::ui::mrCancel);
    frame->ToGroupClick();
    EXPECT_EQ(committed("select count(*) from FUR_EDGES where GROUP_ID is not null and TREE_ID = 500"),
              QStringList{"0"});

    ui.answerModal(vh::ui::mrOk, [this](QObject *) { EXPECT_TRUE(dm->FurGroups.locate("ID", Value(2))); });
    frame->miToGroup->trigger();
    EXPECT_EQ(committed("select ID, TREE_ID, GROUP_ID from FUR_EDGES where TREE_ID = 500 order by ID"),
              (QStringList{"7301|500|2", "7302|500|", "7303|500|2"}));
}

// A row inserted in the grid takes the frame's kit and zone and is stored, and stays the same row
// when it is changed again.
TEST_F(FurZoneFrameTest, ANewRowBelongsToTheFramesZone)
{
    frame->Rows.append();
    frame->Rows.fieldByName("COMPON_ID").setValue(Value(30));
    frame->Rows.fieldByName("PURP").setValue(Value(QStringLiteral("Запор")));
    frame->Rows.post();
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select TREE_ID, GROUP_ID, ZONE, COMPON_ID from FUR_EDGES where PURP = 'Запор'"),
              QStringList{"500||3|30"});

    // Changed again before the zone is read anew, the same row is stored.
    frame->Rows.edit();
    frame->Rows.fieldByName("DW").setValue(Value(12));
    frame->Rows.post();
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select ID, DW from FUR_EDGES where PURP = 'Запор'"),
              QStringList{frame->Rows.fieldByName("ID").asString() + "|12"});
}

} // namespace

// The corner window loads its zone for the selected kit or the current group; without a kit in
// kit mode, or for zone 0, its frame stays as it was.
TEST_F(FurZoneFrameTest, TheWindowLoadsTheZoneOfItsMode)
{
    TFurZoneWindow window(*dm, link, TZoneKind::Corners);
    struct Case {
        int32_t selectedKit;
        int zone;
        bool groupMode;
        int rows; // -1: not loaded
    };
    const int groupRows = committed("select count(*) from FUR_EDGES where GROUP_ID = 2 and ZONE = 1").value(0).toInt();
    const Case cases[] = {{0, 3, false, -1}, {500, 3, false, 3}, {500, 0, true, 3}, {0, 1, true, groupRows}};
    ASSERT_TRUE(dm->FurGroups.locate("ID", Value(2)));
    for (const Case &c : cases) {
        link.SelectedKit = c.selectedKit;
        window.ShowZone(c.zone, c.groupMode);
        EXPECT_EQ(window.Frame->Rows.active() ? window.Frame->Rows.recordCount() : -1, c.rows)
            << c.selectedKit << " " << c.zone;
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Комплект фурнитуры (Зона %1)").arg(c.zone));
    }
}

// The window of all zones loads each zone for the kit selected in its tree, a click in the tree
// selects the kit in the main window and loads again, and group mode loads the current group.
TEST_F(FurZoneFrameTest, TheZonesWindowLoadsEveryZone)
{
    TFurZoneFrm window(*dm, link);
    window.ShowZones(false);
    EXPECT_FALSE(window.Frame(3)->Rows.active()) << "no kit selected";

    auto *node = new QTreeWidgetItem(window.tvKits, QStringList{QStringLiteral("Комплект 500")});
    node->setData(0, Qt::UserRole, 500);
    window.tvKits->setCurrentItem(node);
    emit window.tvKits->itemClicked(node, 0);
    EXPECT_TRUE(link.Calls.contains("SelectKitAs"));
    EXPECT_EQ(window.Frame(3)->Rows.recordCount(), 3);
    EXPECT_EQ(window.Frame(1)->Kind, TZoneKind::Corners);
    EXPECT_EQ(window.Frame(2)->Kind, TZoneKind::Sides);
    for (int zone = 1; zone <= 8; ++zone)
        EXPECT_TRUE(window.Frame(zone)->Rows.active()) << zone;

    ASSERT_TRUE(dm->FurGroups.locate("ID", Value(1)));
    window.ShowZones(true);
    EXPECT_EQ(window.Frame(7)->Rows.recordCount(),
              committed("select count(*) from FUR_EDGES where GROUP_ID = 1 and ZONE = 7").value(0).toInt());
    EXPECT_GT(window.Frame(7)->Rows.recordCount(), 0);
}

// An unknown row is drawn grey, others in the grid's colour; the side window draws them all plainly.
TEST_F(FurZoneFrameTest, UnknownRowsAreGrey)
{
    prepare({"update FUR_EDGES set DISBL = 'N' where ID = 7302"});
    frame->LoadZone(Value(500), Value(), 3);
    ASSERT_TRUE(frame->Rows.locate("ID", Value(7302)));
    const int unknown = frame->Rows.currentRow();
    ASSERT_TRUE(frame->Rows.locate("ID", Value(7301)));
    const int plain = frame->Rows.currentRow();
    EXPECT_EQ(frame->RowBackground(unknown).value<QColor>(), QColor(Qt::lightGray));
    EXPECT_FALSE(frame->RowBackground(plain).isValid());
    frame->SetRowColours(false);
    EXPECT_FALSE(frame->RowBackground(unknown).isValid());
}
