#include "catalog/materials/WoodDM.h"
#include "catalog/materials/WoodFrezPrm.h"

#include "platform/text/Numbers.h"
#include "testsupport/CatalogTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using namespace vh::ui;

// The cutters 9501 to 9503 of the profile system 90, the wood module over them and the cutter
// parameter dialog, in a comma locale.
class WoodCutterTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        saved = vh::text::decimalSeparator();
        vh::text::setDecimalSeparator(u',');
        prepare({"insert into WD_FREZ (ID, DESCR, SYS, DEPTH, PURP, TYPE_WANK_SIDE) values (9501, 'A', 90, 4.5, 0, 0)",
                 "insert into WD_FREZ (ID, DESCR, SYS, DEPTH, PURP, TYPE_WANK_SIDE) values (9502, 'B', 90, 0, 0, 0)",
                 "insert into WD_FREZ (ID, DESCR, SYS, PIC) values (9503, 'C', 90, 'drawing')"});
        start();
        wood = std::make_unique<catalog::TWoodDM>(*dm, link);
        wood->DataModuleCreate();
        wood->ReopenCutters(90);
    }

    void TearDown() override
    {
        dialog.reset();
        wood.reset();
        vh::text::setDecimalSeparator(saved);
        CatalogTest::TearDown();
    }

    catalog::TfmWoodFrezPrm &open(int id)
    {
        EXPECT_TRUE(wood->Frez.locate("ID", vh::db::Value(id)));
        dialog = std::make_unique<catalog::TfmWoodFrezPrm>(*wood);
        dialog->LoadCutter();
        return *dialog;
    }

    void store(int id, int purp, int typeWankSide, const char *distance = "NULL")
    {
        prepare({QString("update WD_FREZ set PURP = %1, TYPE_WANK_SIDE = %2, DPTH_AL_WD = %3 where ID = %4")
                     .arg(purp)
                     .arg(typeWankSide)
                     .arg(distance)
                     .arg(id)});
        wood->ReopenCutters(90);
    }

    QString row(int id, const char *columns = "PURP, TYPE_WANK_SIDE")
    {
        return committed(QString("select %1 from WD_FREZ where ID = %2").arg(columns).arg(id)).value(0);
    }

    QChar saved;
    std::unique_ptr<catalog::TWoodDM> wood;
    std::unique_ptr<catalog::TfmWoodFrezPrm> dialog;
};

} // namespace

// What a stored PURP shows, and "ОК" without changes writes PURP and TYPE_WANK_SIDE back as they
// were, with no bit outside the layout.
TEST_F(WoodCutterTest, StoredParametersSurviveOk)
{
    struct Case {
        int purp, typeWankSide;
        TWoodCutterParams shown;
    };
    const Case cases[] = {
        // bits 1, 7, 8, 9, 16: longitudinal without processing, exact distance, priority 3, sash line
        {0x10382, 0, {false, true, true, false, false, TWoodPlankType::None, true, 3, TWoodBeadLine::Sash}},
        {0x740, 0, {false, false, false, false, false, TWoodPlankType::None, false, 7, TWoodBeadLine::Glass}},
        {0x20069, 2, {true, false, false, false, true, TWoodPlankType::Closed, false, 0, TWoodBeadLine::Impost}},
        {0x194, 8, {false, true, false, true, false, TWoodPlankType::Open, true, 1, TWoodBeadLine::Glass}},
    };
    for (const Case &c : cases) {
        store(9501, c.purp, c.typeWankSide, "2.5");
        catalog::TfmWoodFrezPrm &d = open(9501);
        EXPECT_EQ(d.Params(), c.shown) << c.purp;
        EXPECT_EQ(d.rbLongitudinal->isEnabled(), c.shown.WithoutProcessing) << c.purp;
        d.cxButton1Click();
        EXPECT_EQ(d.result(), QDialog::Accepted);
        const int written = row(9501, "PURP").toInt();
        EXPECT_EQ(row(9501), QString("%1|%2").arg(c.purp).arg(c.typeWankSide)) << c.purp;
        EXPECT_EQ(written & ~0x307FF, 0) << "bits 11-15 and above 17 stay clear";
    }
    EXPECT_TRUE(link.Calls.contains("FillWoodCutterGrid"));
}

// Choices made in the dialog: a ticked "Операция без обработки" without a direction stores
// neither bit and shows unticked next time; no plank type writes 0; the exact distance keeps its
// decimal shown and typed in the locale's form; the depth is read with the locale's separator.
TEST_F(WoodCutterTest, ChoicesAreStored)
{
    catalog::TfmWoodFrezPrm *d = &open(9502);
    EXPECT_FALSE(d->rbOpen->isChecked() || d->rbClosed->isChecked()) << "TYPE_WANK_SIDE 0 shows no type";
    EXPECT_EQ(d->cbPriority->currentText(), "0");
    d->chWithOutOper->setChecked(true);
    EXPECT_TRUE(d->edDepth->isEnabled());
    d->edDepth->setText("3,5");
    d->rbExactDistance->setChecked(true);
    EXPECT_TRUE(d->edDistance->isEnabled());
    d->edDistance->setText("2,5");
    d->cxButton1Click();
    EXPECT_EQ(row(9502, "PURP, TYPE_WANK_SIDE, DEPTH, DPTH_AL_WD"), "128|0|3,5|2,5");
    d = &open(9502);
    EXPECT_FALSE(d->chWithOutOper->isChecked());
    EXPECT_FALSE(d->edDepth->isEnabled());
    EXPECT_EQ(d->edDistance->text(), "2,5");
    d->cxButton1Click();
    EXPECT_EQ(row(9502, "PURP, DPTH_AL_WD"), "128|2,5") << "OK without changes keeps the half";
}

// A depth that is no number throws before anything is posted; the dialog stays open.
TEST_F(WoodCutterTest, DepthNotANumberPostsNothing)
{
    catalog::TfmWoodFrezPrm &d = open(9501);
    d.cbPriority->setCurrentIndex(5);
    d.edDepth->setText("4,5x");
    EXPECT_THROW(d.cxButton1Click(), std::invalid_argument);
    EXPECT_EQ(d.result(), 0);
    EXPECT_EQ(row(9501, "PURP, DEPTH"), "0|4,5");
    EXPECT_EQ(wood->Frez.state(), vh::db::DataSetState::Browse);
}

// "Загрузить..." asks only over an existing drawing; the file's bytes are stored as they are and
// the clear button removes them after its question.
TEST_F(WoodCutterTest, DrawingLoadedAndCleared)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("profile.dxf");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("0\r\nSECTION\r\n\0binary", 18);
    out.close();
    auto choose = [file](QObject *form) { static_cast<QFileDialog *>(form)->selectFile(file); };

    catalog::TfmWoodFrezPrm *d = &open(9502);
    EXPECT_EQ(d->chDxf->text(), "Не загружен");
    EXPECT_FALSE(d->btClearDxf->isEnabled());
    ui.answerModal(mrOk, choose);
    d->loadDxfFromFile_Click();
    EXPECT_TRUE(ui.messages().isEmpty()) << "no drawing, no question";
    EXPECT_EQ(d->chDxf->text(), "Загружен");
    EXPECT_TRUE(d->btClearDxf->isEnabled());
    EXPECT_EQ(committed("select octet_length(PIC) from WD_FREZ where ID = 9502"), QStringList({"18"}));

    d = &open(9503);
    EXPECT_TRUE(d->chDxf->isChecked());
    ui.answer(IdNo);
    d->loadDxfFromFile_Click();
    EXPECT_EQ(ui.messages().constLast().text, "Загрузка файла, сотрет содержимое. Продолжить?");
    ui.answer(IdYes).answerModal(mrCancel);
    d->loadDxfFromFile_Click();
    EXPECT_EQ(d->chDxf->text(), "Загружен") << "a cancelled file dialog changes nothing";
    ui.answer(IdYes);
    d->clearDxf_Click();
    EXPECT_EQ(ui.messages().constLast().text, "Вы уверены, что хотите удалить DXF?");
    EXPECT_EQ(d->chDxf->text(), "Не загружен");
    EXPECT_EQ(committed("select coalesce(octet_length(PIC), -1) from WD_FREZ where ID = 9503"), QStringList({"-1"}));
}

// A new cutter takes the current profile system of the main module; sorts and cutter pairs go
// into the write transaction and wait for its commit.
TEST_F(WoodCutterTest, NewRowsOfTheModule)
{
    wood->WoodSorts.append();
    wood->WoodSorts.fieldByName("DESCR").setAsString("Дуб");
    wood->WoodSorts.post();
    wood->OpenMatrixLists();
    wood->FrezOper.append();
    wood->FrezOper.fieldByName("OPER").setValue(vh::db::Value(1));
    wood->FrezOper.fieldByName("FREZ").setValue(vh::db::Value(9501));
    wood->FrezOper.fieldByName("DEF").setAsString("D");
    wood->FrezOper.post();
    EXPECT_TRUE(committed("select DESCR from WD_SORT where DESCR = 'Дуб'").isEmpty());
    dm->TrW.commit();
    EXPECT_EQ(committed("select DESCR from WD_SORT where DESCR = 'Дуб'"), QStringList({"Дуб"}));
    EXPECT_EQ(committed("select DEF from WD_FREZ_COMPAT where FREZ = 9501"), QStringList({"D"}));

    wood->Frez.append();
    wood->Frez.fieldByName("DESCR").setAsString("Новая");
    wood->Frez.post();
    EXPECT_EQ(committed("select SYS from WD_FREZ where DESCR = 'Новая'"),
              QStringList({QString::number(CurrentId(dm->ProfSys))}));
}
