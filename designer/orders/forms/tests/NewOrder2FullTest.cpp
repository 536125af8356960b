/*
 * Drives the order form through its own widgets and public methods, then checks what it shows, the
 * price it sets, the messages it raises and what it hands to the calendar. show() gives each test
 * a form to work on, and the fixture's form pointer ends its life when reset. Rows altered with
 * execute() are written before show(), so the form meets them when it opens. Replies are queued
 * with ui.answer() before the action that raises the message, and ui.messages() keeps the log that
 * the checks read afterwards.
 */
#include "designer/orders/forms/tests/NewOrder2FullFixture.h"

#include "designer/orders/forms/CalendarFrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <tinyxml.h>

using vh::test::NewOrder2FullTest;

TEST_F(NewOrder2FullTest, ShowsANewOrderWithItsSwitchesAndLists)
{
    TFNewOrder2Full &f = show();
    EXPECT_EQ(f.windowTitle().toStdString(), "Новый заказ");
    EXPECT_FALSE(f.teNumber->isReadOnly()) << "SYNC_MODE 0 lets the number be typed";
    EXPECT_EQ(f.IsWhiteDB->text().toStdString(), "Безнал");
    EXPECT_EQ(f.FabPeriod, 1);
    EXPECT_TRUE(f.DatesEq);
    EXPECT_TRUE(f.lcReadyTime->isEnabled());
    EXPECT_TRUE(f.cbCharge->isEnabled());
    EXPECT_GT(f.FirstStageId, 0);
    EXPECT_EQ(f.cxGrid1->rowCount(), 1) << "a new order has its first stage";
    EXPECT_FALSE(f.cxGrid1->isEnabled());
    // The box is switched on and off again, so a green background that was set once and then stuck
    // would fail the second colour check.
    f.IsWhiteDB->setChecked(true);
    EXPECT_EQ(f.IsWhiteDB->palette().color(QPalette::Window), QColor(0, 255, 0));
    f.IsWhiteDB->setChecked(false);
    EXPECT_NE(f.IsWhiteDB->palette().color(QPalette::Window), QColor(0, 255, 0));
    EXPECT_EQ(f.lcReadyTime->count(), 3);
    EXPECT_FALSE(f.DOurCar->isEnabled()) << "no dealer chosen yet";
    // The comparison state starts as a copy of ShownState and is then overwritten from the
    // widgets. Fields that TakeHeadState() doesn't write stay equal, so a difference can come only
    // from a value the form shows otherwise than it was loaded.
    EXPECT_FALSE(HeadStateDiffers(f.ShownState, [&] {
        TOrderHeadState state = f.ShownState;
        TakeHeadState(f.HeadValues(), state);
        return state;
    }()));
}

TEST_F(NewOrder2FullTest, TheDealerNumberRowFollowsTheDealer)
{
    TFNewOrder2Full &f = show();
    struct Case {
        const char *dealer;
        bool numbered;
    };
    for (const Case &c : {Case{"Клён", true}, Case{"", false}}) {
        SCOPED_TRACE(c.dealer);
        // findText() gives -1 when no item matches, and setCurrentIndex(-1) clears the selection.
        // The empty name therefore means "no dealer" whether or not the list holds a blank item.
        const int index = f.CBDealer->findText(QString::fromUtf8(c.dealer));
        f.CBDealer->setCurrentIndex(index);
        EXPECT_EQ(f.DealerNumbered, c.numbered);
        // isHidden() reads the widget's own flag, while isVisible() would also be false for a
        // shown row whose window isn't on the screen.
        EXPECT_EQ(!f.edNumberD->isHidden(), c.numbered);
        EXPECT_EQ(!f.lbNumberD->isHidden(), c.numbered);
    }
    f.CBDealer->setCurrentIndex(f.CBDealer->findText(QStringLiteral("Клён")));
    EXPECT_TRUE(f.DOurCar->isEnabled()) << "a chosen dealer opens the delivery";
    EXPECT_FALSE(f.edNumberD->isReadOnly());
    EXPECT_FALSE(f.Chg_DNumber->isChecked()) << "the switch stays up, so OK is not refused";
    // An unchecked switch goes with two different states: the number is editable right after the
    // dealer is chosen, but read-only once the switch has been pressed and released. Both clicks
    // are needed to tell these apart.
    f.Chg_DNumber->click();
    EXPECT_FALSE(f.edNumberD->isReadOnly()) << "the switch pressed";
    f.Chg_DNumber->click();
    EXPECT_TRUE(f.edNumberD->isReadOnly()) << "the switch released";
    // Picks some other dealer without relying on the list order: index 0, or index 1 when the
    // numbered dealer itself sits at 0.
    const int other = f.CBDealer->findText(QStringLiteral("Клён")) == 0 ? 1 : 0;
    f.CBDealer->setCurrentIndex(other);
    EXPECT_FALSE(f.DealerNumbered) << f.CBDealer->currentText().toStdString();
    EXPECT_TRUE(f.edNumberD->isHidden());
}

TEST_F(NewOrder2FullTest, ModeWithoutProductionStartHidesItsDateAndTheManager)
{
    for (int32_t mode : {0, 1}) {
        SCOPED_TRACE(mode);
        // The mode has to be in place before show(), because the checks look at the form as it
        // opens and nothing refreshes it afterwards.
        MODE_DNP = mode;
        TFNewOrder2Full &f = show();
        EXPECT_EQ(!f.DB3->isHidden(), mode == 1);
        EXPECT_EQ(!f.lbManager->isHidden(), mode == 1);
        EXPECT_EQ(!f.cbManager->isHidden(), mode == 1);
    }
}

TEST_F(NewOrder2FullTest, OwnTransportAsksBeforeAManualDeliveryPriceGoes)
{
    struct Case {
        int answer;
        float kept;
    };
    // The reply decides whether the manual price survives: No keeps 700, Yes lets it be replaced,
    // which gives 0 here.
    for (const Case &c : {Case{vh::ui::mrNo, 700}, Case{vh::ui::mrYes, 0}}) {
        SCOPED_TRACE(c.answer);
        TFNewOrder2Full &f = show();
        price().Set(TPriceAmount::delivery, 700);
        // The flag marks the delivery price as set by hand; the amount and the flag together set
        // up the situation the question is about.
        price().Set(TPriceFlag::is_change_delivery, true);
        ui.answer(c.answer);
        // Inverting the current state guarantees a real change, since setChecked() with the same
        // value emits no signal and would raise no question.
        f.DOurCar->setChecked(!f.DOurCar->isChecked());
        EXPECT_EQ(ui.messages().back().text.toStdString(),
                  "За доставку назначена цена.\nПодставить цену автоматически?");
        EXPECT_EQ(price().Get(TPriceAmount::delivery), c.kept);
    }
}

TEST_F(NewOrder2FullTest, LoadingOfANewOrderClearsItsPriceWithoutAQuestion)
{
    TFNewOrder2Full &f = show();
    // Both directions of the switch must clear the price. The amounts and the flag are set again
    // in each pass because the pass before has just zeroed them.
    for (bool checked : {true, false}) {
        price().Set(TPriceAmount::charge, 300);
        price().Set(TPriceAmount::charge_kons, 200);
        price().Set(TPriceFlag::is_change_charge, true);
        f.cbCharge->setChecked(checked);
        EXPECT_EQ(price().Get(TPriceAmount::charge), 0);
        EXPECT_EQ(price().Get(TPriceAmount::charge_kons), 0);
        EXPECT_FALSE(price().Get(TPriceFlag::is_change_charge));
    }
    // No reply was queued in this test, and the empty log proves that neither toggle asked,
    // although the charge was flagged as changed by hand.
    EXPECT_TRUE(ui.messages().isEmpty());
}

TEST_F(NewOrder2FullTest, TheFloorTakesOneToFiftyNine)
{
    TFNewOrder2Full &f = show();
    f.cbFloor->setChecked(true);
    EXPECT_TRUE(f.edFloor->isEnabled());
    EXPECT_EQ(f.edFloor->text().toStdString(), "1");
    struct Case {
        const char *text;
        bool accepted;
    };
    // The limits are tried from both sides: 1 and 59 pass, 0 and 60 don't. A trailing space is
    // refused too, so "5 " isn't quietly trimmed to 5.
    for (const Case &c : {Case{"1", true}, Case{"59", true}, Case{"0", false}, Case{"60", false}, Case{"5 ", false},
                          Case{"x", false}}) {
        SCOPED_TRACE(c.text);
        QString text = QString::fromUtf8(c.text);
        int pos = 0;
        // A validator may also answer Intermediate for text that could still become valid.
        // Comparing with Acceptable counts that as a refusal, the same as Invalid.
        EXPECT_EQ(f.edFloor->validator()->validate(text, pos) == QValidator::Acceptable, c.accepted);
    }
    f.edFloor->setText(QStringLiteral("7"));
    EXPECT_EQ(f.GetFloor(), 7);
    // The field had held 7, so the 0 comes from the switch: with it off, GetFloor() doesn't report
    // the typed floor.
    f.cbFloor->setChecked(false);
    EXPECT_EQ(f.GetFloor(), 0);
}

TEST_F(NewOrder2FullTest, EnterWalksTheTags)
{
    TFNewOrder2Full &f = show();
    // Keyboard focus needs an active window, so the form is really put on the screen here. If
    // activation fails the test stops, as every focus check below would fail for that reason
    // alone.
    f.show();
    QApplication::setActiveWindow(&f);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    struct Case {
        QLineEdit *from;
        QWidget *to;
    };
    // Enter moves along the three notes and stays on the third, which is why that case names the
    // same field twice. The last case covers a separate pair of fields.
    for (const Case &c : {Case{f.edNote1, f.edNote2}, Case{f.edNote2, f.edNote3}, Case{f.edNote3, f.edNote3},
                          Case{f.edFIO, f.edKontData}}) {
        SCOPED_TRACE(c.from->property("Tag").toInt());
        c.from->setFocus();
        QTest::keyClick(c.from, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), c.to);
    }
}

TEST_F(NewOrder2FullTest, WindowCountsByMaterial)
{
    // Each material gets its own numbers so that a wrong sum shows. The window count is P + W = 3
    // + 2 = 5 and the non-standard count 1 + 0 = 1. Aluminium reports A alone, 4, and the 9s of V
    // would stand out in any total that took them in.
    execute(QStringLiteral("update STAGE_WINNUM set WINNUM = 3, WINNUM_NS = 1 where MATERIAL = 'P'"));
    execute(QStringLiteral("update STAGE_WINNUM set WINNUM = 2, WINNUM_NS = 0 where MATERIAL = 'W'"));
    execute(QStringLiteral("update STAGE_WINNUM set WINNUM = 4, WINNUM_NS = 2 where MATERIAL = 'A'"));
    execute(QStringLiteral("update STAGE_WINNUM set WINNUM = 9, WINNUM_NS = 9 where MATERIAL = 'V'"));
    TFNewOrder2Full &f = show();
    EXPECT_EQ(f.GetWindowCount(), 5);
    EXPECT_EQ(f.GetNonStdWindowCount(), 1);
    EXPECT_EQ(f.GetAluWindowCount(), 4);
}

TEST_F(NewOrder2FullTest, AnUnloadDateChangeChangesTheHeadState)
{
    TFNewOrder2Full &f = show();
    // ShownState stays as the reference while this copy is refilled from the widgets before each
    // comparison, first untouched and then with the new unload date.
    TOrderHeadState now = f.ShownState;
    TakeHeadState(f.HeadValues(), now);
    EXPECT_FALSE(HeadStateDiffers(f.ShownState, now));
    f.DB2->setText(QStringLiteral("15.03.2031"));
    TakeHeadState(f.HeadValues(), now);
    EXPECT_TRUE(HeadStateDiffers(f.ShownState, now));
    // Days are counted from 30.12.1899: 1 January 2031 is day 47849, and 73 days later, on 15
    // March, the count is 47922.
    EXPECT_EQ(now.UnloadDay, 47922);
}

TEST_F(NewOrder2FullTest, LinkedDatesFollowTheChangedSide)
{
    // Selects a period by the id stored with the item, not by its position, so the test doesn't
    // depend on the order of the list.
    const auto period = [](QComboBox *box, int32_t id) { box->setCurrentIndex(box->findData(id)); };
    {
        SCOPED_TRACE("ready period 3 on D gives unload D + 1, period 1");
        TFNewOrder2Full &f = show();
        f.DB1->setText(QStringLiteral("10.03.2031"));
        period(f.lcReadyTime, 3);
        EXPECT_EQ(f.DB2->text().toStdString(), "11.03.2031");
        EXPECT_EQ(f.lcDelivTime->currentData().toInt(), 1);
    }
    {
        SCOPED_TRACE("unload period 1 on D gives make D - 1, period 3");
        TFNewOrder2Full &f = show();
        f.DB2->setText(QStringLiteral("10.03.2031"));
        period(f.lcDelivTime, 1);
        EXPECT_EQ(f.DB1->text().toStdString(), "09.03.2031");
        EXPECT_EQ(f.lcReadyTime->currentData().toInt(), 3);
    }
    {
        SCOPED_TRACE("a producing stage: an early unload date is pushed back, a later one stays");
        // The state goes to every ORDERS row that belongs to a stage of this order, and before
        // show(), so that the form opens on a stage already in production.
        execute(
            QStringLiteral("update ORDERS set STATE = 1100 where MAN_ID in (select ID from STAGE where ORDERID = ") +
            QString::number(order) + QStringLiteral(")"));
        TFNewOrder2Full &f = show();
        f.DB1->setText(QStringLiteral("10.03.2031"));
        period(f.lcReadyTime, 3);
        // Moves the unload period away from 1, so that finding 1 again below proves that the
        // correction of the date set it.
        period(f.lcDelivTime, 2);
        f.DB2->setText(QStringLiteral("09.03.2031"));
        // setText() doesn't emit editingFinished, so the signal is raised by hand to stand for the
        // user leaving the field. With make date 10.03, an unload date of 09.03 then becomes
        // 11.03, while 20.03 is late enough to stay.
        emit f.DB2->editingFinished();
        EXPECT_EQ(f.DB2->text().toStdString(), "11.03.2031");
        EXPECT_EQ(f.lcDelivTime->currentData().toInt(), 1);
        f.DB2->setText(QStringLiteral("20.03.2031"));
        emit f.DB2->editingFinished();
        EXPECT_EQ(f.DB2->text().toStdString(), "20.03.2031");
    }
    {
        SCOPED_TRACE("without DATES_EQ the dates are independent");
        execute(QStringLiteral("delete from PARAMS where PAR_NAME = 'DATES_EQ'"));
        TFNewOrder2Full &f = show();
        // The same steps as in the first block, where the unload date became 11.03; here it must
        // stay empty.
        f.DB1->setText(QStringLiteral("10.03.2031"));
        period(f.lcReadyTime, 3);
        EXPECT_TRUE(f.DB2->text().isEmpty());
    }
}

TEST_F(NewOrder2FullTest, AnOrderFromAnOfferComesWithItsHeadAndDealer)
{
    // make() is used instead of show() because the offer has to be loaded between creating the
    // form and running FormShow().
    TFNewOrder2Full &f = make();
    // The checks below fit pairs of total and non-standard count: 3 + 2 = 5 windows, 1 + 0 = 1
    // non-standard, and 4 aluminium taken separately.
    const int32_t counts[] = {3, 1, 2, 0, 4, 2};
    TFNewOrder2Full::TOfferHead head;
    head.FIO = QStringLiteral("Петров");
    head.Address = QStringLiteral("ул. Лесная, 5");
    head.WinCounts = counts;
    head.Floor = 3;
    head.Loading = 1;
    head.RegionId = 2;
    head.ReadyPeriod = 2;
    head.DealerId = 21;
    head.WindowCount = 5;
    head.Note1 = QStringLiteral("объём");
    head.MakeDate = 47922; // 15.03.2031
    // Two days after the make date, so 17.03.2031. Both dates must come through as given, without
    // the one-day distance the linked dates use.
    head.UnloadDate = 47924;
    f.LoadOrder(head);
    f.FormShow();
    EXPECT_EQ(f.edFIO->text(), head.FIO);
    EXPECT_EQ(f.edAddress->text(), head.Address);
    EXPECT_EQ(f.edNote1->text(), head.Note1);
    EXPECT_EQ(f.DB1->text().toStdString(), "15.03.2031");
    EXPECT_EQ(f.DB2->text().toStdString(), "17.03.2031");
    EXPECT_EQ(f.lcReadyTime->currentData().toInt(), 2);
    EXPECT_EQ(f.GetRegionId(), 2);
    EXPECT_EQ(f.GetFloor(), 3);
    EXPECT_EQ(f.GetCharge(), 1);
    EXPECT_EQ(f.GetWindowCount(), 5);
    EXPECT_EQ(f.GetNonStdWindowCount(), 1);
    EXPECT_EQ(f.GetAluWindowCount(), 4);
    EXPECT_EQ(f.ShownDealerId, 21);
    EXPECT_EQ(f.CBDealer->currentText().toStdString(), "Клён");
    EXPECT_TRUE(f.DealerNumbered);
    EXPECT_FALSE(f.edNumberD->isHidden());
}

TEST_F(NewOrder2FullTest, ModulePlugInsAreBoundForTheFormsLifetime)
{
    // The returned reference isn't kept, since the form is destroyed further down. Comparing whole
    // lists also proves that the form was attached and detached exactly once.
    show();
    EXPECT_EQ(plugIns.Attached, QStringList{QStringLiteral("TFNewOrder2Full")});
    EXPECT_TRUE(plugIns.Detached.isEmpty());
    form.reset();
    EXPECT_EQ(plugIns.Detached, QStringList{QStringLiteral("TFNewOrder2Full")});
}

TEST_F(NewOrder2FullTest, TheCalendarAsksAboutTheShownOrder)
{
    TCalendarFrm calendar(host);
    // The calendar is published before the form is opened, so the form can find it and hand over
    // its OrderArguments callback.
    CalendarFrm = &calendar;
    {
        TFNewOrder2Full &f = show();
        f.edNote2->setText(QStringLiteral("B-17"));
        ASSERT_TRUE(calendar.OrderArguments);
        TiXmlElement arguments("Arguments");
        calendar.OrderArguments(&arguments);
        const TiXmlElement *note = arguments.FirstChildElement("Note2");
        ASSERT_NE(note, nullptr);
        EXPECT_STREQ(note->GetText(), "B-17");
        EXPECT_EQ(arguments.FirstChildElement("Number"), nullptr) << "a new order has no number yet";
        // The form goes first while the calendar lives on, which shows that the callback is
        // withdrawn with the form and can't be called on a destroyed one.
        form.reset();
    }
    EXPECT_FALSE(calendar.OrderArguments) << "no order form, no order";
    // The calendar is a local object, so the global pointer is cleared before it goes out of
    // scope.
    CalendarFrm = nullptr;
}

TEST_F(NewOrder2FullTest, PeriodListsAskForRightsAndTheStagesState)
{
    const QString noRight = QStringLiteral("Нет прав на выполнение операции.");
    const QString shipped = QStringLiteral("Нельзя изменить период отгрузки у отгруженного заказа.");
    const QString producing =
        QStringLiteral("Нельзя изменить период производства у заказа, который уже изготавливается.");
    struct Case {
        const char *what;
        QList<int32_t> rights;
        int32_t state;
        int32_t uploaded;
        QString unloadRefusal, readyRefusal; // empty: the list opens
    };
    // Right 29 is limited by the stage: shipped goods block only the unload period, running
    // production only the ready period. Right 27 is tried here only on a stage that is neither.
    const Case cases[] = {
        {"no right", {}, 1000, 0, noRight, noRight},
        {"right 27", {27}, 1000, 0, {}, {}},
        {"right 29, shipped", {29}, 1000, 1, shipped, {}},
        {"right 29, producing", {29}, 1100, 0, {}, producing},
    };
    // The same stage list serves both updates: STATE lies in ORDERS and is matched by MAN_ID,
    // ISUPLOAD lies in STAGE itself.
    const QString stages = QStringLiteral("(select ID from STAGE where ORDERID = %1)").arg(order);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        host.HeldRights = c.rights;
        execute(QStringLiteral("update ORDERS set STATE = %1 where MAN_ID in %2").arg(c.state).arg(stages));
        execute(QStringLiteral("update STAGE set ISUPLOAD = %1 where ID in %2").arg(c.uploaded).arg(stages));
        TFNewOrder2Full &f = show();
        for (const auto &[unload, refusal] : {std::pair{true, c.unloadRefusal}, std::pair{false, c.readyRefusal}}) {
            // The log grows over all cases, so a refusal is recognised by one more message than
            // before the call, not by an absolute count.
            const qsizetype before = ui.messages().size();
            if (!refusal.isEmpty())
                ui.answer(vh::ui::IdOk);
            EXPECT_EQ(f.PeriodMayChange(unload), refusal.isEmpty());
            if (!refusal.isEmpty()) {
                ASSERT_EQ(ui.messages().size(), before + 1);
                EXPECT_EQ(ui.messages().back().text, refusal);
            }
        }
    }
}

TEST_F(NewOrder2FullTest, TheCalendarDropsDownOnlyWithRightsAndEnteredParameters)
{
    TCalendarFrm calendar(host);
    CalendarFrm = &calendar;
    host.HeldRights = {29};
    TFNewOrder2Full &f = show();
    // Each refusal is given one cause: first the right is held but the production-day module is
    // absent, then the module is there but the rights are gone.
    ui.answer(vh::ui::IdOk);
    f.DateDropDown(false);
    EXPECT_EQ(ui.messages().back().text.toStdString(), "Не введены обязательные параметры.")
        << "no production-day module";
    EXPECT_FALSE(calendar.isVisible());

    TDCL_DM days(*base, host);
    DCL_DM = &days;
    host.HeldRights.clear();
    ui.answer(vh::ui::IdOk);
    f.DateDropDown(true);
    EXPECT_EQ(ui.messages().back().text.toStdString(), "Нет прав на выполнение операции.");
    EXPECT_FALSE(calendar.isVisible());

    host.HeldRights = {27};
    OVBase = base.get();
    // Emptied so that the date found in the field later can only have come from the calendar.
    f.DB2->clear();
    f.DateDropDown(true);
    EXPECT_TRUE(calendar.isVisible());
    const QDate picked = calendar.SelectedDate();
    // The loops run on after the day is found. The click closes the calendar, and the isVisible()
    // test then keeps a second matching cell from being clicked.
    for (int row = 1; row < CalendarMaxRows; ++row)
        for (int column = 0; column < CalendarColumns; ++column)
            if (calendar.Month().Cell(column, row).Date == picked && calendar.isVisible())
                calendar.GridMouseDown(column, row);
    EXPECT_FALSE(calendar.isVisible()) << "a day was taken";
    EXPECT_EQ(f.DB2->text(), picked.toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_EQ(f.DB1->text(), picked.addDays(-1).toString(QStringLiteral("dd.MM.yyyy")))
        << "the make date follows the picked unload date";
    // The calendar and the day module are locals of this test, so the globals are reset before
    // they are destroyed and later tests start without them.
    OVBase = nullptr;
    DCL_DM = nullptr;
    CalendarFrm = nullptr;
}
