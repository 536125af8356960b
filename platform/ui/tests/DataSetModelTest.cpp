/*
 * Checks a table model that presents a data set's records through column descriptions: number
 * formats, check boxes, lookups in a second data set and fixed choices. Reading goes from a cell
 * to the field value and then to its text or check state. Writing moves the data set to the cell's
 * row, puts it into editing and leaves the change pending until submit posts it or revert cancels
 * it. Refused values come back as a false result plus either a signal or a message box. Row
 * changes made on the data set itself are followed through the usual model signals.
 */
#include "platform/dataset/MemDataSet.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <gtest/gtest.h>

using namespace vh::db;
using vh::ui::DataSetColumn;
using vh::ui::DataSetModel;

namespace {

// Profiles: ID, DESCR, COST, USE_ET ("Y"/"N"), ARCH (1/0), COLOR_ID; colours 1 "белый", 2 "дуб".
class DataSetModelTest : public ::testing::Test {
protected:
    // The lookup data set is filled first and belongs to the fixture, since the colour column only
    // points to it. The two profiles differ in sign of cost, in both checks and in colour, so that
    // a mixed-up row or column shows in the results.
    void SetUp() override
    {
        colors.addFieldDef("ID", FieldType::Integer);
        colors.addFieldDef("DESCR", FieldType::VarChar, 20);
        colors.createDataSet();
        colors.appendRecord({Value(1), Value("белый")});
        colors.appendRecord({Value(2), Value("дуб")});

        profs.addFieldDef("ID", FieldType::Integer);
        profs.addFieldDef("DESCR", FieldType::VarChar, 40);
        profs.addFieldDef("COST", FieldType::Double);
        profs.addFieldDef("USE_ET", FieldType::Char, 1);
        profs.addFieldDef("ARCH", FieldType::SmallInt);
        profs.addFieldDef("COLOR_ID", FieldType::Integer);
        profs.createDataSet();
        profs.appendRecord({Value(1), Value("Рама"), Value(1234.5), Value("Y"), Value(0), Value(2)});
        profs.appendRecord({Value(2), Value("Створка"), Value(-7.0), Value("N"), Value(1), Value(1)});
        profs.first();

        DataSetColumn cost{"COST", "Цена", ",0.00;-,0.00"};
        DataSetColumn useEt{"USE_ET", "Этикетка"};
        useEt.check = true;
        // Check columns can store any pair of values. Here they are the letters "Y" and "N", while
        // the ARCH column below keeps the defaults, under which 1 reads as checked and 0 as
        // unchecked.
        useEt.checkedValue = Value("Y");
        useEt.uncheckedValue = Value("N");
        DataSetColumn arch{"ARCH"};
        arch.check = true;
        DataSetColumn color{"COLOR_ID", "Цвет"};
        // The cell stores the key from COLOR_ID but displays DESCR of the record whose ID matches:
        // key 2 shows "дуб".
        color.lookupDataSet = &colors;
        color.lookupKeyField = "ID";
        color.lookupResultField = "DESCR";
        model.setDataSet(&profs);
        model.setColumns({DataSetColumn{"DESCR"}, cost, useEt, arch, color});
    }

    QString text(int row, int column) { return model.data(model.index(row, column)).toString(); }
    Qt::CheckState check(int row, int column)
    {
        return static_cast<Qt::CheckState>(model.data(model.index(row, column), Qt::CheckStateRole).toInt());
    }

    // Members are destroyed in reverse order, so the model goes before the data sets it points to.
    MemDataSet colors;
    MemDataSet profs;
    DataSetModel model;
};

TEST_F(DataSetModelTest, ShowsFormatsChecksAndLookups)
{
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 5);
    // A column without a title falls back to its field name.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "DESCR");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Цена");
    EXPECT_EQ(text(0, 1), QStringLiteral("1\u00A0234,50"));
    EXPECT_EQ(text(1, 1), "-7,00");
    EXPECT_EQ(check(0, 2), Qt::Checked);
    EXPECT_EQ(check(1, 2), Qt::Unchecked);
    EXPECT_EQ(check(0, 3), Qt::Unchecked);
    EXPECT_EQ(check(1, 3), Qt::Checked);
    EXPECT_EQ(text(0, 4), "дуб");
    // The edit role gives the stored key, not the looked-up text, so an editor works on what will
    // be written.
    EXPECT_EQ(model.data(model.index(0, 4), Qt::EditRole).toInt(), 2);
    EXPECT_TRUE(model.flags(model.index(0, 2)) & Qt::ItemIsUserCheckable);
    EXPECT_TRUE(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);

    // Without columns every visible field is one.
    profs.fieldByName("ARCH").setVisible(false);
    // Six fields less the hidden ARCH leave five columns. Without a display format the cost
    // appears as "1234,5", with no grouping and no padded decimals.
    DataSetModel plain(&profs);
    EXPECT_EQ(plain.columnCount(), 5);
    EXPECT_EQ(plain.data(plain.index(0, 2)).toString(), "1234,5");
}

TEST_F(DataSetModelTest, EditsARowAndPostsIt)
{
    int changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++changed; });
    ASSERT_TRUE(model.setData(model.index(1, 0), "Створка Т"));
    // setData has moved the data set to the second record, as recNo counts from 1 while model rows
    // count from 0.
    EXPECT_EQ(profs.recNo(), 2);
    EXPECT_EQ(profs.state(), DataSetState::Edit);
    // Only the presence of a signal matters; how many are sent for one edit is left open.
    EXPECT_GT(changed, 0);
    // The check state is translated to the column's own value, so "Y" is what gets stored, as
    // verified after the post.
    ASSERT_TRUE(model.setData(model.index(1, 2), Qt::Checked, Qt::CheckStateRole));
    // A lookup column is written by key, and its text follows at once, before the record is
    // posted.
    ASSERT_TRUE(model.setData(model.index(1, 4), 2));
    EXPECT_EQ(text(1, 4), "дуб");
    EXPECT_TRUE(model.submit());
    EXPECT_EQ(profs.state(), DataSetState::Browse);
    EXPECT_EQ(profs.fieldByName("DESCR").asString(), "Створка Т");
    EXPECT_EQ(profs.fieldByName("USE_ET").asString(), "Y");

    // Editing another row posts the pending one first; revert cancels.
    ASSERT_TRUE(model.setData(model.index(1, 3), Qt::Unchecked, Qt::CheckStateRole));
    ASSERT_TRUE(model.setData(model.index(0, 1), "10"));
    // Reads row 1 directly, without moving the data set away from row 0, where the edit of the
    // cost is still pending.
    EXPECT_EQ(profs.valueAt(1, profs.fieldByName("ARCH").index()).asInt(), 0);
    model.revert();
    // Only the cost edit of row 0 is undone; the ARCH change was already posted.
    EXPECT_EQ(text(0, 1), QStringLiteral("1\u00A0234,50"));
}

TEST_F(DataSetModelTest, ReportsRefusedEdits)
{
    QStringList errors;
    // Having a listener on this signal is what keeps the refusal out of a message box; the next
    // test runs without one.
    QObject::connect(&model, &DataSetModel::editFailed, [&](const QString &m) { errors << m; });
    EXPECT_FALSE(model.setData(model.index(0, 1), "не число"));
    EXPECT_EQ(errors.size(), 1);
    // Ends whatever the refused edit left open, so the next one starts from a browsing data set.
    profs.cancel();
    // Stands for a page that vetoes the post itself. The edit is accepted into the record, and
    // only submit fails.
    profs.beforePost = [](DataSet &) { throw Abort(); };
    ASSERT_TRUE(model.setData(model.index(0, 0), "x"));
    EXPECT_FALSE(model.submit());
    EXPECT_EQ(errors.size(), 1); // an abort is silent
}

// A grid whose page handles no refusals shows each one in Russian, naming the column's length,
// and the record keeps its stored value out of editing.
TEST_F(DataSetModelTest, ARefusedValueNobodyHandlesIsShown)
{
    // The first text has 41 characters against the field's 40, so it is one too long; the second
    // cannot be converted for the cost field.
    const struct {
        const char *name;
        int column;
        QString typed;
        const char *told;
    } cases[] = {
        {"over-long text", 0, QString(41, QLatin1Char('x')), "Поле DESCR: текст длиннее 40 символов"},
        {"no number", 1, "не число", "'не число' не является числом"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh script per case keeps the message count at one, and its single answer must be
        // used up before the case ends.
        vh::ui::ScriptedUi ui;
        ui.answer(vh::ui::IdOk);
        const QString before = text(0, c.column);
        EXPECT_FALSE(model.setData(model.index(0, c.column), c.typed));
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, QString::fromUtf8(c.told));
        EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
        // The page has no need to cancel: after the box is closed the record is out of editing by
        // itself.
        EXPECT_EQ(profs.state(), DataSetState::Browse);
        EXPECT_EQ(text(0, c.column), before);
    }
}

TEST_F(DataSetModelTest, FollowsRowsOfTheDataSet)
{
    QStringList seen;
    // The handlers read rowCount while the signal runs, which checks that the model has already
    // adopted the new count by then.
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&](const QModelIndex &, int first) {
        seen << QStringLiteral("inserted %1 of %2").arg(first).arg(model.rowCount());
    });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&](const QModelIndex &, int first) {
        seen << QStringLiteral("removed %1 of %2").arg(first).arg(model.rowCount());
    });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { seen << QStringLiteral("reset %1").arg(model.rowCount()); });
    profs.last();
    profs.insert();
    profs.cancel();
    profs.deleteRecord();
    profs.setFilter("ID = 2");
    profs.setFiltered(true);
    // From the last row, insert adds a record before it, at row 1 of 3, and cancel takes it away
    // again. Deleting then removes the profile with ID 2, so the filter on that ID matches nothing
    // and the model resets to 0 rows. Setting the filter text alone reports nothing; switching it
    // on does.
    EXPECT_EQ(seen, QStringList({"inserted 1 of 3", "removed 1 of 2", "removed 1 of 1", "reset 0"}));
}

} // namespace

// A three-state check column stores its grayed value, and a column of fixed choices shows the
// text of the stored value (nothing for a value outside the list).
TEST(DataSetModelChoicesTest, ThreeStateChecksAndFixedChoices)
{
    MemDataSet profs;
    profs.addFieldDef("MILL", FieldType::Char, 1);
    profs.addFieldDef("UNITS", FieldType::Integer);
    profs.createDataSet();
    profs.appendRecord({Value("M"), Value(1000)});
    profs.appendRecord({Value("C"), Value(7)});
    profs.appendRecord({Value("A"), Value()});

    DataSetColumn mill{"MILL"};
    mill.check = true;
    mill.checkedValue = Value("M");
    mill.grayedValue = Value("C");
    mill.uncheckedValue = Value("A");
    // This column has no lookup data set: the stored number is matched against the list, so 1000
    // shows "м", while 7 and null show an empty text.
    DataSetColumn units{"UNITS"};
    units.items = {{Value(1), "шт."}, {Value(1000), "м"}, {Value(1000000), "кв.м."}};
    DataSetModel model(&profs);
    model.setColumns({mill, units});

    const auto state = [&](int row) { return model.data(model.index(row, 0), Qt::CheckStateRole).toInt(); };
    EXPECT_EQ(state(0), Qt::Checked);
    EXPECT_EQ(state(1), Qt::PartiallyChecked);
    EXPECT_EQ(state(2), Qt::Unchecked);
    // The user can reach the third state only if this flag is set, which a grayed value brings
    // about.
    EXPECT_TRUE(model.flags(model.index(0, 0)) & Qt::ItemIsUserTristate);
    EXPECT_EQ(model.data(model.index(0, 1)).toString(), "м");
    EXPECT_EQ(model.data(model.index(1, 1)).toString(), "");
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "");

    const struct {
        Qt::CheckState state;
        const char *stored;
    } cases[] = {{Qt::PartiallyChecked, "C"}, {Qt::Checked, "M"}, {Qt::Unchecked, "A"}};
    for (const auto &c : cases) {
        // The same record is changed and posted three times, so each state has to replace the
        // value stored by the one before.
        ASSERT_TRUE(model.setData(model.index(2, 0), c.state, Qt::CheckStateRole));
        profs.post();
        EXPECT_EQ(profs.fieldByName("MILL").asString(), c.stored);
    }
    // The stored value is written, not its text; the display then finds "кв.м." for 1000000.
    ASSERT_TRUE(model.setData(model.index(2, 1), 1000000, Qt::EditRole));
    profs.post();
    EXPECT_EQ(model.data(model.index(2, 1)).toString(), "кв.м.");
}
