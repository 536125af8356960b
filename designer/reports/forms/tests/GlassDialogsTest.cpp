// The glass-unit order's parameters dialog and the ordered-glass dialog of a position save,
// filled offscreen and read for what they hand back.
#include "designer/reports/forms/GlsRepParam.h"
#include "designer/reports/forms/SaveGlassForm.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/MemDataSet.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QComboBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using vh::db::FieldType;

// Three items, the last without a glass description, and two suppliers fill the dialog. It works
// on the caller's items directly, so the tests read edits and removals from the vector. The vector
// is declared before the dialog and thus outlives it.
class GlassOrderParameters : public ::testing::Test {
protected:
    void SetUp() override
    {
        suppliers.addFieldDef("ID", FieldType::Integer);
        suppliers.addFieldDef("DESCR", FieldType::VarChar, 50);
        suppliers.createDataSet();
        suppliers.appendRecord({1, "Стекольный завод"});
        suppliers.appendRecord({7, "Стеклотрест"});
        glass.PckTp = 1;
        // The item order is width then height, while the grid shows height first: the first item
        // reads "500", "1000".
        items = {{&glass, 1000, 500, 0, 2}, {&glass, 800, 600, 0, 1}, {nullptr, 400, 400, 0, 3}};
        rows = dialog.Fill(items, suppliers);
    }

    QString cell(int row, int column) const { return dialog.StringGrid1->item(row, column)->text(); }

    vh::ui::ScriptedUi ui;
    vh::db::MemDataSet suppliers;
    TGlassDescr glass;
    std::vector<TGlassOrderItem> items;
    // The dialog gets its unit text from this function, which returns an empty string for an item
    // without a description.
    TGlsRepParam dialog{nullptr, [](const TGlassOrderItem &item) {
                            return item.Descr ? QStringLiteral("4 М1- 16 А- 4 И") : QString();
                        }};
    int rows = 0;
};

TEST_F(GlassOrderParameters, ListsTheSuppliersAndAnItemARowUnderItsHeads)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Параметры для заказа стеклопакетов"));
    // Fill returns one more than the number of items, 4 for 3; the grid's own rowCount does not
    // include that extra one.
    EXPECT_EQ(rows, 4);
    ASSERT_EQ(dialog.ComboBox1->count(), 2);
    EXPECT_EQ(dialog.ComboBox1->itemText(1), QStringLiteral("Стеклотрест"));
    // The supplier's ID travels as item data behind the visible name.
    EXPECT_EQ(dialog.ComboBox1->itemData(1).toInt(), 7);
    QStringList heads;
    for (int c = 0; c < 4; ++c)
        heads << dialog.StringGrid1->horizontalHeaderItem(c)->text();
    EXPECT_EQ(heads, QStringList({"Высота", "Ширина", "Тип пакета", "Кол-во"}));
    EXPECT_EQ(QStringList({cell(0, 0), cell(0, 1), cell(0, 2), cell(0, 3)}),
              QStringList({"500", "1000", "4 М1- 16 А- 4 И", "2"}));
    EXPECT_EQ(cell(2, 2), QString());

    EXPECT_TRUE(dialog.Supplier.isEmpty()) << "nothing chosen yet";
    dialog.ComboBox1->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt sends only for a user's
    // choice, so the test emits it.
    emit dialog.ComboBox1->activated(1);
    EXPECT_EQ(dialog.Supplier, QStringLiteral("Стеклотрест"));
}

// Only a non-zero whole number becomes the count; anything else puts the count back.
TEST_F(GlassOrderParameters, ACountCellTakesANonZeroWholeNumberElseTheCountComesBack)
{
    // The cases run in order on one cell and build on each other: after "5" is accepted, the
    // rejected entries fall back to 5 and not to the original 2. A negative count is accepted.
    const struct {
        const char *typed;
        int32_t count;
        const char *shown;
    } cases[] = {{"5", 5, "5"}, {"0", 5, "5"}, {"abc", 5, "5"}, {"", 5, "5"}, {"2.5", 5, "5"}, {"-1", -1, "-1"}};
    for (const auto &c : cases) {
        dialog.StringGrid1->item(0, 3)->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(items[0].Count, c.count) << c.typed;
        EXPECT_EQ(cell(0, 3), QString::fromUtf8(c.shown)) << c.typed;
    }
    // Other cells can be written to, but the item behind them keeps its value.
    dialog.StringGrid1->item(1, 0)->setText(QStringLiteral("9"));
    EXPECT_EQ(items[1].Height, 600) << "only the count column changes the items";
}

// The removal must keep grid rows and items in step: after the second of three goes, the former
// third one moves up to index 1 in both.
TEST_F(GlassOrderParameters, ARightClickRemovesTheRowsItem)
{
    dialog.resize(600, 400);
    // The dialog is shown so that the grid is laid out and the cell has a real rectangle to click
    // in.
    dialog.show();
    const QRect second = dialog.StringGrid1->visualItemRect(dialog.StringGrid1->item(1, 0));
    QTest::mouseClick(dialog.StringGrid1->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(items.size(), 3u) << "a left click removes nothing";
    QTest::mouseClick(dialog.StringGrid1->viewport(), Qt::RightButton, {}, second.center());
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[1].Width, 400);
    ASSERT_EQ(dialog.StringGrid1->rowCount(), 2);
    EXPECT_EQ(cell(1, 1), QStringLiteral("400"));
    // An edit after the removal shows that row 1 now writes to the item that moved up, not to its
    // old index.
    dialog.StringGrid1->item(1, 3)->setText(QStringLiteral("7"));
    EXPECT_EQ(items[1].Count, 7) << "the rows still belong to their items";
}

// OK gives 1, the same as QDialog::Accepted, but Cancel gives 2 and not QDialog::Rejected, which
// is 0. Callers must not compare a cancelled result with Rejected.
TEST_F(GlassOrderParameters, OkAndCancelAreTheDialogsResults)
{
    for (auto [button, result] : {std::pair{dialog.btOk, 1}, std::pair{dialog.btCancel, 2}}) {
        dialog.show();
        button->click();
        EXPECT_EQ(dialog.result(), result);
    }
}

// The ordered units of a position: a row each, three action columns setting TODO.
class OrderedGlassChoice : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"ORD", "FORMULA", "WSHOP_DSCR"})
            rows.addFieldDef(name, FieldType::VarChar, 50);
        for (const char *name : {"POS", "CNT", "TODO", "STATE"})
            rows.addFieldDef(name, FieldType::SmallInt);
        for (const char *name : {"WIDTH", "HEIGHT"})
            rows.addFieldDef(name, FieldType::Double);
        rows.addFieldDef("TRANS", FieldType::Integer);
        for (const char *name : {"TODO0", "TODO1", "TODO2"})
            rows.addCalculatedField(name, FieldType::Boolean);
        rows.onCalcFields = [](vh::db::DataSet &set) {
            for (int k = 0; k < 3; ++k)
                set.fieldByName(QStringLiteral("TODO%1").arg(k)).setValue(set.fieldByName("TODO").asInteger() == k);
        };
        rows.createDataSet();
        rows.appendRecord({"1001/1", "4 М1- 16 А- 4 И", "Цех 1", 1, 2, 1, 1100, 1000.0, 500.0, 12});
        rows.appendRecord({"1001/1", "4 М1", "Цех 1", 2, 1, 1, 0, 800.0, 600.0, 12});
    }

    // Reads through the grid's model, as the view does, so that text, picture and tick can be
    // checked by role.
    QVariant shown(int row, int column, int role = Qt::DisplayRole)
    {
        QAbstractItemModel *model = form.DBGridEh1->model();
        return model->data(model->index(row, column), role);
    }

    vh::ui::ScriptedUi ui;
    vh::db::MemDataSet rows;
    // The form is built over rows before SetUp has added any field, so it has to pick up the
    // columns later. The holder is declared after rows, so the form is destroyed before the
    // dataset it shows.
    std::unique_ptr<TSaveGlassForm> formHolder;
    TSaveGlassForm &form = *(formHolder = std::make_unique<TSaveGlassForm>(nullptr, rows));
};

TEST_F(OrderedGlassChoice, ShowsTheUnitsUnderTheirCaptionsAndConfirmedStatesAsPictures)
{
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Сохранение заказанных стеклопакетов"));
    QAbstractItemModel *model = form.DBGridEh1->model();
    QStringList heads;
    for (int c = 0; c < model->columnCount(); ++c)
        heads << model->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(heads, QStringList({"Заказ", "Поз", "Тип пакета", "Ширина", "Высота", "Кол-во", "Цех", "Задание",
                                  "Подтв.", "Действие: Сброс", "Действие: Сохр", "Действие: Дубл"}));
    EXPECT_EQ(model->headerData(11, Qt::Horizontal, Qt::ToolTipRole).toString(),
              QStringLiteral("Дублировать стеклопакет"));
    EXPECT_EQ(shown(0, 2).toString(), QStringLiteral("4 М1- 16 А- 4 И"));
    // A state is shown either as a picture with no text, as for 1100, or as its number with no
    // picture, as for 0.
    EXPECT_EQ(shown(0, 8).toString(), QString()) << "1100 is a picture";
    EXPECT_FALSE(shown(0, 8, Qt::DecorationRole).isNull());
    EXPECT_EQ(shown(1, 8).toString(), QStringLiteral("0"));
    EXPECT_TRUE(shown(1, 8, Qt::DecorationRole).isNull());
    EXPECT_EQ(shown(0, 10, Qt::CheckStateRole).toInt(), Qt::Checked) << "TODO 1 ticks \"Сохр\"";
    EXPECT_EQ(shown(0, 9, Qt::CheckStateRole).toInt(), Qt::Unchecked);
}

TEST_F(OrderedGlassChoice, AClickInAnActionColumnSetsTheRowsTodoAndPostsIt)
{
    const struct {
        int row, column, todo0, todo1;
    } cases[] = {{0, 9, 0, 1}, {1, 11, 0, 2}, {0, 2, 0, 2} /* not an action column */, {1, 10, 0, 1}};
    for (const auto &c : cases) {
        form.DBGridEh1CellClick(c.row, c.column);
        rows.first();
        EXPECT_EQ(rows.fieldByName("TODO").asInteger(), c.todo0) << c.column;
        rows.next();
        EXPECT_EQ(rows.fieldByName("TODO").asInteger(), c.todo1) << c.column;
        // Browse state shows that the edit was posted and not left pending in the row.
        EXPECT_EQ(rows.state(), vh::db::DataSetState::Browse);
    }
    EXPECT_EQ(TSaveGlassForm::ColumnTag(8), 0);
    EXPECT_EQ(TSaveGlassForm::ColumnTag(9), 1);
    EXPECT_EQ(TSaveGlassForm::ColumnTag(11), 3);

    // Through the grid as the user clicks it.
    form.resize(900, 300);
    form.show();
    const QRect dropFirst = form.DBGridEh1->visualRect(form.DBGridEh1->model()->index(0, 11));
    // A real mouse click checks that the grid's signal reaches the handler called directly above.
    QTest::mouseClick(form.DBGridEh1->viewport(), Qt::LeftButton, {}, dropFirst.center());
    rows.first();
    EXPECT_EQ(rows.fieldByName("TODO").asInteger(), 2);
    form.btOk->click();
    EXPECT_EQ(form.result(), 1);
}

} // namespace
