#include "catalog/materials/PaintComponents.h"

#include "catalog/data/CatalogRoutines.h"
#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"
#include "testsupport/NumericLocale.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

// The demo's bases, colours, component types and components, under a comma as the decimal
// separator.
class PaintComponentsTest : public vh::test::CatalogTest {
protected:
    TfmWDColorsCompon &frame()
    {
        start();
        editor = std::make_unique<TfmWDColorsCompon>(*dm);
        editor->resize(900, 700);
        editor->show();
        editor->RefreshData();
        return *editor;
    }

    vh::test::RussianNumericLocale locale;
    std::unique_ptr<TfmWDColorsCompon> editor;
};

} // namespace

// A blank name is stored empty, in both lists; the choices of the components follow at once.
TEST_F(PaintComponentsTest, BlankNamesAreStoredEmpty)
{
    TfmWDColorsCompon &f = frame();
    struct Case {
        TWDNameList *List;
        const char *Table;
    } cases[] = {{f.frBase, "WD_CL_BASE"}, {f.frCol, "WD_CL_COLOR"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Table);
        const int before = c.List->List.recordCount();
        c.List->edName->setText("   ");
        c.List->btAdd->click();
        EXPECT_EQ(committed(QStringLiteral("select count(*) from %1 where DESCR = ''").arg(QLatin1String(c.Table))),
                  QStringList({"1"}));
        EXPECT_EQ(c.List->List.recordCount(), before + 1);
    }
    EXPECT_EQ(f.frComp->cbBase->count(), f.frBase->List.recordCount());
    EXPECT_EQ(f.frComp->cbColor->count(), f.frCol->List.recordCount());
    EXPECT_TRUE(ui.messages().isEmpty());
}

// Nothing chosen stores zeros; prices typed with a comma or a point store the same; a component
// loaded by a double click and changed unchanged keeps its decimals and stays the current row.
TEST_F(PaintComponentsTest, ComponentsStoreTheirChoicesAndPrices)
{
    TfmWDColorsCompon &f = frame();
    TWDComponList &c = *f.frComp;
    c.btAdd->click();
    const QString newest = "select TP, ID_BASE_CL, ID_CL_COLOR, cast(ZCUP_COST * 100 as integer) from WD_CL_COMPON "
                           "where ID = (select max(ID) from WD_CL_COMPON)";
    EXPECT_EQ(committed(newest), QStringList({"0|0|0|0"}));

    for (const char *price : {"12,5", "12.5"}) {
        SCOPED_TRACE(price);
        c.cbType->setCurrentIndex(0);
        c.cbBase->setCurrentIndex(1);
        c.cbColor->setCurrentIndex(0);
        c.edCost->setText(QString::fromLatin1(price));
        c.btAdd->click();
        EXPECT_EQ(committed(newest).value(0).section('|', 3), "1250");
        EXPECT_EQ(c.edCost->text(), QString()) << "the panel is emptied";
        EXPECT_EQ(c.cbBase->currentIndex(), -1);
    }

    prepare({"update WD_CL_COMPON set ZCUP_COST = 7.35 where ID = 1"});
    c.RefreshData();
    const int rows = c.List.recordCount();
    ASSERT_TRUE(vh::test::doubleClickRowOf(*c.tvList, c.List, 1));
    EXPECT_EQ(c.edCost->text(), "7,35");
    c.btUpd->click();
    EXPECT_EQ(committed("select cast(ZCUP_COST * 100 as integer) from WD_CL_COMPON where ID = 1"),
              QStringList({"735"}));
    EXPECT_EQ(CurrentId(c.List), 1);
    EXPECT_EQ(c.List.recordCount(), rows);
    EXPECT_TRUE(ui.messages().isEmpty());
}

// A delete the database refuses is undone and shows the server's own text.
TEST_F(PaintComponentsTest, ARefusedDeleteShowsTheServersText)
{
    prepare({"create exception NO_DELETE 'Компонент используется'", "grant usage on exception NO_DELETE to CATALOG",
             "create trigger WD_CL_COMPON_BD for WD_CL_COMPON before delete as begin exception NO_DELETE; end"});
    TfmWDColorsCompon &f = frame();
    ASSERT_FALSE(f.frComp->List.isEmpty());
    ui.answer(vh::ui::IdOk);
    f.frComp->btDel->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains("Компонент используется")) << ui.messages()[0].text.toUtf8().constData();
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_EQ(committed("select count(*) from WD_CL_COMPON").value(0), QString::number(f.frComp->List.recordCount()));
}
