#include "catalog/ui/pages/BeadsPage.h"
#include "catalog/ui/tests/PagesFixture.h"
#include "platform/ui/Command.h"

#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// The bead style 90 of the system 90: "Штапик 1" of size 24 with the gasket "Уплотнение А" (one
// row), "Штапик 2" of sizes 32 and 36 with it (two rows); "Уплотнение Б" has no column yet.
class BeadsPageTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        prepare(
            {"insert into SHTAP_STYLE (ID, PROF_SYS, DESCR) values (90, 90, 'Стиль 90')",
             "insert into PROFILE (ID, DESCR, SYS, COLOR_ID, PURP) values (5201, 'Уплотнение А', 90, 901, 'UPLT')",
             "insert into PROFILE (ID, DESCR, SYS, COLOR_ID, PURP) values (5202, 'Уплотнение Б', 90, 901, 'UPLT')",
             "insert into PROFILE (ID, DESCR, SYS, COLOR_ID, PURP) values (5211, 'Штапик 1', 90, 901, 'SHTP')",
             "insert into PROFILE (ID, DESCR, SYS, COLOR_ID, PURP) values (5212, 'Штапик 2', 90, 901, 'SHTP')",
             "insert into PROFILE (ID, DESCR, SYS, COLOR_ID, PURP) values (5213, 'Штапик 3', 90, 901, 'SHTP')",
             "insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (9101, 90, 90, 5211, 5201, 24)",
             "insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (9102, 90, 90, 5212, 5201, 32)",
             "insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (9103, 90, 90, 5212, 5201, 36)"});
    }

    TBeadsPage &page() { return *form->BeadsPage; }
    QTableWidget *grid() { return form->ShtGrid; }

    QStringList table()
    {
        QStringList rows;
        for (int r = 0; r < grid()->rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < grid()->columnCount(); ++c)
                cells << (grid()->item(r, c) ? grid()->item(r, c)->text() : "?");
            rows << cells.join('|');
        }
        return rows;
    }

    QStringList stored()
    {
        return committed("select P.DESCR, S.REZ_ID, S.SZ from SHTAPIK S join PROFILE P on P.ID = S.SHTAP_ID "
                         "where S.PROF_SYS = 90 and S.STYLE = 90 order by 1, 2, 3");
    }

    void edit(int row, int column, const QString &text)
    {
        grid()->item(row, column)->setText(text); // as the cell's editor does
    }

    TForm1 &open(TCatalogDialogs dialogs = {})
    {
        TForm1 &f = openPage("niShtapik", std::move(dialogs));
        EXPECT_TRUE(dm->ShtapStyle.locate("ID", vh::db::Value(90)));
        return f;
    }
};

} // namespace

TEST_F(BeadsPageTest, TheTableShowsGasketsAcrossAndBeadsDown)
{
    open();
    EXPECT_EQ(table(), QStringList({"|Уплотнение А (Белый 90)", "Штапик 1|24", "Штапик 2|32", "Штапик 2|36"}));
    EXPECT_FALSE(grid()->item(0, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(grid()->item(1, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(grid()->item(1, 1)->flags() & Qt::ItemIsEditable);
    EXPECT_FALSE(form->BeadTableModified);
}

// An emptied cell of a one-row bead removes its size; one of a bead over two rows keeps it.
TEST_F(BeadsPageTest, SavingTheTable)
{
    open();
    edit(1, 1, "");
    edit(3, 1, "");
    edit(2, 1, "33");
    EXPECT_TRUE(form->BeadTableModified);
    page().btShtapSave->click();
    EXPECT_EQ(stored(), QStringList({"Штапик 2|5201|32", "Штапик 2|5201|33", "Штапик 2|5201|36"}));
    EXPECT_FALSE(form->BeadTableModified);
    EXPECT_EQ(table().value(1), "Штапик 1|"); // the grid stays as it is
    EXPECT_FALSE(dm->TrW.isActive());
}

// A gasket that has a column adds none; a known bead name comes again without a question only
// together with a new gasket; otherwise the answer decides.
TEST_F(BeadsPageTest, AddingBeadsAndGaskets)
{
    std::vector<TShtapResult> answers = {
        {"Уплотнение А (Белый 90)", 5201, ""},
        {"Уплотнение Б (Белый 90)", 5202, "Штапик 1"},
        {"", 0, "Штапик 2"},
        {"", 0, "Штапик 3"},
    };
    TCatalogDialogs dialogs;
    dialogs.Shtap = [&answers] {
        TShtapResult answer = answers.front();
        answers.erase(answers.begin());
        return std::optional<TShtapResult>(answer);
    };
    open(dialogs);
    page().N19->trigger();
    EXPECT_EQ(grid()->columnCount(), 2);
    EXPECT_FALSE(form->BeadTableModified);

    page().N19->trigger();
    EXPECT_EQ(table(), QStringList({"|Уплотнение А (Белый 90)|Уплотнение Б (Белый 90)", "Штапик 1|24|", "Штапик 2|32|",
                                    "Штапик 2|36|", "Штапик 1||"}));
    EXPECT_EQ(grid()->currentRow(), 4);
    EXPECT_EQ(grid()->currentColumn(), 2);
    EXPECT_TRUE(form->BeadTableModified);
    EXPECT_TRUE(ui.messages().isEmpty());

    ui.answer(vh::ui::IdNo);
    page().N19->trigger();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Уже есть штапик с таким названием. Добавить еще?");
    EXPECT_EQ(ui.messages()[0].flags, vh::ui::MbYesNo | vh::ui::MbIconQuestion);
    EXPECT_EQ(grid()->rowCount(), 5);

    page().N19->trigger();
    EXPECT_EQ(table().last(), "Штапик 3||");

    edit(5, 2, "40");
    page().btShtapSave->click();
    EXPECT_TRUE(stored().contains("Штапик 3|5202|40"));
}

// Leaving for "Сохранить" neither asks nor rebuilds; leaving for another place asks, and No
// rebuilds the table as stored.
TEST_F(BeadsPageTest, LeavingTheGrid)
{
    TForm1 &f = open();
    edit(1, 1, "25");
    page().ShtGridExit(page().btShtapSave);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(table().value(1), "Штапик 1|25");

    ui.answer(vh::ui::IdNo);
    page().ShtGridExit(f.tvProfSys);
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Сохранить изменения?");
    EXPECT_EQ(ui.messages()[0].flags, vh::ui::MbYesNo);
    EXPECT_EQ(table().value(1), "Штапик 1|24");
    EXPECT_FALSE(form->BeadTableModified);

    edit(1, 1, "26");
    ui.answer(vh::ui::IdYes);
    page().ShtGridExit(f.tvProfSys);
    EXPECT_EQ(stored().first(), "Штапик 1|5201|26");
}

// A procedure failing in the middle of a save leaves the database as before the save, and the
// changes of other editors in TrW stay.
TEST_F(BeadsPageTest, AFailingSaveLeavesNothing)
{
    prepare(
        {"create exception NO_13 'size 13 refused'", "grant usage on exception NO_13 to public",
         "create trigger SHTAPIK_NO_13 for SHTAPIK before insert as begin if (new.SZ = 13) then exception NO_13; end"});
    open();
    dm->ProfSys.edit();
    dm->ProfSys.fieldByName("MOS_DELTA").setAsInteger(7);
    dm->ProfSys.post(); // another editor's change, still in TrW
    edit(1, 1, "25");
    edit(3, 1, "13");
    ui.answer(vh::ui::IdOk);
    page().btShtapSave->click();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages()[0].text.contains("size 13 refused")) << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(form->BeadTableModified);
    dm->TrW.commitIfActive();
    EXPECT_EQ(stored(), QStringList({"Штапик 1|5201|24", "Штапик 2|5201|32", "Штапик 2|5201|36"}));
    EXPECT_EQ(committed("select MOS_DELTA from PROF_SYSTM where ID = 90"), QStringList{"7"});
}

// "Удалить штапик" takes every size of the bead in the selection's top row, "Удалить уплотнение"
// every size under the gasket of its left column; the table is rebuilt each time.
TEST_F(BeadsPageTest, DeletingABeadAndAGasket)
{
    prepare({"insert into SHTAPIK (ID, PROF_SYS, STYLE, SHTAP_ID, REZ_ID, SZ) values (9104, 90, 90, 5211, 5202, 28)"});
    open();
    ASSERT_EQ(table().value(0), "|Уплотнение А (Белый 90)|Уплотнение Б (Белый 90)");
    grid()->setRangeSelected(QTableWidgetSelectionRange(2, 1, 3, 1), true);
    page().miDelBead->trigger();
    EXPECT_EQ(stored(), QStringList({"Штапик 1|5201|24", "Штапик 1|5202|28"}));
    EXPECT_EQ(table(), QStringList({"|Уплотнение А (Белый 90)|Уплотнение Б (Белый 90)", "Штапик 1|24|28"}));

    grid()->clearSelection();
    grid()->setRangeSelected(QTableWidgetSelectionRange(1, 2, 1, 2), true);
    page().miDelGasket->trigger();
    EXPECT_EQ(stored(), QStringList({"Штапик 1|5201|24"}));
    EXPECT_FALSE(dm->TrW.isActive());
}
