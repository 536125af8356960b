#include "catalog/ui/pages/GlassPage.h"
#include "catalog/ui/tests/PagesFixture.h"
#include "platform/ui/Command.h"

#include <QTableView>
#include <gtest/gtest.h>

namespace {

// The glass settings page on the demo supplier 1 (glass sizes 4, 6 and 24).
class GlassPageTest : public PagesTest {
protected:
    void SetUp() override
    {
        PagesTest::SetUp();
        openPage("nvRefItem6");
        EXPECT_TRUE(dm->GlassProv.locate("ID", vh::db::Value(1)));
        dm->GlassProvAfterScroll();
        page = form->GlassPage;
    }

    // The thickness rows of the supported glass as "sign size".
    QStringList sizeRows()
    {
        QStringList rows;
        const vh::db::DataSet &ds = dm->GlSupportGrp;
        for (int row = 0; row < ds.recordCount(); ++row) {
            const QString sign = ds.valueAt(row, ds.fieldByName("GRP").index()).asString().trimmed();
            if (!sign.isEmpty())
                rows << sign + ds.valueAt(row, ds.fieldByName("SZ").index()).asString();
        }
        return rows;
    }

    // Clicks the sign of the thickness row.
    void clickSign(const QString &sizeRow)
    {
        const vh::db::DataSet &ds = dm->GlSupportGrp;
        for (int row = 0; row < ds.recordCount(); ++row)
            if (ds.valueAt(row, ds.fieldByName("GRP").index()).asString().trimmed() +
                    ds.valueAt(row, ds.fieldByName("SZ").index()).asString() ==
                sizeRow) {
                emit page->DBGridEh8->clicked(page->DBGridEh8->model()->index(row, 0));
                return;
            }
        FAIL() << sizeRow.toStdString();
    }

    TGlassPage *page = nullptr;
};

} // namespace

// One thickness is unfolded at a time: unfolding another folds the first; its sign folds it again.
TEST_F(GlassPageTest, OneThicknessUnfoldedAtATime)
{
    EXPECT_EQ(sizeRows(), (QStringList{"+4", "+6", "+24"}));
    clickSign("+4");
    EXPECT_EQ(sizeRows(), (QStringList{"-4", "+6", "+24"}));
    EXPECT_GT(dm->GlSupportGrp.recordCount(), 3) << "the glass of 4 mm is listed";
    clickSign("+6");
    EXPECT_EQ(sizeRows(), (QStringList{"+4", "-6", "+24"}));
    clickSign("-6");
    EXPECT_EQ(sizeRows(), (QStringList{"+4", "+6", "+24"}));
    EXPECT_EQ(dm->GlSupportGrp.recordCount(), 3);
}

// On a thickness row the menu adds a thickness (0 or a cancel adds none), on a glass row a glass
// type with its abbreviation (both asked, an empty answer adds none).
TEST_F(GlassPageTest, AddThicknessOrGlassType)
{
    ASSERT_TRUE(dm->GlSupportGrp.locate("SZ", vh::db::Value(6)));
    page->UpdateMenu();
    EXPECT_EQ(page->SizeGlassItm->text(), "Добавить размер");
    ui.answerInput("0").answerInput(" 8 ");
    page->SizeGlassItm->trigger();
    page->SizeGlassItm->trigger();
    EXPECT_EQ(ui.inputs()[0].caption, "Добавить...");
    EXPECT_EQ(ui.inputs()[0].prompt, "Новый размер стекла:");
    EXPECT_EQ(ui.inputs()[0].value, "0");
    EXPECT_EQ(committed("select SZ from GLASS_SIZES where SZ in (0, 8)"), QStringList{"8"});
    EXPECT_EQ(sizeRows(), (QStringList{"+4", "+6", "+8", "+24"}));

    clickSign("+4");
    ASSERT_TRUE(dm->GlSupportGrp.locate("GRP", vh::db::Value(" ")) ||
                dm->GlSupportGrp.locate("GRP", vh::db::Value("")));
    page->UpdateMenu();
    EXPECT_EQ(page->SizeGlassItm->text(), "Добавить стекло");
    ui.answerInput("Триплекс").answerInput("").answerInput("Триплекс").answerInput("Т");
    page->SizeGlassItm->trigger();
    page->SizeGlassItm->trigger();
    EXPECT_EQ(committed("select DESCR, ABR from GLASS_TYPES where DESCR = 'Триплекс'"), QStringList{"Триплекс|Т"});
    EXPECT_EQ(sizeRows().first(), "-4") << "the unfolded thickness stays unfolded";
}

// A double click on the fillers asks for a new filler of the supplier.
TEST_F(GlassPageTest, DoubleClickAddsAFiller)
{
    ui.answerInput("Аргон");
    emit page->DBGridEh10->doubleClicked(page->DBGridEh10->model()->index(0, 1));
    dm->TrW.commitIfActive();
    EXPECT_EQ(ui.inputs()[0].caption, "Новое значение");
    EXPECT_EQ(ui.inputs()[0].prompt, "Заполнитель");
    EXPECT_EQ(committed("select count(*) from GLASS_FILLERS where DESCR = 'Аргон'"), QStringList{"1"});
}

// The page shows its four grids and the any-size button inside its tab, where the user sees them
// (they were left outside any window).
TEST_F(GlassPageTest, TheGridsLieOnThePage)
{
    QWidget *tab = form->Page(QStringLiteral("TabSheet4"));
    ASSERT_NE(tab, nullptr);
    for (QWidget *widget : std::initializer_list<QWidget *>{page->DBGridEh7, page->DBGridEh8, page->DBGridEh10,
                                                           page->DBGridEh9, page->btAnySize}) {
        SCOPED_TRACE(widget->objectName().toStdString());
        EXPECT_TRUE(tab->isAncestorOf(widget));
        EXPECT_TRUE(widget->isVisibleTo(tab));
    }
}
