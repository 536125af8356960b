/*
 * Exercises the print manager dialog and the menu item it lists, with message boxes answered from
 * a script. The fixture builds a menu whose run callbacks write the document's name and the
 * current preview flag to runs, so a test can read there what was printed, in which order and in
 * which mode. The second constructor argument picks the mode: 0 prints, 1 keeps one tick, 2 lets
 * several lines be chosen. A reply is queued with ui.answer before the action that raises the
 * message.
 */
#include "designer/reports/forms/PrintMngFrm.h"
#include "designer/reports/forms/DocumentItem.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// The documents menu: three documents and an entry of another kind between them.
class PrintManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char *name : {"Счет", "Договор", "Акт"}) {
            auto *item = new TDocumentItem(QString::fromUtf8(name), &menu);
            // The entry is written before the throw, so a failing document still appears in runs.
            item->SetRun([this, item] {
                runs << QStringLiteral("%1 preview=%2").arg(item->text()).arg(preview);
                if (item->text() == failing)
                    throw std::runtime_error("шаблон не найден");
            });
            items << item;
        }
        items.insert(1, new QAction("Добавить...", &menu));
    }

    void tick(TPrintMngFrm &form, int line, bool on)
    {
        form.chLstDoc->item(line)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    vh::ui::ScriptedUi ui;
    QObject menu;
    QList<QAction *> items;
    QStringList runs;
    QString failing;
    bool preview = true;
};

TEST_F(PrintManagerTest, ListsDocumentItemsInMenuOrderWithModeCaptions)
{
    TPrintMngFrm printing(nullptr, 0, items, &preview);
    ASSERT_EQ(printing.chLstDoc->count(), 3);
    EXPECT_EQ(printing.chLstDoc->item(1)->text(), "Договор");
    EXPECT_EQ(printing.windowTitle(), "Менеджер печати");
    EXPECT_EQ(printing.btPrint->text(), "Печать");
    EXPECT_EQ(printing.btClose->text(), "Закрыть");
    TPrintMngFrm choosing(nullptr, 2, items);
    EXPECT_EQ(choosing.btPrint->text(), "ОК");
    EXPECT_EQ(choosing.btClose->text(), "Отмена");
    EXPECT_TRUE(choosing.Label1->isHidden());
}

TEST_F(PrintManagerTest, ModeOneKeepsOneTick)
{
    TPrintMngFrm form(nullptr, 1, items);
    tick(form, 0, true);
    tick(form, 2, true);
    EXPECT_EQ(form.GetCheckedNames(), QStringList({"Акт"}));
    tick(form, 2, false);
    EXPECT_TRUE(form.GetCheckedNames().isEmpty());
    // Several lines stay ticked in mode 2.
    TPrintMngFrm several(nullptr, 2, items);
    tick(several, 0, true);
    tick(several, 2, true);
    EXPECT_EQ(several.GetCheckedNames(), QStringList({"Счет", "Акт"}));
}

TEST_F(PrintManagerTest, CheckDocsTicksKnownNamesOnly)
{
    TPrintMngFrm form(nullptr, 2, items);
    // The names are given out of menu order and one is unknown; the result follows the menu and
    // leaves the unknown name out.
    form.CheckDocs({"Акт", "Нет такого", "Счет"});
    const std::vector<TPrintMngFrm::TCheckedDoc> docs = form.GetCheckedDocs();
    ASSERT_EQ(docs.size(), 2u);
    EXPECT_EQ(docs[0].Name, "Счет");
    EXPECT_EQ(docs[0].Item, items[0]);
    EXPECT_EQ(docs[1].Item, items[3]);
    form.btPrint->click();
    EXPECT_EQ(form.result(), vh::ui::mrOk);
    EXPECT_TRUE(runs.isEmpty()) << "choosing prints nothing";
}

TEST_F(PrintManagerTest, PrintsTickedDocumentsDirectlyAndComesBackAfterAnError)
{
    TPrintMngFrm form(nullptr, 0, items, &preview);
    form.CheckDocs({"Счет", "Акт"});
    form.btPrint->click();
    // The shared flag starts as true, yet the callbacks see 0: the form clears it while printing
    // and puts it back afterwards.
    EXPECT_EQ(runs, QStringList({"Счет preview=0", "Акт preview=0"}));
    EXPECT_TRUE(preview);

    runs.clear();
    failing = "Договор";
    // CheckDocs adds to the ticks already set, so Счет and Акт are still ticked and Акт is the one
    // not reached.
    form.CheckDocs({"Договор"});
    ui.answer(vh::ui::IdOk);
    form.btPrint->click();
    EXPECT_EQ(runs, QStringList({"Счет preview=0", "Договор preview=0"})) << "the error ends the loop";
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "шаблон не найден");
    EXPECT_TRUE(preview);
    EXPECT_TRUE(form.btPrint->isEnabled());
    EXPECT_TRUE(form.btClose->isEnabled());
    EXPECT_TRUE(form.Label1->isHidden());
}

TEST(DocumentItem, DisabledUntilItHasARunAndShowsItsErrors)
{
    vh::ui::ScriptedUi ui;
    TDocumentItem item("Счет", nullptr);
    EXPECT_FALSE(item.isEnabled());
    item.SetRun([] { throw std::runtime_error("нет данных"); });
    EXPECT_TRUE(item.isEnabled());
    ui.answer(vh::ui::IdOk);
    item.trigger();
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages()[0].text, "нет данных");
    // Run passes the exception on to its caller, whereas trigger turned it into a message above.
    EXPECT_THROW(item.Run(), std::runtime_error);
}

} // namespace
