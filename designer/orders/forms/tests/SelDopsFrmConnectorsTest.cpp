#include "designer/data/OVBaseCaches.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/tests/items/SelDopsFixture.h"
#include "designer/ui/design/UndoCls.h"
#include "designer/ui/design/block/SoedAlignFrm.h"
#include "designer/ui/design/block/SoedBlock.h"
#include "designer/ui/design/block/SoedCntFrm.h"
#include "designer/ui/design/tests/DesignTestSupport.h"

#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Two constructions side by side in a design window of position 1 (3 items) over the real
// additional-items window of the demo database: a 1000 × 800 one and a 600 × 800 one to its
// right, 1 mm per drawing unit. The constructions take the fake reference data; the joint block
// is chosen from the demo database's.
class BlockConnectorItemsTest : public vh::test::SelDopsFixtureOf<TSelDopsFrm> {
protected:
    void SetUp() override
    {
        SelDopsFixtureOf::SetUp();
        createStore();
        base->SetDataModules({furDM.get(), nullptr});
        ProfHash = profHash.get();
        ProfSysHash = profSysHash.get();
        ColorHash = colorHash.get();
        IrnHash = irnHash.get();
        SelDopsFrm = store.get();
        Main.NoFirst = true;
        UseWhiteProfile(Profiles.Lookup, 'T');
        // What the undo's items ask of the reference data the constructions use.
        Profiles.Lookup.Purposes[780] = QStringLiteral("SOED");
        Window = std::make_unique<TForm2>(nullptr, PvcParams(1, 1));
        Window->PositionButton = std::make_unique<FakeSpeedPos>(1, 3, &Released);
        Window->BlockManager->Scale = 1;
        AddRectangle(*Window, 1000, 800);
        Added = AddRectangle(*Window, 600, 800, 1000, 0);
    }
    void TearDown() override
    {
        Window.reset();
        SelDopsFrm = nullptr;
        ProfHash = nullptr;
        ProfSysHash = nullptr;
        ColorHash = nullptr;
        IrnHash = nullptr;
        SelDopsFixtureOf::TearDown();
    }

    // The order's lines: article, length, count, CONSTRUCT and purpose.
    QStringList Lines()
    {
        QStringList lines;
        vh::db::MemDataSet &rows = store->DopInf;
        for (rows.first(); !rows.eof(); rows.next())
            lines << QStringLiteral("%1 L%2 ×%3 C%4 %5")
                         .arg(rows.fieldByName(QStringLiteral("ID")).asInteger())
                         .arg(rows.fieldByName(QStringLiteral("L")).asInteger())
                         .arg(rows.fieldByName(QStringLiteral("CNT")).asInteger())
                         .arg(rows.fieldByName(QStringLiteral("CONSTRUCT")).asInteger())
                         .arg(rows.fieldByName(QStringLiteral("PURP")).asString());
        return lines;
    }

    // The reference module's tables, as the main window makes them.
    std::unique_ptr<TProfHash> profHash = NewProfHash();
    std::unique_ptr<TProfSysHash> profSysHash = NewProfSysHash();
    std::unique_ptr<TColorHash> colorHash = NewColorHash();
    std::unique_ptr<TIrnHash> irnHash = NewIrnHash();
    DesignMainWindow Main;
    GlobalProfiles Profiles;
    FakeHardwareLookup Hardware;
    GlobalModules Modules{Profiles.Lookup, Hardware};
    bool Released = false;
    std::unique_ptr<TForm2> Window;
    TMainFrame *Added = nullptr;
};

} // namespace

TEST_F(BlockConnectorItemsTest, AJointBlockSavedRestoredAndUndoneKeepsItsItems)
{
    GlobalDataModules.OVBase = base.get();
    Window->BlockManager->ConnectNewFrame(Added);
    GlobalDataModules.OVBase = &Profiles.Lookup;
    const QList<TSoedBlock *> blocks = Window->BlockManager->JointBlocks();
    ASSERT_EQ(blocks.size(), 1);
    ASSERT_EQ(blocks[0]->Pieces.size(), 1u);
    EXPECT_EQ(blocks[0]->Pieces[0].ProfId, 780);
    EXPECT_EQ(blocks[0]->Pieces[0].Descr, "Соединитель 20");
    EXPECT_EQ(blocks[0]->Pieces[0].Width, 20);
    // The connector and its six screws a piece (701) as lines of their own.
    const QStringList items{"780 L800 ×3 C0 SOED", "701 L0 ×18 C0 KREP"};
    EXPECT_EQ(Lines(), items);

    // The position's record, read back by another window of the position: the same block, and
    // its items are already there.
    const QByteArray saved = Window->SaveConnectors();
    {
        TForm2 reopened(nullptr, PvcParams(1, 1));
        reopened.BlockManager->Scale = 1;
        ASSERT_TRUE(reopened.BlockManager->RestoreConnectors(saved));
        ASSERT_EQ(reopened.BlockManager->JointBlocks().size(), 1);
        EXPECT_EQ(reopened.SaveConnectors(), saved);
        EXPECT_EQ(reopened.BlockManager->JointBlocks()[0]->CalcLength(), 800);
        EXPECT_EQ(Lines(), items);
    }

    // Deleted, then undone: the block and its items come back.
    Window->SaveUndoState();
    Window->DeleteConnector(Window->BlockManager->JointBlocks()[0]);
    EXPECT_TRUE(Window->BlockManager->JointBlocks().isEmpty());
    EXPECT_TRUE(Lines().isEmpty());
    Window->Undo();
    EXPECT_EQ(Window->BlockManager->JointBlocks().size(), 1);
    EXPECT_EQ(Window->SaveConnectors(), saved);
    EXPECT_EQ(Lines(), items);

    // An undo to the same blocks leaves their items alone.
    Window->SaveUndoState();
    Window->Undo();
    EXPECT_EQ(Window->SaveConnectors(), saved);
    EXPECT_EQ(Lines(), items);
}

// The properties of a joint block: a second 20 mm connector added in the connector dialog; the
// block takes both and its lines count them, the screws of the old count taken back.
TEST_F(BlockConnectorItemsTest, EditingAJointBlockRewritesItsItems)
{
    GlobalDataModules.OVBase = base.get();
    Window->BlockManager->ConnectNewFrame(Added);
    GlobalDataModules.OVBase = &Profiles.Lookup;
    ASSERT_EQ(Window->BlockManager->JointBlocks().size(), 1);
    TSoedBlock *block = Window->BlockManager->JointBlocks()[0];

    ui.answerModal(vh::ui::mrOk, [this](QObject *form) {
        auto *dialog = qobject_cast<TSoedAlignFrm *>(form);
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->SInfo->item(0, 0)->text(), "Соединитель 20");
        ui.answerModal(vh::ui::mrOk, [](QObject *count) { qobject_cast<TSoedCntFrm *>(count)->Numb->setValue(1); });
        const QModelIndex first = dialog->gdSoed->model()->index(0, 0);
        dialog->gdSoed->setCurrentIndex(first);
        emit dialog->gdSoed->doubleClicked(first);
    });
    Window->EditConnector(block);
    EXPECT_EQ(block->TotalWidth, 40);
    EXPECT_EQ(block->MergedPieces().at(0).Count, 6);
    const QStringList items{"780 L800 ×6 C0 SOED", "701 L0 ×36 C0 KREP"};
    EXPECT_EQ(Lines(), items);

    // Cancelled: nothing changes.
    ui.answerModal(vh::ui::mrCancel);
    Window->EditConnector(block);
    EXPECT_EQ(block->TotalWidth, 40);
    EXPECT_EQ(Lines(), items);
}
