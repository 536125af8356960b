#include "catalog/materials/PaintComposition.h"

#include "catalog/materials/PaintVariants.h"
#include "testsupport/CatalogTest.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

using vh::db::Value;

// The demo's variant 101 "Тик" (PROF 760); paint goods 1 and 2, good 3 of another kind; material
// types 1..4.
class PaintCompositionTest : public vh::test::CatalogTest {
protected:
    TWDComposition &composition(int32_t variant = 101)
    {
        start();
        editor = std::make_unique<TfmColorsFrame>(*dm);
        editor->show();
        editor->RefreshData();
        EXPECT_TRUE(editor->Colors.locate("ID", Value(variant)));
        return *editor->frComposition;
    }

    // The composition rows of PROF 760 as "good|type|share" in ID order.
    QString stored()
    {
        return committed("select ID_TOVAR, COMP_TYPE, PART from WD_CL_COMP where ID_COLOR = 760 and "
                         "COMP_TYPE is not null order by ID")
            .join(' ');
    }

    static void choose(TWDComposition &c, int32_t good, int32_t type, const QString &share)
    {
        c.cbTovar->setCurrentIndex(c.cbTovar->findData(good));
        c.cbCompType->setCurrentIndex(c.cbCompType->findData(type));
        c.edPart->setText(share);
    }

    std::unique_ptr<TfmColorsFrame> editor;
};

} // namespace

// The panel stays hidden, offers only paint goods and follows the current variant.
TEST_F(PaintCompositionTest, HiddenPanelOffersPaintGoodsAndFollowsTheVariant)
{
    prepare({"insert into WD_CL_COMP (ID, ID_TOVAR, ID_COLOR, COMP_TYPE, PART) values (900, 2, 760, 3, 60)"});
    TWDComposition &c = composition();
    EXPECT_FALSE(c.isVisible());
    ASSERT_EQ(c.cbTovar->count(), 2);
    EXPECT_EQ(c.cbTovar->itemText(0), "Грунт акриловый");
    EXPECT_EQ(c.cbTovar->itemText(1), "Лак алкидный");
    ASSERT_TRUE(c.Comp.locate("ID", Value(900)));
    EXPECT_EQ(c.Comp.fieldByName("TOVAR").asString(), "Лак алкидный");
    EXPECT_EQ(c.Comp.fieldByName("TP_NAME").asString(), "Лак");

    c.LoadComp();
    EXPECT_EQ(c.cbTovar->currentData().toInt(), 2);
    EXPECT_EQ(c.cbCompType->currentData().toInt(), 3);
    EXPECT_EQ(c.edPart->text(), "60");

    ASSERT_TRUE(editor->Colors.locate("ID", Value(102)));
    EXPECT_FALSE(c.Comp.locate("ID", Value(900))) << "the rows of another variant";
    ASSERT_TRUE(editor->Colors.locate("ID", Value(101)));
    EXPECT_TRUE(c.Comp.locate("ID", Value(900)));
}

// "Добавить" inserts a row of the variant with the share from its leading digits, "Изменить"
// changes the current row, "Удалить" removes it; without a type nothing is written.
TEST_F(PaintCompositionTest, AddChangeAndDeleteWriteTheVariantsRows)
{
    TWDComposition &c = composition();
    struct Case {
        const char *Name;
        int32_t Good, Type;
        QString Share;
        QToolButton *TWDComposition::*Button;
        QString Stored, Message;
    } cases[] = {
        {"add", 1, 1, "40%", &TWDComposition::btAddComp, "1|1|40", ""},
        {"add without digits", 2, 3, "abc", &TWDComposition::btAddComp, "1|1|40 2|3|0", ""},
        {"no type", 2, -1, "10", &TWDComposition::btAddComp, "1|1|40 2|3|0", "Данные заполнены не полностью"},
        {"change", 2, 2, "25", &TWDComposition::btEditComp, "1|1|40 2|2|25", ""},
        {"delete", 0, 0, "", &TWDComposition::btDelComp, "1|1|40", ""},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.Name);
        if (k.Good != 0)
            choose(c, k.Good, k.Type, k.Share);
        if (!k.Message.isEmpty())
            ui.answer(vh::ui::IdOk);
        c.Comp.last(); // the newest row: "Изменить" and "Удалить" act on it
        const size_t before = ui.messages().size();
        (c.*k.Button)->click();
        EXPECT_EQ(stored(), k.Stored);
        ASSERT_EQ(ui.messages().size(), before + (k.Message.isEmpty() ? 0 : 1));
        if (!k.Message.isEmpty()) {
            EXPECT_EQ(ui.messages().back().text, k.Message);
        }
    }
}

// A change the database refuses is rolled back and its text shown; the row keeps its values.
TEST_F(PaintCompositionTest, ARefusedChangeLeavesTheRow)
{
    prepare({"insert into WD_CL_COMP (ID, ID_TOVAR, ID_COLOR, COMP_TYPE, PART) values (900, 1, 760, 1, 30)",
             "create exception SHARE_TOO_BIG 'Доля больше 100'", "grant usage on exception SHARE_TOO_BIG to CATALOG",
             "create trigger WD_CL_COMP_BU for WD_CL_COMP before update as begin if (new.PART > 100) then "
             "exception SHARE_TOO_BIG; end"});
    TWDComposition &c = composition();
    ASSERT_TRUE(c.Comp.locate("ID", Value(900)));
    choose(c, 2, 2, "150");
    ui.answer(vh::ui::IdOk);
    c.btEditComp->click();
    EXPECT_EQ(stored(), "1|1|30");
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_TRUE(ui.messages().back().text.contains("Доля больше 100"));
    EXPECT_EQ(c.Comp.fieldByName("ID").asInteger(), 900);
}
