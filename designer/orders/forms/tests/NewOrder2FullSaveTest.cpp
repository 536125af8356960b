/*
 * Checks what OK and the other ways out of the order form do to a new and to an edited order. The
 * first fixture adds the production-day module with a fixed estimate record and offers a form that
 * passes the checks; a test then spoils or changes something, clicks, and compares the message,
 * the dialog result and the rows read back. The second fixture opens a stored order, where OK
 * fills the main window's copy and StoreEditedOrderHead() later carries that copy to the database.
 * Answers to messages are queued before the click that raises them.
 */
#include "designer/orders/forms/tests/NewOrder2FullFixture.h"
#include "designer/orders/forms/CalendarFrm.h"
#include "designer/orders/head/StoredOrderHead.h"
#include "designer/orders/tests/days/DCL_DMFixture.h"
#include "designer/util/InstallFolder.h"
#include "testsupport/LocalHttpServer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>
#include <functional>
#include <optional>

using vh::test::FakeStatistics;

namespace {

// Types the windows of a material into the stage window table.
void SetWindows(TFNewOrder2Full &f, const char *material, int count, int nonStandard = 0)
{
    // Rows are found by the material ID kept in column 0's user data, not by position. A material
    // without a row is passed over silently, and leaving out nonStandard writes 0 into column 2.
    for (int row = 0; row < f.gdWStg->rowCount(); ++row)
        if (f.gdWStg->item(row, 0)->data(Qt::UserRole).toString() == QLatin1String(material)) {
            f.gdWStg->item(row, 1)->setText(QString::number(count));
            f.gdWStg->item(row, 2)->setText(QString::number(nonStandard));
        }
}

// Dates are relative to today, so the checks against the current date hold whenever the tests run;
// a negative offset gives a past day.
QString Day(int offset) { return QDate::currentDate().addDays(offset).toString(QStringLiteral("dd.MM.yyyy")); }

// The order form with the production-day module over the check library the build stages.
class NewOrder2FullSaveTest : public vh::test::NewOrder2FullTest {
protected:
    // The base class has to run first, because the module is built on its database and host. The
    // address of stats is handed over with each callback, so the record filled in at the end, or
    // changed later by a test, is the one the callbacks work on.
    void SetUp() override
    {
        NewOrder2FullTest::SetUp();
        days = std::make_unique<TDCL_DM>(*base, host);
        days->DataModuleCreate();
        days->SetHost(QStringLiteral(CAPACITYGATE_FOLDER), &FakeStatistics::BuildEstimate, &stats,
                      &FakeStatistics::BuildOrder, &stats);
        DCL_DM = days.get();
        // One order and window to ship, standard PVC and wooden windows, a glass unit.
        stats.Order = {{"ord_all", 0, 1}, {"win_all", 0, 1}, {"stand", 'P', 1}, {"stand", 'W', 1}, {"gls", 'P', 1}};
    }
    // The form goes first because it works with the module, then the pointer is cleared so that
    // nothing can reach the module while it is destroyed, and the database goes last.
    void TearDown() override
    {
        form.reset();
        DCL_DM = nullptr;
        days.reset();
        NewOrder2FullTest::TearDown();
    }

    // A new order that passes every check: dealer "Клён", made and unloaded today, the stage's
    // parameters entered.
    TFNewOrder2Full &ready()
    {
        // The form is shown before the values are entered, so that FormShow() cannot overwrite
        // them.
        TFNewOrder2Full &f = show();
        f.CBDealer->setCurrentIndex(f.CBDealer->findText(QStringLiteral("Клён")));
        f.DB1->setText(Day(0));
        f.DB2->setText(Day(0));
        // Set again for each form, which undoes a case that left a parameter unentered. The value
        // 2 is what the storing test later looks for in STAGE_DAY_PARAMS.
        for (TStageParam &param : DCL_DM->StageParams) {
            param.Entered = true;
            param.Val = 2;
        }
        return f;
    }

    // One value of the order's rows, read back on a fresh statement.
    vh::db::Value stored(const QString &sql)
    {
        // The query must contain %1, which takes the order's number. A query that finds no row
        // returns a null value, just like a NULL column, so a caller that must tell the two apart
        // has to select a column that cannot be NULL.
        vh::db::Statement st(base->TrW, sql.arg(order));
        st.execute();
        const bool found = st.fetch();
        vh::db::Value value = found ? st.value(0) : vh::db::Value();
        // The value is taken out before the commit, which ends the read so that a later one starts
        // in a new transaction.
        base->TrW.commit();
        return value;
    }
    // An existing row has an ID, so null here means that the row is gone.
    bool orderExists() { return !stored(QStringLiteral("select ID from WINORDER where ID = %1")).isNull(); }

    // Declared before days, and so destroyed after it, because the module holds this object's
    // address.
    FakeStatistics stats;
    std::unique_ptr<TDCL_DM> days;
};

} // namespace

TEST_F(NewOrder2FullSaveTest, ANewOrderIsRefusedAtTheFirstFailingCheck)
{
    struct Case {
        const char *what;
        std::function<void(TFNewOrder2Full &)> change;
        const char *message;
    };
    // Each case spoils one thing on an otherwise valid form, so the message identifies the check
    // that failed. The last change ignores the form and works on the parameter list of the day
    // module, which the next ready() fills again.
    const Case cases[] = {
        {"a dealer number switch pressed", [](TFNewOrder2Full &f) { f.Chg_DNumber->setChecked(true); },
         "Для сохранения заказа необходимо выйти из режима редактирования номера дилера."},
        {"an empty unload date", [](TFNewOrder2Full &f) { f.DB2->clear(); },
         "Дата отгрузки не может быть меньше даты производства."},
        {"unloaded yesterday",
         [](TFNewOrder2Full &f) {
             // Both dates move. With the make date left at today, an unload date of yesterday
             // would already fail as earlier than production; made at -2 and unloaded at -1 passes
             // that comparison and reaches the check against today.
             f.DB1->setText(Day(-2));
             f.DB2->setText(Day(-1));
         },
         "Дата отгрузки не может быть меньше сегодняшней."},
        {"made yesterday", [](TFNewOrder2Full &f) { f.DB1->setText(Day(-1)); },
         "Дата производства не может быть меньше сегодняшней."},
        {"no dealer", [](TFNewOrder2Full &f) { f.CBDealer->setCurrentIndex(-1); }, "Необходимо выбрать дилера."},
        {"a parameter not entered", [](TFNewOrder2Full &) { DCL_DM->StageParams.back().Entered = false; },
         "Не введены обязательные параметры!"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TFNewOrder2Full &f = ready();
        // A marker: had the refused save written anything to the order row, this text would be
        // found there instead of null.
        f.edNote1->setText(QStringLiteral("not stored"));
        c.change(f);
        ui.answer(vh::ui::IdOk);
        f.BSave->click();
        ASSERT_FALSE(ui.messages().isEmpty());
        EXPECT_EQ(ui.messages().back().text.toStdString(), c.message);
        EXPECT_EQ(f.result(), 0) << "the form stays open";
        EXPECT_TRUE(stored(QStringLiteral("select NOTE1 from WINORDER where ID = %1")).isNull());
    }
}

TEST_F(NewOrder2FullSaveTest, DesignedWindowsCorrectTheEnteredCount)
{
    TFNewOrder2Full &f = ready();
    SetWindows(f, "P", 4);
    // Five P windows are designed against four entered, and no W windows, so P alone causes the
    // refusal.
    DCL_DM->SetMaterialCount('P', 5);
    DCL_DM->SetMaterialCount('W', 0);
    ui.answer(vh::ui::IdOk);
    f.BSave->click();
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_EQ(ui.messages().back().text.toStdString(),
              "Количество спроектированных окон больше, чем Вы хотите установить.");
    // The refusal itself raises the entered count from 4 to 5. That is why the second click needs
    // no queued answer and stores 5.
    EXPECT_EQ(f.GetWindowCount(), 5);
    EXPECT_EQ(f.result(), 0);
    f.BSave->click();
    EXPECT_EQ(f.result(), QDialog::Accepted) << "the corrected count passes";
    EXPECT_EQ(stored(QStringLiteral("select WINNUM from WINORDER where ID = %1")).asInt(), 5);
}

TEST_F(NewOrder2FullSaveTest, ANewOrderChecksEveryGroupAndAClosedDayNeedsRight59)
{
    // Every group closed by hand today.
    for (int group : {1, 2, 3})
        execute(QStringLiteral("insert into DAY_CLOSE_HNDL (ID, DAY_DATE, GRP) values (%1, CURRENT_DATE, %2)")
                    .arg(100 + group)
                    .arg(group));
    struct Case {
        const char *what;
        QList<int> answers;
        bool rightConfirmed;
        QList<int32_t> askedRights;
        bool saved;
    };
    // No ends the save before any right is asked for. Yes leads to a request for right 59, and a
    // refusal stops at the first group; when it is granted, the question and the request come back
    // for each of the three groups before the order is saved.
    const Case cases[] = {
        {"No to the first question", {vh::ui::IdNo}, true, {}, false},
        {"Yes without right 59", {vh::ui::IdYes}, false, {59}, false},
        {"Yes with right 59 on every group", {vh::ui::IdYes, vh::ui::IdYes, vh::ui::IdYes}, true, {59, 59, 59}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TFNewOrder2Full &f = ready();
        // The host keeps its record of requests between cases, so it is emptied to compare this
        // case's requests alone.
        host.AskedRights.clear();
        host.GrantRights = c.rightConfirmed;
        const qsizetype before = ui.messages().size();
        for (int answer : c.answers)
            ui.answer(answer);
        f.BSave->click();
        // An assertion, because the loop below indexes the messages from before onwards and would
        // run past the end if one were missing.
        ASSERT_EQ(ui.messages().size(), before + c.answers.size());
        // One beginning for each closed group in the order they are asked: shipping first, then
        // the two production groups.
        const char *expected[] = {"Дата отгрузки недоступна.\n", "Дата производства недоступна.\n",
                                  "Дата производства недоступна.\n"};
        for (qsizetype i = 0; i < c.answers.size(); ++i) {
            const vh::ui::MessageRequest &question = ui.messages()[before + i];
            // The beginning and the end of the text are compared; what stands between them is left
            // open.
            EXPECT_TRUE(question.text.startsWith(QString::fromUtf8(expected[i]))) << question.text.toStdString();
            EXPECT_TRUE(question.text.endsWith(QStringLiteral(".\nПродолжить сохранение?")));
            EXPECT_EQ(question.buttons(), vh::ui::Buttons::YesNo);
        }
        EXPECT_EQ(host.AskedRights, c.askedRights);
        EXPECT_EQ(f.result() == QDialog::Accepted, c.saved);
    }
}

TEST_F(NewOrder2FullSaveTest, ADayClosedForOneMaterialOfTheNewOrderIsAsked)
{
    // Wooden production is closed by hand in five days.
    TFNewOrder2Full &f = ready();
    // Both dates move together, since an unload date left at today would be earlier than
    // production and be refused before the days are looked at.
    f.DB1->setText(Day(5));
    f.DB2->setText(Day(5));
    ui.answer(vh::ui::IdNo);
    f.BSave->click();
    // A single message shows that shipping and the other production group raise no question for
    // that day.
    ASSERT_EQ(ui.messages().size(), 1);
    EXPECT_TRUE(ui.messages().back().text.startsWith(QStringLiteral("Дата производства недоступна.\n")));
    EXPECT_EQ(f.result(), 0);
}

TEST_F(NewOrder2FullSaveTest, OkStoresTheWholeHeadAndTheStageParameters)
{
    TFNewOrder2Full &f = ready();
    f.teNumber->setText(QStringLiteral("A-17"));
    f.edNumberD->setText(QStringLiteral("D-5"));
    f.edNote1->setText(QStringLiteral("объём"));
    f.edFIO->setText(QStringLiteral("Петров"));
    f.edAddress->setText(QStringLiteral("ул. Лесная, 5"));
    f.edRegion->setCurrentIndex(f.edRegion->findData(2));
    f.cbFloor->setChecked(true);
    f.edFloor->setText(QStringLiteral("3"));
    f.cbDisCharge->setChecked(true);
    f.IsWhiteDB->setChecked(true);
    // P 3 and W 2 give the 5 windows expected in StageWindowCount and WINNUM, and P's one
    // non-standard window gives WINNUM_NS 1. The 4 of material A are kept apart in AL_WINNUM, so
    // the joined columns read "5/1/4".
    SetWindows(f, "P", 3, 1);
    SetWindows(f, "W", 2);
    SetWindows(f, "A", 4);
    f.BSave->click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    // These members are what the form leaves for its caller after OK; the rows below check the
    // same values in the database.
    EXPECT_EQ(f.Number.toStdString(), "A-17");
    EXPECT_EQ(f.StageId, f.FirstStageId);
    EXPECT_EQ(f.DealerId, 21);
    EXPECT_EQ(f.StageWindowCount, 5);
    EXPECT_TRUE(f.DealerNumberChanged()) << "a numbered dealer's new number";
    EXPECT_TRUE(price().Get(TPriceFlag::iswhite));

    struct Expected {
        const char *sql;
        QString value;
    };
    const QString stage = QStringLiteral("(select ID from STAGE where ORDERID = %1)");
    // Several columns are joined into one string so that a row needs a single comparison; a NULL
    // in any of them makes the whole string NULL and fails it. "2/3/1/0" is region 2, floor 3,
    // discharge ticked and charge not. The parameter rows are expected for those entries of
    // StageParams that have a name.
    const Expected rows[] = {
        {"select NUMBER from WINORDER where ID = %1", "A-17"},
        {"select DEALERID from WINORDER where ID = %1", "21"},
        {"select NOTE1 from WINORDER where ID = %1", "объём"},
        {"select ISWHITE from WINORDER where ID = %1", "1"},
        {"select WINNUM || '/' || WINNUM_NS || '/' || AL_WINNUM from WINORDER where ID = %1", "5/1/4"},
        {"select WINNUM || '/' || WINNUM_NS || '/' || AL_WINNUM from STAGE where ORDERID = %1", "5/1/4"},
        {"select FIO || '|' || ADDRESS from STAGE where ORDERID = %1", "Петров|ул. Лесная, 5"},
        {"select REGION_ID || '/' || FLOOR || '/' || DISCHARGE || '/' || CHARGE from STAGE where ORDERID = %1",
         "2/3/1/0"},
        {"select cast(MAKEDATE as date) from STAGE where ORDERID = %1", QDate::currentDate().toString(Qt::ISODate)},
        {"select D_NUMBER from ORDERS where MAN_ID in (select ID from STAGE where ORDERID = %1)", "D-5"},
        {"select WINNUM || '/' || WINNUM_NS from STAGE_WINNUM where MATERIAL = 'P' and STAGE_ID in "
         "(select ID from STAGE where ORDERID = %1)",
         "3/1"},
        {"select count(*) from STAGE_DAY_PARAMS where FUNC = 3 and VAL = 2 and STAGE_ID in "
         "(select ID from STAGE where ORDERID = %1)",
         QString::number(std::count_if(DCL_DM->StageParams.begin(), DCL_DM->StageParams.end(),
                                       [](const TStageParam &p) { return !p.Name.isEmpty(); }))},
    };
    for (const Expected &row : rows) {
        SCOPED_TRACE(row.sql);
        const vh::db::Value value = stored(QString::fromUtf8(row.sql));
        // The make date arrives as a date value and is turned into ISO text to match the expected
        // string; the other values are compared as text directly.
        EXPECT_EQ(value.kind() == vh::db::Value::Kind::Date ? value.asDate().toString(Qt::ISODate) : value.asString(),
                  row.value);
    }
}

TEST_F(NewOrder2FullSaveTest, TheSynchronisationModeDecidesOnTheRequestAndTheNote)
{
    QTemporaryDir dir;
    ConstrPath = dir.path();
    // The library is copied into a folder of the test's own, and ConstrPath points there so that
    // the form finds it under this name.
    ASSERT_TRUE(QFile::copy(WEBLINK_LIBRARY_FILE, dir.filePath("weblink.so")));
    // The number in this reply differs from the typed one, so the stored number tells which of the
    // two won.
    const std::string answer = "<Varnholt.Sync><Results><Number>17-4</Number></Results></Varnholt.Sync>";
    struct Case {
        int32_t mode;
        const char *number;
        bool note;
    };
    // Mode 0 has no server and keeps "typed". Modes 1 and 2 both take 17-4 from the reply, but
    // mode 1 also opens one modal form, which is the note counted below.
    for (const Case &c : {Case{0, "typed", false}, Case{1, "17-4", true}, Case{2, "17-4", false}}) {
        SCOPED_TRACE(c.mode);
        // Left empty in mode 0, so no address is set for that case; otherwise the server lives for
        // one case and serves its one scripted reply.
        std::optional<LocalHttpServer> server;
        if (c.mode != 0) {
            server.emplace(LocalHttpServer::Script{
                {"HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(answer.size()) + "\r\n\r\n" + answer}});
            SyncUrl = QString::fromStdString(server->url());
        }
        SyncMode = c.mode;
        // The previous case has already accepted its order, so each mode needs a new one.
        newOrder();
        TFNewOrder2Full &f = ready();
        f.teNumber->setText(QStringLiteral("typed"));
        const qsizetype notes = ui.forms().size();
        // The note is modal and opens during the click, so its result has to be queued first.
        if (c.note)
            ui.answerModal(vh::ui::mrOk);
        f.BSave->click();
        EXPECT_EQ(f.result(), QDialog::Accepted);
        EXPECT_EQ(f.Number.toStdString(), c.number);
        EXPECT_EQ(stored(QStringLiteral("select NUMBER from WINORDER where ID = %1")).asString().toStdString(),
                  c.number);
        EXPECT_EQ(ui.forms().size(), notes + (c.note ? 1 : 0));
    }
    // These settings outlive the form. ConstrPath would otherwise go on naming a folder that is
    // removed together with dir.
    SyncMode = 0;
    SyncUrl.clear();
    ConstrPath.clear();
}

// Each request of the form to the server carries the order's characteristics as the main window
// counts them: "CreateOrder" at OK, and the calendar's "ShowMonth" when a date list drops down.
TEST_F(NewOrder2FullSaveTest, TheServerRequestsCarryTheOrdersCharacteristics)
{
    QTemporaryDir dir;
    ConstrPath = dir.path();
    ASSERT_TRUE(QFile::copy(WEBLINK_LIBRARY_FILE, dir.filePath("weblink.so")));
    TCalendarFrm calendar(host);
    CalendarFrm = &calendar;
    // The calendar case takes its transaction from this pointer, so it must be set before the
    // cases run.
    OVBase = base.get();
    // The calendar asks in mode 1 only; mode 2 saves without the note of the new number.
    const struct {
        const char *query;
        int32_t mode;
        std::function<void(TFNewOrder2Full &)> send;
    } cases[] = {
        {"CreateOrder", 2, [](TFNewOrder2Full &f) { f.BSave->click(); }},
        {"ShowMonth", 1,
         [&calendar](TFNewOrder2Full &f) {
             calendar.Bind(OVBase->Tr1, f.DB2, {1});
             calendar.close();
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.query);
        const std::string answer = "<Varnholt.Sync><Results><Number>17-4</Number></Results></Varnholt.Sync>";
        // Content-Length is worked out from the reply text, so the reply can be changed without
        // touching the header.
        LocalHttpServer server(LocalHttpServer::Script{
            {"HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(answer.size()) + "\r\n\r\n" + answer}});
        SyncUrl = QString::fromStdString(server.url());
        SyncMode = c.mode;
        newOrder();
        TFNewOrder2Full &f = ready();
        c.send(f);
        // The request arrives percent-encoded and has to be decoded before its XML can be
        // searched.
        const QByteArray request = QByteArray::fromPercentEncoding(QByteArray::fromStdString(server.receivedRequest()));
        EXPECT_TRUE(request.contains(QByteArray("<Name>") + c.query + "</Name>"));
        // The five rows of the record, the PVC windows as 'P' (80).
        EXPECT_TRUE(request.contains("<Size>16</Size><SizeRow>18</SizeRow><CntRows>5</CntRows>"));
        EXPECT_TRUE(request.contains("<Row><Name>stand</Name><Mat>80</Mat><WS>0</WS><Func>0</Func><Val>1.0000</Val>"))
            << request.toStdString();
    }
    SyncMode = 0;
    SyncUrl.clear();
    ConstrPath.clear();
    // The calendar is a local object and the database belongs to the fixture, so both pointers
    // must be cleared before either goes away.
    OVBase = nullptr;
    CalendarFrm = nullptr;
}

TEST_F(NewOrder2FullSaveTest, AFailingStoreLeavesNothingAndTheFormOpen)
{
    // The order row is written last; its failure must take the stage and window rows with it.
    execute(QStringLiteral("create trigger WINORDER_FAIL for WINORDER before update as declare x integer; "
                           "begin x = 1 / 0; end"));
    TFNewOrder2Full &f = ready();
    // The name goes to the stage row and the windows to STAGE_WINNUM, so the checks below cover
    // both tables that are written before the failure.
    f.edFIO->setText(QStringLiteral("Петров"));
    SetWindows(f, "P", 3);
    ui.answer(vh::ui::IdOk);
    f.BSave->click();
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.messages().back().text.startsWith(QStringLiteral("Ошибка сохранения заказа. Заказ не сохранен!\n")));
    EXPECT_EQ(f.result(), 0);
    // A null name and a sum of 0 show that the earlier writes were rolled back with the failed
    // one.
    EXPECT_TRUE(stored(QStringLiteral("select FIO from STAGE where ORDERID = %1")).isNull());
    EXPECT_EQ(stored(QStringLiteral("select sum(WINNUM) from STAGE_WINNUM where STAGE_ID in "
                                    "(select ID from STAGE where ORDERID = %1)"))
                  .asInt(),
              0);
    // The form has to be on screen to receive the key press. This also shows that a failed save
    // leaves the form able to clean up its order.
    f.show();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_EQ(f.result(), QDialog::Rejected);
    EXPECT_FALSE(orderExists()) << "Escape takes the unconfirmed order away";
}

// Unlike a failure in the order row, this one does not undo the rest: the user gets a message, the
// form still closes with Accepted and the stage row keeps its name.
TEST_F(NewOrder2FullSaveTest, AFailingStageParameterSaveIsReportedAndOkGoesOn)
{
    execute(QStringLiteral("create trigger STAGE_DAY_PARAMS_FAIL for STAGE_DAY_PARAMS before insert as "
                           "declare x integer; begin x = 1 / 0; end"));
    TFNewOrder2Full &f = ready();
    f.edFIO->setText(QStringLiteral("Петров"));
    ui.answer(vh::ui::IdOk);
    f.BSave->click();
    ASSERT_FALSE(ui.messages().isEmpty());
    EXPECT_TRUE(ui.messages().back().text.startsWith(QStringLiteral("Параметры заказа не сохранены.\n")));
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(stored(QStringLiteral("select FIO from STAGE where ORDERID = %1")).asString().toStdString(), "Петров");
}

TEST_F(NewOrder2FullSaveTest, EveryWayOutButOkAndNoRemovesTheNewOrder)
{
    struct Case {
        const char *what;
        std::function<void(TFNewOrder2Full &)> leave;
        QList<int> answers;
        const char *message; // the last message, "" for none beyond the question
        int result;
        bool kept;
    };
    // Cancel asks first, and No means that the order is kept, so it must have a dealer and a make
    // date; if one is missing, a second message follows and the form stays with the order
    // untouched. Escape and the title bar remove the order without a question.
    const Case cases[] = {
        {"Cancel, Yes",
         [](TFNewOrder2Full &f) { f.bExit->click(); },
         {vh::ui::IdYes},
         "Удалить новый закaз?",
         QDialog::Rejected,
         false},
        {"Cancel, No",
         [](TFNewOrder2Full &f) { f.bExit->click(); },
         {vh::ui::IdNo},
         "Удалить новый закaз?",
         QDialog::Rejected,
         true},
        {"Cancel, No without a dealer",
         [](TFNewOrder2Full &f) {
             f.CBDealer->setCurrentIndex(-1);
             f.bExit->click();
         },
         {vh::ui::IdNo, vh::ui::IdOk},
         "Необходимо выбрать дилера.",
         0,
         true},
        {"Cancel, No without a make date",
         [](TFNewOrder2Full &f) {
             f.DB1->clear();
             f.bExit->click();
         },
         {vh::ui::IdNo, vh::ui::IdOk},
         "Не установлена дата изготовления.",
         0,
         true},
        {"Escape", [](TFNewOrder2Full &f) { QTest::keyClick(&f, Qt::Key_Escape); }, {}, "", QDialog::Rejected, false},
        {"the title bar", [](TFNewOrder2Full &f) { f.close(); }, {}, "", QDialog::Rejected, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Some cases delete their order, so each one starts with a new one.
        newOrder();
        TFNewOrder2Full &f = ready();
        // Escape and closing act on a visible window, so the form is really shown here and not
        // just prepared by FormShow().
        f.show();
        const qsizetype before = ui.messages().size();
        for (int answer : c.answers)
            ui.answer(answer);
        c.leave(f);
        // One message is expected for each queued answer, which also proves that Escape and the
        // title bar ask nothing.
        ASSERT_EQ(ui.messages().size(), before + c.answers.size());
        if (!c.answers.isEmpty()) {
            EXPECT_EQ(ui.messages().back().text.toStdString(), c.message);
        }
        EXPECT_EQ(f.result(), c.result);
        EXPECT_EQ(orderExists(), c.kept);
    }
}

// By this point OK has already stored the order, so DiscardNewOrder() has to remove committed rows
// and not merely drop unsaved input.
TEST_F(NewOrder2FullSaveTest, TheMainWindowCanDiscardAConfirmedNewOrder)
{
    TFNewOrder2Full &f = ready();
    f.BSave->click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_TRUE(f.DiscardNewOrder());
    EXPECT_FALSE(orderExists());
}

namespace {

// An order of dealer "Клён" made in five days (wooden production is closed by hand then) and
// shipped in six (closed by hand here), windows P 3 and W 2, open for editing.
class EditedOrderTest : public NewOrder2FullSaveTest {
protected:
    // Both of the stage's dates fall on closed days, five days ahead for wooden production and six
    // for shipping. Whether a question appears therefore depends on the edit alone and not on the
    // dates.
    void SetUp() override
    {
        NewOrder2FullSaveTest::SetUp();
        execute(QStringLiteral("insert into DAY_CLOSE_HNDL (ID, DAY_DATE, GRP) values (100, CURRENT_DATE + 6, 1)"));
        execute(QStringLiteral("update WINORDER set DEALERID = 21 where ID = %1").arg(order));
        execute(QStringLiteral("update ORDERS set D_NUMBER = 'D-1' where MAN_ID in "
                               "(select ID from STAGE where ORDERID = %1)")
                    .arg(order));
        storeStage(QStringLiteral("ISOURCAR = 0, REGION_ID = 1"));
        execute(QStringLiteral("update STAGE_WINNUM set WINNUM = 3 where MATERIAL = 'P'"));
        execute(QStringLiteral("update STAGE_WINNUM set WINNUM = 2 where MATERIAL = 'W'"));
    }

    // The argument is a piece of SQL, a list of "column = value" pairs placed in the set clause.
    // The two dates are written again with it, so each call also puts the stage back on the closed
    // days.
    void storeStage(const QString &delivery)
    {
        execute(QStringLiteral("update STAGE set MAKEDATE = CURRENT_DATE + 5, UNLOADDATE = CURRENT_DATE + 6, %1 "
                               "where ORDERID = %2")
                    .arg(delivery)
                    .arg(order));
    }

    TFNewOrder2Full &editing()
    {
        TFNewOrder2Full &f = make();
        f.IsNewOrder = false;
        f.EditedHead = &head;
        f.FormShow();
        // FormShow() has filled the copy by now, and it is replaced with known values. This must
        // come after the showing, because FirstStageId is needed, and in place, because the form
        // points at this very object.
        head = {};
        head.CurrentStageId = f.FirstStageId;
        // The first stage holds the stored 5 windows, P 3 and W 2. The second has an ID that no
        // stored stage uses and brings 7 windows, 1 non-standard and 2 in the third count, so a
        // total taken from the copy differs from one taken from the database.
        head.Stages = {{f.FirstStageId, 5, 0, 0, {}, {}, {}}, {f.FirstStageId + 1000, 7, 1, 2, {}, {}, {}}};
        head.LoadedWindows = {{"P", 3, 0}, {"W", 2, 0}, {"A", 0, 0}, {"V", 0, 0}};
        return f;
    }

    TEditedOrderHead head;
};

} // namespace

TEST_F(EditedOrderTest, OnlyWhatGotHarderAsksForTheProductionDays)
{
    struct Case {
        const char *what;
        const char *storedDelivery;
        std::function<void(TFNewOrder2Full &)> change;
        const char *question; // "" for none
    };
    // Fewer windows, or a move from region 2 to region 1, pass in silence although both days are
    // closed. One W window more, 3 instead of 2, asks about production; giving up own transport or
    // moving from region 1 to 2 asks about shipping.
    const Case cases[] = {
        {"fewer windows", "ISOURCAR = 0, REGION_ID = 1", [](TFNewOrder2Full &f) { SetWindows(f, "P", 2); }, ""},
        {"one more W window", "ISOURCAR = 0, REGION_ID = 1", [](TFNewOrder2Full &f) { SetWindows(f, "W", 3); },
         "Дата производства недоступна.\n"},
        {"own transport switched off", "ISOURCAR = 1, REGION_ID = 1",
         [](TFNewOrder2Full &f) { f.DOurCar->setChecked(false); }, "Дата отгрузки недоступна.\n"},
        {"a district in the area replacing one in the town", "ISOURCAR = 0, REGION_ID = 1",
         [](TFNewOrder2Full &f) { f.edRegion->setCurrentIndex(f.edRegion->findData(2)); },
         "Дата отгрузки недоступна.\n"},
        {"a district in the town replacing one in the area", "ISOURCAR = 0, REGION_ID = 2",
         [](TFNewOrder2Full &f) { f.edRegion->setCurrentIndex(f.edRegion->findData(1)); }, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Stored before the form is opened, so that it loads these values as the state to compare
        // with. The window counts need no reset, because OK on an edited order leaves the database
        // alone.
        storeStage(QString::fromUtf8(c.storedDelivery));
        TFNewOrder2Full &f = editing();
        c.change(f);
        const qsizetype before = ui.messages().size();
        const bool asked = *c.question != 0;
        if (asked)
            ui.answer(vh::ui::IdNo);
        f.BSave->click();
        ASSERT_EQ(ui.messages().size(), before + (asked ? 1 : 0));
        if (asked) {
            EXPECT_TRUE(ui.messages().back().text.startsWith(QString::fromUtf8(c.question)));
        }
        // The question is answered with No, so a case that asks must neither close the form nor
        // mark the copy as edited. The flag cannot come from an earlier case, since editing()
        // clears the copy.
        EXPECT_EQ(f.result() == QDialog::Accepted, !asked);
        EXPECT_EQ(head.OrderHeadEdited, !asked);
    }
}

TEST_F(EditedOrderTest, OkWritesTheEditedHeadIntoTheMainWindowsCopy)
{
    TFNewOrder2Full &f = editing();
    // P drops from 3 to 2 with one non-standard window while W stays at 2, so the stage has 4
    // windows and the production days are not in question.
    SetWindows(f, "P", 2, 1);
    f.edAddress->setText(QStringLiteral("ул. Садовая, 1"));
    f.cbFloor->setChecked(true);
    f.edFloor->setText(QStringLiteral("4"));
    ui.answer(vh::ui::IdYes); // the lift asks about the closed shipping day; right 59 confirmed
    f.BSave->click();
    ASSERT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(host.AskedRights, QList<int32_t>{59});
    EXPECT_TRUE(head.OrderHeadEdited);
    EXPECT_FALSE(head.DealerChanged);
    EXPECT_EQ(head.Stages[0].Address.toStdString(), "ул. Садовая, 1");
    EXPECT_EQ(head.Stages[0].Delivery.Floor, 4);
    EXPECT_EQ(head.Stages[0].WinNum, 4) << "P 2 and W 2";
    // The open stage gives 4, 1 and 0, and the other stage adds its 7, 1 and 2, which makes 11, 2
    // and 2.
    EXPECT_EQ((std::vector<int32_t>{head.WinNum, head.WinNumNs, head.AlWinNum}), (std::vector<int32_t>{11, 2, 2}))
        << "the open stage's counts and the other stage's stored ones";
    // This count covers the open stage alone, unlike the order's total of 11 above.
    EXPECT_EQ(head.StageWindowCount, 4);
    EXPECT_EQ(head.Floor, 4);
    EXPECT_EQ(head.DNumber.toStdString(), "D-1");
    EXPECT_EQ(head.AliasName.toStdString(), "Клён");
    EXPECT_EQ(stored(QStringLiteral("select ADDRESS from STAGE where ORDERID = %1")).asString(), QString())
        << "nothing reaches the database before the main window saves the order";
}

// The main window's save writes the copy: nothing without a reported change; otherwise the open
// stage's row and its material's counts, the customer order's counts summed over the stages it
// really has and, only when reported, the dealer's number, none for an empty one.
TEST_F(EditedOrderTest, TheOrderSaveWritesTheEditedCopy)
{
    // The cases build on each other in the same order's rows, so their sequence matters. The first
    // reports no change and must find the rows as SetUp() left them, even with dealer 37 in the
    // copy. The second keeps "D-1" although the field was cleared, because the number is not
    // reported as changed. The third empties it, and so the fourth, which does not report it
    // either, still finds it empty.
    const struct {
        const char *what;
        THeadChanges changes;
        int p, pNonStandard;
        const char *address;
        int orderWindows;
        const char *dealerNumber; // "" for none
        int32_t newDealer;        // 0: the form kept the dealer
        int32_t dealer;
    } cases[] = {
        {"no change reported", {false, false}, 3, 0, "", 0, "D-1", 37, 21},
        {"counts and delivery", {true, false}, 2, 1, "ул. Садовая, 1", 4, "D-1", 0, 21},
        {"the dealer's number emptied", {true, true}, 2, 1, "ул. Садовая, 1", 4, "", 0, 21},
        {"another dealer", {true, false}, 2, 1, "ул. Садовая, 1", 4, "", 37, 37},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        head = {}; // the form shows what the last case left in the copy
        TFNewOrder2Full &f = editing();
        SetWindows(f, "P", 2, 1);
        f.edAddress->setText(QStringLiteral("ул. Садовая, 1"));
        f.edNumberD->clear();
        f.BSave->click();
        ASSERT_EQ(f.result(), QDialog::Accepted);
        // The dealer change is written straight into the copy after OK, so the form's own dealer
        // checks play no part here.
        head.DealerChanged = c.newDealer != 0;
        head.OrderDealerId = c.newDealer;
        // The reads in between commit this transaction, so it may have ended;
        // StoreEditedOrderHead() is given a started one, and the commit is left to the caller.
        base->TrW.startIfNotActive();
        StoreEditedOrderHead(base->TrW, order, head, c.changes);
        base->TrW.commit();
        const auto windows = [&](const char *column) {
            return stored(QStringLiteral("select ") + QLatin1String(column) +
                          QStringLiteral(" from STAGE_WINNUM where MATERIAL = 'P' and STAGE_ID in "
                                         "(select ID from STAGE where ORDERID = %1)"))
                .asInt();
        };
        EXPECT_EQ(windows("WINNUM"), c.p);
        EXPECT_EQ(windows("WINNUM_NS"), c.pNonStandard);
        EXPECT_EQ(stored(QStringLiteral("select WINNUM from STAGE_WINNUM where MATERIAL = 'W' and STAGE_ID in "
                                        "(select ID from STAGE where ORDERID = %1)"))
                      .asInt(),
                  2);
        EXPECT_EQ(stored(QStringLiteral("select ADDRESS from STAGE where ORDERID = %1")).asString().toStdString(),
                  c.address);
        // The order's count has never been written in the first case, and coalesce turns that NULL
        // into the expected 0.
        EXPECT_EQ(stored(QStringLiteral("select coalesce(WINNUM, 0) from WINORDER where ID = %1")).asInt(),
                  c.orderWindows)
            << "P 2 and W 2 of the one stage stored, not the copy's other stage";
        const vh::db::Value number = stored(QStringLiteral("select D_NUMBER from ORDERS where MAN_ID in "
                                                           "(select ID from STAGE where ORDERID = %1)"));
        EXPECT_EQ(number.asString().toStdString(), c.dealerNumber);
        // A null value also reads as empty text, so the text comparison alone could not tell NULL
        // from an empty string; an emptied number has to be stored as NULL.
        EXPECT_EQ(number.isNull(), !*c.dealerNumber);
        EXPECT_EQ(stored(QStringLiteral("select DEALERID from WINORDER where ID = %1")).asInt(), c.dealer);
    }
}

TEST_F(EditedOrderTest, ADealerChangeAsksOnlyWhenTheDealerNumberWouldGo)
{
    const QString question = QStringLiteral("При смене дилера будет очищен номер дилерского заказа. Продолжить?");
    struct Case {
        const char *what;
        bool otherNumbered;
        int answer; // 0: no question
        bool saved;
        const char *number;
    };
    const Case cases[] = {
        {"to a dealer without numbers, Yes", false, vh::ui::IdYes, true, ""},
        {"to a dealer without numbers, No", false, vh::ui::IdNo, false, "D-1"},
        {"to a dealer keeping numbers with the number entered", true, 0, true, "D-1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // This form serves to find another dealer's ID in the list, and it is replaced below once
        // that dealer's setting is stored.
        TFNewOrder2Full &f = editing();
        const int other = f.CBDealer->findText(QStringLiteral("Клён")) == 0 ? 1 : 0;
        const int32_t otherId = f.CBDealer->itemData(other).toInt();
        // ED_NUM_D decides whether the chosen dealer keeps order numbers: 'Y' for a dealer that
        // does, 'N' for one that does not.
        execute(QStringLiteral("update S_CUSTOMERS set ED_NUM_D = '%1' where ID = %2")
                    .arg(c.otherNumbered ? QStringLiteral("Y") : QStringLiteral("N"))
                    .arg(otherId));
        // Opened after the update so that it works with the setting just stored. The form behind f
        // no longer exists from here on.
        TFNewOrder2Full &g = editing();
        g.CBDealer->setCurrentIndex(other);
        // Typed after the dealer is chosen, so the number is certain to be there when OK decides
        // whether it would be lost.
        g.edNumberD->setText(QStringLiteral("D-1"));
        const qsizetype before = ui.messages().size();
        if (c.answer)
            ui.answer(c.answer);
        g.BSave->click();
        ASSERT_EQ(ui.messages().size(), before + (c.answer ? 1 : 0));
        if (c.answer) {
            EXPECT_EQ(ui.messages().back().text, question);
            // Buttons are counted from 0, so 1 is the second of Yes and No.
            EXPECT_EQ(ui.messages().back().defaultButton(), 1) << "No is the default";
        }
        // Yes saves the new dealer and empties the number in both the field and the copy. No
        // leaves the form open with "D-1" still in the field and the copy without a dealer change.
        EXPECT_EQ(g.result() == QDialog::Accepted, c.saved);
        EXPECT_EQ(head.DealerChanged, c.saved);
        EXPECT_EQ(g.edNumberD->text().toStdString(), c.number);
        if (c.saved) {
            EXPECT_EQ(head.OrderDealerId, otherId);
            EXPECT_EQ(head.DNumber.toStdString(), c.number);
        }
    }
}
