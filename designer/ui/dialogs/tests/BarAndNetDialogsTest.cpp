// The manual operations of a bar and the mosquito-net dialog.
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/tests/ModelTestSupport.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/ui/dialogs/SetMNetFrm.h"
#include "designer/ui/dialogs/SetManualOperation.h"
#include "platform/db/DbError.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

using Op = std::tuple<int32_t, double, QString>; // side, distance, code

// Turns the operations into tuples, so one EXPECT_EQ compares side, distance, code and order of
// the whole list.
std::vector<Op> OpsOf(const TImpost &bar)
{
    std::vector<Op> ops;
    for (const TImpostManualSettedOperation &op : bar.ManualOps)
        ops.emplace_back(op.Side, op.Position, op.CodeText());
    return ops;
}

// A bar of a test frame and the demo's operations "OP_MN_1" (a mounting dowel) and "OP_MN_2" (an
// anchor hole).
class ManualOperationTest : public vh::test::FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        Lookup.CompatRows = {Profile(101, 80, 10, 'L')};
        Bar = TImpost::CreateByProfile(nullptr, 4, 1, 0);
    }
    void TearDown() override
    {
        // The form goes first because it was handed a raw pointer to the bar, and the fixture is
        // taken down last, after everything built on it.
        Form.reset();
        Bar.reset();
        FurDMFixture::TearDown();
    }
    // Adds to the operations the bar already has, so a test that opens twice must clear ManualOps
    // first. The returned reference is valid until the next open or TearDown.
    TfrmSetManualOperation &open(std::vector<Op> ops)
    {
        for (const auto &[side, distance, code] : ops)
            Bar->AddManualOperation(TImpostManualSettedOperation(side, distance, code));
        Form = std::make_unique<TfrmSetManualOperation>(create());
        Form->SetOperations(Bar.get());
        return *Form;
    }
    // An invalid QVariant, written {} by the caller, leaves the field unset, which differs from
    // storing an empty text or 0. The code is always set, even when empty.
    void addRow(const QVariant &position, const QVariant &distance, const QString &code)
    {
        vh::db::MemDataSet &rows = Form->cdsOper;
        rows.append();
        if (position.isValid())
            rows.fieldByName("POSITION").setAsString(position.toString());
        if (distance.isValid())
            rows.fieldByName("DISTANCE").setAsFloat(distance.toDouble());
        rows.fieldByName("ID_OPER").setAsString(code);
        rows.post();
    }

    FakeProfileLookup Lookup;
    std::unique_ptr<TImpost> Bar;
    std::unique_ptr<TfrmSetManualOperation> Form;
};

TEST_F(ManualOperationTest, TheOperationsOfferedAndTheBarsOwnListed)
{
    TfrmSetManualOperation &f = open({{0, 100, "OP_MN_1"}, {1, 250.5, "OP_MN_2"}, {7, 5, "OP_MN_2"}});
    // The two counts are independent: the operations on offer come from the database, the three
    // rows from the bar, which uses OP_MN_2 twice.
    ASSERT_EQ(f.qrOper.recordCount(), 2);
    EXPECT_EQ(f.qrOper.fieldByName("DESCR").asString(), "Дюбель монтажный");
    EXPECT_EQ(f.qrOper.fieldByName("PAR_NAME").asString(), "OP_MN_1");
    ASSERT_EQ(f.cdsOper.recordCount(), 3);
    const QAbstractItemModel &grid = *f.Grid->model();
    EXPECT_EQ(grid.headerData(0, Qt::Horizontal).toString(), "Операция");
    EXPECT_EQ(grid.data(grid.index(0, 0)).toString(), "Дюбель монтажный");
    EXPECT_EQ(grid.data(grid.index(1, 1)).toString(), "Справа");
    EXPECT_EQ(grid.data(grid.index(2, 1)).toString(), "") << "a side that is neither end";
    // Row 1 is the second operation; its distance of 250.5 must keep the fraction.
    EXPECT_DOUBLE_EQ(f.cdsOper.valueAt(1, 0).asDouble(), 250.5);
}

// In the last case the row added without values comes back as side 1, distance 0 and an empty
// code, so unset fields have defined results and the row is not dropped.
TEST_F(ManualOperationTest, YesMakesTheRowsTheBarsOperationsInTheirOrder)
{
    struct Case {
        const char *Name;
        std::vector<Op> Before;
        bool DeleteAll;
        std::vector<Op> After;
    } cases[] = {
        {"none before, none added", {}, false, {}},
        {"every row deleted", {{0, 100, "OP_MN_1"}, {1, 50, "OP_MN_2"}}, true, {}},
        {"kept and added",
         {{0, 100, "OP_MN_1"}},
         false,
         {{0, 100, "OP_MN_1"}, {1, 150, "OP_MN_2"}, {1, 0, ""}, {1, 30, "OP_MN_1234"}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The bar is shared by the cases and open() appends, so results of the case before would
        // otherwise be counted in.
        Bar->ManualOps.clear();
        TfrmSetManualOperation &f = open(c.Before);
        if (c.DeleteAll)
            while (!f.cdsOper.isEmpty())
                f.cdsOper.deleteRecord();
        // An empty After means that no rows are to be added, which covers the first two cases.
        if (!c.After.empty()) {
            addRow("Справа", 150, "OP_MN_2");
            addRow({}, {}, ""); // no position, no distance, no operation
            addRow("Справа", 30, "OP_MN_1234");
        }
        f.btOkClick();
        EXPECT_EQ(f.result(), vh::ui::mrOk);
        EXPECT_EQ(OpsOf(*Bar), c.After);
    }
}

// A code holds 10 characters: the grid refuses a longer one, and an operation made from one
// keeps its first 10.
TEST_F(ManualOperationTest, ACodeKeepsTenCharacters)
{
    TfrmSetManualOperation &f = open({});
    f.cdsOper.append();
    // The text has 12 characters, so the field throws, while the constructor below cuts the same
    // text to "OP_MN_1234" without an error.
    EXPECT_THROW(f.cdsOper.fieldByName("ID_OPER").setAsString("OP_MN_12345X"), vh::db::DbError);
    // Drops the row that append() began and the exception left unposted.
    f.cdsOper.cancel();
    EXPECT_EQ(TImpostManualSettedOperation(1, 5, "OP_MN_12345X").CodeText(), "OP_MN_1234");
}

// The row is deleted only in the form's data set; the bar must still hold its operation, since
// only OK writes back.
TEST_F(ManualOperationTest, CancelLeavesTheBar)
{
    TfrmSetManualOperation &f = open({{0, 100, "OP_MN_1"}});
    f.cdsOper.deleteRecord();
    f.btCancel->click();
    EXPECT_EQ(f.result(), vh::ui::mrCancel);
    EXPECT_EQ(OpsOf(*Bar), (std::vector<Op>{{0, 100, "OP_MN_1"}}));
}

// The demo's net "Сетка рамочная" in white (1) and, added here, in golden oak (2).
TEST_F(ManualOperationTest, TheNetDialogSwapsTheColourNameAndTheRalPickerKeepingTheColourRow)
{
    // Inserted before the data module is created, so that its data already includes the second
    // net.
    prepare({"insert into MOSKIT_TYPES (ID, DESCR, COLOR_ID) values (2, 'Сетка рамочная', 2)",
             "insert into MOSKIT_PR_TYPES (ID, PROV, MOS_TP, USED) values (2, 1, 2, 1)"});
    TFurDM &fd = createFurDM();
    TSetMNetFrm form(fd);
    EXPECT_EQ(form.E_Name->text(), "Сетка рамочная");
    ASSERT_EQ(fd.MosColors.recordCount(), 2);
    // Selecting the second row is what changes the net: NetId goes to 2 and the colour name
    // follows.
    form.cxGrid2->setCurrentIndex(form.cxGrid2->model()->index(1, 0));
    EXPECT_EQ(form.NetId(), 2);
    EXPECT_EQ(form.E_Col->text(), "Золотой дуб/белый");
    // The form is not shown, so isVisible() would be false for both fields; isVisibleTo tells
    // which would appear with the form.
    EXPECT_TRUE(form.E_Col->isVisibleTo(&form));
    EXPECT_FALSE(form.E_RAL->isVisibleTo(&form));

    // Set while the picker is still hidden, which shows that the swap keeps its colour.
    form.E_RAL->SetColorText("RAL", "8017");
    form.ch_RAL->setChecked(true);
    EXPECT_FALSE(form.E_Col->isVisibleTo(&form));
    EXPECT_TRUE(form.E_RAL->isVisibleTo(&form));
    EXPECT_EQ(form.E_RAL->ColorSystem(), "RAL");
    EXPECT_EQ(form.RalColor(), "8017");
    EXPECT_TRUE(form.RalChecked());
    EXPECT_EQ(form.NetId(), 2) << "the colour row stays";

    // Going back must restore the colour name field and still leave net 2 selected.
    form.ch_RAL->setChecked(false);
    EXPECT_TRUE(form.E_Col->isVisibleTo(&form));
    EXPECT_FALSE(form.E_RAL->isVisibleTo(&form));
    EXPECT_EQ(form.NetId(), 2);
}

} // namespace
