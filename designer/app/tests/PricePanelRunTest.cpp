// The price panel beside the running designer.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"

#include <QPointer>
#include <gtest/gtest.h>

namespace {

// Each test hands run() a body that gets the live main form. The form is gone once run() returns,
// so the body copies what it sees into locals and the checks on them follow after the call; 0 is
// the expected exit code.
class PricePanelRunTest : public RunningDesigner {};

TEST_F(PricePanelRunTest, ThePanelStandsBesideTheWindowAndTheMenuBringsItBack)
{
    vh::ui::ScriptedUi ui;
    bool shownAtStart = false, broughtBack = false;
    QPoint corner, leftEdge;
    // QPointer turns null by itself when the widget is destroyed, which the last check of the test
    // relies on; a plain pointer would dangle.
    QPointer<QWidget> panel;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      panel = form.PricePanel;
                      ASSERT_TRUE(panel);
                      shownAtStart = panel->isVisible();
                      corner = panel->frameGeometry().bottomLeft();
                      leftEdge = form.mapToGlobal(QPoint(0, 0));
                      panel->hide();
                      form.SetNoDocumentState(false); // the command belongs to an open document
                      form.Action("N101")->trigger();
                      broughtBack = panel->isVisible();
                  }),
              0);
    EXPECT_TRUE(shownAtStart);
    EXPECT_EQ(corner.x(), leftEdge.x()) << "on the window's left edge";
    EXPECT_TRUE(broughtBack) << "Панель расчета цены";
    EXPECT_TRUE(panel.isNull()) << "gone with the program";
}

// The order-wide items and installation act on any open document: a closed items window with the
// lines unchanged leaves the items unchanged, a changed one marks them and says so in the trace;
// the installation window marks the installation changed. Without a document neither opens.
TEST_F(PricePanelRunTest, TheOrderItemsAndInstallationWindowsOfAnOpenDocument)
{
    vh::ui::ScriptedUi ui;
    // Both flags start with the value that would fail, so a body that never reaches the windows
    // cannot pass.
    bool changedWhenKept = true, changedWhenEdited = false;
    QList<bool> montageChanged;
    QStringList log;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      // Called as plain methods, past the actions, while no document is open. No
                      // modal answer is queued yet, so neither call has a window to answer.
                      form.ToolButton32Click();
                      form.ToolButton30Click();
                      form.SetNoDocumentState(false);
                      ui.answerModal(vh::ui::mrOk);
                      form.Action("ToolButton32")->trigger();
                      changedWhenKept = form.State.ItemsChanged;
                      // The window's own data set is edited while it is open, and post() completes
                      // the row before the window closes. The visit before this one closed with
                      // the same mrOk and no edit, so it is the changed lines that set the flag,
                      // not the result.
                      ui.answerModal(vh::ui::mrOk, [](QObject *window) {
                          TSelDopsFrm *items = qobject_cast<TSelDopsFrm *>(window);
                          items->DopInf.append();
                          items->DopInf.fieldByName("PURP").setAsString("PROF");
                          items->DopInf.fieldByName("CNT").setAsInteger(1);
                          items->DopInf.post();
                      });
                      form.Action("N53")->trigger();
                      changedWhenEdited = form.State.ItemsChanged;
                      // the tool button and "Общее" > "Расчет монтажа" open the same window
                      for (const char *command : {"ToolButton30", "N83"}) {
                          // Cleared before each command, so each of the two has to set the flag
                          // itself.
                          form.State.MontageChanged = false;
                          ui.answerModal(vh::ui::mrOk, [](QObject *window) { EXPECT_EQ(window, MntgFrm); });
                          form.Action(command)->trigger();
                          montageChanged.append(form.State.MontageChanged);
                      }
                      for (const TOrderLogItem &item : form.State.OrderLog)
                          log << item.Text;
                  }),
              0);
    EXPECT_FALSE(changedWhenKept);
    EXPECT_TRUE(changedWhenEdited);
    EXPECT_EQ(montageChanged, QList<bool>({true, true}));
    // Three entries for four windows: the items window closed without a change leaves none.
    EXPECT_EQ(log, QStringList({"Произошло изменение комплекта допов", "Произошло изменение монтажей",
                                "Произошло изменение монтажей"}));
}

// The price check: a period that does not exist or is not active refuses; an active one that is
// not current asks; positions whose hardware list shows an error line are named for an order or an
// offer, Yes going back to designing.
TEST_F(PricePanelRunTest, ThePriceCheckOfPeriodsAndHardware)
{
    // The test's own fixture: an inactive period and an active one that is not current, both priced
    // from the working database.
    prepare({"insert into S_COST_HYST (ID, DBNAME, DT_TM, DESCR, ENABLED, \"CURRENT\", \"ACTIVE\") "
             "values (2, '', DATE '2023-01-01', 'Старые', 1, 0, 0)",
             "insert into S_COST_HYST (ID, DBNAME, DT_TM, DESCR, ENABLED, \"CURRENT\", \"ACTIVE\") "
             "values (3, '', DATE '2023-06-01', 'Прошлые', 1, 0, 1)"});
    vh::ui::ScriptedUi ui;
    struct Case {
        const char *Name;
        int32_t Period;
        bool Offer;
        bool FurError;
        QList<int> Answers;
        bool Result;
        QStringList Texts;
    };
    const QString question = "Расчет цены будет произведен в ценах не текущего периода.\nПродолжить?";
    const QString hardware = "В %1 есть позиции (№№ 0), для которых не расчитан комплект фурнитуры.\nРасчет цены "
                             "будет проходить без ее учета.\nХотите вернуться к проектированию (Да) или продолжить "
                             "расчет цены (Нет)?";
    // Period 1 is already in the database as the current one, 2 and 3 come from the rows above and
    // 99 exists nowhere. The answers change sides between the questions: Yes goes on with a period
    // that is not current, but in the hardware question Yes stops the price check and No goes on.
    const Case cases[] = {
        {"no period", 99, false, false, {vh::ui::IdOk}, false,
         {"Не настроены ценовые периоды.\nРасчет цены не доступен."}},
        {"inactive", 2, false, false, {vh::ui::IdOk}, false, {"Расчет цены в не активном ценовом периоде не доступен."}},
        {"not current, Yes", 3, false, false, {vh::ui::IdYes}, true, {question}},
        {"not current, No", 3, false, false, {vh::ui::IdNo}, false, {question}},
        {"current", 1, false, false, {}, true, {}},
        {"hardware of an order, back to designing", 1, false, true, {vh::ui::IdYes}, false, {hardware.arg("заказе")}},
        {"hardware of an offer, go on", 1, true, true, {vh::ui::IdNo}, true, {hardware.arg("предложении")}},
    };
    // Failed cases are collected by name, so one start of the program covers all seven and the
    // message tells which went wrong.
    QStringList failures;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      TDesignParams params;
                      params.Mat = 1;
                      auto *window = new TForm2(&form, params);
                      form.ListFrm->Add(window);
                      for (const Case &c : cases) {
                          // The ui keeps the messages of earlier cases, so this case's own begin
                          // at the count taken here.
                          const qsizetype shown = ui.messages().size();
                          for (int answer : c.Answers)
                              ui.answer(answer);
                          form.State.PricePeriod = c.Period;
                          form.State.OfferOpen = c.Offer;
                          // Removes the line an earlier case may have set under the same null key,
                          // so a case without FurError starts without one.
                          window->RemoveFurInfoItem(nullptr);
                          if (c.FurError)
                              window->SetFurInfoItem(nullptr, "Нет фурнитуры", true);
                          const bool result = form.CheckPricePeriod(true);
                          QStringList texts;
                          for (qsizetype i = shown; i < ui.messages().size(); ++i)
                              texts << ui.messages()[i].text;
                          if (result != c.Result || texts != c.Texts)
                              failures << QString::fromUtf8(c.Name);
                      }
                      // Taken off the list before it is deleted, so the list does not keep a
                      // pointer to a destroyed window.
                      form.ListFrm->Remove(window);
                      delete window;
                  }),
              0);
    EXPECT_TRUE(failures.isEmpty()) << failures.join(", ").toStdString();
}

// The items' totals go each into its key of the price block: nets, sills, drips, other items,
// glass units with panels, slopes; their purchase total is kept.
TEST_F(PricePanelRunTest, TheItemsTotalsByGroup)
{
    vh::ui::ScriptedUi ui;
    QMap<QString, float> totals;
    double purchase = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      // Nine lines for six keys: 10 + 5 go to nets, 20 + 2 to sills, 50 + 7 to
                      // glass units with panels. Every line has a purchase cost of 1, so a
                      // purchase total of 9 shows that all of them were counted.
                      const std::pair<const char *, double> lines[] = {
                          {"MSKP", 10}, {"MSKO", 5}, {"PDK1", 20}, {"ZPDK", 2}, {"OTLV", 30}, {"PROF", 40},
                          {"GLSP", 50}, {"SAND", 7}, {"OTKS", 60}};
                      for (const auto &[purp, sale] : lines) {
                          SelDopsWindow->DopInf.append();
                          SelDopsWindow->DopInf.fieldByName("PURP").setAsString(purp);
                          SelDopsWindow->DopInf.fieldByName("COST_PROD").setAsFloat(sale);
                          SelDopsWindow->DopInf.fieldByName("COST_ZCUP").setAsFloat(1);
                          SelDopsWindow->DopInf.post();
                      }
                      // The totals have to be worked out before GetPriceStruct is asked for the
                      // amounts.
                      form.CalcDopTotals();
                      const TPriceStruct prices = form.GetPriceStruct();
                      using A = TPriceAmount;
                      for (const auto &[key, amount] : {std::pair{"SETKI", A::setki_kons}, {"PODOK", A::podok_kons},
                                                        {"OTLIV", A::otliv_kons}, {"DOP", A::dop_kons},
                                                        {"PACK", A::pack_kons}, {"OTKOS", A::otkos_kons}})
                          totals[key] = prices.Get(amount);
                      purchase = form.State.ItemsPurchase;
                  }),
              0);
    // Whole numbers this small are exact in a float, so the maps may be compared for equality.
    EXPECT_EQ(totals, (QMap<QString, float>{{"SETKI", 15}, {"PODOK", 22}, {"OTLIV", 30}, {"DOP", 40}, {"PACK", 57},
                                            {"OTKOS", 60}}));
    EXPECT_DOUBLE_EQ(purchase, 9);
}

// The open stage's delivery values, white flag, order and dealer come from its stage and order
// rows; null values read as 0 and clear flags.
TEST_F(PricePanelRunTest, TheStageDataPricingReads)
{
    prepare({"insert into WINORDER (ID, NUMBER, ISWHITE, DEALERID) values (50, '77', 1, 3)",
             "insert into WINORDER (ID, NUMBER) values (51, '78')",
             "insert into STAGE (ID, ORDERID, CHARGE, FLOOR, DISCHARGE, REGION_ID, ISOURCAR) "
             "values (60, 50, 2, 4, 1, 9, 1)",
             "insert into STAGE (ID, ORDERID) values (61, 51)"});
    vh::ui::ScriptedUi ui;
    // One copy for each stage, as LoadStageData writes into the same state both times. The
    // defaulted comparison covers all eight fields.
    struct Loaded {
        bool ownCar, white;
        int32_t region, charge, floor, discharge, order, dealer;
        bool operator==(const Loaded &) const = default;
    };
    QList<Loaded> loaded;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      // Stage 60 has a value for each field and goes first; stage 61 has nulls, so
                      // a value left over from 60 would show in its copy.
                      for (const int32_t stage : {60, 61}) {
                          form.State.StageId = stage;
                          form.LoadStageData();
                          const TMainState &s = form.State;
                          loaded << Loaded{s.OwnCar,    s.White, s.RegionId,   s.Charge,
                                           s.Floor,     s.Discharge, s.WinOrderId, s.WinOrderDealerId};
                      }
                  }),
              0);
    ASSERT_EQ(loaded.size(), 2);
    EXPECT_TRUE(loaded[0] == (Loaded{true, true, 9, 2, 4, 1, 50, 3}));
    // The order id still comes through as 51; the columns left null read as 0 or false.
    EXPECT_TRUE(loaded[1] == (Loaded{false, false, 0, 0, 0, 0, 51, 0}));
}

} // namespace
