#include "catalog/materials/VodootlDM.h"
#include "catalog/materials/VodootlFrm.h"

#include "testsupport/CatalogTest.h"

#include <QAction>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

using namespace vh::ui;

// Sill kinds: "Отлив A" white (9801, and 9802 of another sill purpose), "Отлив B" white (9803) and
// "Отлив C" white (9804), whose kind belongs to the group 9901 with one picture.
class VodootlTest : public vh::test::CatalogTest {
protected:
    void SetUp() override
    {
        CatalogTest::SetUp();
        QStringList rows;
        const std::tuple<int, const char *, const char *> kinds[] = {
            {9801, "Отлив A", "OTLV"}, {9802, "Отлив A", "OTLS"}, {9803, "Отлив B", "OTLV"}, {9804, "Отлив C", "OTLV"}};
        for (auto [id, descr, purp] : kinds)
            rows << QString("insert into PROFILE (ID, DESCR, PURP, COLOR_ID, UN_USE) values (%1, '%2', '%3', 1, 0)")
                        .arg(id)
                        .arg(descr, purp);
        rows << "insert into VODOTL_GRP (ID) values (9901)"
             << "insert into VODOTL_COMP (VOD_GRP, VODOTL, CHK) values (9901, 9804, 1)"
             << "insert into VODOTL_PIC (ID, GRP_ID, DESCR) values (9911, 9901, 'Вид C')";
        prepare(rows);
        start();
        sills = std::make_unique<TVodootlDM>(*dm);
        form = std::make_unique<TVodootlFrm>(*dm, *sills);
    }

    void TearDown() override
    {
        form.reset();
        sills.reset();
        CatalogTest::TearDown();
    }

    int row(const char *descr) const
    {
        for (int r = 0; r < form->tvKinds->rowCount(); ++r)
            if (form->tvKinds->item(r, 0)->text() == descr)
                return r;
        return -1;
    }

    bool ticked(const char *descr) const { return form->tvKinds->item(row(descr), 1)->checkState() == Qt::Checked; }

    std::unique_ptr<TVodootlDM> sills;
    std::unique_ptr<TVodootlFrm> form;
};

} // namespace

// A sill without a group: no pictures, itself a ticked member; a picture added with a cancelled
// file dialog is kept as "Новая" without bytes (and cannot be deleted); saving creates the group,
// the membership and the picture.
TEST_F(VodootlTest, AGroupIsCreatedOnSaving)
{
    form->LoadSill(9801);
    EXPECT_EQ(form->GroupId(), -1);
    EXPECT_EQ(form->lbPictures->count(), 0);
    EXPECT_TRUE(ticked("Отлив A"));
    EXPECT_FALSE(ticked("Отлив B"));
    EXPECT_FALSE(form->Modified());

    ui.answerModal(mrCancel);
    form->AddPicture();
    ASSERT_EQ(form->lbPictures->count(), 1);
    EXPECT_EQ(form->lbPictures->item(0)->text(), "Новая");
    EXPECT_FALSE(form->miDelete->isEnabled());
    form->DeletePicture();
    EXPECT_EQ(form->lbPictures->count(), 1);

    form->SaveGroup();
    EXPECT_FALSE(form->Modified());
    const QStringList group = committed("select VOD_GRP, CHK from VODOTL_COMP where VODOTL = 9801");
    ASSERT_EQ(group.size(), 1);
    const QString id = group[0].section('|', 0, 0);
    EXPECT_EQ(group[0], id + "|1");
    EXPECT_EQ(committed("select count(*) from VODOTL_GRP where ID = " + id), QStringList({"1"}));
    EXPECT_EQ(committed("select DESCR, coalesce(octet_length(PIC), -1) from VODOTL_PIC where GRP_ID = " + id),
              QStringList({"Новая|-1"}));

    // The sill of the other purpose is of the same kind: it opens the same group.
    form->LoadSill(9802);
    EXPECT_EQ(QString::number(form->GroupId()), id);
}

// Ticking a kind of another group asks first; unticking a member keeps its link with CHK 0;
// renaming to the same name changes nothing, to another name marks the group changed.
TEST_F(VodootlTest, MembersAndNames)
{
    form->LoadSill(9804);
    EXPECT_EQ(form->GroupId(), 9901);
    ASSERT_EQ(form->lbPictures->count(), 1);
    EXPECT_EQ(form->lbPictures->currentRow(), 0);
    EXPECT_TRUE(ticked("Отлив C"));

    form->lbPictures->setCurrentRow(0);
    form->StartRename();
    form->FinishRename();
    EXPECT_FALSE(form->Modified()) << "the same name";
    form->StartRename();
    form->edRename->setText("Вид C2");
    form->FinishRename();
    EXPECT_TRUE(form->Modified());

    form->LoadSill(9801);
    ui.answer(IdNo);
    form->ToggleKind(row("Отлив C"));
    EXPECT_EQ(ui.messages().constLast().text, "Для выбранных водоотливов уже назначен рисунок. Изменить?");
    EXPECT_EQ(ui.messages().constLast().defaultButton(), 1) << "No is the default";
    EXPECT_FALSE(ticked("Отлив C")) << "not in this editor's group";
    EXPECT_FALSE(form->Modified());

    form->LoadSill(9804);
    form->ToggleKind(row("Отлив C"));
    EXPECT_FALSE(ticked("Отлив C"));
    form->SaveGroup();
    EXPECT_EQ(committed("select VOD_GRP, CHK from VODOTL_COMP where VODOTL = 9804"), QStringList({"9901|0"}));
    EXPECT_EQ(committed("select DESCR from VODOTL_PIC where ID = 9911"), QStringList({"Вид C"}))
        << "the rename went with the reload";
}

// After another catalog's change the flashing button appears, and saving is refused with the
// warning until it has reloaded the group.
TEST_F(VodootlTest, AnotherUsersChangeBlocksSaving)
{
    form->LoadSill(9804);
    form->show();
    form->ToggleKind(row("Отлив B"));
    EXPECT_FALSE(form->btNotify->isEnabled());
    prepare({"update VODOTL_PIC set DESCR = 'Вид другого' where ID = 9911"});
    for (int i = 0; i < 100 && !form->btNotify->isEnabled(); ++i)
        wait(50);
    ASSERT_TRUE(form->btNotify->isEnabled());
    wait(1100);
    EXPECT_TRUE(form->btNotify->isVisible()) << "the timer shows the enabled button";

    ui.answer(IdYes).answer(IdOk);
    EXPECT_FALSE(form->CloseQuery());
    EXPECT_EQ(ui.messages().constLast().text,
              "Были изменения водоотливов другим пользователем! Необходимо обновить информацию");
    EXPECT_TRUE(committed("select ID from VODOTL_COMP where VODOTL = 9803").isEmpty());

    form->btNotifyClick();
    EXPECT_FALSE(form->btNotify->isEnabled());
    EXPECT_FALSE(form->Modified()) << "the reload drops the change";
    EXPECT_EQ(form->lbPictures->item(0)->text(), "Вид другого");
    form->ToggleKind(row("Отлив B"));
    ui.answer(IdYes);
    EXPECT_TRUE(form->CloseQuery());
    EXPECT_EQ(committed("select VOD_GRP, CHK from VODOTL_COMP where VODOTL = 9803"), QStringList({"9901|1"}));
}

// A group generator that gives no number above 0: the save is undone and says so; the changes stay.
TEST_F(VodootlTest, NoGroupNumberSavesNothing)
{
    prepare({"set generator GEN_VODOTL_GRP_ID to -10"});
    const QStringList groupsBefore = committed("select count(*) from VODOTL_GRP");
    form->LoadSill(9803);
    form->ToggleKind(row("Отлив A"));
    ui.answer(IdOk);
    form->SaveGroup();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "Не удалось получить номер новой группы водоотливов.");
    EXPECT_TRUE(form->Modified());
    EXPECT_EQ(form->GroupId(), -1);
    EXPECT_EQ(committed("select count(*) from VODOTL_GRP"), groupsBefore);
    EXPECT_TRUE(committed("select ID from VODOTL_COMP where VODOTL in (9801, 9803)").isEmpty());
}
