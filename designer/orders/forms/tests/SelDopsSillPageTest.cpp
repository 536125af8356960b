#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/tests/items/SelDopsFixture.h"
#include "designer/ui/dialogs/RalRenFram.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// A window sill "Подоконник 1 тест" (PDK1, 1200 mm wide, up to 6000 mm, 500 a piece, colour 1) with
// its cap 9202 (ZPDK, 40 a piece, one per sill, with painting prices) attached. It sorts first: showing
// the window for a position rewinds the sill list.
class SillPageTest : public vh::test::SelDopsFixtureOf<TSelDopsFrm> {
protected:
    void SetUp() override
    {
        SelDopsFixtureOf::SetUp();
        prepare({"insert into PROFILE (ID, DESCR, PURP, GABAR, ZAGLEN, COST_PROD, COST_PROD_DOP, COST_ZKUP, "
                 "COST_GROUP, UNITS, NORM, COLOR_ID) values (9201, 'Подоконник 1 тест', 'PDK1', 1200, 6000, 500, 500, "
                 "30, 1, 1, 0, 1)",
                 "insert into PROFILE (ID, DESCR, PURP, COST_PROD, COST_PROD_DOP, COST_ZKUP, COST_GROUP, UNITS, NORM, "
                 "COLOR_ID) values (9202, 'Заглушка тест', 'ZPDK', 40, 40, 30, 1, 1, 0, 1)",
                 "insert into IRON (ID, PROF_ID, IRN_ID, CNT) values (9921, 9201, 9202, 1)",
                 "insert into S_KRAS_LAMIN (ID, KRAS_NARUZ_ZKUP, KRAS_NARUZ_PROD, KRAS_VNUT_ZKUP, KRAS_VNUT_PROD, "
                 "KRAS_FALC_ZKUP, KRAS_FALC_PROD, KRAS_RAZN, KRAS_SAMPLE, KL_DIFF, LAMIN_ZKUP, LAMIN_PROD, "
                 "LAMIN_VNUT_ZKUP, LAMIN_VNUT_PROD, LAMIN_RAZN, LAMIN_SAMPLE) "
                 "values (9202, 1, 10, 1, 8, 1, 3, 0, 1, 0, 1, 20, 1, 16, 1, 1)"});
        TSelDopsFrm &w = createStore();
        w.ShowForPosition(0, 0, -1, nullptr, QString());
        w.show();
        w.ActivateGroup(TSelDopsFrm::TNavGroup::Podok, true);
        furDM->Podok.locate("DESCR", QStringLiteral("Подоконник 1 тест"));
    }
    void TearDown() override
    {
        if (store)
            store->hide();
        SelDopsFixtureOf::TearDown();
    }
    // Types the text into the edit and leaves it.
    bool leave(QLineEdit *edit, const QString &text)
    {
        edit->setText(text);
        return store->P_WExit(edit);
    }
};

} // namespace

// Opening the page shows the sill's linked cap, priced for one sill.
TEST_F(SillPageTest, TheSillsLinkedItems)
{
    TSelDopsFrm &w = *store;
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Podok_All);
    EXPECT_TRUE(w.PanLink->isVisibleTo(&w));
    ASSERT_EQ(w.AddInf.recordCount(), 1);
    EXPECT_EQ(w.AddInf.fieldByName("ID").asInteger(), 9202);
    EXPECT_TRUE(w.T_LinkCost->text().startsWith("Итого: 40")) << w.T_LinkCost->text().toStdString();

    // Unticking the cap lowers the total at once.
    QAbstractItemModel *links = w.LinkGrid->model();
    ASSERT_TRUE(links->setData(links->index(0, 0), Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(w.AddInf.fieldByName("USE").asBoolean());
    EXPECT_TRUE(w.T_LinkCost->text().startsWith("Итого: 0")) << w.T_LinkCost->text().toStdString();
}

// A width the sill does not have is rounded to its own on Yes; a width no sill has turns the edit
// red until a fitting one is typed.
TEST_F(SillPageTest, TheSizeCheck)
{
    TSelDopsFrm &w = *store;
    ui.answer(vh::ui::IdYes);
    EXPECT_TRUE(leave(w.P_W, "1190"));
    EXPECT_EQ(w.P_W->text(), "1200");
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.startsWith("Введенная ширина подоконника не соответствует"));

    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(leave(w.P_W, "5000"));
    EXPECT_EQ(ui.messages().back().text, "Нет подоконников с такими размерами!");
    EXPECT_TRUE(w.P_W->property("sizeRefused").toBool());
    EXPECT_EQ(w.focusWidget(), w.P_W);

    EXPECT_TRUE(leave(w.P_W, "1200"));
    EXPECT_FALSE(w.P_W->property("sizeRefused").toBool());
    EXPECT_EQ(ui.messages().size(), 2) << "the sill's own width asks nothing";
}

// Adding refuses a width or length of 0; a sill is added with its ticked linked cap.
TEST_F(SillPageTest, AddingASill)
{
    TSelDopsFrm &w = *store;
    struct Case {
        const char *width, *length;
        QLineEdit *TSelDopsFrm::*focused;
    };
    const Case cases[] = {{"0", "1500", &TSelDopsFrm::P_W}, {"1200", "0", &TSelDopsFrm::P_L}};
    for (const Case &c : cases) {
        w.P_W->setText(c.width);
        w.P_L->setText(c.length);
        w.P_BAddClick();
        EXPECT_EQ(w.focusWidget(), w.*c.focused) << c.width << "x" << c.length;
        EXPECT_TRUE(w.DopInf.isEmpty());
    }
    w.P_W->setText("1200");
    w.P_L->setText("1500");
    w.P_Num->setText("2");
    w.P_BAddClick();
    ASSERT_EQ(w.DopInf.recordCount(), 2);
    ASSERT_TRUE(w.DopInf.locate("ID", 9201));
    EXPECT_EQ(w.DopInf.fieldByName("PURP").asString(), "PDK1");
    EXPECT_EQ(w.DopInf.fieldByName("CNT").asInteger(), 2);
    EXPECT_EQ(w.DopInf.fieldByName("CNT_SUMM").asInteger(), 2);
    EXPECT_EQ(w.DopInf.fieldByName("W").asInteger(), 1200);
    EXPECT_EQ(w.DopInf.fieldByName("L").asInteger(), 1500);
    EXPECT_DOUBLE_EQ(w.DopInf.fieldByName("COST_PROD").asFloat(), 2 * 500);
    EXPECT_EQ(w.DopInf.fieldByName("KRAS").asString(), "");
    ASSERT_TRUE(w.DopInf.locate("ID", 9202));
    EXPECT_EQ(w.DopInf.fieldByName("CNT").asInteger(), 2);
    EXPECT_EQ(w.DopInf.fieldByName("CNT_SUMM").asInteger(), 0) << "a cap";
    EXPECT_EQ(w.P_BAdd->text(), "Добавить >>");
}

// Opened for a position with an inside colour, the page ticks "RAL" and shows that colour.
TEST_F(SillPageTest, ThePositionsInsideColour)
{
    TSelDopsFrm &w = *store;
    w.ShowForPosition(1, 3, 2, nullptr, QStringLiteral("9016@7016"));
    EXPECT_FALSE(w.P_ChCol->isChecked()) << "reset";
    w.ActivateGroup(TSelDopsFrm::TNavGroup::Podok, true);
    EXPECT_TRUE(w.P_ChCol->isChecked());
    EXPECT_EQ(w.P_SelCol->GetColor(), "7016");
    EXPECT_TRUE(w.P_SelCol->isVisibleTo(&w));
    w.AddInf.first();
    EXPECT_EQ(w.AddInf.fieldByName("KRAS").asString(), "7016@@");
    EXPECT_FALSE(w.FNoColorClick);
}
