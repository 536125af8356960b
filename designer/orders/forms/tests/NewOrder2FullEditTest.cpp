/*
 * Checks the order form when it is opened over a stored order instead of a new one. The fixture
 * gives the order names, an address and window counts, then shows the form with a pointer to a
 * head structure the test owns, so both the widgets and the copy behind them can be examined. From
 * there the tests cover the read-only names and their switches, the refusals for a missing right
 * or for payments, the way back from list to name, and which stage and values the form takes from
 * the copy.
 */
#include "designer/orders/forms/tests/NewOrder2FullFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTableWidget>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// An existing order of dealer "Клён" with provider's dealer "Окна-Сервис", managed by the demo
// manager, opened for editing over the main window's copy of its head.
class EditModeTest : public vh::test::NewOrder2FullTest {
protected:
    // The base class makes the order, so it must run before these updates use its number. The last
    // update names no order and therefore touches the P row of every stage.
    void SetUp() override
    {
        NewOrder2FullTest::SetUp();
        execute(QStringLiteral("update WINORDER set DEALERID = 21, PROV_DEAL_ID = 501 where ID = %1").arg(order));
        execute(QStringLiteral("update STAGE set CUSER_MAN = 'MANAGER', ADDRESS = 'ул. Лесная, 2' "
                               "where ORDERID = %1")
                    .arg(order));
        execute(QStringLiteral("update STAGE_WINNUM set WINNUM = 3 where MATERIAL = 'P'"));
    }

    // IsNewOrder and EditedHead have to be set before FormShow(), which works from them. make()
    // replaces the fixture's form, so a reference from an earlier call is dead afterwards, while
    // head keeps whatever the earlier form left in it.
    TFNewOrder2Full &editing()
    {
        TFNewOrder2Full &f = make();
        f.IsNewOrder = false;
        f.EditedHead = &head;
        f.FormShow();
        return f;
    }

    // Clicks a switch as the user does; the text of the box it showed, empty for none.
    QString press(QToolButton *toggle, bool refused)
    {
        // Messages pile up over the whole test, so a new one is recognised by the grown count and
        // not by the list being non-empty.
        const qsizetype before = ui.messages().size();
        if (refused)
            ui.answer(vh::ui::IdOk);
        // The message is raised inside click(), which is why its answer has to be queued
        // beforehand.
        toggle->click();
        return ui.messages().size() == before ? QString() : ui.messages().back().text;
    }

    // The form keeps a pointer to this copy; TearDown() releases the form before the fixture's
    // members are destroyed.
    TEditedOrderHead head;
};

} // namespace

TEST_F(EditModeTest, ShowsTheOrdersNamesReadOnlyWithTheirSwitches)
{
    execute(QStringLiteral("insert into WINORDER_WINNUM (WINORDER_ID, MATERIAL, WINNUM, WINNUM_NS) "
                           "values (%1, 'P', 3, 1)")
                .arg(order));
    execute(QStringLiteral("insert into WINORDER_WINNUM (WINORDER_ID, MATERIAL, WINNUM, WINNUM_NS) "
                           "values (%1, 'W', 2, 0)")
                .arg(order));
    host.GetPriceStruct().Set(TPriceFlag::iswhite, true);
    TFNewOrder2Full &f = editing();
    EXPECT_EQ(f.windowTitle().toStdString(), "Редактирование заказа");
    EXPECT_TRUE(f.teNumber->isReadOnly());
    EXPECT_TRUE(f.IsWhiteDB->isChecked()) << "taken from the order's money record, not the stored row";
    // The three groups use different widget classes, so they are held as QWidget and cast back
    // where text or the checked state is needed. A new row must really hold a QLineEdit and a
    // QToolButton there, because static_cast does not check.
    struct Shown {
        const char *what;
        QWidget *text, *list, *toggle;
        const char *name;
    };
    for (const Shown &s : {Shown{"dealer", f.LDealer, f.CBDealer, f.Chg_Dealer, "Клён"},
                           Shown{"provider's dealer", f.edProvDeal, f.cbProvDeal, f.btProvDeal, "Окна-Сервис"},
                           Shown{"manager", f.edManager, f.cbManager, f.btManager, "Соколов Иван Петрович"}}) {
        SCOPED_TRACE(s.what);
        EXPECT_FALSE(s.text->isHidden());
        EXPECT_TRUE(s.list->isHidden());
        EXPECT_FALSE(s.toggle->isHidden());
        EXPECT_FALSE(static_cast<QToolButton *>(s.toggle)->isChecked());
        EXPECT_EQ(static_cast<QLineEdit *>(s.text)->text().toStdString(), s.name);
    }
    // Column 1 holds the count and column 2 the non-standard windows, so the P row reads 3 and 1
    // and the W row starts with 2.
    ASSERT_EQ(f.gdWOrd->rowCount(), 2) << "the order's windows per material, in the materials' order";
    EXPECT_EQ(f.gdWOrd->item(0, 1)->text().toStdString(), "3");
    EXPECT_EQ(f.gdWOrd->item(0, 2)->text().toStdString(), "1");
    EXPECT_EQ(f.gdWOrd->item(1, 1)->text().toStdString(), "2");
    EXPECT_EQ(f.gdWOrd->editTriggers(), QAbstractItemView::NoEditTriggers);
}

// Taken together the cases separate the conditions: the dealer needs right 42 and an unpaid order,
// the provider's dealer needs the right but may change on a paid order, and the manager needs an
// unpaid order but not the right.
TEST_F(EditModeTest, SwitchesAskForRightsAndPayments)
{
    const QString noRight = QStringLiteral("Нет прав на выполнение операции.");
    struct Case {
        const char *what;
        // Index into the toggles, lists and texts arrays in the loop, which must keep this same
        // order.
        int toggle; // 0 dealer, 1 provider's dealer, 2 manager
        QList<int32_t> rights;
        bool paid;
        QString refusal; // empty: the list is shown for editing
    };
    const Case cases[] = {
        {"dealer without right 42", 0, {}, false, noRight},
        {"dealer of a paid order",
         0,
         {42},
         true,
         QStringLiteral("Нельзя сменить дилера у заказа по которому есть проплаты.")},
        {"dealer", 0, {42}, false, {}},
        {"provider's dealer without right 42", 1, {}, false, noRight},
        {"provider's dealer of a paid order", 1, {42}, true, {}},
        {"manager of a paid order",
         2,
         {42},
         true,
         QStringLiteral("Нельзя сменить ответственного менеджера у заказа, по которому есть проплаты.")},
        {"manager without right 42", 2, {}, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the payment of one case would carry over, and the plain "dealer" case after
        // the paid one would be refused.
        execute(QStringLiteral("delete from PAYLIST"));
        if (c.paid)
            execute(QStringLiteral("insert into PAYLIST (ORDERID, SUMMA) values (%1, 100)").arg(order));
        host.HeldRights = c.rights;
        TFNewOrder2Full &f = editing();
        QToolButton *toggles[] = {f.Chg_Dealer, f.btProvDeal, f.btManager};
        QWidget *lists[] = {f.CBDealer, f.cbProvDeal, f.cbManager};
        QWidget *texts[] = {f.LDealer, f.edProvDeal, f.edManager};
        EXPECT_EQ(press(toggles[c.toggle], !c.refusal.isEmpty()), c.refusal);
        const bool editing = c.refusal.isEmpty();
        // A refused switch must spring back up with the name still showing; an accepted one stays
        // down and swaps the name for the list. isHidden() reports a widget's own state even if
        // its window is not on screen.
        EXPECT_EQ(toggles[c.toggle]->isChecked(), editing);
        EXPECT_EQ(!lists[c.toggle]->isHidden(), editing);
        EXPECT_EQ(!texts[c.toggle]->isHidden(), !editing);
    }
}

TEST_F(EditModeTest, ReleasedSwitchesShowTheChosenNames)
{
    host.HeldRights = {42};
    TFNewOrder2Full &f = editing();
    f.Chg_Dealer->click();
    EXPECT_EQ(f.CBDealer->currentText().toStdString(), "Клён") << "the list starts on the shown dealer";
    // Takes whichever of the first two entries is not current, so the test does not depend on how
    // the list is sorted.
    const int other = f.CBDealer->currentIndex() == 0 ? 1 : 0;
    f.CBDealer->setCurrentIndex(-1);
    EXPECT_EQ(press(f.Chg_Dealer, true).toStdString(), "Не выбран дилер.");
    EXPECT_TRUE(f.Chg_Dealer->isChecked()) << "no dealer: the switch stays down";
    f.CBDealer->setCurrentIndex(other);
    EXPECT_EQ(press(f.Chg_Dealer, false), QString());
    EXPECT_EQ(f.LDealer->text(), f.CBDealer->itemText(other));
    EXPECT_TRUE(f.CBDealer->isHidden());

    // The same steps as for the dealer, but no answer is queued here because an empty choice is
    // accepted.
    f.btProvDeal->click();
    f.cbProvDeal->setCurrentIndex(-1);
    f.btProvDeal->click();
    EXPECT_EQ(f.edProvDeal->text(), QString()) << "the provider's dealer may be left empty";

    execute(QStringLiteral("insert into USERS (ID, LOGIN, FNAME, LNAME, DISABLED) values (7, 'SECOND', 'Анна', "
                           "'Белова', 0)"));
    execute(QStringLiteral("insert into RIGHTS_FOR_USR (USR, RGHT) values (7, 90)"));
    // Opened after the inserts so that its manager list can include the new user. It replaces the
    // form behind f, which must not be used below.
    TFNewOrder2Full &g = editing();
    g.btManager->click();
    // The list entries carry the login as their data, while the name shown is built from LNAME and
    // FNAME: "SECOND" is found and "Белова Анна" appears.
    g.cbManager->setCurrentIndex(g.cbManager->findData(QStringLiteral("SECOND")));
    g.btManager->click();
    EXPECT_EQ(g.edManager->text().toStdString(), "Белова Анна");
    EXPECT_TRUE(g.cbManager->isHidden());
}

TEST_F(EditModeTest, TheMainWindowsCopyIsTakenOnceAndShownUntilTheOrderIsSaved)
{
    TFNewOrder2Full &f = editing();
    // The copy was empty before the first showing, so everything checked here was filled in by
    // FormShow().
    ASSERT_EQ(head.Stages.size(), 1u);
    EXPECT_EQ(head.CurrentStageId, f.FirstStageId);
    EXPECT_EQ(head.Stages[0].Address.toStdString(), "ул. Лесная, 2");
    EXPECT_EQ(head.AliasName.toStdString(), "Клён");
    ASSERT_FALSE(head.StageWindows.empty());
    EXPECT_EQ(head.StageWindows[0].MaterialId.toStdString(), "P");
    EXPECT_EQ(head.StageWindows[0].WinNum, 3);

    // Edits of an earlier showing, not yet in the database.
    head.OrderHeadEdited = true;
    head.Stages[0].Address = QStringLiteral("пр. Мира, 5");
    head.Stages[0].Delivery.Floor = 4;
    head.StageWindows[0].WinNum = 6;
    head.DNumber = QStringLiteral("D-7");
    // With OrderHeadEdited set, a second showing must read from the copy: the window total becomes
    // 6 although the database still holds 3 for P.
    f.FormShow();
    EXPECT_EQ(f.edAddress->text().toStdString(), "пр. Мира, 5");
    EXPECT_TRUE(f.cbFloor->isChecked());
    EXPECT_EQ(f.GetFloor(), 4);
    EXPECT_EQ(f.GetWindowCount(), 6);
    EXPECT_EQ(f.edNumberD->text().toStdString(), "D-7");
    EXPECT_EQ(head.Stages[0].Address.toStdString(), "пр. Мира, 5") << "an edited copy is not refilled";
}

TEST_F(EditModeTest, TheMainWindowsCurrentStageIsShownAndStandsOut)
{
    // A second stage with its own designer order and window rows.
    execute(QStringLiteral("insert into STAGE (ID, ORDERID, STAGEPOS, ADDRESS, MAKEDATE) "
                           "values (gen_id(GEN_STAGE_ID, 1), %1, 2, 'ул. Новая, 9', CURRENT_DATE + 3)")
                .arg(order));
    // A subselect used as a value in the inserts below, because the new stage's ID comes from a
    // generator and is not known here yet.
    const QString second = QStringLiteral("(select ID from STAGE where ORDERID = %1 and STAGEPOS = 2)").arg(order);
    execute(QStringLiteral("insert into ORDERS (ID, DT_TM, STATE, MAN_ID, STAGE, ARCH) "
                           "values (gen_id(GEN_ORDERS_ID, 1), CURRENT_TIMESTAMP, 1000, %1, 2, 0)")
                .arg(second));
    execute(QStringLiteral("insert into STAGE_WINNUM (STAGE_ID, MATERIAL, WINNUM) select %1, ID, 8 from MATERIALS")
                .arg(second));
    vh::db::Statement st(base->TrW,
                         QStringLiteral("select ID from STAGE where ORDERID = %1 and STAGEPOS = 2").arg(order));
    st.execute();
    ASSERT_TRUE(st.fetch());
    const int32_t secondId = st.value(0).asInt();
    base->TrW.commit();

    // Set before the form is shown, with the rest of the copy still empty: FormShow() must respect
    // the chosen stage and fill in the others around it.
    head.CurrentStageId = secondId;
    TFNewOrder2Full &f = editing();
    EXPECT_NE(f.FirstStageId, secondId) << "the stage parameters stay with the first stage";
    EXPECT_EQ(f.edAddress->text().toStdString(), "ул. Новая, 9");
    // Each material got a row of 8, yet the total is 8 + 8 = 16, so materials other than P and W
    // must not add to it.
    EXPECT_EQ(f.GetWindowCount(), 16) << "the current stage's window rows, P 8 and W 8";
    ASSERT_EQ(f.cxGrid1->rowCount(), 2);
    ASSERT_EQ(head.Stages.size(), 2u);
    // Grid rows and head.Stages share one order, so the same index serves both, and the bold font
    // must follow the current stage's ID.
    for (int row = 0; row < 2; ++row)
        EXPECT_EQ(f.cxGrid1->item(row, 0)->font().bold(), head.Stages[row].Id == secondId) << row;
}
