/*
 * Checks a grouping model stacked on a flat data set model, which in turn reads an in-memory data
 * set. Changes made to the data set travel up through the flat model, and the grouping model
 * regroups, sorts and sums them; edits travel down the same way. Group rows show a title with
 * optional sums in brackets, while records keep the columns of the flat model. The tests compare
 * the tree as text and map its indexes back to source rows. The fixture has to fill the data set
 * before connecting the models, as the expected source rows follow the order of entry.
 */
#include "platform/ui/DataSetGroupModel.h"
#include "platform/dataset/MemDataSet.h"

#include <QMap>
#include <gtest/gtest.h>

using namespace vh::db;
using vh::ui::DataSetColumn;
using vh::ui::DataSetGroupModel;
using vh::ui::DataSetModel;

namespace {

// Additional items in the order they were entered: GROUP, CHARACT, COST_PROD, CNT_SUMM.
class GroupModelTest : public ::testing::Test {
protected:
    // Source rows are 0 to 3 in the order appended here, and the tests below rely on that: row 1
    // is the sill, row 2 the cheaper of the two "Отливы" records. The last record has a null
    // group, cost and count, which exercises nulls in grouping, sorting and sums at once.
    void SetUp() override
    {
        items.addFieldDef("GROUP", FieldType::VarChar, 50);
        items.addFieldDef("CHARACT", FieldType::VarChar, 256);
        items.addFieldDef("COST_PROD", FieldType::Double);
        items.addFieldDef("CNT_SUMM", FieldType::Integer);
        items.createDataSet();
        items.appendRecord({Value("Отливы"), Value("Отлив 200"), Value(100.5), Value(2)});
        items.appendRecord({Value("Подоконники"), Value("Подоконник 300"), Value(300.0), Value(1)});
        items.appendRecord({Value("Отливы"), Value("Отлив 150"), Value(50.0), Value(1)});
        items.appendRecord({Value(), Value("Без группы"), Value(), Value()});

        source.setDataSet(&items);
        // GROUP and CNT_SUMM are left out of the columns on purpose of the checks: grouping and
        // sums read the data set's fields, not just the visible columns.
        source.setColumns(
            {DataSetColumn{"CHARACT", "Характеристика"}, DataSetColumn{"COST_PROD", "Ц", ",0.00;-,0.00"}});
        model.setSourceModel(&source);
        model.setGrouping("GROUP", "CHARACT");
        model.setGroupSummaries({{"COST_PROD", "0.00 уе"}, {"CNT_SUMM", "0 шт"}});
        model.setFooterSummaries({{"COST_PROD", "0.00 у.е."}});
    }

    // The grid as text: group rows, and their records indented, cells joined by "|".
    QStringList shown() const
    {
        // Only two depths are walked, so this suits a single grouping level; the nested test
        // builds its own text.
        QStringList lines;
        for (int g = 0; g < model.rowCount(); ++g) {
            const QModelIndex group = model.index(g, 0);
            lines << model.data(group).toString();
            for (int r = 0; r < model.rowCount(group); ++r)
                lines << "  " + model.data(model.index(r, 0, group)).toString() + "|" +
                             model.data(model.index(r, 1, group)).toString();
        }
        return lines;
    }

    MemDataSet items;
    DataSetModel source;
    DataSetGroupModel model;
};

} // namespace

TEST_F(GroupModelTest, GroupsAscendingWithSortedRecordsAndSums)
{
    // The null group sorts first and has an empty title, and its null cost and count add nothing,
    // giving 0,00 and 0. "Отливы" sums 100.5 + 50 to 150,50 and 2 + 1 to 3, with its records
    // reordered by CHARACT, not by entry.
    EXPECT_EQ(shown(),
              QStringList({" (0,00 уе; 0 шт)", "  Без группы|", "Отливы (150,50 уе; 3 шт)", "  Отлив 150|50,00",
                           "  Отлив 200|100,50", "Подоконники (300,00 уе; 1 шт)", "  Подоконник 300|300,00"}));
    // The footer totals all groups: 100.5 + 300 + 50 = 450,50. It has one text although the model
    // has two columns.
    EXPECT_EQ(model.footerTexts(), QStringList({"450,50 у.е."}));
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "Характеристика");
    const QModelIndex otlivy = model.index(1, 0);
    // "Отлив 150" comes first in its group but was entered third, hence source row 2. A group row
    // stands for no single record and answers -1.
    EXPECT_EQ(model.sourceRow(model.index(0, 1, otlivy)), 2);
    EXPECT_EQ(model.sourceRow(otlivy), -1);
    EXPECT_EQ(model.parent(model.index(1, 1, otlivy)), otlivy);
    EXPECT_FALSE(model.flags(model.index(0, 0, otlivy)) & Qt::ItemIsEditable);
}

TEST_F(GroupModelTest, FollowsTheDataSetAndColoursRowsByTheHook)
{
    // The hooks receive the row in the source, not the row within the group: the sill is row 0 of
    // its group but source row 1.
    model.rowBackground = [](int sourceRow) { return sourceRow == 1 ? QVariant(QStringLiteral("green")) : QVariant(); };
    const QModelIndex sills = model.index(2, 0);
    EXPECT_EQ(model.data(model.index(0, 1, sills), Qt::BackgroundRole).toString(), "green");
    // An invalid variant from the hook means no colour of its own for that record.
    EXPECT_FALSE(model.data(model.index(0, 1, model.index(1, 0)), Qt::BackgroundRole).isValid());
    model.rowForeground = [](int sourceRow) { return sourceRow == 1 ? QVariant(QStringLiteral("red")) : QVariant(); };
    EXPECT_EQ(model.data(model.index(0, 1, sills), Qt::ForegroundRole).toString(), "red");
    EXPECT_EQ(model.data(model.index(0, 1, sills), Qt::BackgroundRole).toString(), "green") << "both apply";

    // The new record goes straight into the data set, with no call on either model. Its group
    // lands at row 1, between the null group and "Отливы", and the footer grows by 10 to 460,50.
    items.appendRecord({Value("Москитные сетки"), Value("Сетка"), Value(10.0), Value(4)});
    EXPECT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "Москитные сетки (10,00 уе; 4 шт)");
    EXPECT_EQ(model.footerTexts(), QStringList({"460,50 у.е."}));

    items.emptyDataSet();
    EXPECT_EQ(model.rowCount(), 0);
    // With no records the groups vanish, but the footer remains and shows a zero sum.
    EXPECT_EQ(model.footerTexts(), QStringList({"0,00 у.е."}));
}

TEST_F(GroupModelTest, MissingFieldsCountAsNull)
{
    // With an unknown grouping field all four records share the null key and fall into one group
    // with an empty title; an unknown summary field adds up to 0.
    model.setGrouping("NO_SUCH", "NOR_THIS");
    model.setGroupSummaries({{"MISSING", "0 шт"}});
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(model.rowCount(model.index(0, 0)), 4);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), " (0 шт)");
}

// Group rows are ordered by their values, whatever text the hook gives them; the hook is asked
// each time a row is shown, so a change of what it reads shows without a rebuild.
TEST_F(GroupModelTest, GroupTextHookNamesTheGroupsByTheirValues)
{
    model.setGroupSummaries({});
    QMap<QString, QString> names{{"Отливы", "Я: водоотливы"}, {"Подоконники", "А: подоконники"}};
    // The hook captures the map by reference, so the later change to names is seen by it. The null
    // group reaches it as a value whose string is empty, which gives "?".
    model.groupText = [&names](const Value &value) { return names.value(value.asString(), "?" + value.asString()); };
    const auto groupRows = [this] {
        QStringList rows;
        for (int g = 0; g < model.rowCount(); ++g)
            rows << model.data(model.index(g, 0)).toString();
        return rows;
    };
    // By their texts "А: подоконники" would come before "Я: водоотливы"; the order shown follows
    // the stored values instead.
    EXPECT_EQ(groupRows(), QStringList({"?", "Я: водоотливы", "А: подоконники"}));
    names["Отливы"] = "Отливы наружные";
    EXPECT_EQ(groupRows(), QStringList({"?", "Отливы наружные", "А: подоконники"}));
    EXPECT_EQ(model.rowCount(model.index(1, 0)), 2);
}

// Groups within groups, each level in its own order and with its own text; an editable model
// edits the records in the source, and an edit that keeps every row in place moves nothing.
TEST_F(GroupModelTest, NestedLevelsInTheirOwnOrderEditedInPlace)
{
    model.setGroupSummaries({});
    // The first level runs descending, which puts the null group last, and the second ascending,
    // so "Отливы" splits into counts 1 and 2. An empty text function shows the value itself.
    model.setGroupLevels({{"GROUP", Qt::DescendingOrder, [](const Value &v) { return "Группа " + v.asString(); }},
                          {"CNT_SUMM", Qt::AscendingOrder, {}}},
                         "CHARACT", Qt::DescendingOrder);
    QStringList lines;
    for (int g = 0; g < model.rowCount(); ++g) {
        const QModelIndex group = model.index(g, 0);
        lines << model.data(group).toString();
        for (int c = 0; c < model.rowCount(group); ++c) {
            const QModelIndex count = model.index(c, 0, group);
            lines << " " + model.data(count).toString();
            for (int r = 0; r < model.rowCount(count); ++r)
                lines << "  " + model.data(model.index(r, 0, count)).toString();
        }
    }
    EXPECT_EQ(lines, QStringList({"Группа Подоконники", " 1", "  Подоконник 300", "Группа Отливы", " 1", "  Отлив 150",
                                  " 2", "  Отлив 200", "Группа ", " ", "  Без группы"}));
    // Read from the inside out: first group, its first count, then the first record's cost column.
    // That is source row 1, column 1, which indexOfSourceRow must find again.
    const QModelIndex sill = model.index(0, 1, model.index(0, 0, model.index(0, 0)));
    EXPECT_EQ(model.parent(model.parent(sill)), model.index(0, 0));
    EXPECT_EQ(model.indexOfSourceRow(1, 1), sill);

    // Editing is off until setEditable(true), and even then group rows stay read-only.
    EXPECT_FALSE(model.setData(sill, 310.0));
    model.setEditable(true);
    EXPECT_TRUE(model.flags(sill) & Qt::ItemIsEditable);
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);
    int resets = 0;
    // A reset would invalidate sill, which is used again after the edit, and would make a view
    // lose its expanded groups.
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
    ASSERT_TRUE(model.setData(sill, 310.0));
    // The edit is posted to the data set here, whose current record is then the edited one, so
    // fieldByName reads the sill's new cost.
    ASSERT_TRUE(model.submit());
    EXPECT_EQ(items.fieldByName("COST_PROD").asFloat(), 310.0);
    EXPECT_EQ(model.data(sill).toString(), "310,00");
    EXPECT_EQ(resets, 0);

    // Without levels the records stand alone in sort order.
    model.setGroupLevels({}, "CHARACT");
    ASSERT_EQ(model.rowCount(), 4);
    EXPECT_EQ(model.data(model.index(0, 0)).toString(), "Без группы");
    // The sorted order is "Без группы", "Отлив 150", "Отлив 200", "Подоконник 300", so the last
    // row is source row 1, now at the top level with no parent.
    EXPECT_EQ(model.sourceRow(model.index(3, 0)), 1);
    EXPECT_FALSE(model.parent(model.index(3, 0)).isValid());
}
