#include "catalog/editing/GridTools.h"

#include "platform/dataset/MemDataSet.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QTableView>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

using namespace vh::db;

// A data module dies before the grids over its datasets (the catalog's modules close last but
// their forms may outlive them): the grid's model empties itself, and the view must not ask the
// dying dataset for its record or run the follow-up of a move.
TEST(GridToolsTest, AGridOutlivingItsDatasetNeitherAsksItNorRunsTheMove)
{
    auto owner = std::make_unique<QObject>();
    auto colors = std::make_unique<MemDataSet>();
    colors->addFieldDef("ID", FieldType::Integer);
    colors->addFieldDef("DESCR", FieldType::VarChar, 20);
    colors->createDataSet();
    colors->appendRecord({Value(1), Value("белый")});
    colors->appendRecord({Value(2), Value("дуб")});
    int moves = 0;
    std::unique_ptr<QTableView> grid(RowGrid("grid", QAbstractItemView::SingleSelection));
    grid->setModel(new vh::ui::DataSetModel(colors.get(), owner.get()));
    FollowFocusedRow(grid.get(), *colors, [&moves] { ++moves; });
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_EQ(colors->fieldByName("ID").asInteger(), 2);
    const int movesBefore = moves;

    colors.reset();
    EXPECT_EQ(moves, movesBefore);
    EXPECT_EQ(grid->model()->rowCount(), 0);
}

// "−" of a navigator deletes the record only when the user says OK.
TEST(GridToolsTest, TheNavigatorsDeleteAsksFirst)
{
    MemDataSet colors;
    colors.addFieldDef("ID", FieldType::Integer);
    colors.createDataSet();
    colors.appendRecord({Value(1)});
    colors.appendRecord({Value(2)});
    std::unique_ptr<QWidget> bar(GridNavigator(nullptr, colors, true));
    auto *minus = bar->findChild<QToolButton *>("nbDelete");
    ASSERT_NE(minus, nullptr);
    for (const auto &[answer, left] : {std::pair{vh::ui::IdCancel, 2}, {vh::ui::IdOk, 1}}) {
        vh::ui::ScriptedUi ui;
        ui.answer(answer);
        minus->click();
        ASSERT_EQ(ui.messages().size(), 1);
        EXPECT_EQ(ui.messages()[0].text, "Удалить запись?");
        EXPECT_EQ(colors.recordCount(), left);
    }
}

} // namespace
