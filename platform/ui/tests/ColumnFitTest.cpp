/*
 * Checks that grid columns are widened to their captions, using CrampedControls as the judge. The
 * first grid shows the fault without the fitting, the second its absence with it, both at the
 * start and after the model changes.
 */
#include "platform/ui/ColumnFit.h"
#include "platform/ui/testing/LaidOut.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

const QString LongCaption = QStringLiteral("Припуски на сварку от углов");

// A shown window with one grid of three columns: a short caption, a long one, and one the program
// made wide.
struct Grid {
    Grid()
    {
        model.setHorizontalHeaderLabels({QStringLiteral("№"), LongCaption, QStringLiteral("Цена")});
        view = new QTableView(&window);
        view->setModel(&model);
        // Wider than its caption needs, to show that fitting does not shrink a column.
        view->setColumnWidth(2, 300);
        (new QVBoxLayout(&window))->addWidget(view);
        window.resize(700, 300);
    }
    void show()
    {
        window.show();
        // Lets the pending layout and show events run before anything is measured.
        QCoreApplication::processEvents();
    }
    QWidget window;
    QStandardItemModel model{2, 3};
    QTableView *view = nullptr;
};

TEST(ColumnFitTest, AColumnNarrowerThanItsCaptionIsFoundAndFitted)
{
    {
        // Measured before the fitting is switched on and destroyed at the end of the block; the
        // one fault expected is the long caption's.
        Grid unfitted;
        unfitted.show();
        const QStringList faults = vh::test::CrampedControls(&unfitted.window);
        ASSERT_EQ(faults.size(), 1) << faults.join(u'\n').toStdString();
        EXPECT_TRUE(faults[0].contains(QStringLiteral("column \"%1\" needs").arg(LongCaption))) << faults[0].toStdString();
    }

    vh::ui::KeepColumnsFitToCaptions();
    vh::ui::KeepColumnsFitToCaptions(); // once is enough, twice does no harm
    Grid grid;
    grid.show();
    EXPECT_EQ(vh::test::CrampedControls(&grid.window).join(u'\n').toStdString(), "");
    EXPECT_EQ(grid.view->columnWidth(2), 300) << "a wider column stays";
    const int shortWidth = grid.view->columnWidth(0);

    // Captions and columns that come later are fitted as well.
    grid.model.setHorizontalHeaderItem(0, new QStandardItem(QStringLiteral("Коэффициенты продажных цен")));
    // The columns are 0 to 2, so this appends a fourth, which gets its caption only afterwards.
    grid.model.insertColumn(3);
    grid.model.setHorizontalHeaderItem(3, new QStandardItem(QStringLiteral("Только ручное производство")));
    QCoreApplication::processEvents();
    // Guards against a pass without any change: the new caption is longer than the first.
    EXPECT_GT(grid.view->columnWidth(0), shortWidth);
    EXPECT_EQ(vh::test::CrampedControls(&grid.window).join(u'\n').toStdString(), "");
}

} // namespace
