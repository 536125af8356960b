#include "designer/hardware/FurDM.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/orders/tests/items/SelDopsFixture.h"
#include "designer/ui/dialogs/SelRalFrm.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <gtest/gtest.h>

namespace {

// Two extra profiles of the purpose "Штапик", 50 a metre, up to 6000 mm:
//  9301 "Доборный тест" with its cap 9303 (ZPDK, 40 a piece, two a profile);
//  9302 "Составной тест", composite, with the seal 9304 (10 a metre, one a profile) that takes the
//  outside colour but cannot be painted, and has no colour link.
// The cap and the seal have painting rates, so their colour survives pricing.
class ProfilePageTest : public vh::test::SelDopsFixtureOf<TSelDopsFrm> {
protected:
    void SetUp() override
    {
        SelDopsFixtureOf::SetUp();
        QStringList rows;
        struct Article {
            int id;
            const char *descr, *purp;
            int cost, units, construct;
        };
        const Article articles[] = {{9301, "Доборный тест", "SHTP", 50, 1000, 0},
                                    {9302, "Составной тест", "SHTP", 50, 1000, 1},
                                    {9303, "Заглушка тест", "ZPDK", 40, 1, 0},
                                    {9304, "Уплотнитель тест", "PROF", 10, 1000, 0}};
        for (const Article &a : articles)
            rows << QStringLiteral(
                        "insert into PROFILE (ID, DESCR, PURP, ZAGLEN, COST_PROD, COST_PROD_DOP, COST_ZKUP, "
                        "COST_GROUP, UNITS, NORM, COLOR_ID, CONSTRUCT) values (%1, '%2', '%3', 6000, %4, %4, "
                        "30, 1, %5, 0, 1, %6)")
                        .arg(a.id)
                        .arg(QString::fromUtf8(a.descr), QString::fromLatin1(a.purp))
                        .arg(a.cost)
                        .arg(a.units)
                        .arg(a.construct);
        rows << "insert into IRON (ID, PROF_ID, IRN_ID, CNT) values (9931, 9301, 9303, 2)"
             << "insert into IRON (ID, PROF_ID, IRN_ID, CNT, OUT_COL, NO_RAL) values (9932, 9302, 9304, 1, 1, 1)";
        for (int id : {9303, 9304})
            rows << QStringLiteral(
                        "insert into S_KRAS_LAMIN (ID, KRAS_NARUZ_ZKUP, KRAS_NARUZ_PROD, KRAS_VNUT_ZKUP, "
                        "KRAS_VNUT_PROD, KRAS_FALC_ZKUP, KRAS_FALC_PROD, KRAS_RAZN, KRAS_SAMPLE, KL_DIFF, "
                        "LAMIN_ZKUP, LAMIN_PROD, LAMIN_VNUT_ZKUP, LAMIN_VNUT_PROD, LAMIN_RAZN, LAMIN_SAMPLE) "
                        "values (%1, 1, 10, 1, 8, 1, 3, 0, 1, 0, 1, 20, 1, 16, 1, 1)")
                        .arg(id);
        prepare(rows);
        createStore();
    }
    void TearDown() override
    {
        if (store)
            store->hide();
        SelDopsFixtureOf::TearDown();
    }
    void open(int mode, QListWidget *list, const QString &colors, const char *descr)
    {
        store->ShowForPosition(mode, mode == 0 ? 0 : 3, mode == 0 ? -1 : 2, list, colors);
        store->show();
        store->PurposeItemClick(QStringLiteral("SHTP"));
        ASSERT_TRUE(furDM->DopList.locate("DESCR", QString::fromUtf8(descr)));
    }
    double value(const char *field) const { return store->DopInf.fieldByName(QLatin1String(field)).asFloat(); }
    QString text(const char *field) const { return store->DopInf.fieldByName(QLatin1String(field)).asString(); }
};

} // namespace

// An ordinary profile lists its cap; a length of 0 is refused with the focus; the profile of
// 3 × 1200 mm is added with its caps as a line of their own (2 a profile, not summed).
TEST_F(ProfilePageTest, AnOrdinaryProfileWithItsLinkedItems)
{
    TSelDopsFrm &w = *store;
    open(0, nullptr, QString(), "Доборный тест");
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Dop_All);
    EXPECT_TRUE(w.PanLink->isVisibleTo(&w));
    EXPECT_EQ(w.PanLink->parentWidget(), w.D_Pan);
    ASSERT_EQ(w.AddInf.recordCount(), 1);
    EXPECT_EQ(w.AddInf.fieldByName("ID").asInteger(), 9303);
    EXPECT_FALSE(w.D_ChCol->isChecked()) << "the order has no colours";

    w.D_Num->setText("3");
    w.D_BAddClick();
    EXPECT_EQ(w.focusWidget(), w.D_L);
    EXPECT_TRUE(w.DopInf.isEmpty());

    w.D_L->setText("1200");
    w.D_LExit();
    EXPECT_TRUE(w.T_LinkCost->text().startsWith("Итого: 240")) << w.T_LinkCost->text().toStdString();
    w.D_BAddClick();
    ASSERT_EQ(w.DopInf.recordCount(), 2);
    ASSERT_TRUE(w.DopInf.locate("ID", 9301));
    EXPECT_EQ(text("PURP"), "SHTP");
    EXPECT_EQ(value("L"), 1200);
    EXPECT_EQ(value("W"), 0);
    EXPECT_EQ(value("CNT"), 3);
    EXPECT_EQ(value("CONSTRUCT"), 0);
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 50 * 1.2 * 3);
    EXPECT_EQ(text("KRAS"), "");
    ASSERT_TRUE(w.DopInf.locate("ID", 9303));
    EXPECT_EQ(value("CNT"), 6);
    EXPECT_EQ(value("CNT_SUMM"), 0);
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 6 * 40);
    EXPECT_TRUE(w.ConstrInf.isEmpty());
}

// A position's colours tick "изменить на" with the dialog's caption; a composite profile hides the
// linked list, its seal cannot take the colour and goes to "Спецификация", and the profile is added
// in the colour with the seal as its component, its own price kept apart.
TEST_F(ProfilePageTest, ACompositeProfileInThePositionsColours)
{
    TSelDopsFrm &w = *store;
    QListWidget list;
    open(1, &list, QStringLiteral("9016@7016"), "Составной тест");
    EXPECT_TRUE(w.D_ChCol->isChecked());
    EXPECT_EQ(w.SelRALFrm->GetColorString(), "9016@7016@");
    EXPECT_EQ(w.D_L_RAL->text(), w.SelRALFrm->ColorCaption);
    EXPECT_TRUE(w.D_L_RAL->text().contains("RAL9016"));
    EXPECT_FALSE(w.PanLink->isVisibleTo(&w));
    ASSERT_EQ(w.AddInf.recordCount(), 1);
    EXPECT_EQ(w.AddInf.fieldByName("KRS_POSIB").asInteger() & 0x12, 0x12);

    ui.answerModal(vh::ui::mrOk);
    w.D_L->setText("1000");
    w.D_Num->setText("2");
    w.D_BAddClick();
    ASSERT_EQ(ui.forms().size(), 1);
    EXPECT_EQ(ui.forms()[0].formClass, "TSpecFrm");
    ASSERT_EQ(w.DopInf.recordCount(), 1);
    EXPECT_EQ(value("CONSTRUCT"), 1);
    EXPECT_EQ(value("POS"), 3);
    EXPECT_EQ(text("KRAS"), "9016@7016@");
    EXPECT_GT(value("COST_PROD_SAVE"), 0);
    EXPECT_DOUBLE_EQ(value("COST_PROD") - value("COST_PROD_SAVE"), 10 * 1.0 * 2) << "the seal, unpainted";
    ASSERT_EQ(w.ConstrInf.recordCount(), 1);
    EXPECT_EQ(w.ConstrInf.fieldByName("ID").asInteger(), 9304);
    EXPECT_EQ(w.ConstrInf.fieldByName("KRAS").asString(), "");
    EXPECT_EQ(list.count(), 1);
}

// Unticking "изменить на" drops the colour; ticking it and cancelling the dialog leaves it unticked.
TEST_F(ProfilePageTest, TheColourBox)
{
    TSelDopsFrm &w = *store;
    open(1, nullptr, QStringLiteral("9016@7016"), "Доборный тест");
    ASSERT_TRUE(w.D_ChCol->isChecked());
    EXPECT_EQ(w.AddInf.fieldByName("KRAS").asString(), "9016@7016@");

    w.D_ChCol->click();
    EXPECT_EQ(w.D_L_RAL->text(), "");
    EXPECT_EQ(w.AddInf.fieldByName("KRAS").asString(), "@@") << "no colour code left";

    ui.answerModal(vh::ui::mrCancel);
    w.D_ChCol->click();
    EXPECT_FALSE(w.D_ChCol->isChecked());
    ASSERT_EQ(ui.forms().size(), 1);
    EXPECT_EQ(ui.forms()[0].formClass, "TSelRALFrm");

    ui.answerModal(vh::ui::mrOk, [](QObject *form) { static_cast<TSelRALFrm *>(form)->SetColors("7016@"); });
    w.D_ChCol->click();
    EXPECT_TRUE(w.D_ChCol->isChecked());
    EXPECT_TRUE(w.D_L_RAL->text().contains("RAL7016"));
    EXPECT_EQ(w.AddInf.fieldByName("KRAS").asString(), "7016@@");

    // A click on the colour label opens the dialog too, ticked or not.
    const auto clickLabel = [&w] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(w.D_L_RAL, &press);
        QCoreApplication::sendEvent(w.D_L_RAL, &release);
    };
    ui.answerModal(vh::ui::mrOk, [](QObject *form) { static_cast<TSelRALFrm *>(form)->SetColors("9016@"); });
    clickLabel();
    EXPECT_TRUE(w.D_ChCol->isChecked());
    EXPECT_TRUE(w.D_L_RAL->text().contains("RAL9016"));
    EXPECT_EQ(w.AddInf.fieldByName("KRAS").asString(), "9016@@");

    w.D_ChCol->click();
    ASSERT_FALSE(w.D_ChCol->isChecked());
    ui.answerModal(vh::ui::mrOk, [](QObject *form) { static_cast<TSelRALFrm *>(form)->SetColors("@7016@"); });
    clickLabel();
    EXPECT_TRUE(w.D_ChCol->isChecked());
    EXPECT_EQ(w.AddInf.fieldByName("KRAS").asString(), "@7016@");

    ui.answerModal(vh::ui::mrCancel);
    clickLabel();
    EXPECT_FALSE(w.D_ChCol->isChecked()) << "cancelled from the label";
    EXPECT_EQ(ui.forms().size(), 5);
}

// The hardware group lists the articles of every hardware purpose, whatever purpose was open.
TEST_F(ProfilePageTest, TheHardwareGroup)
{
    prepare({"insert into DOP_ELEM_PURPS (ID, DESCR, UNT, INIFACE) values ('FTST', 'Ручки тест', 'N', 'F')",
             "insert into PROFILE (ID, DESCR, PURP, COST_PROD, COST_PROD_DOP, COST_ZKUP, COST_GROUP, UNITS, NORM, "
             "COLOR_ID) values (9305, 'Ручка тест', 'FTST', 7, 7, 5, 1, 1, 0, 1)"});
    TSelDopsFrm &w = *store;
    open(0, nullptr, QString(), "Доборный тест");
    w.ActivateGroup(TSelDopsFrm::TNavGroup::DopFur, true);
    EXPECT_EQ(w.PControl->currentWidget(), w.TS_Dop_All);
    EXPECT_EQ(w.focusWidget(), w.D_GrT);
    ASSERT_EQ(furDM->DopList.recordCount(), 1);
    EXPECT_EQ(furDM->DopList.fieldByName("ID").asInteger(), 9305);
    EXPECT_EQ(w.D_TypeText->text(), "Ручка тест");
    ASSERT_EQ(furDM->DopColors.recordCount(), 1) << "the colours follow the first article";
    EXPECT_EQ(furDM->DopColors.fieldByName("ID").asInteger(), 9305);

    w.D_Num->setText("4");
    w.D_BAddClick();
    ASSERT_EQ(w.DopInf.recordCount(), 1);
    EXPECT_EQ(text("PURP"), "FTST");
    EXPECT_EQ(value("CNT"), 4);
    EXPECT_DOUBLE_EQ(value("COST_PROD"), 4 * 7);
}
