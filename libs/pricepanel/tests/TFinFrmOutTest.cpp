/*
 * Works the price panel through its widgets and checks the rows, the total and the order of its
 * calls to the host. The fixture stands in for the host: its callbacks log to calls, answer from
 * hostValues and rightGranted, and store the lists they receive in sent. Ticks and typed text
 * reach the host only after a first LoadPrices, so tests that expect such calls load a list
 * beforehand. ScriptedUi supplies the answers to the panel's question and records the messages.
 */
#include "libs/pricepanel/TFinFrmOut.h"
#include "libs/pricepanel/tests/DesignerList.h"
#include "platform/ui/CurrencyEdit.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QHash>
#include <QLabel>
#include <QPushButton>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace vh::pricepanel;
using namespace vh::pricepanel::test;
using vh::ui::ScriptedUi;
using vh::ui::TCurrencyEdit;

namespace {

// Types text into an edit as the user would, leaving it afterwards.
void type(TCurrencyEdit *edit, const QString &text)
{
    // sendEvent delivers at once and does not need the window to be shown, so the handlers of both
    // focus events have run when this function returns.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(edit, &in);
    edit->setText(text);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(edit, &out);
}

// The panel with the designer's callbacks recorded in the order they come.
class PanelTest : public ::testing::Test {
protected:
    PanelTest()
    {
        panel.CalcPrice = [this] {
            // Logged before onCalc runs, so the entry is in its place even if onCalc reloads the
            // panel or throws.
            calls << "CalcPrice";
            if (onCalc)
                onCalc();
        };
        panel.GetValue = [this](const QString &key) {
            calls << "GetValue(" + key + ")";
            // A key the test has not set gives 0.
            return hostValues.value(key);
        };
        panel.UpplyChange = [this](const QStringList &list) {
            calls << "UpplyChange";
            sent.push_back(PriceList(list));
        };
        panel.CheckUsrRght = [this](int right) {
            calls << QString("CheckUsrRght(%1)").arg(right);
            return rightGranted;
        };
    }

    QString lastSent(const QString &key) const
    {
        // The result is empty both when nothing was sent and when the key is missing, so comparing
        // it with a non-empty text fails in either case.
        return sent.empty() ? QString() : sent.back().value(key).value_or("");
    }

    // Declared before the panel, so it exists when the panel is built and is destroyed after it.
    ScriptedUi ui;
    TFinFrmOut panel;
    QStringList calls;
    std::vector<PriceList> sent;
    QHash<QString, float> hostValues;
    bool rightGranted = true;
    // Runs inside CalcPrice, while the panel is still waiting for that call to return.
    std::function<void()> onCalc;
};

} // namespace

TEST_F(PanelTest, CreatesTheRowsInTableOrderWithTheirNamesAndTags)
{
    EXPECT_EQ(panel.windowTitle(), "Расчет цены");
    EXPECT_TRUE(panel.windowFlags() & Qt::WindowStaysOnTopHint);
    // The opacity is a fraction, so it is compared on a scale of 0 to 255, where 40 is about
    // 0.157, to leave rounding error out.
    EXPECT_EQ(qRound(panel.windowOpacity() * 255), 40);

    QStringList tagged;
    // findChildren follows the order in which children were added, so the joined text pins the
    // creation order along with names and tags. Tags repeat, 5 for instance on several boxes, so a
    // tag alone does not identify a control.
    for (QWidget *control : panel.findChildren<QWidget *>())
        if (control->property("tag").isValid())
            tagged << control->objectName() + ":" + control->property("tag").toString();
    EXPECT_EQ(tagged.join(' '), "E_WINPRICE:1 T_WINPRICE:2 T_AL_WIN:3 E_DOP:5 T_DOP:6 E_OTLIV:7 T_OTLIV:8 "
                                "E_OTKOS:7 T_OTKOS:8 E_PODOK:9 T_PODOK:10 E_SETKI:11 T_SETKI:12 E_PACKAGE:5 "
                                "T_PACKAGE:4 E_DEMONTAGE:5 T_DEMONTAGE:13 E_MONTAGE:5 T_MONTAGE:14 E_OTDELKA:5 "
                                "T_OTDELKA:15 B_CalcMont:16 E_DELIVERY:5 T_DELIVERY:17 E_FLOOR:5 T_FLOOR:18 "
                                "E_CHARGE:5 T_CHARGE:17 E_DISCHARGE:5 T_DISCHARGE:18");
    EXPECT_EQ(panel.rowBox(PriceRow::Floor)->text(), "Подьем");
    EXPECT_EQ(panel.B_CalcMont->text(), "Рассчитать");
    EXPECT_FALSE(panel.B_CalcMont->isEnabled());
    // The aluminium row has no box, so code that goes over all rows must expect a null pointer
    // here.
    EXPECT_EQ(panel.rowBox(PriceRow::AlWin), nullptr);

    QStringList headings;
    for (QFrame *group : {panel.P_CostWin, panel.P_CostDop, panel.P_CostMont, panel.P_CostServ, panel.P_OrdCost}) {
        // Without a name, findChild returns the first label it meets, so the heading must come
        // before any other label of its group.
        QLabel *heading = group->findChild<QLabel *>();
        headings << heading->text();
        EXPECT_TRUE(heading->font().bold());
    }
    EXPECT_EQ(headings.join('|'), "Изделия|Дополнительная комплектация|Монтаж|Сервис|Стоимость заказа");
}

TEST_F(PanelTest, BeforeTheFirstLoadOnlyWindowsAndTheTotalAreReadOnlyAndNothingFires)
{
    // The panel starts out in the loading state, and in it neither a tick nor typed text reaches a
    // callback.
    EXPECT_TRUE(panel.loading());
    for (const PriceRowEntry &entry : priceRowTable()) {
        // Before a load an unticked row can still be edited; only a load ties the read-only state
        // to the box.
        EXPECT_EQ(panel.rowEdit(entry.row)->isReadOnly(), entry.row == PriceRow::Win) << entry.editName;
        EXPECT_EQ(panel.rowEdit(entry.row)->displayFormat(), ",0.00у.е'.';-,0.00у.е'.'");
    }
    EXPECT_TRUE(panel.T_TOTAL->isReadOnly());
    EXPECT_TRUE(panel.T_TOTAL_curr->isHidden());

    panel.rowBox(PriceRow::Dop)->setChecked(true);
    type(panel.rowEdit(PriceRow::AlWin), "5");
    type(panel.rowEdit(PriceRow::Dop), "7");
    EXPECT_TRUE(calls.isEmpty()) << calls.join(' ').toStdString();
}

TEST_F(PanelTest, LoadFillsRowsBoxesAndEditabilityWithoutFiringTheHandlers)
{
    struct Case {
        QStringList keys;
        long double value;
        bool ticked;
    };
    // The box goes from unticked to ticked, back and to ticked again, so each load really changes
    // it and would emit its signal. The empty call log afterwards therefore shows that the
    // handlers are held back during a load.
    const Case cases[] = {
        {{"C_DOP=1", "H_DOP=250", "DOP=300"}, 250, true},
        {{"C_DOP=0", "H_DOP=250", "DOP=300"}, 300, false},
        {{"C_DOP=1", "H_DOP=1,50", "DOP=300"}, 1.5L, true},
    };
    for (const Case &c : cases) {
        panel.LoadPrices(with(designerList(), c.keys).lines());
        EXPECT_FALSE(panel.loading());
        EXPECT_EQ(panel.rowEdit(PriceRow::Dop)->value(), c.value);
        EXPECT_EQ(panel.rowBox(PriceRow::Dop)->isChecked(), c.ticked);
        EXPECT_EQ(panel.rowEdit(PriceRow::Dop)->isReadOnly(), !c.ticked);
        EXPECT_TRUE(panel.rowEdit(PriceRow::Win)->isReadOnly());
    }
    EXPECT_TRUE(calls.isEmpty()) << calls.join(' ').toStdString();

    panel.SendPrices();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent.back().lines().size(), 30);
    EXPECT_EQ(lastSent("DOP"), "1,5");
    EXPECT_EQ(lastSent("C_DOP"), "1");
}

TEST_F(PanelTest, TotalIsTheRowsSumAndCannotBeTyped)
{
    struct Case {
        const char *konsWin;
        long double total;
    };
    const Case cases[] = {{"999,5", 1000}, {"999,49", 999}};
    for (const Case &c : cases) {
        // Rows whose keys are missing count as 0, and the TOTAL in the list is ignored, so 999,5
        // alone gives 1000.
        panel.LoadPrices({QString("KONS_WIN=") + c.konsWin, "TOTAL=123456"});
        EXPECT_EQ(panel.T_TOTAL->value(), c.total) << c.konsWin;
    }
    // The total still shows 999 from the last case, and the typed 5 gets neither into the edit nor
    // into the sent list.
    type(panel.T_TOTAL, "5");
    panel.SendPrices();
    EXPECT_EQ(panel.T_TOTAL->value(), 999);
    EXPECT_EQ(lastSent("TOTAL"), "999");
}

TEST_F(PanelTest, SecondCurrencyShowsOrHidesTheConvertedTotal)
{
    struct Case {
        QStringList currency;
        bool shown;
        int totalTop;
        QString converted;
    };
    // The top of the total differs for the three displays: 19 with the converted total below it at
    // 37, 29 for the own currency, and 25 when one of the three keys is missing, here CURR_ID.
    const Case cases[] = {
        {{"CURR_NAME=EUR", "CURR_VAL=0,0285", "CURR_ID=EUR"}, true, 19, "29,00EUR."},
        {{"CURR_NAME=у.е.", "CURR_VAL=2", "CURR_ID=STU"}, false, 29, ""},
        {{"CURR_NAME=EUR", "CURR_VAL=0,0285"}, false, 25, ""},
    };
    for (const Case &c : cases) {
        panel.LoadPrices(with(PriceList({"KONS_WIN=1000"}), c.currency).lines());
        const std::string what = c.currency.join(' ').toStdString();
        // isHidden is asked because the panel itself is never shown, and isVisible would be false
        // for its children in every case.
        EXPECT_EQ(!panel.T_TOTAL_curr->isHidden(), c.shown) << what;
        EXPECT_EQ(panel.T_TOTAL->y(), c.totalTop) << what;
        if (c.shown) {
            EXPECT_EQ(panel.T_TOTAL_curr->y(), 37);
            EXPECT_EQ(panel.T_TOTAL_curr->value(), 29);
            EXPECT_EQ(panel.T_TOTAL_curr->displayFormat(), ",0.00EUR'.';-,0.00EUR'.'");
            EXPECT_EQ(panel.T_TOTAL_curr->text(), c.converted);
        }
    }
}

TEST_F(PanelTest, TickRefusedByTheRightClearsTheBoxAndSendsTheComputedValue)
{
    panel.LoadPrices(with(designerList(), {"DOP=300"}).lines());
    hostValues["DOP"] = 300;
    rightGranted = false;
    panel.rowBox(PriceRow::Dop)->setChecked(true);

    // A refused right skips the question. GetValue(DOP) and one UpplyChange are what clearing a
    // box causes by itself, and the tick adds a send of its own, so the list goes out twice.
    EXPECT_EQ(calls, QStringList({"CheckUsrRght(91)", "GetValue(DOP)", "UpplyChange", "UpplyChange"}));
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_FALSE(panel.rowBox(PriceRow::Dop)->isChecked());
    EXPECT_EQ(panel.rowEdit(PriceRow::Dop)->value(), 300);
    EXPECT_TRUE(panel.rowEdit(PriceRow::Dop)->isReadOnly());
    EXPECT_EQ(lastSent("DOP"), "300");
    EXPECT_EQ(lastSent("C_DOP"), "0");
}

TEST_F(PanelTest, TickAskedByTheQuestionTakesTheHandValueOnlyOnYes)
{
    struct Case {
        int answer;
        QStringList calls;
        bool ticked;
        QString sentValue;
    };
    // No ends like a refused right, with the computed DOP and two sends. Yes keeps the tick,
    // fetches H_DOP instead and sends once.
    const Case cases[] = {
        {vh::ui::IdNo, {"CheckUsrRght(91)", "GetValue(DOP)", "UpplyChange", "UpplyChange"}, false, "300"},
        {vh::ui::IdYes, {"CheckUsrRght(91)", "GetValue(H_DOP)", "UpplyChange"}, true, "250,1"},
    };
    hostValues["DOP"] = 300;
    // As a float this is about 250.100006, but the list must carry 250,1, so the surplus digits
    // have to go when the value is written as text.
    hostValues["H_DOP"] = 250.1f;
    for (const Case &c : cases) {
        panel.LoadPrices(with(designerList(), {"DOP=300"}).lines());
        calls.clear();
        // The answer must be queued before the tick, because the question is asked inside
        // setChecked.
        ui.answer(c.answer);
        panel.rowBox(PriceRow::Dop)->setChecked(true);

        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(panel.rowBox(PriceRow::Dop)->isChecked(), c.ticked);
        EXPECT_EQ(panel.rowEdit(PriceRow::Dop)->isReadOnly(), !c.ticked);
        EXPECT_EQ(lastSent("DOP"), c.sentValue);
        EXPECT_EQ(lastSent("C_DOP"), c.ticked ? "1" : "0");
    }
    ASSERT_EQ(ui.messages().size(), 2);
    EXPECT_EQ(ui.messages()[0].caption, "Подтверждение...");
    EXPECT_EQ(ui.messages()[0].text, "Ручное редактирование цены?");
    EXPECT_EQ(ui.messages()[0].buttons(), vh::ui::Buttons::YesNo);
    EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Question);
}

TEST_F(PanelTest, ClearingABoxTakesTheComputedValueAndLeavingATypedRowSendsTheNewTotal)
{
    panel.LoadPrices(with(designerList(), {"C_DOP=1", "H_DOP=250"}).lines());
    const long double total = panel.T_TOTAL->value();
    type(panel.rowEdit(PriceRow::Dop), "400");
    // The row was loaded with its box ticked, so typing into it asks for no right and only sends
    // the list.
    EXPECT_EQ(calls, QStringList({"UpplyChange"}));
    // 400 replaces the loaded 250, which raises the total by 150.
    EXPECT_EQ(panel.T_TOTAL->value(), total + 150);
    EXPECT_EQ(lastSent("DOP"), "400");
    EXPECT_EQ(lastSent("TOTAL"), QString::number(static_cast<long long>(total + 150)));

    calls.clear();
    hostValues["DOP"] = 300;
    panel.rowBox(PriceRow::Dop)->setChecked(false);
    EXPECT_EQ(calls, QStringList({"GetValue(DOP)", "UpplyChange"}));
    EXPECT_EQ(panel.rowEdit(PriceRow::Dop)->value(), 300);
    EXPECT_TRUE(panel.rowEdit(PriceRow::Dop)->isReadOnly());
}

TEST_F(PanelTest, WindowsFromTheHostRecomputeTheTotalAtOnce)
{
    panel.LoadPrices({"KONS_WIN=100", "WIN=100", "C_WIN=0", "DOP=50"});
    hostValues["WIN"] = 1000;
    ui.answer(vh::ui::IdYes);
    panel.rowBox(PriceRow::Win)->setChecked(true);
    // Unlike the profile row, windows fetch their hand value from WIN and not from an H_ key, and
    // a Yes sends the list twice. The new 1000 plus 50 for DOP makes 1050.
    EXPECT_EQ(calls, QStringList({"CheckUsrRght(91)", "GetValue(WIN)", "UpplyChange", "UpplyChange"}));
    EXPECT_EQ(panel.T_TOTAL->value(), 1050);
    EXPECT_EQ(lastSent("TOTAL"), "1050");
}

TEST_F(PanelTest, AluminiumAsksForTheRightAtItsFirstEditAfterEachLoad)
{
    panel.LoadPrices({"AL_WIN=200", "KONS_WIN=100"});
    rightGranted = false;
    type(panel.rowEdit(PriceRow::AlWin), "999");
    // This row has no box to tick, so the right is asked for when the typed value is left. After a
    // refusal the loaded 200 returns and the list is sent all the same, with 200 + 100 as its
    // total.
    EXPECT_EQ(calls, QStringList({"CheckUsrRght(91)", "UpplyChange"}));
    EXPECT_EQ(panel.rowEdit(PriceRow::AlWin)->value(), 200);
    EXPECT_EQ(lastSent("AL_WIN"), "200");
    EXPECT_EQ(lastSent("TOTAL"), "300");

    rightGranted = true;
    calls.clear();
    type(panel.rowEdit(PriceRow::AlWin), "300");
    type(panel.rowEdit(PriceRow::AlWin), "350");
    // A refusal is not remembered, so the next edit asks again. Once granted, the right holds for
    // further edits, and two of them cause one question.
    EXPECT_EQ(calls.count("CheckUsrRght(91)"), 1);
    EXPECT_EQ(panel.rowEdit(PriceRow::AlWin)->value(), 350);
    EXPECT_EQ(lastSent("AL_WIN"), "350");
    EXPECT_EQ(lastSent("TOTAL"), "450");

    // A new load drops the granted right, so the first edit after it asks once more.
    panel.LoadPrices({"AL_WIN=200"});
    calls.clear();
    type(panel.rowEdit(PriceRow::AlWin), "250");
    EXPECT_EQ(calls.first(), "CheckUsrRght(91)");
}

TEST_F(PanelTest, CalcPriceThatReloadsTheListLeavesTheWindowEnabledAndTheButtonWorking)
{
    // With the window disabled, click() would do nothing, so the signal is invoked directly to
    // reach the handler. The single CalcPrice in the log shows that the handler turns away a call
    // made while another is running.
    onCalc = [this] {
        EXPECT_FALSE(panel.isEnabled());
        // A click queued during the calculation starts nothing.
        QMetaObject::invokeMethod(panel.B_CalcPrice, "clicked", Qt::DirectConnection, Q_ARG(bool, false));
        panel.LoadPrices(with(designerList(), {"C_DOP=1", "H_DOP=250", "C_OTKOS=1"}).lines());
    };
    panel.B_CalcPrice->click();
    // The list is sent after CalcPrice has returned, so it carries the values that the reload
    // inside the callback brought in.
    EXPECT_EQ(calls, QStringList({"CalcPrice", "UpplyChange"}));
    EXPECT_EQ(lastSent("DOP"), "250");
    EXPECT_EQ(lastSent("C_OTKOS"), "1");
    EXPECT_TRUE(panel.isEnabled());
    EXPECT_FALSE(panel.loading());

    // A second click has to calculate again, which it can do only if the block on nested calls was
    // lifted after the first.
    onCalc = nullptr;
    panel.B_CalcPrice->click();
    EXPECT_EQ(calls.count("CalcPrice"), 2);
}

TEST_F(PanelTest, CalcPriceThatThrowsLeavesTheWindowEnabledAndTheButtonWorking)
{
    panel.LoadPrices(designerList().lines());
    onCalc = [] { throw std::runtime_error("no connection"); };
    // The handler is called directly because Qt does not support exceptions thrown through its
    // signal delivery. The exception passes on to the caller, nothing is sent, and the window is
    // enabled again on the way out.
    EXPECT_THROW(panel.B_CalcPriceClick(), std::runtime_error);
    EXPECT_EQ(calls, QStringList({"CalcPrice"}));
    EXPECT_TRUE(panel.isEnabled());

    onCalc = nullptr;
    panel.B_CalcPrice->click();
    EXPECT_EQ(calls, QStringList({"CalcPrice", "CalcPrice", "UpplyChange"}));
}

TEST_F(PanelTest, CurrencyFormatReachesTheRowsAndTheTotalButNotTheConversion)
{
    panel.LoadPrices({"KONS_WIN=1000", "CURR_NAME=EUR", "CURR_VAL=0,0285", "CURR_ID=EUR"});
    // The part before the semicolon formats positive amounts and the part after it negative ones;
    // the quoted point is printed as it stands.
    const QString format = ",0.00 руб'.';-,0.00 руб'.'";
    panel.SetCurrencyFormat(format);
    for (const PriceRowEntry &entry : priceRowTable())
        EXPECT_EQ(panel.rowEdit(entry.row)->displayFormat(), format) << entry.editName;
    EXPECT_EQ(panel.T_TOTAL->displayFormat(), format);
    // The leading comma in the format turns on grouping by thousands, with a no-break space as
    // separator, so an ordinary space would not compare equal.
    EXPECT_EQ(panel.T_TOTAL->text(), "1" + QString(QChar(0x00A0)) + "000,00 руб.");
    // The converted total keeps the format built from CURR_NAME, since it is in another currency
    // than the rows.
    EXPECT_EQ(panel.T_TOTAL_curr->displayFormat(), ",0.00EUR'.';-,0.00EUR'.'");
}
