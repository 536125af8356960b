#include "catalog/materials/AddProfFrm.h"
#include "catalog/materials/NewProfiles.h"
#include "catalog/materials/ProfPickers.h"
#include "catalog/materials/ShtapFrm.h"

#include "testsupport/CatalogTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QPushButton>
#include <QRegularExpression>

namespace {

using vh::db::Value;

class ProfileDialogsTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        // The profiles page in front: the profiles and colours of the current system are open.
        window.Page = QStringLiteral("tbProf");
        start();
        dm->ProfSysAfterScroll();
    }

    // The add-profile dialog filled as the profiles page fills it and shown.
    TAddProfFrm &addDialog()
    {
        request = AddProfRequest(*dm);
        add = std::make_unique<TAddProfFrm>(*dm);
        add->Fill(request);
        add->show();
        return *add;
    }

    TAddProfRequest request;
    std::unique_ptr<TAddProfFrm> add;
};

} // namespace

// "Добавить" waits for a type and for a colour; a sill renames the mechanical allowance.
TEST_F(ProfileDialogsTest, AddingWaitsForATypeAndAColour)
{
    TAddProfFrm &d = addDialog();
    EXPECT_FALSE(d.btAdd->isEnabled());
    EXPECT_GE(d.SelColor->count(), 3);
    EXPECT_EQ(d.SelColor->count(), dm->Colors.recordCount());
    const int sill = static_cast<int>(request.PurposeIds.indexOf("OTLV"));
    ASSERT_GE(sill, 0);
    d.ComboBox4->setCurrentIndex(sill);
    EXPECT_TRUE(d.btAdd->isEnabled());
    EXPECT_EQ(d.lbTechn->text(), "Фикс. часть ширины");
    d.ComboBox4->setCurrentIndex(static_cast<int>(request.PurposeIds.indexOf("PROF")));
    EXPECT_EQ(d.lbTechn->text(), "Мех.");

    d.TickAll(false);
    ui.answer(vh::ui::IdOk);
    d.btAdd->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Необходимо выбрать хотя бы один цвет");
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
    EXPECT_TRUE(d.isVisible());

    // Manual production: "Возможно автомат." only with "Только ручное", cleared when it is set.
    EXPECT_FALSE(d.CheckBox4->isEnabled());
    d.CheckBox3->setChecked(true);
    EXPECT_TRUE(d.CheckBox4->isEnabled());
    d.CheckBox4->setChecked(true);
    d.CheckBox3->setChecked(false);
    EXPECT_FALSE(d.CheckBox4->isEnabled());
}

// Three ticked colours give three rows that differ only in their colour (and ID), with the
// dialog's fields in their columns.
TEST_F(ProfileDialogsTest, ThreeTickedColoursGiveThreeRows)
{
    TAddProfFrm &d = addDialog();
    d.ComboBox4->setCurrentIndex(static_cast<int>(request.PurposeIds.indexOf("PROF")));
    d.LabeledEdit1->setText("777.1");
    d.LabeledEdit2->setText("Новая рама");
    d.LabeledEdit3->setText("70");
    d.LabeledEdit4->setText("12");
    d.LabeledEdit6->setText("x"); // not a number
    d.TickAll(false);
    ASSERT_GE(d.SelColor->count(), 3);
    for (int i = 0; i < 3; ++i)
        d.SelColor->item(i)->setCheckState(Qt::Checked);
    d.btAdd->click();
    ASSERT_EQ(d.result(), QDialog::Accepted);
    AppendNewProfiles(*dm, request, d.Result());
    const QStringList rows = committed(
        "select ART, DESCR, GABAR, W1, BURN, TECHN, UNITS, MILL, PURP, SYS, COST_GROUP, K_ID, CONSTRUCT, PRN_INVOICE, "
        "coalesce(ZT, 'null'), COLOR_ID from PROFILE where DESCR = 'Новая рама' order by ID");
    ASSERT_EQ(rows.size(), 3);
    QStringList colors;
    for (const QString &row : rows) {
        EXPECT_EQ(row.section('|', 0, -2), "777.1|Новая рама|70|12|0|0|1000|A|PROF|1|1||0|1|null");
        colors << row.section('|', -1);
    }
    QStringList expected;
    for (int i = 0; i < 3; ++i)
        expected << QString::number(dm->Colors.valueAt(i, dm->Colors.fieldByName("ID").index()).asInt());
    EXPECT_EQ(colors, expected);
}

// The fields of a row by the dialog's choices.
TEST_F(ProfileDialogsTest, ChoicesGiveTheirColumns)
{
    const TAddProfRequest r = AddProfRequest(*dm);
    ASSERT_GE(r.SaleCoefficients.size(), 2);
    struct Case {
        int Units, Zt;
        bool Bind, Manual, Auto;
        int Coefficient;
        const char *Expected; // UNITS|ZT|SYS|MILL|K_ID
    } cases[] = {
        {0, 0, true, false, false, 0, "1000|null|5|A|null"},
        {1, 1, false, true, false, 1, "1|Z|null|M|1"},
        {2, 3, true, true, true, 0, "1000000|L|5|C|null"},
    };
    const QStringList zt = {"", "Z", "T", "L"};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Expected);
        TAddProfResult a;
        a.UnitsIndex = c.Units;
        a.ZtIndex = c.Zt;
        a.ZtText = zt[c.Zt];
        a.BindToSystem = c.Bind;
        a.ManualOnly = c.Manual;
        a.AutoPossible = c.Auto;
        a.SaleCoefficientIndex = c.Coefficient;
        QStringList got(5);
        for (const auto &[field, value] : NewProfileFields(r, a, 2, 5)) {
            const QString text = value.isNull() ? QStringLiteral("null") : value.asString();
            const int at = static_cast<int>(QStringList({"UNITS", "ZT", "SYS", "MILL", "K_ID"}).indexOf(field));
            if (at >= 0)
                got[at] = text;
        }
        const QString coefficient = c.Coefficient ? QString::number(r.SaleCoefficients[c.Coefficient].Id) : "null";
        EXPECT_EQ(got.join('|'), QString::fromUtf8(c.Expected).replace(QRegularExpression("[^|]+$"), coefficient));
    }
}

// (purchase × K + B) × factor + addend in money of four decimals, the remainder of each product
// dropped; without cost group K and B are 0.
TEST(SalePriceTest, ComputesInFixedPointMoney)
{
    struct Case {
        double Purchase, K, B, Factor, Addend, Expected;
    } cases[] = {
        {100, 1.5, 10, 1, 0, 160},      {100, 1.5, 10, 2, 5, 325},     {100, 0, 0, 3, 7, 7},
        {0.0003, 0.5, 0, 1, 0, 0.0001}, {1, 1, 0, 0.33333, 0, 0.3333},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(
            SalePrice(vh::Currency::fromDouble(c.Purchase), c.K, vh::Currency::fromDouble(c.B), c.Factor, c.Addend),
            vh::Currency::fromDouble(c.Expected));
    }
}

// The material picker leaves out the profile being edited and every constructive; a name carries
// its colour in brackets, a unit its short text.
TEST_F(ProfileDialogsTest, TheMaterialPickerLeavesOutTheProfileAndConstructives)
{
    prepare({"update PROFILE set CONSTRUCT = 1 where ID = 2"});
    dm->TrR.commit();
    Tf_Profile picker(*dm);
    picker.ProfileId = 1;
    picker.show();
    QStringList ids;
    for (picker.Materials.first(); !picker.Materials.eof(); picker.Materials.next())
        ids << picker.Materials.fieldByName("ID").asString();
    EXPECT_FALSE(ids.contains("1"));
    EXPECT_FALSE(ids.contains("2"));
    ASSERT_TRUE(ids.contains("3"));
    EXPECT_EQ(committed("select count(*) from PROFILE P join DOP_ELEM_PURPS D on D.ID = P.PURP "
                        "where P.ID not in (1, 2) and coalesce(P.CONSTRUCT, 0) <> 1")
                  .value(0),
              QString::number(ids.size()));
    picker.Materials.locate("ID", Value(3));
    EXPECT_EQ(picker.Materials.fieldByName("NAME").asString(), "Створка 77(Белый)");
    EXPECT_EQ(picker.Materials.fieldByName("UNT").asString(), "м.");
    EXPECT_EQ(picker.SelectedId(), 3);
}

// The bead dialog lists each bead name once and the seals with their colour.
TEST_F(ProfileDialogsTest, TheBeadDialogListsBeadNamesAndSeals)
{
    TShtapFrm d(*dm);
    QStringList beads;
    for (int i = 1; i < d.edShtp->count(); ++i)
        beads << d.edShtp->itemText(i);
    EXPECT_EQ(beads, committed("select distinct DESCR from PROFILE where PURP = 'SHTP' order by 1"));
    EXPECT_FALSE(beads.isEmpty());
    ASSERT_GT(d.edUplt->count(), 1);
    d.edUplt->setCurrentIndex(1);
    d.edShtp->setCurrentIndex(1);
    const TShtapResult r = d.Result();
    EXPECT_EQ(committed(QStringLiteral("select P.DESCR || ' (' || coalesce(C.DESCR, '') || ')' from PROFILE P "
                                       "left join COLORS C on C.ID = P.COLOR_ID where P.ID = %1")
                            .arg(r.GasketId)),
              QStringList({r.GasketText}));
    EXPECT_EQ(r.BeadName, beads.first());
}

// A click into the empty part of a masked number field, then typing: the digits are taken.
TEST_F(ProfileDialogsTest, AMaskedNumberTakesTheDigitsTypedAfterAClick)
{
    TAddProfFrm &f = addDialog();
    f.show();
    for (QLineEdit *edit : {f.LabeledEdit3, f.Edit1}) {
        SCOPED_TRACE(edit->objectName().toStdString());
        edit->clear();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
        QTest::keyClicks(edit, "12");
        EXPECT_EQ(edit->text().trimmed(), "12");
    }
}
