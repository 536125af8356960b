#include "catalog/ui/pages/GlassPricesPage.h"
#include "catalog/ui/BandHeader.h"
#include "catalog/ui/tests/PagesFixture.h"
#include "platform/ui/Command.h"
#include "platform/ui/DataSetGroupModel.h"
#include "platform/ui/DataSetModel.h"
#include "platform/ui/testing/ScriptedUi.h"
#include "testsupport/SmallDisk.h"

#include <QComboBox>
#include <algorithm>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// The supplier 90 with two standard prices of single-chamber units (area 0.5–1.5 and 1.5–3) and
// glass changes from 4 mm М1 and from 6 mm М1.
class GlassPricesPageTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        prepare(
            {"insert into GLASS_PROVIDERS (ID, DESCR, PRIO) values (90, 'Поставщик 90', 0)",
             "insert into GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, GT1, F1, FT1, G2, GT2, PRIO, COST_ZKUP, "
             "K_ID) values (9001, 90, 1, 0.5, 1.5, 4, 1, 16, 1, 4, 2, 3, 100, 1)",
             "insert into GLASS_STD_COST (ID, PROV, PACK_TYPE, S1, S2, G1, PRIO) values (9002, 90, 1, 1.5, 3, 4, 4)",
             "insert into GLASS_COST_CHG (ID, PROV, SZ_OLD, GL_TYPE_OLD, SZ, GL_TYPE) values (9101, 90, 4, 1, 6, 1)",
             "insert into GLASS_COST_CHG (ID, PROV, SZ_OLD, GL_TYPE_OLD, SZ, GL_TYPE) values (9102, 90, 6, 1, 8, 1)"});
        beforeOpening();
        TForm1 &f = openPage("nvRefItem7");
        EXPECT_TRUE(dm->GlassProv.locate("ID", vh::db::Value(90)));
        dm->GlassProvAfterScroll();
        page = f.GlassPricesPage;
    }

    // Focuses and selects the standard prices of these IDs, the first focused.
    void selectPrices(std::initializer_list<int> ids)
    {
        QTreeView *view = page->vwGlassStdCost;
        view->selectionModel()->clearSelection();
        bool first = true;
        for (int id : ids) {
            ASSERT_TRUE(dm->CostGlass.locate("ID", vh::db::Value(id)));
            const auto *groups = static_cast<const vh::ui::DataSetGroupModel *>(view->model());
            const QModelIndex index = groups->indexOfSourceRow(dm->CostGlass.currentRow());
            if (first)
                view->setCurrentIndex(index);
            view->selectionModel()->select(index, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            first = false;
        }
        dm->CostGlass.locate("ID", vh::db::Value(*ids.begin()));
    }

    QStringList priorities()
    {
        dm->TrW.commitIfActive();
        return committed("select ID, PRIO from GLASS_STD_COST where PROV = 90 order by ID");
    }

    // Sets a standard price's purchase price in its grid row, as typed.
    void typePurchasePrice(int id, int price)
    {
        ASSERT_TRUE(dm->CostGlass.locate("ID", vh::db::Value(id)));
        auto *groups = static_cast<vh::ui::DataSetGroupModel *>(page->vwGlassStdCost->model());
        const std::vector<vh::ui::DataSetColumn> &columns = groups->sourceModel()->columns();
        const auto zkup = std::find_if(columns.begin(), columns.end(),
                                       [](const vh::ui::DataSetColumn &c) { return c.fieldName == "COST_ZKUP"; });
        ASSERT_NE(zkup, columns.end());
        groups->setData(groups->indexOfSourceRow(dm->CostGlass.currentRow(), int(zkup - columns.begin())), price);
        groups->submit();
    }

    virtual void beforeOpening() {}

    TGlassPricesPage *page = nullptr;
};

// The same page with the database on a small disk of its own (fault injection: a tmpfs whose room
// a filler file takes). Mounting needs root; elsewhere the tests skip.
class GlassPricesOnASmallDisk : public GlassPricesPageTest {
protected:
    void beforeOpening() override
    {
        if (disk.failure().isEmpty())
            moveDatabaseTo(disk.path());
    }

    vh::test::SmallDisk disk;
};

} // namespace

// The next range continues the focused one as wide again with the same formula and no prices.
TEST_F(GlassPricesPageTest, NextRangeContinuesTheFocusedOne)
{
    selectPrices({9001});
    page->miNextRange->trigger();
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select PACK_TYPE, cast(S1 * 10 as integer), cast(S2 * 10 as integer), G1, GT1, F1, FT1, G2, "
                        "GT2, PRIO, COST_ZKUP, COST_PROD, K_ID "
                        "from GLASS_STD_COST where PROV = 90 and ID not in (9001, 9002)"),
              QStringList{"1|15|25|4|1|16|1|4|2||||"});
}

// A priority is set on every selected row; an answer of 0, one that is no number or a cancel
// changes nothing; the focus stays on the row it was on.
TEST_F(GlassPricesPageTest, PriorityOfTheSelectedRows)
{
    selectPrices({9002, 9001});
    for (const char *answer : {"0", "abc"}) {
        SCOPED_TRACE(answer);
        ui.answerInput(answer);
        page->miSetPriority->trigger();
        EXPECT_EQ(priorities(), (QStringList{"9001|3", "9002|4"}));
        EXPECT_EQ(CurrentId(dm->CostGlass), 9002);
    }
    ui.cancelInput();
    page->miSetPriority->trigger();
    ui.answerInput("7");
    page->miSetPriority->trigger();
    EXPECT_EQ(priorities(), (QStringList{"9001|7", "9002|7"}));
    EXPECT_EQ(CurrentId(dm->CostGlass), 9002);
    ASSERT_EQ(ui.inputs().size(), 4);
    EXPECT_EQ(ui.inputs()[0].caption, "Приоритет");
    EXPECT_EQ(ui.inputs()[0].prompt, "Новый приоритет");
}

// The glass changes follow the base glass once both its size and its type are chosen; a size alone
// leaves the grid as it was.
TEST_F(GlassPricesPageTest, GlassChangesFollowTheBaseGlass)
{
    QComboBox *size = form->ComboBox2;
    QComboBox *type = form->ComboBox1;
    auto changes = [this] {
        QStringList ids;
        for (int row = 0; row < dm->GlassCostChg.recordCount(); ++row)
            ids << dm->GlassCostChg.valueAt(row, dm->GlassCostChg.fieldByName("ID").index()).asString();
        return ids;
    };
    size->setCurrentIndex(size->findText("4"));
    type->setCurrentIndex(type->findData(1));
    EXPECT_EQ(changes(), QStringList{"9101"});
    type->setCurrentIndex(-1);
    size->setCurrentIndex(size->findText("6"));
    EXPECT_EQ(changes(), QStringList{"9101"});
    type->setCurrentIndex(type->findData(1));
    EXPECT_EQ(changes(), QStringList{"9102"});
}

// The standard prices and the change grids carry band captions over their columns: the formula,
// area, price and priority bands over the prices; the base and the five price kinds over the changes.
TEST_F(GlassPricesPageTest, BandsStandOverTheirColumns)
{
    auto bands = [](QWidget *grid) {
        auto *header = grid->parentWidget()->findChild<TBandHeader *>();
        QStringList captions;
        if (header)
            for (const TGridBand &band : header->Bands())
                captions << band.Caption + "×" + QString::number(band.Columns);
        return captions;
    };
    EXPECT_EQ(bands(page->vwGlassStdCost), (QStringList{"Формула×10", "Площадь×2", "Цена×3", "Приоритет×1"}));
    EXPECT_EQ(bands(page->tvGlassCostChg), (QStringList{"Стекло×2", "За элемент×2", "За кв.м.×2", "За периметр×2",
                                                        "За пакет×2", "% за пакет×2", "Коэф-ты прод. цен×1"}));
    auto *header = page->vwGlassStdCost->parentWidget()->findChild<TBandHeader *>();
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->BandOf(0), 0);
    EXPECT_EQ(header->BandOf(9), 0);
    EXPECT_EQ(header->BandOf(10), 1);
    EXPECT_EQ(header->BandOf(15), 3);
    EXPECT_EQ(header->BandOf(16), -1);
    const int columns = page->vwGlassStdCost->model()->columnCount();
    EXPECT_EQ(columns, 16) << "every column is under a band";
}

// "Пересчет продажных цен" prices every material from its purchase price by its price group when
// the group is marked for recalculation: a profile row and a hardware component by their own
// group (the additional price by K доп. and B доп. where that is marked), glass units by the group
// of type "Стеклопакеты" (the demo's, K прод. 1.4). A material of no such group keeps its prices.
// The fixture adds its own rows and groups.
TEST_F(GlassPricesPageTest, RecalculationPricesEachMaterialByItsPriceGroup)
{
    prepare({"insert into COST_GROUPS (ID, DESCR, K, B, KPROD, RECALC) values (90, 'Не пересчитывать', 1, 0, 3, 0)",
             "insert into COST_GROUPS (ID, DESCR, K, B, KPROD, RECALC, K_PROD_DOP, B_PROD_DOP, RECALC_DOP) "
             "values (91, 'С доп. ценой', 1, 0, 2, 1, 2.5, 5, 1)",
             "insert into PROFILE (ID, DESCR, COST_ZKUP, COST_PROD, COST_PROD_DOP, COST_GROUP) "
             "values (9201, 'Профиль группы 1', 100, 111, 112, 1)",
             "insert into PROFILE (ID, DESCR, COST_ZKUP, COST_PROD, COST_PROD_DOP, COST_GROUP) "
             "values (9202, 'Без группы', 100, 123, 124, null)",
             "insert into PROFILE (ID, DESCR, COST_ZKUP, COST_PROD, COST_PROD_DOP, COST_GROUP) "
             "values (9203, 'Группа без пересчета', 100, 125, 126, 90)",
             "insert into PROFILE (ID, DESCR, COST_ZKUP, COST_PROD, COST_PROD_DOP, COST_GROUP) "
             "values (9204, 'С доп. ценой', 100, 127, 128, 91)",
             "insert into FUR_COMPONENTS (ID, DESCR, COST_ZKUP, COST_PROD, COST_GROUP) "
             "values (9301, 'Петля', 100, 101, 3)",
             "insert into FUR_COMPONENTS (ID, DESCR, COST_ZKUP, COST_PROD, COST_GROUP) "
             "values (9302, 'Петля без группы', 100, 102, null)"});
    const QString nets = "select ID, WIDTH_PROD, HEIGHT_PROD, S_PROD, SETKA_PROD from MOSKIT_COSTS order by ID";
    const QStringList netsBefore = committed(nets);
    struct Case {
        const char *material;
        const char *select;
        const char *prices;
    } cases[] = {
        {"profile of group 1", "select COST_PROD, COST_PROD_DOP from PROFILE where ID = 9201", "150|112"},
        {"profile of no group", "select COST_PROD, COST_PROD_DOP from PROFILE where ID = 9202", "123|124"},
        {"group not recalculated", "select COST_PROD, COST_PROD_DOP from PROFILE where ID = 9203", "125|126"},
        {"additional price", "select COST_PROD, COST_PROD_DOP from PROFILE where ID = 9204", "200|255"},
        {"hardware of group 3", "select COST_PROD from FUR_COMPONENTS where ID = 9301", "130"},
        {"hardware of no group", "select COST_PROD from FUR_COMPONENTS where ID = 9302", "102"},
        {"demo glass unit", "select COST_PROD from GLASS_STD_COST where ID = 800", "1260"},
        {"glass unit", "select COST_PROD from GLASS_STD_COST where ID = 9001", "140"},
        {"glass unit without purchase price", "select COST_PROD from GLASS_STD_COST where ID = 9002", ""},
    };

    ui.answer(vh::ui::IdYes);
    page->cxButton8->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_FALSE(dm->TrW.isActive());
    for (const Case &c : cases)
        EXPECT_EQ(committed(c.select), QStringList{c.prices}) << c.material;
    // No group prices the nets in the demo.
    EXPECT_EQ(committed(nets), netsBefore);
}

// The database holds the line the page draws: once the administrator takes right 6 away, a price
// typed into the grid is refused with the right's name alone and nothing is written.
TEST_F(GlassPricesPageTest, APriceTypedWithoutTheRightToPricesIsRefusedByTheDatabase)
{
    prepare({"delete from RIGHTS_FOR_USR where USR = 1 and RGHT = 6"});
    ui.answer(vh::ui::IdOk);
    typePurchasePrice(9001, 120);
    QStringList said;
    for (const vh::ui::MessageRequest &message : ui.messages())
        said << message.text;
    EXPECT_EQ(said.join(u'|').toStdString(), "Нет права 6 «Ценообразование».");
    dm->TrW.commitIfActive();
    EXPECT_EQ(committed("select COST_ZKUP from GLASS_STD_COST where ID = 9001"), QStringList{"100"});
}

// A full disk: a typed price is refused with the disk's message instead of the engine's failed
// write, its change stays in the grid, and "Сохранить" says the same; once there is room again the
// next price's post writes both and "Сохранить" stores them.
TEST_F(GlassPricesOnASmallDisk, AFullDiskIsToldAndTheTypedPriceStaysForTheNextPost)
{
    if (!disk.failure().isEmpty())
        GTEST_SKIP() << disk.failure().toStdString();
    ASSERT_TRUE(disk.fill());
    ui.answer(vh::ui::IdOk);
    ui.answer(vh::ui::IdOk);
    typePurchasePrice(9001, 120);
    form->miSave->trigger();
    ASSERT_EQ(ui.messages().size(), 2);
    for (const vh::ui::MessageRequest &message : ui.messages())
        EXPECT_TRUE(message.text.startsWith("На диске недостаточно места для работы с базой данных"))
            << message.text.toStdString();
    ASSERT_TRUE(dm->CostGlass.locate("ID", vh::db::Value(9001)));
    EXPECT_EQ(dm->CostGlass.fieldByName("COST_ZKUP").asInteger(), 120);
    EXPECT_TRUE(dm->CostGlass.updatesPending());

    disk.unfill();
    typePurchasePrice(9002, 130);
    form->miSave->trigger();
    EXPECT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(committed("select ID, COST_ZKUP from GLASS_STD_COST where PROV = 90 order by ID"),
              (QStringList{"9001|120", "9002|130"}));
}
