#include "catalog/materials/PaintConsumption.h"

#include "catalog/materials/PaintVariants.h"
#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"
#include "testsupport/NumericLocale.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

using vh::db::Value;

// The demo's variant 101 "Тик" (PROF 760) has a row for the system 2 "Брус 68" (row 1) and one for
// the system 12 (row 2), each with the primer (component 1) and the lacquer (component 2), each
// with two ranges. Component types: 1 primer (component 1 only), 2 paint (components 3 and 4).
class PaintConsumptionTest : public vh::test::CatalogTest {
protected:
    TWDConsumption &consumption(int32_t variant = 101)
    {
        start();
        editor = std::make_unique<TfmColorsFrame>(*dm);
        editor->resize(1000, 1200);
        editor->show();
        editor->RefreshData();
        EXPECT_TRUE(editor->Colors.locate("ID", Value(variant)));
        return *editor->frWDCons;
    }

    QString count(const QString &sql) { return committed(sql).value(0); }
    QString rangesOf(int32_t row)
    {
        return count(QStringLiteral("select count(*) from WD_CL_RANGE_RASHOD R join WD_CL_KRAS_COMP K on K.ID = "
                                    "R.ID_CL_KRAS_COMP where K.ID_CL_COMP = %1")
                         .arg(row));
    }

    vh::test::RussianNumericLocale locale;
    std::unique_ptr<TfmColorsFrame> editor;
};

} // namespace

// A component without ranges is not copied; each paste adds every copied range again; copying
// from a variant without rows empties the buffer and hides "Вставить".
TEST_F(PaintConsumptionTest, CopyAndPasteCarryTheComponentsWithRanges)
{
    prepare({"insert into WD_CL_KRAS_COMP (ID, ID_CL_COMP, ID_CL_COMPON) values (900, 1, 3)",
             "insert into WD_COLORS (ID, DESCR, \"TYPE\", PROF) values (900, 'Без расхода', 1, 990)"});
    TWDConsumption &c = consumption();
    ASSERT_EQ(c.Mats.recordCount(), 2);
    ASSERT_TRUE(c.Mats.locate("ID", Value(1)));
    EXPECT_EQ(c.KrasComps.recordCount(), 3);
    c.mnMatsPopup();
    EXPECT_FALSE(c.miIns->isVisible());
    c.miCopyClick();
    ASSERT_EQ(c.Buffer.size(), 2u);
    EXPECT_EQ(c.Buffer[0].Compon, 1);
    EXPECT_EQ(c.Buffer[1].Compon, 2);
    EXPECT_EQ(c.Buffer[0].Ranges.size(), 2u);
    c.mnMatsPopup();
    EXPECT_TRUE(c.miIns->isVisible());
    EXPECT_EQ(c.miIns->text(), "Вставить из Тик, Брус 68");

    ASSERT_TRUE(c.Mats.locate("ID", Value(2)));
    c.miInsClick();
    c.miInsClick();
    EXPECT_EQ(rangesOf(2), "12");
    EXPECT_EQ(count("select count(*) from WD_CL_RANGE_RASHOD R join WD_CL_KRAS_COMP K on K.ID = R.ID_CL_KRAS_COMP "
                    "where K.ID_CL_COMP = 2 and K.ID_CL_COMPON = 1 and R.RANGE_FROM = 0 and R.RANGE_TO = 1000"),
              "3");
    EXPECT_EQ(rangesOf(1), "4");

    ASSERT_TRUE(editor->Colors.locate("ID", Value(900)));
    EXPECT_TRUE(c.Mats.isEmpty());
    c.miCopyClick();
    EXPECT_TRUE(c.Buffer.empty());
    c.mnMatsPopup();
    EXPECT_FALSE(c.miIns->isVisible());
}

// Choosing a type narrows the base and colour lists to its components; one component left fills
// all three; "X" shows every component again with nothing chosen.
TEST_F(PaintConsumptionTest, TheFilterNarrowsToTheComponentsOfTheChoice)
{
    TWDConsumption &c = consumption();
    const auto texts = [](QComboBox *box) {
        QStringList items;
        for (int i = 0; i < box->count(); ++i)
            items << box->itemData(i).toString();
        return items.join(',') + (box->currentIndex() < 0 ? "/-" : "/" + box->currentData().toString());
    };
    c.cbClTp->setCurrentIndex(c.cbClTp->findData(2));
    c.FilterComponents(true);
    EXPECT_EQ(texts(c.cbClBase), "2/-");
    EXPECT_EQ(texts(c.cbClCol), "3,4/-");
    EXPECT_EQ(texts(c.cbClTp), "2/2");

    c.FilterComponents(false);
    EXPECT_EQ(texts(c.cbClTp), "1,2,3,4/-");
    c.cbClTp->setCurrentIndex(c.cbClTp->findData(1));
    c.FilterComponents(true);
    EXPECT_EQ(texts(c.cbClBase), "1/1");
    EXPECT_EQ(texts(c.cbClCol), "1/1");

    ASSERT_TRUE(c.Mats.locate("ID", Value(1)));
    c.btAddComps->click();
    EXPECT_EQ(count("select count(*) from WD_CL_KRAS_COMP where ID_CL_COMP = 1 and ID_CL_COMPON = 1"), "2");
    EXPECT_EQ(texts(c.cbClTp), "1,2,3,4/-") << "the filter is reset";

    ui.answer(vh::ui::IdOk);
    c.btAddComps->click();
    EXPECT_EQ(ui.messages().back().text, "Данные заполнены не полностью");
}

// Deleting a row takes its components and ranges with it; when the database refuses the row,
// nothing of the cascade is gone.
TEST_F(PaintConsumptionTest, DeletingARowTakesItsComponentsOrNothing)
{
    prepare({"create exception ROW_KEPT 'Строка нужна'", "grant usage on exception ROW_KEPT to CATALOG",
             "create trigger WD_CL_COMP_BD for WD_CL_COMP before delete as begin if (old.ID = 2) then exception "
             "ROW_KEPT; end"});
    TWDConsumption &c = consumption();
    struct Case {
        int32_t Row;
        bool Refused;
    } cases[] = {{2, true}, {1, false}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Row);
        ASSERT_TRUE(c.Mats.locate("ID", Value(k.Row)));
        if (k.Refused)
            ui.answer(vh::ui::IdOk);
        c.btDelMats->click();
        const QString left = k.Refused ? "1" : "0";
        EXPECT_EQ(count(QStringLiteral("select count(*) from WD_CL_COMP where ID = %1").arg(k.Row)), left);
        EXPECT_EQ(count(QStringLiteral("select count(*) from WD_CL_KRAS_COMP where ID_CL_COMP = %1").arg(k.Row)),
                  k.Refused ? "2" : "0");
        EXPECT_EQ(rangesOf(k.Row), k.Refused ? "4" : "0");
        if (k.Refused) {
            EXPECT_TRUE(ui.messages().back().text.contains("Строка нужна"));
        }
    }
    EXPECT_EQ(c.Mats.recordCount(), 1);
}

// Prices typed with a comma or a point store the same; a loaded row saved unchanged keeps its
// decimals.
TEST_F(PaintConsumptionTest, RowPricesTakeACommaOrAPoint)
{
    TWDConsumption &c = consumption();
    for (const char *price : {"12,5", "12.5"}) {
        SCOPED_TRACE(price);
        c.cbSys->setCurrentIndex(c.cbSys->findData(2));
        c.edProdCost->setText(QString::fromLatin1(price));
        c.btAddMats->click();
        EXPECT_EQ(count("select first 1 cast(PROD_COST * 100 as integer) from WD_CL_COMP order by ID desc"), "1250");
    }
    prepare({"update WD_CL_COMP set PROD_COST = 850.35 where ID = 1"});
    c.ReopenMats();
    ASSERT_TRUE(vh::test::doubleClickRowOf(*c.tvWdMats, c.Mats, 1));
    EXPECT_EQ(c.edProdCost->text(), "850,35");
    c.btEditMats->click();
    EXPECT_EQ(count("select cast(PROD_COST * 100 as integer) from WD_CL_COMP where ID = 1"), "85035");
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A component stored with nothing chosen (zeros) is not offered by the component choice.
TEST_F(PaintConsumptionTest, AComponentWithNothingChosenIsNotOffered)
{
    prepare({"insert into WD_CL_COMPON (ID, TP, ID_BASE_CL, ID_CL_COLOR, ZCUP_COST) values (900, 0, 0, 0, 0)"});
    TWDConsumption &c = consumption();
    c.FilterComponents(false);
    EXPECT_EQ(c.Choice.recordCount(), 5);
    EXPECT_FALSE(c.Choice.locate("ID", Value(900)));
    EXPECT_EQ(c.cbClTp->findData(0), -1);
}
