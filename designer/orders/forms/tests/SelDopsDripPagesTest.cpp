#include "designer/core/SystemParams.h"
#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/tests/items/SelDopsFixture.h"
#include "designer/ui/dialogs/RalRenFram.h"
#include "designer/ui/dialogs/VodImg.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Group = TSelDopsFrm::TNavGroup;

// A drip blank "Отлив тест" (OTLV, 250 mm wide without allowance, up to 3000 mm, colour 1, per
// metre) beside the demo's standard drip "Отлив стандартный 200 мм" (OTLS, 200 mm, up to 2000 mm).
class DripPagesTest : public vh::test::SelDopsFixtureOf<TSelDopsFrm> {
protected:
    void SetUp() override
    {
        SelDopsFixtureOf::SetUp();
        prepare({"insert into PROFILE (ID, DESCR, PURP, GABAR, TECHN, ZAGLEN, COST_PROD, COST_PROD_DOP, COST_ZKUP, "
                 "COST_GROUP, UNITS, NORM, COLOR_ID) values (9301, 'Отлив тест', 'OTLV', 250, 0, 3000, 150, 150, 30, "
                 "1, 1000, 0, 1)"});
        TSelDopsFrm &w = createStore();
        w.ShowForPosition(0, 0, -1, nullptr, QString());
        w.show();
        w.ActivateGroup(Group::Vodootliv, true);
        furDM->Otliv.locate("DESCR", QStringLiteral("Отлив тест"));
        // Drips are added without their cross-section dialog unless a case asks for it.
        savedDripSetting = VDTV_SET;
        VDTV_SET = 0;
    }
    void TearDown() override
    {
        if (store)
            store->hide();
        VDTV_SET = savedDripSetting;
        SelDopsFixtureOf::TearDown();
    }
    uint8_t savedDripSetting = 0;
    static bool leave(QLineEdit *edit, const QString &text, const std::function<bool()> &check)
    {
        edit->setText(text);
        return check();
    }
};

} // namespace

// Leaving a drip-blank size: a width of 0 is never told off; a width no blank has is, and the
// edit keeps the focus in red; a fitting size is black.
TEST_F(DripPagesTest, TheDripBlankSizeCheck)
{
    TSelDopsFrm &w = *store;
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Vod_Zag);
    w.VZ_W->setText("0");
    EXPECT_TRUE(leave(w.VZ_L, "5000", [&] { return w.VZ_WExit(w.VZ_L); })) << "width 0: silent";
    EXPECT_TRUE(w.VZ_L->property("sizeRefused").toBool());
    EXPECT_TRUE(ui.messages().isEmpty());

    w.VZ_L->setText("1000");
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(leave(w.VZ_W, "300", [&] { return w.VZ_WExit(w.VZ_W); }));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Нет водоотливов с такими размерами!");
    EXPECT_EQ(w.focusWidget(), w.VZ_W);
    EXPECT_TRUE(w.VZ_W->property("sizeRefused").toBool());

    EXPECT_TRUE(leave(w.VZ_W, "200", [&] { return w.VZ_WExit(w.VZ_W); }));
    EXPECT_FALSE(w.VZ_W->property("sizeRefused").toBool());
}

// A drip blank is added for its sizes; a count of 0 is refused with the focus on it.
TEST_F(DripPagesTest, AddingADripBlank)
{
    TSelDopsFrm &w = *store;
    w.VZ_W->setText("200");
    w.VZ_L->setText("1000");
    w.VZ_Num->setText("0");
    w.VZ_BAddClick();
    EXPECT_EQ(w.focusWidget(), w.VZ_Num);
    EXPECT_TRUE(w.DopInf.isEmpty());

    w.VZ_Num->setText("2");
    w.VZ_BAddClick();
    ASSERT_EQ(w.DopInf.recordCount(), 1);
    EXPECT_EQ(w.DopInf.fieldByName("ID").asInteger(), 9301);
    EXPECT_EQ(w.DopInf.fieldByName("PURP").asString(), "OTLV");
    EXPECT_EQ(w.DopInf.fieldByName("W").asInteger(), 200);
    EXPECT_EQ(w.DopInf.fieldByName("L").asInteger(), 1000);
    EXPECT_EQ(w.DopInf.fieldByName("CNT").asInteger(), 2);
    EXPECT_EQ(w.DopInf.fieldByName("CNT_SUMM").asInteger(), 2);
    EXPECT_EQ(w.DopInf.fieldByName("UNITS").asInteger(), 1000);
    EXPECT_EQ(w.DopInf.fieldByName("IS_SIZE_OTLV").asInteger(), 0);
    EXPECT_EQ(w.DopInf.fieldByName("DESCR").asString(), "Отлив тест");
    EXPECT_DOUBLE_EQ(w.DopInf.fieldByName("COST_PROD").asFloat(), 2 * 150);
}

// Sizes no blank of the chosen type and colour has are refused by the add button with the page's
// message, whatever edit had the focus, and add nothing; the type stays chosen, so the next
// fitting size is added as that type's blank.
TEST_F(DripPagesTest, TheAddButtonRefusesSizesNoBlankHas)
{
    TSelDopsFrm &w = *store;
    const struct {
        const char *name, *width, *length;
    } cases[] = {
        {"too wide", "300", "1000"},
        {"too long", "200", "4000"},
        {"too long at width 0", "0", "4000"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ui.answer(vh::ui::IdOk);
        w.VZ_W->setText(c.width);
        w.VZ_L->setText(c.length);
        w.VZ_Num->setText("1");
        const qsizetype shown = ui.messages().size();
        w.VZ_BAddClick();
        ASSERT_EQ(ui.messages().size(), shown + 1);
        EXPECT_EQ(ui.messages().back().text, "Нет водоотливов с такими размерами!");
        EXPECT_EQ(w.focusWidget(), w.VZ_W);
        EXPECT_TRUE(w.DopInf.isEmpty());
        EXPECT_EQ(furDM->Otliv.fieldByName("DESCR").asString(), "Отлив тест");
    }
    w.VZ_W->setText("240");
    w.VZ_L->setText("3000");
    w.VZ_BAddClick();
    ASSERT_EQ(w.DopInf.recordCount(), 1);
    EXPECT_EQ(w.DopInf.fieldByName("ID").asInteger(), 9301);
}

// A standard drip longer than its stock is refused on leaving the length; one that fits is added
// with the drip's own width.
TEST_F(DripPagesTest, StandardDrips)
{
    TSelDopsFrm &w = *store;
    emit w.NBar->itemClicked(w.NBar->topLevelItem(static_cast<int>(Group::Vodootliv))->child(1), 0);
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Vod_Stnd);
    ui.answer(vh::ui::IdOk);
    EXPECT_FALSE(leave(w.VS_L, "3000", [&] { return w.VS_LExit(); }));
    EXPECT_EQ(ui.messages().back().text, "Нет водоотливов с такими размерами!");
    EXPECT_TRUE(w.VS_L->property("sizeRefused").toBool());
    EXPECT_TRUE(leave(w.VS_L, "0", [&] { return w.VS_LExit(); })) << "a length of 0 is not told off";

    w.VS_L->setText("1500");
    w.VS_Num->setText("3");
    w.VS_BAddClick();
    ASSERT_EQ(w.DopInf.recordCount(), 1);
    EXPECT_EQ(w.DopInf.fieldByName("ID").asInteger(), 22);
    EXPECT_EQ(w.DopInf.fieldByName("PURP").asString(), "OTLS");
    EXPECT_EQ(w.DopInf.fieldByName("W").asInteger(), 200);
    EXPECT_EQ(w.DopInf.fieldByName("L").asInteger(), 1500);
    EXPECT_EQ(w.DopInf.fieldByName("CNT").asInteger(), 3);
    EXPECT_EQ(w.VS_BAdd->text(), "Добавить >>");
}

// Opened for a position, the drip-blank page ticks "RAL" from the outside colour.
TEST_F(DripPagesTest, ThePositionsOutsideColour)
{
    TSelDopsFrm &w = *store;
    w.ShowForPosition(1, 3, 2, nullptr, QStringLiteral("9016@7016"));
    EXPECT_FALSE(w.VZ_ChCol->isChecked()) << "reset";
    w.ActivateGroup(Group::Vodootliv, true);
    EXPECT_TRUE(w.VZ_ChCol->isChecked());
    EXPECT_EQ(w.VZ_SelCol->GetColor(), "9016");
    EXPECT_TRUE(w.VZ_SelCol->isVisibleTo(&w));
}

// With drip pictures switched on, adding a drip of a drawing group asks for its cross-section:
// the dialog lists the group's pictures under the add button's caption; the segments, length and
// angles make the line's size text and IS_SIZE_OTLV marks the picture (-1: drawn without one).
// A drip outside every group is added without asking; cancelling adds nothing.
TEST_F(DripPagesTest, TheDripDrawingStep)
{
    struct Case {
        const char *name;
        bool standard;     // the standard drip (22), else the demo drip blank (10)
        QStringList texts; // segments 1-5, angles 1-4
        int pictureRow;    // -1: none selected
        int modalResult;
        const char *charact;
        int mark;
    };
    const Case cases[] = {
        {"segments without a picture",
         true,
         {"10", "25", "", "", "", "", "", "", ""},
         -1,
         vh::ui::mrOk,
         "(10x25x2000)",
         -1},
        {"a picture without segments", true, {"", "", "", "", "", "", "", "", ""}, 1, vh::ui::mrOk, "(200x2000)", 2},
        {"segments, angles and a picture",
         false,
         {"20", "", "30", "15", "", "90", "", "45", ""},
         0,
         vh::ui::mrOk,
         "(20x30x15x2000,90/45)",
         1},
        {"cancelled", true, {"10", "", "", "", "", "", "", "", ""}, 0, vh::ui::mrCancel, nullptr, 0},
    };
    VDTV_SET = 1;
    TSelDopsFrm &w = *store;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        w.DopInf.emptyDataSet();
        QStringList listed;
        QString okCaption;
        ui.answerModal(c.modalResult, [&](QObject *form) {
            auto *dialog = static_cast<TVodImg *>(form);
            okCaption = dialog->btOk->text();
            for (int i = 0; i < dialog->picList->count(); ++i)
                listed << dialog->picList->item(i)->text();
            dialog->picList->setCurrentRow(c.pictureRow);
            for (int i = 0; i < 9; ++i)
                (i < 5 ? dialog->edLine[i] : dialog->edAngle[i - 5])->setText(c.texts[i]);
        });
        if (c.standard) {
            w.Vod_FabClick();
            w.VS_L->setText("2000");
            w.VS_Num->setText("1");
            w.VS_BAddClick();
        } else {
            w.VodootlivClick();
            furDM->Otliv.locate("DESCR", QStringLiteral("Отлив 150 мм"));
            w.VZ_W->setText("120");
            w.VZ_L->setText("2000");
            w.VZ_Num->setText("1");
            w.VZ_BAddClick();
        }
        EXPECT_EQ(okCaption, "Добавить >>");
        EXPECT_EQ(listed, QStringList({"Уголок", "Ступенька"}));
        if (!c.charact) {
            EXPECT_TRUE(w.DopInf.isEmpty());
            continue;
        }
        ASSERT_EQ(w.DopInf.recordCount(), 1);
        EXPECT_EQ(w.DopInf.fieldByName("IS_SIZE_OTLV").asInteger(), c.mark);
        EXPECT_TRUE(w.DopInf.fieldByName("CHARACT").asString().endsWith(c.charact))
            << w.DopInf.fieldByName("CHARACT").asString().toStdString();
    }

    // The test's own drip blank is in no group: no question.
    const qsizetype asked = ui.forms().size();
    w.VodootlivClick();
    furDM->Otliv.locate("DESCR", QStringLiteral("Отлив тест"));
    w.VZ_W->setText("200");
    w.VZ_L->setText("1000");
    w.VZ_BAddClick();
    EXPECT_EQ(ui.forms().size(), asked);
    EXPECT_EQ(w.DopInf.fieldByName("ID").asInteger(), 9301);
    EXPECT_EQ(w.DopInf.fieldByName("IS_SIZE_OTLV").asInteger(), 0);
}

// A width no blank has, typed and left by clicking "Добавить": the user is told once, by the click,
// and the width keeps the focus in red.
TEST_F(DripPagesTest, ASizeLeftForTheAddButtonIsToldOnce)
{
    TSelDopsFrm &w = *store;
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.VZ_L->setText("1000");
    w.VZ_Num->setText("1");
    ui.answer(vh::ui::IdOk);
    QTest::mouseClick(w.VZ_W, Qt::LeftButton);
    w.VZ_W->selectAll();
    QTest::keyClicks(w.VZ_W, "300");
    QTest::mouseClick(w.VZ_BAdd, Qt::LeftButton);
    QApplication::processEvents();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Нет водоотливов с такими размерами!");
    EXPECT_EQ(w.focusWidget(), w.VZ_W);
    EXPECT_TRUE(w.VZ_W->property("sizeRefused").toBool());
    EXPECT_TRUE(w.DopInf.isEmpty());
}
