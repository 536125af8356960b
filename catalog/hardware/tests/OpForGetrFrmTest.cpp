#include "catalog/hardware/OpForGetrFrm.h"
#include "catalog/hardware/OpDM.h"

#include "testsupport/CatalogTest.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace {

using vh::db::Value;

// The gearbox 31 of the demo carries the strike-plate group 1 of the hardware system 1.
class OpForGetrFrmTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        start();
        if (!dm->FurSys.active())
            dm->FurSys.open();
        EXPECT_TRUE(dm->FurSys.locate("ID", Value(1)));
        dm->FurSysAfterScroll();
        op = std::make_unique<TOpDM>(*dm);
        op->ReopenGroups(1);
        EXPECT_TRUE(dm->FurCompon.locate("ID", Value(31)));
    }

    void TearDown() override
    {
        op.reset();
        CatalogTest::TearDown();
    }

    std::unique_ptr<TOpDM> op;
};

// The window lists the gearbox's groups by name; a group added there belongs to the gearbox; the
// list is closed after the window, also when it ends in an error.
TEST_F(OpForGetrFrmTest, ListsAndAddsTheGroupsOfTheGearbox)
{
    QStringList shown;
    ui.answerModal(vh::ui::mrOk, [&](QObject *form) {
        auto *grid = form->findChild<QTableView *>("grGroups");
        ASSERT_TRUE(grid);
        shown << form->property("windowTitle").toString();
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << grid->model()->index(row, 0).data().toString();
        op->OpForGetr.append();
        op->OpForGetr.fieldByName("OP_GROUP_ID").setValue(Value(2));
        op->OpForGetr.post();
    });
    ShowOpForGetr(*op, 31, nullptr);
    EXPECT_EQ(shown, (QStringList{"Ответные планки для гетрибы", "Ответные планки"}));
    EXPECT_FALSE(op->OpForGetr.active());
    EXPECT_EQ(committed("select OP_GROUP_ID from OP_FOR_GETR where GETR_ID = 31 order by ID"), (QStringList{"1", "2"}));

    ui.answerModal(vh::ui::mrOk, [](QObject *) { throw std::runtime_error("refused"); });
    EXPECT_ANY_THROW(ShowOpForGetr(*op, 31, nullptr));
    EXPECT_FALSE(op->OpForGetr.active());
}

} // namespace
