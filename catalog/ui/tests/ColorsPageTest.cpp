#include "catalog/ui/pages/ColorsPage.h"
#include "catalog/ui/tests/PagesFixture.h"

#include <QTreeView>
#include <gtest/gtest.h>

namespace {

using ColorsPageTest = PagesTest;

// The group rows of the colours grid and the colours under each.
QStringList Shown(const QAbstractItemModel &m)
{
    QStringList lines;
    for (int g = 0; g < m.rowCount(); ++g) {
        const QModelIndex group = m.index(g, 0);
        QStringList colours;
        for (int r = 0; r < m.rowCount(group); ++r)
            colours << m.index(r, 2, group).data().toString();
        lines << group.data().toString() + ": " + colours.filter("90").join(", ");
    }
    return lines;
}

} // namespace

// The colours come in groups of their kind, named and in descending order; ticking "Исп." of a
// colour stores the system's use of it.
TEST_F(ColorsPageTest, ColoursAreGroupedByKindAndTickedInPlace)
{
    openPage("niColors");
    const QAbstractItemModel &m = *form->ColorsPage->tvColors->model();
    const QStringList groups = Shown(m);
    const int twoSided = static_cast<int>(groups.indexOf("Ламинация с двух сторон: Дуб 90, Орех 90"));
    const int plain = static_cast<int>(groups.indexOf("Без покрытия: Белый 90"));
    ASSERT_GE(twoSided, 0) << groups.join(" / ").toStdString();
    ASSERT_GT(plain, twoSided);
    EXPECT_EQ(groups.last(), "Без покрытия: Белый 90");

    const QModelIndex group = m.index(twoSided, 0);
    QModelIndex oak;
    for (int r = 0; r < m.rowCount(group); ++r)
        if (m.index(r, 2, group).data().toString() == "Дуб 90")
            oak = m.index(r, 0, group);
    ASSERT_TRUE(oak.isValid());
    EXPECT_EQ(oak.data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    ASSERT_TRUE(form->ColorsPage->tvColors->model()->setData(oak, Qt::Checked, Qt::CheckStateRole));
    ASSERT_TRUE(form->ColorsPage->tvColors->model()->submit());
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select USED, MAIN from PROF_SYS_COLORS where PROF_SYS_ID = 90 and COLOR_ID = 902"),
              QStringList{"Y|N"});
    EXPECT_EQ(oak.data(Qt::CheckStateRole).toInt(), Qt::Checked);
}
