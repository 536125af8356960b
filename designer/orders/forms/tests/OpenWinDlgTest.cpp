/*
 * Tests the choice of an order from the list, including the shortcuts that skip the dialog and the
 * creation of a new order. Opening goes through OpenOrders, which runs modally; the fixture's
 * helper queues the closing result and an optional action for the time the dialog is open. What
 * the user may see depends on the rights held by the fake host and ends up in the query's ONLY_MY
 * parameter. Creating an order is handed to callbacks, which the tests replace.
 */
#include "designer/orders/forms/OpenWinDlg.h"

#include "designer/core/StartupFlags.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/orders/tests/FakeOrderHost.h"
#include "platform/db/Statement.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The order choice over the demo database's order list.
class OpenWinDlgTest : public vh::test::OVBaseFixture {
protected:
    void SetUp() override
    {
        OVBaseFixture::SetUp();
        create();
        dialog = std::make_unique<TOpenWinDlg>(*base, host);
    }
    void TearDown() override
    {
        // Both flags are global, so one left set by a failed test would make the next one skip its
        // dialog.
        AutomationMode = false;
        OrderFromCommandLine = false;
        dialog.reset();
        OVBaseFixture::TearDown();
    }

    void execute(const QString &sql)
    {
        vh::db::Statement st(base->TrW, sql);
        // The text is meant literally, so nothing in it is taken for a parameter.
        st.setParamCheck(false);
        st.execute();
        // Committed at once so that the list, read in another transaction, can find the row.
        base->TrW.commit();
    }

    // Runs OpenOrders, closing the dialog with result after fill.
    bool open(int result, std::function<void()> fill = {})
    {
        // The action is captured by value because it runs later, inside OpenOrders. An empty one
        // is skipped, since calling it would throw.
        ui.answerModal(result, [fill](QObject *) {
            if (fill)
                fill();
        });
        return dialog->OpenOrders();
    }

    // Reads the filter actually handed to the query, which the check box alone would not prove.
    int32_t onlyMy() const { return base->LocOrders.param(QStringLiteral("ONLY_MY")).asInt(); }

    FakeOrderHost host;
    std::unique_ptr<TOpenWinDlg> dialog;
};

} // namespace

// Automation and the command line's order have chosen the order before: no dialog, no new order.
TEST_F(OpenWinDlgTest, AutomationAndTheCommandLineChooseAtOnceWithoutTheDialog)
{
    for (bool *flag : {&AutomationMode, &OrderFromCommandLine}) {
        *flag = true;
        // Ticked beforehand, so that finding it cleared shows that OpenOrders did it.
        dialog->CreateNew->setChecked(true);
        EXPECT_TRUE(dialog->OpenOrders());
        EXPECT_FALSE(dialog->CreateNew->isChecked());
        EXPECT_TRUE(ui.forms().isEmpty());
        *flag = false;
    }
}

TEST_F(OpenWinDlgTest, OtherUsersOrdersNeedRight43)
{
    // With the right the box starts ticked and ONLY_MY is 0, so the orders of all users are
    // listed.
    host.HeldRights = {43};
    EXPECT_TRUE(open(QDialog::Accepted, [this] {
        EXPECT_TRUE(dialog->cxCheckBox1->isChecked());
        EXPECT_EQ(onlyMy(), 0);
    }));
    EXPECT_EQ(base->LocOrders.param(QStringLiteral("ORD_BY")).asString().toStdString(), "NUMBER");

    // The same dialog is opened again, so the right has to be asked for at each opening and not
    // remembered.
    host.HeldRights = {};
    EXPECT_FALSE(open(QDialog::Rejected, [this] {
        EXPECT_FALSE(dialog->cxCheckBox1->isChecked());
        EXPECT_EQ(onlyMy(), 1);
        // Queued before the click, which raises the message box. Afterwards the box must have gone
        // back by itself and the filter must still be 1.
        ui.answer(vh::ui::IdOk);
        dialog->cxCheckBox1->click();
    }));
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_EQ(ui.messages().back().text.toStdString(), "Нет прав на выполнение операции.");
    EXPECT_EQ(ui.messages().back().caption.toStdString(), "Ограничение доступа");
    EXPECT_FALSE(dialog->cxCheckBox1->isChecked());
    EXPECT_EQ(onlyMy(), 1) << "the list stays the user's own";
}

TEST_F(OpenWinDlgTest, CommentsShowCarriageReturnsAsBlanksAndDealersByName)
{
    // Character 13 followed by 10 is stored in the middle of the name. The dealer is given by
    // number only, so its name in the list has to be looked up.
    execute(QStringLiteral("insert into ORDERS (ID, NUMBER, DEALER, CUST_NAME, ARCH) values (gen_id(GEN_ORDERS_ID, 1), "
                           "'T-1', 21, 'a' || ascii_char(13) || ascii_char(10) || 'b', 0)"));
    host.HeldRights = {43};
    open(QDialog::Accepted, [this] {
        const QAbstractItemModel *model = dialog->tvOpenOrder->model();
        // Searches for the row by number because the demo database has orders of its own. The
        // assertion afterwards stops the handler before a missing row is read.
        int row = 0;
        while (row < model->rowCount() && model->index(row, 0).data().toString() != QLatin1String("T-1"))
            ++row;
        ASSERT_LT(row, model->rowCount());
        // Only the carriage return turns into a blank, the line feed stays: "a", 13, 10, "b"
        // becomes "a \nb".
        EXPECT_EQ(model->index(row, 6).data().toString(), QStringLiteral("a \nb"));
        EXPECT_EQ(model->index(row, 2).data().toString().toStdString(), "Розница «Клён»") << "the dealer by name";
        EXPECT_EQ(model->headerData(6, Qt::Horizontal).toString().toStdString(), "Комментарии");
    });
}

TEST_F(OpenWinDlgTest, ANewOrderIsCreatedAndChosenByItsStage)
{
    int32_t stage = 0;
    int created = 0;
    // With this set the creation callback is told that the order comes from an offer.
    dialog->CommPropOpen = true;
    // Does what the application would do: creates the order, looks up its first stage and commits,
    // so that the list can find the stage afterwards.
    dialog->CreateOrderRecord = [&](QString &, bool fromOffer) {
        ++created;
        EXPECT_TRUE(fromOffer);
        vh::db::Statement order(base->TrW, QStringLiteral("execute procedure CREATE_NEW_ORDER"));
        order.execute();
        const int32_t id = order.value(QStringLiteral("ID")).asInt();
        vh::db::Statement first(base->TrW, QStringLiteral("select ID from STAGE where ORDERID = :ID"));
        first.setParam(QStringLiteral("ID"), id);
        first.execute();
        first.fetch();
        stage = first.value(0).asInt();
        base->TrW.commit();
        return true;
    };
    dialog->CreatedStageId = [&] { return stage; };
    open(QDialog::Rejected); // the list as the user sees it
    dialog->CreateNew->setChecked(true);
    EXPECT_FALSE(dialog->tvOpenOrder->isEnabled()) << "the list takes nothing while a new order is asked for";

    // The question comes before the callback, so No must leave the counter at 0.
    ui.answer(vh::ui::IdNo);
    dialog->cxButton1->click();
    EXPECT_EQ(created, 0);
    EXPECT_TRUE(dialog->CreateNew->isChecked()) << "No leaves the dialog as it was";
    EXPECT_EQ(ui.messages().back().text.toStdString(), "Вы действительно хотите создать новый заказ?");

    ui.answer(vh::ui::IdYes);
    dialog->cxButton1->click();
    EXPECT_EQ(created, 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The list is positioned by the new order's stage, not by its order id.
    EXPECT_EQ(base->LocOrders.fieldByName(QStringLiteral("MAN_ID")).asInteger(), stage);

    dialog->CreateOrderRecord = [](QString &, bool) { return false; };
    ui.answer(vh::ui::IdYes);
    dialog->cxButton1->click();
    EXPECT_EQ(dialog->result(), vh::ui::IdNo) << "a failed creation closes the dialog with No";
}

TEST_F(OpenWinDlgTest, EnterInTheListChoosesTheRow)
{
    // Opened once and rejected to fill the list, so the Accepted below can only come from the key.
    open(QDialog::Rejected);
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    QTest::keyClick(dialog->tvOpenOrder, Qt::Key_Return);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}
