#include "catalog/materials/NetFrame.h"

#include "catalog/business/SelectKProd.h"
#include "catalog/data/CatalogRoutines.h"
#include "catalog/materials/AddIrnFrm.h"
#include "catalog/materials/ProfPickers.h"
#include "platform/ui/DataSetGroupModel.h"
#include "testsupport/CatalogTest.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QtTest/QTest>

namespace {

using vh::db::Value;

// The demo's supplier 1 with its net type 1 and two price rows (0-600 × 0-1000 and 600-1200 ×
// 0-1000), a second supplier without prices, two net materials (purpose MOSR) beside the other
// profiles. The frame is shown as its page shows it; the picker and count dialogs of start-up
// exist.
class NetFrameTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        prepare({"delete from MOSKIT_COSTS",
                 "insert into MOSKIT_COSTS (ID, MOS_PROV, MOS_TP, W1, W2, H1, H2, SETKA_ZKUP, K_ID) values "
                 "(100, 1, 1, 0, 600, 0, 1000, 10, 1)",
                 "insert into MOSKIT_COSTS (ID, MOS_PROV, MOS_TP, W1, W2, H1, H2, SETKA_ZKUP) values "
                 "(101, 1, 1, 600, 1200, 0, 1000, 20)",
                 "insert into MOSKIT_PROV (ID, DESCR) values (2, 'Яблоко')",
                 "insert into MOSKIT_PR_TYPES (ID, PROV, MOS_TP, USED) values (2, 2, 1, 1)",
                 "insert into DOP_ELEM_PURPS (ID, DESCR, UNT) values ('MOSR', 'Профиль сетки', 'M')",
                 "insert into PROFILE (ID, ART, DESCR, PURP, COLOR_ID) values (950, 'M1', 'Рамка сетки', 'MOSR', 1)",
                 "insert into PROFILE (ID, ART, DESCR, PURP, COLOR_ID) values (951, 'M2', 'Уголок сетки', 'MOSR', 1)"});
        start();
        dm->RefreshSaleCoefficients();
        picker = std::make_unique<TfmProfAddLink>(*dm);
        count = std::make_unique<TAddIrnFrm>();
        fmProfAddLink = picker.get();
        AddIrnFrm = count.get();
        frame = std::make_unique<TfrMos>(*dm);
        frame->resize(900, 700);
        frame->show();
        frame->OpenLookups();
        frame->cbCostTypeChange();
    }
    void TearDown() override
    {
        frame.reset();
        fmProfAddLink = nullptr;
        AddIrnFrm = nullptr;
        picker.reset();
        count.reset();
        CatalogTest::TearDown();
    }

    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = frame->MosGrid->item(row, column);
        return item ? item->text() : QString("<none>");
    }

    // Picks these elements in the picker (by ID), then answers the count dialog.
    void pick(QList<int32_t> ids, int result = vh::ui::mrOk)
    {
        ui.answerModal(vh::ui::mrOk, [this, ids](QObject *) {
            EXPECT_TRUE(dm->qrProfLink.sql().contains("D.ID like 'MOS%'"));
            EXPECT_EQ(dm->qrProfLink.recordCount(), 2) << "the net materials alone";
            QItemSelectionModel *selection = picker->tvProf->selectionModel();
            selection->clearSelection();
            const auto *groups = static_cast<const vh::ui::DataSetGroupModel *>(picker->tvProf->model());
            for (int32_t id : ids) {
                ASSERT_TRUE(dm->qrProfLink.locate("ID", Value(id)));
                selection->select(groups->indexOfSourceRow(dm->qrProfLink.currentRow()),
                                  QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        });
        if (result != -1)
            ui.answerModal(result, [this](QObject *form) {
                EXPECT_EQ(form, count.get());
                EXPECT_TRUE(count->Edit1->isHidden());
                count->CSpinEdit1->setValue(3);
            });
    }

    std::unique_ptr<TfmProfAddLink> picker;
    std::unique_ptr<TAddIrnFrm> count;
    std::unique_ptr<TfrMos> frame;
};

} // namespace

// The ranges head the grid; a supplier without prices has one cell and no header row or column.
TEST_F(NetFrameTest, TheGridShowsTheRangesAndASupplierWithoutPricesOneCell)
{
    TfrMos &f = *frame;
    EXPECT_EQ(f.MosTypes.recordCount(), 1);
    EXPECT_EQ(f.MosDelta.recordCount(), 1);
    ASSERT_EQ(f.MosGrid->rowCount(), 2);
    ASSERT_EQ(f.MosGrid->columnCount(), 3);
    EXPECT_TRUE(f.FixedRow() && f.FixedColumn());
    EXPECT_EQ(cell(0, 1) + " " + cell(0, 2) + " " + cell(1, 0), "0-600 600-1200 0-1000");
    EXPECT_EQ(LocalTextToFloat(cell(1, 2)), 20);

    ASSERT_TRUE(f.MosProv.locate("ID", Value(2)));
    EXPECT_EQ(f.MosTypes.recordCount(), 1);
    EXPECT_EQ(f.MosGrid->rowCount(), 1);
    EXPECT_EQ(f.MosGrid->columnCount(), 1);
    EXPECT_FALSE(f.FixedRow() || f.FixedColumn());
}

// A width typed without "-" and a price typed into it are stored on "Сохранить"; leaving the grid
// with edits asks whether to save.
TEST_F(NetFrameTest, ANewWidthIsSavedAndLeavingWithEditsAsks)
{
    TfrMos &f = *frame;
    ui.answerInput("1500");
    f.N42Click();
    ASSERT_EQ(f.MosGrid->columnCount(), 4);
    EXPECT_EQ(cell(0, 3), "1500");
    f.MosGrid->item(1, 3)->setText("33");
    EXPECT_TRUE(f.Modified());
    ui.answer(vh::ui::IdYes);
    f.MosGridExit();
    EXPECT_EQ(ui.messages().back().text, "Сохранить изменения?");
    EXPECT_EQ(committed("select W1, W2, cast(SETKA_ZKUP as integer) from MOSKIT_COSTS where W2 = 1500"),
              QStringList({"0|1500|33"}));
    EXPECT_FALSE(f.Modified());

    f.MosGrid->item(1, 1)->setText("");
    ui.answer(vh::ui::IdNo);
    f.MosGridExit();
    wait(300); // the layer follows the ranges
    EXPECT_EQ(cell(1, 1), FloatToLocalText2(10)) << "No drops the edits";
    EXPECT_EQ(committed("select count(*) from MOSKIT_COSTS where SETKA_ZKUP is null").value(0), "0");
}

// In the coefficient layer the picker sets a cell's set and Delete empties it; both are stored on
// saving.
TEST_F(NetFrameTest, TheCoefficientLayerPicksAndClearsSets)
{
    TfrMos &f = *frame;
    f.cbCostType->setCurrentIndex(NetCoefficientLayer);
    EXPECT_FALSE(f.MosGrid->item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_EQ(f.MosGrid->item(1, 1)->data(Qt::UserRole).toInt(), 1);
    f.MosGrid->setCurrentCell(1, 2);
    ui.answerModal(vh::ui::mrOk, [](QObject *form) {
        auto *p = qobject_cast<TfmSelectKProd *>(form);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->SelectedID, 0);
        p->SelectedID = 2;
        p->SelectedDescr = "Второй";
    });
    f.PickCellSet();
    EXPECT_EQ(cell(1, 2), "Второй");
    EXPECT_TRUE(f.Modified());
    f.MosGrid->setCurrentCell(1, 1);
    QTest::keyClick(f.MosGrid, Qt::Key_Delete);
    EXPECT_EQ(cell(1, 1), QString());
    f.btSaveClick();
    EXPECT_EQ(committed("select ID, coalesce(K_ID, 0) from MOSKIT_COSTS order by ID"), QStringList({"100|0", "101|2"}));
}

// "Добавить" appends a row per picked material with S, W and H 0 and the count; the picker's
// condition and the count dialog's caption and variant are back afterwards, also after a cancel.
TEST_F(NetFrameTest, AddingMaterialsNarrowsThePickerAndPutsItBack)
{
    TfrMos &f = *frame;
    const QString sql = dm->qrProfLink.sql();
    const QString caption = count->windowTitle();
    pick({950, 951});
    f.miAddMosElemClick();
    EXPECT_EQ(committed("select PROF_ID, S, W, H, CNT from MOSKIT_TYPE_ELEMS where MOS_TYPE_ID = 1 order by PROF_ID"),
              QStringList({"950|0|0|0|3", "951|0|0|0|3"}));
    EXPECT_EQ(f.MosElems.recordCount(), 2);
    for (int result : {vh::ui::mrOk, vh::ui::mrCancel}) {
        SCOPED_TRACE(result);
        EXPECT_EQ(dm->qrProfLink.sql(), sql);
        EXPECT_EQ(count->windowTitle(), caption);
        EXPECT_FALSE(count->Edit1->isHidden());
        if (result == vh::ui::mrCancel) {
            ui.answerModal(vh::ui::mrCancel);
            f.miAddMosElemClick();
        }
    }
    EXPECT_EQ(f.MosElems.recordCount(), 2);
    EXPECT_EQ(dm->qrProfLink.sql(), sql);
}

// "Изменить" needs exactly one picked material and one selected row; then the row takes the
// material and the count.
TEST_F(NetFrameTest, ChangingNeedsOneMaterialAndOneRow)
{
    TfrMos &f = *frame;
    pick({950, 951});
    f.miAddMosElemClick();
    f.tvElems->selectAll();
    struct Case {
        QList<int32_t> Picked;
        bool AllRows;
        const char *Stored;
    } cases[] = {
        {{950, 951}, false, "950|3,951|3"},
        {{951}, true, "950|3,951|3"},
        {{951}, false, "951|3,951|3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Stored);
        f.MosElems.first();
        if (c.AllRows)
            f.tvElems->selectAll();
        else
            f.tvElems->selectRow(0);
        const bool refused = c.Picked.size() != 1 || c.AllRows;
        pick(c.Picked, refused ? -1 : vh::ui::mrOk);
        if (refused)
            ui.answer(vh::ui::IdOk);
        f.miCngMosElemClick();
        if (refused) {
            EXPECT_EQ(ui.messages().back().text, "Выберите материал для замены");
        }
        EXPECT_EQ(committed("select PROF_ID, CNT from MOSKIT_TYPE_ELEMS order by ID").join(','), c.Stored);
    }
}
