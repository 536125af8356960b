#include "catalog/materials/PaintVariants.h"

#include "testsupport/CatalogTest.h"
#include "testsupport/MouseClicks.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

namespace {

using vh::db::Value;

// The demo's variants 101 "Тик" (brown drip edge), 102 "Орех", 103 "Белая эмаль" (drip edge RAL
// 9016), 104 "Эмаль по RAL" (a RAL variant) and the others.
class PaintVariantsTest : public vh::test::CatalogTest {
protected:
    TfmColorsFrame &frame()
    {
        start();
        editor = std::make_unique<TfmColorsFrame>(*dm);
        editor->resize(1000, 1200);
        editor->show();
        editor->RefreshData();
        return *editor;
    }

    QString field(int32_t id, const char *name)
    {
        editor->Colors.locate("ID", Value(id));
        return editor->Colors.fieldByName(name).asString();
    }

    std::unique_ptr<TfmColorsFrame> editor;
};

} // namespace

// The header and the empty area load nothing; a loaded variant keeps its hidden price group, so
// "Добавить" makes a copy with its material; right after a save the panel is empty and "Добавить"
// is refused.
TEST_F(PaintVariantsTest, ALoadedVariantIsCopiedAndAnEmptyPanelRefused)
{
    prepare({"delete from WD_COLORS where ID > 104"});
    TfmColorsFrame &f = frame();
    vh::test::doubleClick(f.tvColors->horizontalHeader()->viewport(), QPoint(10, 5));
    f.tvColors->setMinimumHeight(300);
    const QPoint empty(10, f.tvColors->viewport()->height() - 3);
    ASSERT_FALSE(f.tvColors->indexAt(empty).isValid()) << "the empty area below the rows";
    vh::test::doubleClick(f.tvColors->viewport(), empty);
    EXPECT_EQ(f.edDescr->text(), QString());
    EXPECT_EQ(f.cbCostGroup->currentIndex(), -1);

    ASSERT_TRUE(vh::test::doubleClickRowOf(*f.tvColors, f.Colors, 103));
    EXPECT_EQ(f.edDescr->text(), "Белая эмаль");
    EXPECT_EQ(f.lbWotl->text(), "9016 RAL (Белый транспортный)");
    EXPECT_EQ(f.ClWotlRal, 9016);
    f.btAdd->click();
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(committed("select W.DESCR, W.COST_GROUP, W.CL_WOTL_RAL, P.DESCR, P.PURP, P.COLOR_ID - W.ID "
                        "from WD_COLORS W join PROFILE P on P.ID = W.PROF where W.ID > 104"),
              QStringList({"Белая эмаль|1|9016|Белая эмаль|KRAS|0"}));
    EXPECT_EQ(f.edDescr->text(), QString()) << "the panel is emptied";
    EXPECT_EQ(f.lbWotl->text(), "-");

    ui.answer(vh::ui::IdOk);
    f.edDescr->setText("Новая");
    f.cbType->setCurrentIndex(0);
    f.btAdd->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Данные заполнены не полностью");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_EQ(committed("select count(*) from WD_COLORS where ID > 104").value(0), "1");
}

// The drip-edge column: a RAL number with the colour's name when it has one, without otherwise;
// a plain colour by its name.
TEST_F(PaintVariantsTest, TheDripEdgeShowsItsRalNumberOrColour)
{
    prepare({"insert into STANDART_COLORS (ID, DESCR, NAME, SYST) values (950, '1234', '', 'RAL')",
             "update WD_COLORS set CL_WOTL_RAL = 1234 where ID = 102"});
    frame();
    EXPECT_EQ(field(103, "NM_WOTL"), "9016 RAL (Белый транспортный)");
    EXPECT_EQ(field(102, "NM_WOTL"), "1234 RAL");
    EXPECT_EQ(field(101, "NM_WOTL"), committed("select DESCR from COLORS where ID = 83").value(0));
}

// The popup offers "Диапазон RAL" for RAL variants only, and one of "Включить" / "Выключить" by
// the variant's state, which it writes.
TEST_F(PaintVariantsTest, ThePopupFollowsTheVariant)
{
    prepare({"update WD_COLORS set RAL = null where ID = 101"});
    TfmColorsFrame &f = frame();
    struct Case {
        int32_t Id;
        bool Ral;
    } cases[] = {{101, false}, {103, false}, {104, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Id);
        f.Colors.locate("ID", Value(c.Id));
        f.mnColPopup();
        EXPECT_EQ(f.miRAL->isVisible(), c.Ral);
        EXPECT_TRUE(f.miColOff->isVisible());
        EXPECT_FALSE(f.miColOn->isVisible());
    }
    f.miColOff->trigger();
    EXPECT_EQ(committed("select DISABLED from WD_COLORS where ID = 104"), QStringList({"1"}));
    EXPECT_EQ(CurrentId(f.Colors), 104) << "back on the row";
    f.mnColPopup();
    EXPECT_TRUE(f.miColOn->isVisible());
    EXPECT_FALSE(f.miColOff->isVisible());
}

// OK in the additional colours without a change leaves the panel's labels.
TEST_F(PaintVariantsTest, UnchangedAdditionalColoursLeaveTheLabels)
{
    TfmColorsFrame &f = frame();
    ASSERT_TRUE(vh::test::doubleClickRowOf(*f.tvColors, f.Colors, 101));
    const QString labels = f.lbUplt->text() + "|" + f.lbWotl->text() + "|" + f.lbZagl->text();
    ui.answerModal(vh::ui::mrOk);
    f.btColorsDop->click();
    EXPECT_EQ(f.lbUplt->text() + "|" + f.lbWotl->text() + "|" + f.lbZagl->text(), labels);
    EXPECT_NE(labels, "-|-|-");
}
