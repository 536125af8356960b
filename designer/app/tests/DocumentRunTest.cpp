// The document run end to end: the designer started on a demo copy with an order of two
// positions, a document of the "Документы" menu previewed and printed.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/money/PriceStruct.h"
#include "designer/reports/engine/Report.h"
#include "designer/reports/forms/FrPrevFrm.h"
#include "designer/reports/tests/ReportFixture.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/ReportTemplates.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/SelDopsLink.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/tests/MainWindowFixture.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QPrinter>
#include <gtest/gtest.h>

namespace {

using vh::ui::ScriptedUi;

// Tests work in two halves: the lambda given to run() sets up the open order or offer, starts the
// document and copies report values out while the preview is open; the expectations on those
// copies follow once run() has returned. The database rows come from SetUp, while the windows
// exist only in the running designer and are made by openOrder.
class DocumentRunTest : public RunningDesigner {
protected:
    void SetUp() override
    {
        // The rows prepared below hang together by their ids: ORDERS 70 names STAGE 60 in MAN_ID,
        // and that stage names WINORDER 50 in ORDERID. A test opens this chain by setting
        // State.OrderId to 70. PROPOSAL 8 stands apart and serves the test of an offer without an
        // order.
        RunningDesigner::SetUp();
        // Order 1001/1 of the demo dealer, its stage and customer order.
        prepare({"insert into WINORDER (ID, NUMBER, ORDERDATE, NOTE1, NOTE2, NOTE3) "
                 "values (50, '1001', '2024-05-01', 'Срочно', '', 'Подъезд со двора')",
                 "insert into STAGE (ID, ORDERID, ADDRESS, MAKEDATE, FIO, KONTAKTDATA, NOTE, UNLOADDATE, CDATE, "
                 "STAGEPOS) values (60, 50, 'ул. Лесная, 5', '2024-05-20', 'Петров П. П.', '8-900-100', 'Позвонить', "
                 "'2024-05-25', '2024-04-30', 2)",
                 "insert into ORDERS (ID, DEALER, NUMBER, D_NUMBER, MAN_ID) values (70, 1, '1001/1', 'Д-15', 60)",
                 "insert into PROPOSAL (ID, CTIME, DELDATE) values (8, '2024-03-03 10:00:00', CURRENT_TIMESTAMP + 30)"});
        // The staged template itself is used, so the printed text checked later depends on its
        // wording. The open is asserted because reading an unopened file would only write an empty
        // template.
        QFile staged(qEnvironmentVariable("ORV_STAGE_DIR") + "/Reports/designer/Заказ.vhrep");
        ASSERT_TRUE(staged.open(QIODevice::ReadOnly));
        writeInstallFile("Reports/designer/Заказ.vhrep", staged.readAll());
    }

    // Two white windows of the demo's system 1: 1000 x 1400 twice and 800 x 1200 once.
    static void openOrder(TForm1 &form)
    {
        // The counts differ from the number of positions on purpose: 2 + 1 gives the 3 windows
        // expected in ORDER_NUM_WIN, while the windows' dataset has 2 records. A change here must
        // be carried into both expectations.
        const struct {
            int32_t number, count;
            double width, height;
        } positions[] = {{1, 2, 1000, 1400}, {2, 1, 800, 1200}};
        for (const auto &p : positions) {
            TDesignParams params;
            params.Mat = 1;
            params.IdProfSys = 1;
            auto *window = new TForm2(&form, params);
            window->PosNumber = p.number;
            window->PositionButton = std::make_unique<NumberButton>(p.number, p.count);
            TGlassDescr glass;
            glass.IdShtpClr = 1;
            window->BlockManager->AddFrame(
                TMainFrame::CreateFromContour(p.width, p.height, 1, 0, 0, 1, window, 1, 1, glass, 1));
            form.ListFrm->Add(window);
        }
    }

    // The document "Заказ" of the "Документы" menu.
    static QAction *orderDocument(TForm1 &form)
    {
        // The entry is found by its visible caption, so it must match exactly. Without such an
        // entry the result is null, which callers assert before they trigger it.
        for (QAction *item : form.DocumentsMenu->actions())
            if (item->text() == QStringLiteral("Заказ"))
                return item;
        return nullptr;
    }

    static QString field(TReport *report, const char *alias, const char *name)
    {
        vh::db::DataSet *rows = report->DataSet(QLatin1String(alias));
        return rows && !rows->isEmpty() ? rows->fieldByName(QLatin1String(name)).asString() : QStringLiteral("<none>");
    }
};

} // namespace

// The same menu entry is triggered twice: first through the preview dialog, where the report's
// datasets are read, then with the preview switched off, where the printer writes a PDF whose text
// is checked.
TEST_F(DocumentRunTest, TheOrderDocumentPreviewsTheOpenOrderAndPrintsItDirectly)
{
    ScriptedUi ui;
    QTemporaryDir dir;
    const QString pdf = dir.filePath("direct.pdf");
    std::map<std::string, QString> values;
    int positions = 0;
    bool enabledBefore = true, enabledAfter = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.State.OrderId = 70;
                      form.State.OrderNumber = QStringLiteral("1001/1");
                      openOrder(form);
                      TPriceStruct prices = form.GetPriceStruct();
                      // The two amounts tell rounding from cutting off: the total 1234.5 is
                      // expected in the document as 1235, but 1234.99 as 1234.
                      prices.Set(TPriceAmount::total, 1234.5f);
                      prices.Set(TPriceAmount::otdelka, 1234.99f);
                      prices.Set(TPriceFlag::is_change_otdelka, true);
                      QAction *item = orderDocument(form);
                      // A failed ASSERT here leaves only the lambda, not the test, so the
                      // expectations after run() are still evaluated and may report further
                      // failures that merely follow from this one.
                      ASSERT_TRUE(item);
                      enabledAfter = item->isEnabled();
                      enabledBefore = form.Action(QStringLiteral("N80"))->isEnabled();
                      // The answer has to be queued before the trigger, because the trigger does
                      // not return until the preview dialog has been closed. The handler runs
                      // while that dialog is open, which is when its report can be read.
                      ui.answerModal(vh::ui::mrOk, [&](QObject *) {
                          TReport *report = frPrevFrm->Report();
                          for (const char *name :
                               {"ORDER_SUMM_PRICE", "ORDER_OTDELKA_PRICE", "C_NAME", "STAGEPOS", "DEALER_NAME",
                                "DEALER_ORDER_NUMBER", "ORDER_NOTE3", "ORDER_NUMBER", "OWNER_SOTRUDNIK_INICIAL",
                                "OWNER_SOTRUDNIK_FAMILIA", "ORDER_NUM_WIN", "ORDER_DT"})
                              values[name] = field(report, "frxDocsDS", name);
                          positions = report->DataSet("frxWinsCDS")->recordCount();
                          values["WPROF"] = field(report, "frxWinsCDS", "WPROF");
                      });
                      item->trigger();

                      // No modal answer is queued for this second run, since nothing is to be
                      // shown. The printer is pointed at the PDF file before the trigger, and the
                      // preview setting is put back afterwards.
                      form.State.OutputPreview = false;
                      frPrevFrm->Printer().setOutputFormat(QPrinter::PdfFormat);
                      frPrevFrm->Printer().setOutputFileName(pdf);
                      item->trigger();
                      form.State.OutputPreview = true;
                  }),
              0);
    EXPECT_TRUE(enabledAfter) << "a template entry has its run";
    EXPECT_TRUE(enabledBefore) << "\"Добавить...\" runs \"Новый отчет\"";
    EXPECT_EQ(values["ORDER_SUMM_PRICE"], "1235");
    EXPECT_EQ(values["ORDER_OTDELKA_PRICE"], "1234");
    EXPECT_EQ(values["C_NAME"], "Петров П. П.");
    EXPECT_EQ(values["STAGEPOS"], "2");
    EXPECT_EQ(values["DEALER_NAME"], "ООО «Окна-Сервис»");
    EXPECT_EQ(values["DEALER_ORDER_NUMBER"], "Д-15");
    EXPECT_EQ(values["ORDER_NOTE3"], "Подъезд со двора");
    EXPECT_EQ(values["ORDER_NUMBER"], "1001/1");
    EXPECT_EQ(values["OWNER_SOTRUDNIK_INICIAL"], "И.П.");
    EXPECT_EQ(values["OWNER_SOTRUDNIK_FAMILIA"], "Соколов");
    EXPECT_EQ(values["ORDER_NUM_WIN"], "3");
    EXPECT_FALSE(values["ORDER_DT"].isEmpty());
    EXPECT_EQ(positions, 2);
    // Line breaks and runs of spaces in the extracted text depend on the page layout; simplified()
    // turns them into single spaces, so the phrases below can be matched as whole strings.
    const QString text = reports_test::pdfText(pdf).simplified();
    EXPECT_TRUE(text.contains("Заказ № 1001/1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Заказчик: Петров П. П., тел. 8-900-100")) << text.toStdString();
    EXPECT_TRUE(ui.messages().isEmpty()) << ui.messages().value(0).text.toStdString();
}

// No OrderId is set here, so the customer's name and address are expected from the form's state
// and the creation time from the PROPOSAL row. What belongs to an order stays blank: the number
// Д-15 is stored with ORDERS 70, which this test does not open.
TEST_F(DocumentRunTest, AnOfferWithoutOrderTakesTheOffersTextsAndCreationTime)
{
    ScriptedUi ui;
    std::map<std::string, QString> values;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.State.OfferOpen = true;
                      // This is the id of the prepared PROPOSAL row. Its CTIME of 2024-03-03 10:00
                      // must come out as a CREATE_DATE beginning with 03.03.2024; only the date is
                      // compared, so the way the time is written stays free.
                      form.State.OfferId = 8;
                      form.State.CustomerName = QStringLiteral("Сидоров");
                      form.State.CustomerAddress = QStringLiteral("пр. Мира, 1");
                      form.State.DealerId = 1;
                      openOrder(form);
                      ui.answerModal(vh::ui::mrOk, [&](QObject *) {
                          TReport *report = frPrevFrm->Report();
                          for (const char *name : {"C_NAME", "C_ADRES", "STAGEPOS", "CREATE_DATE", "ORDER_DT",
                                                   "DEALER_NAME", "DEALER_ORDER_NUMBER"})
                              values[name] = field(report, "frxDocsDS", name);
                      });
                      // The document is started by its name and template path instead of through
                      // the menu, and its preview is answered by the handler queued just above.
                      form.FillDocumentData(QStringLiteral("Заказ"), form.State.ReportsFolder + "Заказ.vhrep");
                  }),
              0);
    EXPECT_EQ(values["C_NAME"], "Сидоров");
    EXPECT_EQ(values["C_ADRES"], "пр. Мира, 1");
    EXPECT_EQ(values["STAGEPOS"], "0");
    EXPECT_TRUE(values["CREATE_DATE"].startsWith("03.03.2024")) << values["CREATE_DATE"].toStdString();
    EXPECT_EQ(values["ORDER_DT"], "");
    EXPECT_EQ(values["DEALER_NAME"], "ООО «Окна-Сервис»");
    EXPECT_EQ(values["DEALER_ORDER_NUMBER"], "");
}

// The installation of the order reaches the document: a row per taken operation of a window
// position with the house type, the service, the group and the unit's value; an extra work
// without operations as one row of its service; and a row per operation group.
TEST_F(DocumentRunTest, TheOrderDocumentHoldsTheOrdersInstallation)
{
    ScriptedUi ui;
    // Plain copies of the report's rows, so that they can be checked after the preview has closed.
    // The members are filled by position in push_back below, so a new or moved member needs the
    // same change there.
    struct Row {
        QString house, service, group, oper, posDescr;
        int winCnt = 0;
        double sale = 0, purchase = 0, unitValue = 0;
    };
    std::vector<Row> rows;
    QStringList groups;
    QString houseType;
    double takenCost = 0;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.State.OrderId = 70;
                      form.State.OrderNumber = QStringLiteral("1001/1");
                      openOrder(form);
                      ASSERT_TRUE(MntgFrm);
                      form.LoadOrderMontage();
                      MntgFrm->SelectProvider(1);
                      // The size decides the expected unit value: the width 1000 plus twice the
                      // length 1400 is 3800 mm, that is 3.8 metres.
                      TPositionInput window;
                      window.Group = 2;
                      window.Descr = QStringLiteral("ПВрт 1000х1400");
                      window.Count = 2;
                      window.Width = 1000;
                      window.Length = 1400;
                      window.WinType = 1;
                      window.GeoType = 1;
                      ASSERT_TRUE(MntgFrm->AddPosition(window));
                      // locate() also moves the dataset to operation 6, and the cost read below is
                      // taken from that current row. Moving the cursor in between would compare
                      // the report with another operation's cost.
                      ASSERT_TRUE(MntgFrm->OperDS.locate(QStringLiteral("ID"), 6)) << "\"Пена и крепеж\" offered";
                      MntgFrm->SetOperationUse(true);
                      takenCost = MntgFrm->OperDS.fieldByName(QStringLiteral("Cost")).asFloat();
                      // This position carries its own sale and purchase amounts, 700 and 450, and
                      // no operation is taken for it. Its report row is therefore expected with
                      // blank operation and house type, and with a window count of 1 although no
                      // count is set here.
                      TPositionInput work;
                      work.Group = 4;
                      work.Descr = QStringLiteral("ДопРабота Вывоз старых окон");
                      work.Cost = 700;
                      work.CostZcup = 450;
                      work.Service = 2;
                      ASSERT_TRUE(MntgFrm->AddPosition(work));

                      ui.answerModal(vh::ui::mrOk, [&](QObject *) {
                          TReport *report = frPrevFrm->Report();
                          vh::db::DataSet *mounting = report->DataSet(QStringLiteral("frxMntgPosCDS"));
                          // The walk keeps the dataset's order, and the checks rely on it: the
                          // window's operation must be the first row and the extra work the
                          // second.
                          for (mounting->first(); !mounting->eof(); mounting->next()) {
                              const auto text = [&](const char *name) {
                                  return mounting->fieldByName(QLatin1String(name)).asString();
                              };
                              const auto number = [&](const char *name) {
                                  return mounting->fieldByName(QLatin1String(name)).asFloat();
                              };
                              rows.push_back({text("MNTG_HOUSE"), text("MNTG_USLUGA"), text("MNTG_GRP"),
                                              text("MNTG_OPER"), text("POS_DESCR"),
                                              mounting->fieldByName(QStringLiteral("WIN_CNT")).asInteger(),
                                              number("MNTG_PROD_PRICE"), number("MNTG_ZCUP_PRICE"),
                                              number("MNTG_PRM_VAL")});
                          }
                          vh::db::DataSet *groupRows = report->DataSet(QStringLiteral("frxLstMntgGrpCDS"));
                          for (groupRows->first(); !groupRows->eof(); groupRows->next())
                              groups << groupRows->fieldByName(QStringLiteral("DESCR")).asString();
                          houseType = field(report, "frxDocsDS", "ORDER_HOUSE_TP");
                      });
                      QAction *item = orderDocument(form);
                      ASSERT_TRUE(item);
                      item->trigger();
                  }),
              0);
    EXPECT_EQ(houseType, "Кирпичный дом");
    // This has to be an ASSERT, because the rows are indexed directly below and a shorter list
    // would be read past its end.
    ASSERT_EQ(rows.size(), 2u);
    const Row &taken = rows[0];
    EXPECT_EQ(taken.house, "Кирпичный дом");
    EXPECT_EQ(taken.service, "Монтаж");
    EXPECT_EQ(taken.group, "Установка");
    EXPECT_EQ(taken.oper, "Пена и крепеж");
    EXPECT_EQ(taken.posDescr, "ПВрт 1000х1400");
    EXPECT_EQ(taken.winCnt, 2);
    // The cost comes from the demo price list, not from a fixed number. Requiring it to be above
    // zero keeps the comparison below from passing on two zeros.
    EXPECT_GT(takenCost, 0);
    EXPECT_DOUBLE_EQ(taken.sale, takenCost);
    EXPECT_DOUBLE_EQ(taken.unitValue, 3.8) << "the unit is the width plus both sides in metres";
    const Row &work = rows[1];
    EXPECT_EQ(work.service, "Демонтаж");
    EXPECT_EQ(work.group, "Демонтаж");
    EXPECT_EQ(work.oper, "");
    EXPECT_EQ(work.house, "");
    EXPECT_EQ(work.winCnt, 1);
    EXPECT_DOUBLE_EQ(work.sale, 700);
    EXPECT_DOUBLE_EQ(work.purchase, 450);
    EXPECT_TRUE(groups.contains("Установка")) << groups.join(", ").toStdString();
}

// The document prints the counts of the order's sills, sill end caps, drips, nets and extra
// profiles (sub-profiles among them) from the additional items it holds when it runs; hardware
// and slopes are not counted, and a line added after a run is counted by the next one.
TEST_F(DocumentRunTest, TheOrderDocumentCountsTheOrdersSillsDripsNetsAndExtraProfiles)
{
    ScriptedUi ui;
    // The purpose code, not the article, decides where a line is counted: article 1 appears below
    // as net, extra profile, hardware and slope alike. What is added up is the count, not the
    // number of lines.
    struct Line {
        int32_t article, count, width, length;
        const char *purpose;
    };
    // The demo's sill 21, drips 22 and 10, net type 1, frame profile 1 and the sill again as a cap.
    const Line lines[] = {{21, 2, 250, 1200, "PDK1"}, {21, 1, 250, 900, "PDKM"}, {21, 2, 0, 0, "ZPDK"},
                          {22, 3, 200, 1000, "OTLS"}, {10, 1, 150, 800, "OTLV"}, {1, 2, 500, 1000, "MSKP"},
                          {1, 1, 600, 1100, "MSKO"},  {1, 4, 0, 1500, "PROF"},   {1, 1, 0, 1000, "PODS"},
                          {1, 5, 0, 0, "RUCH"},       {1, 2, 300, 1400, "OTKS"}};
    // The order of these fields is the order of the numbers expected at the end. Sills are 2 + 1 =
    // 3, end caps 2, drips 3 + 1 = 4, nets 2 + 1 = 3 and extra profiles 4 + 1 = 5; the 5 of RUCH
    // and the 2 of OTKS must appear in none of them.
    const char *const fields[] = {"ORDER_NUM_PODOK", "ORDER_NUM_PODOK_ZAGL", "ORDER_NUM_OTLIV", "ORDER_NUM_MASKIT",
                                  "ORDER_NUM_DOBOR_PODST"};
    std::vector<QStringList> printed;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      form.State.OrderId = 70;
                      form.State.OrderNumber = QStringLiteral("1001/1");
                      openOrder(form);
                      ASSERT_TRUE(SelDopsFrm);
                      for (const Line &line : lines)
                          SelDopsFrm->AddItem(line.article, 1, line.count, line.width, line.length,
                                                 QLatin1String(line.purpose), QString(), 0, 0, nullptr, false, -1, 0, 0,
                                                 QString());
                      // Each run needs its own queued answer, and each handler adds one entry to
                      // the printed list. Its size of 2 at the end therefore shows that both
                      // previews were opened.
                      ui.answerModal(vh::ui::mrOk, [&](QObject *) {
                          QStringList counts;
                          for (const char *name : fields)
                              counts << field(frPrevFrm->Report(), "frxDocsDS", name);
                          printed.push_back(counts);
                      });
                      QAction *item = orderDocument(form);
                      ASSERT_TRUE(item);
                      item->trigger();
                      // Three more sills after the first run raise the count from 3 to 6. A total
                      // kept from the first run would still print 3.
                      SelDopsFrm->AddItem(21, 2, 3, 250, 1000, QStringLiteral("PDK1"), QString(), 0, 0, nullptr,
                                             false, -1, 0, 0, QString());
                      ui.answerModal(vh::ui::mrOk, [&](QObject *) {
                          printed.push_back({field(frPrevFrm->Report(), "frxDocsDS", "ORDER_NUM_PODOK")});
                      });
                      item->trigger();
                  }),
              0);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_EQ(printed[0].join(' '), "3 2 4 3 5") << "sills, sill end caps, drips, nets, extra profiles";
    EXPECT_EQ(printed[1].join(' '), "6");
}
