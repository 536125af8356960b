// The manager's order day: a new order for a customer with the constructions a window company
// sells, priced with a discount and a markup, saved, closed and opened again unchanged.
#include "designer/hardware/FurDM.h"
#include "designer/model/price/WorkLine.h"
#include "designer/orders/forms/CntWinFrm.h"
#include "designer/orders/forms/MntgFrm.h"
#include "designer/orders/forms/SelDopsFrm.h"
#include "designer/ui/NewWindowDialog.h"
#include "designer/ui/dialogs/SetKoeffFrm.h"
#include "designer/ui/dialogs/SetProfFrame.h"
#include "designer/ui/dialogs/VodImg.h"
#include "designer/ui/dialogs/buttons/GmtrFrame.h"
#include "designer/ui/dialogs/glass/GlassFrm.h"
#include "tests/journeys/CatalogStepRun.h"
#include "tests/journeys/OrderJourney.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>

namespace {

using vh::ui::ScriptedUi;

const JourneyConstruction OrderConstructions[] = {
    {"two-sash PVC window 1300 x 1400 with a mullion", 1, 1, 1300, 1400, 1, 1, true},
    {"PVC balcony door 800 x 2100", 1, 1, 800, 2100, 2, 0, true},
    {"wooden window 1200 x 1400 with a mullion", 2, 2, 1200, 1400, 1, 1, false},
    {"wood-aluminium window 1000 x 1400", 3, 12, 1000, 1400, 1, 0, false},
};

// Answers the discount or markup dialog with value.
void answerPercent(ScriptedUi &ui, double value)
{
    ui.answerModal(vh::ui::mrOk, [value](QObject *object) {
        auto *dialog = qobject_cast<TSetKoeffFrm *>(object);
        ASSERT_TRUE(dialog);
        dialog->Value = value;
    });
}

// "Дополнительно к заказу/предложению": the demo's 250 mm sill 1500 long, a net 600 x 1300 and a
// drip blank 130 x 1300 bent as its first cross-section, each added on its page.
void answerOrderItems(ScriptedUi &ui)
{
    ui.answerModal(vh::ui::mrOk, [&ui](QObject *object) {
        auto *items = qobject_cast<TSelDopsFrm *>(object);
        ASSERT_TRUE(items);
        items->ActivateGroup(TSelDopsFrm::TNavGroup::Podok, true);
        ASSERT_TRUE(FurDM->Podok.locate(QStringLiteral("DESCR"), vh::db::Value(QStringLiteral("Подоконник 250 мм"))));
        items->P_W->setText(QStringLiteral("250"));
        items->P_L->setText(QStringLiteral("1500"));
        items->P_Num->setText(QStringLiteral("1"));
        items->P_BAddClick();
        items->ActivateGroup(TSelDopsFrm::TNavGroup::MaskNet, true);
        items->MN_W->setText(QStringLiteral("600"));
        items->MN_H->setText(QStringLiteral("1300"));
        items->MN_Num->setText(QStringLiteral("1"));
        items->MN_BAddClick();
        items->ActivateGroup(TSelDopsFrm::TNavGroup::Vodootliv, true);
        ASSERT_TRUE(FurDM->Otliv.locate(QStringLiteral("DESCR"), vh::db::Value(QStringLiteral("Отлив 150 мм"))));
        items->VZ_W->setText(QStringLiteral("130"));
        items->VZ_L->setText(QStringLiteral("1300"));
        items->VZ_Num->setText(QStringLiteral("1"));
        ui.answerModal(vh::ui::mrOk, [](QObject *object) {
            auto *drip = qobject_cast<TVodImg *>(object);
            ASSERT_TRUE(drip);
            drip->picList->setCurrentRow(0);
            drip->edLine[0]->setText(QStringLiteral("20"));
            drip->edLine[1]->setText(QStringLiteral("130"));
        });
        items->VZ_BAddClick();
    });
}

// "Расчет монтажа": the demo's installation provider, every product and element of the order
// taken from the order's contents, and every operation offered for them that is not priced by
// hand ticked.
void answerInstallation(ScriptedUi &ui)
{
    ui.answerModal(vh::ui::mrOk, [](QObject *object) {
        auto *montage = qobject_cast<TMntgFrm *>(object);
        ASSERT_TRUE(montage);
        montage->lucbProviders->setCurrentIndex(montage->lucbProviders->findData(1));
        montage->grInOrder->selectAll();
        montage->DropFrom(montage->grInOrder);
        for (int row = 0; row < montage->PosDS.recordCount(); ++row) {
            montage->cxGrid3->selectRow(row);
            QList<int32_t> offered;
            vh::db::DataSet &operations = montage->OperDS;
            for (operations.first(); !operations.eof(); operations.next())
                if (operations.fieldByName(QStringLiteral("Hand")).asInteger() == 0)
                    offered << operations.fieldByName(QStringLiteral("ID")).asInteger();
            for (const int32_t costId : offered)
                montage->ToggleOperation(montage->OperationIndex(costId));
        }
    });
}

// The installation's totals of its three services in kopecks, then its positions with their cost
// (sorted: a reopened order lists them by position).
QStringList installation()
{
    QStringList positions;
    vh::db::DataSet &rows = MntgFrm->PosDS;
    for (rows.first(); !rows.eof(); rows.next())
        positions << rows.fieldByName(QStringLiteral("Descr")).asString() + u'=' +
                         QString::number(qRound64(rows.fieldByName(QStringLiteral("Cost")).asFloat() * 100));
    positions.sort();
    QStringList out;
    for (int32_t service = 1; service <= 3; ++service)
        out << QString::number(qRound64(MntgFrm->GetTotalCost(service) * 100));
    return out + positions;
}

// The order's items as the items window lists them: purpose, article, sizes, count and price in
// kopecks.
QStringList orderItems()
{
    QStringList out;
    vh::db::DataSet &rows = SelDopsWindow->DopInf;
    for (rows.first(); !rows.eof(); rows.next()) {
        const auto field = [&rows](const char *name) { return rows.fieldByName(QLatin1String(name)).asString(); };
        out << QStringList{field("PURP"),
                           field("ID"),
                           field("W"),
                           field("L"),
                           field("CNT"),
                           QString::number(qRound64(rows.fieldByName(QStringLiteral("COST_PROD")).asFloat() * 100))}
                   .join(u':');
    }
    out.sort();
    return out;
}

// "Позиция" > "Создать" with the arch button of the new-window dialog: one item, the shape
// module's own dialog given 1200 wide and 600 high (a half circle).
void answerArchedPosition(ScriptedUi &ui)
{
    ui.answerModal(vh::ui::mrOk, [](QObject *object) {
        auto *dialog = qobject_cast<TForm3 *>(object);
        ASSERT_TRUE(dialog);
        // White PVC with the demo's 4-16-4 unit of its supplier.
        dialog->PInf->SetColor(1);
        TGlassDescr unit;
        dialog->GlassFrm1->GetGlassDescr(unit);
        unit.IdProv = 1;
        unit.ProvSet = 1;
        dialog->GlassFrm1->ShowSupplier(unit);
        // The installation holds one shape module: the first plug-in button.
        dialog->GmtrFrame1->SpeedButtons[TGmtrFrame::TemplateCount]->click();
    });
    // One item of a new position, confirmed with the count dialog's own OK.
    ui.answerModal(vh::ui::mrOk, [](QObject *count) {
        auto *dialog = qobject_cast<TCntWinFrm *>(count);
        ASSERT_TRUE(dialog);
        dialog->Edit1->setText(QStringLiteral("1"));
        dialog->Button11Click();
    });
    ui.answerModal(vh::ui::mrOk, [](QObject *shape) {
        auto *width = shape->findChild<QLineEdit *>(QStringLiteral("W"));
        auto *height = shape->findChild<QLineEdit *>(QStringLiteral("H"));
        ASSERT_TRUE(width && height);
        width->setText(QStringLiteral("1200"));
        height->setText(QStringLiteral("600"));
        shape->findChild<QPushButton *>(QStringLiteral("cxButton1"))->click();
    });
}

// Every line of a construction's bill with its sale price in kopecks, sashes included.
void collectLines(const TMainFrame &frame, QStringList &out)
{
    const auto take = [&out](const std::vector<TWorkLine> &lines) {
        for (const TWorkLine &line : lines)
            out << QStringLiteral("%1 %2 x %3 = %4")
                       .arg(line.Purpose)
                       .arg(line.ElemId)
                       .arg(line.Quantity)
                       .arg(qRound64(line.Sale * 100));
    };
    for (const std::vector<TWorkLine> &slot : frame.Materials)
        take(slot);
    take(frame.FurLines);
    for (const TMainFrame *sash : frame.Sashes)
        collectLines(*sash, out);
}

// The first position priced from scratch: its price in kopecks and its lines.
std::pair<qint64, QStringList> priceFromScratch(TForm1 &form)
{
    QStringList lines;
    TForm2 *window = form.ListFrm->FirstByNumber();
    if (!window || window->BlockManager->Frames().isEmpty())
        return {-1, lines};
    TMainFrame *frame = window->BlockManager->Frames().first();
    // As after the pause the manager takes: a recalculation still waiting has run.
    if (frame->RecalcTimer->isActive()) {
        frame->RecalcTimer->stop();
        frame->RunOwnRecalcHandler();
    }
    const qint64 kopecks = qRound64(frame->CalculateAllPrice(false) * 100);
    collectLines(*frame, lines);
    lines.sort();
    return {kopecks, lines};
}

class OrderDayJourney : public OrderJourney {
protected:
    void SetUp() override
    {
        OrderJourney::SetUp();
        QDir().mkpath(installFolder + "/PlugIns");
        QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + "/PlugIns/lunette.gmt",
                    installFolder + "/PlugIns/lunette.gmt");
    }
};

} // namespace

TEST_F(OrderDayJourney, ANewOrderIsPricedSavedClosedAndOpensAgainToTheKopeck)
{
    ScriptedUi ui;
    int32_t orderId = -1, stageId = -1, reopenedStage = -2;
    QList<PositionPrint> before, after;
    QStringList itemsBefore, itemsAfter, montageBefore, montageAfter;
    double discount = 0, markup = 0, reopenedDiscount = -1, reopenedMarkup = -1, total = 0, reopenedTotal = -1;
    bool savedClean = false, closed = false;
    std::string messagesBeforeClose;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      createOrder(form, ui,
                                  {QStringLiteral("3001"), QStringLiteral("Окна-Сервис"),
                                   QStringLiteral("Петров П. П."), 3, 2, 10});
                      orderId = form.State.OrderId;
                      stageId = form.State.StageId;
                      ASSERT_GT(orderId, 0);
                      int32_t pos = 0;
                      for (const JourneyConstruction &c : OrderConstructions)
                          draw(form, ++pos, c);
                      answerOrderItems(ui);
                      form.Action(QStringLiteral("ToolButton32"))->trigger();
                      // The demo's bead style for new positions.
                      form.State.WindowDefaults.IdShtpStyle = 1;
                      answerArchedPosition(ui);
                      form.Action(QStringLiteral("N9"))->trigger();
                      // The discount from its tool button, the markup from its status-bar panel.
                      answerPercent(ui, 5);
                      form.Action(QStringLiteral("ButtSkidka"))->trigger();
                      answerPercent(ui, 12);
                      form.StatusBar1MouseDown(form.Panels[0]->width() + 5);
                      form.Action(QStringLiteral("TB_CalcPrice"))->trigger();
                      answerInstallation(ui);
                      form.Action(QStringLiteral("ToolButton30"))->trigger();
                      form.Action(QStringLiteral("N13"))->trigger();
                      savedClean = form.State.Saved;
                      for (TForm2 *w = form.ListFrm->First(); w; w = form.ListFrm->Next())
                          savedClean = savedClean && !w->Modified;
                      before = prints(form);
                      itemsBefore = orderItems();
                      montageBefore = installation();
                      discount = form.State.Discount;
                      markup = form.State.Markup;
                      total = form.State.OrderTotal;
                      messagesBeforeClose = shown(ui);
                      form.Action(QStringLiteral("N22"))->trigger();
                      closed = form.State.OrderId == -1 && form.ListFrm->Count() == 0;
                      reopen(form, ui, stageId);
                      after = prints(form);
                      // The order total shows once the prices are computed again.
                      form.Action(QStringLiteral("TB_CalcPrice"))->trigger();
                      reopenedStage = form.State.StageId;
                      itemsAfter = orderItems();
                      montageAfter = installation();
                      reopenedDiscount = form.State.Discount;
                      reopenedMarkup = form.State.Markup;
                      reopenedTotal = form.State.OrderTotal;
                  }),
              0);
    // The demo's PVC system has every profile the new positions ask for, their sub-profile too.
    EXPECT_EQ(messagesBeforeClose, "");
    EXPECT_TRUE(savedClean);
    EXPECT_TRUE(closed);
    // The four drawn constructions and the arched window of the shape module.
    ASSERT_EQ(before.size(), std::size(OrderConstructions) + 1);
    for (const PositionPrint &p : before) {
        SCOPED_TRACE(p.Pos <= qsizetype(std::size(OrderConstructions)) ? OrderConstructions[p.Pos - 1].Name : "arched");
        EXPECT_FALSE(p.Bars.isEmpty());
        EXPECT_GT(p.Kopecks, 0) << "priced";
    }
    EXPECT_EQ(after, before);
    // The arched PVC window's sub-profile lies under its frame's straight bottom, as wide as the
    // window was typed, priced by its length.
    ASSERT_EQ(itemsBefore.size(), 4) << itemsBefore.join(u' ').toStdString();
    EXPECT_TRUE(itemsBefore[3].startsWith(QStringLiteral("PODS:880:0:1200:1:"))) << itemsBefore[3].toStdString();
    for (const QString &item : itemsBefore)
        EXPECT_FALSE(item.endsWith(QStringLiteral(":0"))) << "priced: " << item.toStdString();
    // The order's own items are stored once, and read back once.
    EXPECT_EQ(committed(QStringLiteral("select PURP || ':' || ELEM_ID from DOP_ELEMS where ORD_ID = %1 and "
                                       "coalesce(WIN_ID, 0) = 0 order by PURP")
                            .arg(orderId)),
              (QStringList{"OTLV:10", "PDK1:21"}));
    // The installation: the order, the five constructions, the sill and the drip, each priced as
    // ticked, kept with the order.
    ASSERT_EQ(montageBefore.size(), 3 + 8) << montageBefore.join(u' ').toStdString();
    EXPECT_NE(montageBefore[0], "0") << "installation";
    for (qsizetype i = 3; i < montageBefore.size(); ++i)
        EXPECT_FALSE(montageBefore[i].endsWith(QStringLiteral("=0"))) << "priced: " << montageBefore[i].toStdString();
    EXPECT_EQ(montageAfter.join(u' ').toStdString(), montageBefore.join(u' ').toStdString());
    EXPECT_EQ(itemsAfter.join(u' ').toStdString(), itemsBefore.join(u' ').toStdString());
    EXPECT_EQ(reopenedStage, stageId);
    EXPECT_EQ(reopenedDiscount, discount);
    EXPECT_EQ(reopenedMarkup, markup);
    EXPECT_EQ(std::pair(discount, markup), std::pair(5.0, 12.0));
    EXPECT_EQ(qRound64(reopenedTotal * 100), qRound64(total * 100));
    qint64 sum = 0;
    for (const PositionPrint &p : before)
        sum += p.Kopecks;
    EXPECT_EQ(sum, qRound64(total * 100));
    // The stored order: its number, customer and dealer as the order form left them, still being
    // designed, with its discount and markup.
    EXPECT_EQ(committed(QStringLiteral("select trim(NUMBER) || '|' || CUST_NAME || '|' || DEALER || '|' || STATE || "
                                       "'|' || SKID || '|' || NACEN from ORDERS where ID = %1")
                            .arg(orderId))
                  .join(u' ')
                  .toStdString(),
              "3001/1|Петров П. П.|1|500|5|12");
}

// A wooden window with a mullion and a wood-aluminium window, priced from scratch, saved, closed
// and opened again: priced from scratch once more they cost the same, line by line, and saving
// asks nothing.
TEST_F(OrderDayJourney, WoodenWindowsPricedAgainAfterReopeningCostTheSame)
{
    const JourneyConstruction cases[] = {
        {"wooden window 1200 x 1400 with a mullion", 2, 2, 1200, 1400, 1, 1, false},
        {"wood-aluminium window 1000 x 1400", 3, 12, 1000, 1400, 1, 0, false},
    };
    for (const JourneyConstruction &c : cases) {
        SCOPED_TRACE(c.Name);
        ScriptedUi ui;
        std::pair<qint64, QStringList> before, after;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          createOrder(form, ui,
                                      {QStringLiteral("3002"), QStringLiteral("Окна-Сервис"),
                                       QStringLiteral("Петров П. П."), 0, 1, 10});
                          const int32_t stageId = form.State.StageId;
                          draw(form, 1, c);
                          before = priceFromScratch(form);
                          form.Action(QStringLiteral("N13"))->trigger();
                          form.Action(QStringLiteral("N22"))->trigger();
                          reopen(form, ui, stageId);
                          after = priceFromScratch(form);
                      }),
                  0);
        EXPECT_GT(before.first, 0);
        EXPECT_EQ(after.second.join(u'\n').toStdString(), before.second.join(u'\n').toStdString());
        EXPECT_EQ(after.first, before.first);
        EXPECT_EQ(shown(ui), "");
    }
}

// An impost whose millings leave a shelf narrower than the least allowed asks about it at the
// save, also when the save comes before the recalculation of the drawing had its turn.
TEST_F(OrderDayJourney, ANarrowWoodenImpostIsAskedAboutAtTheSave)
{
    // The demo's impost keeps 58 mm between its two 20 mm rebates, above the demo company's least
    // shelf of 50 mm; the technologist raises it to 78 mm in the catalog.
    ASSERT_EQ(runCatalogStep({QStringLiteral("param"), QStringLiteral("WD_IWIDTH"), QStringLiteral("78")}), 0);
    const JourneyConstruction window{"wooden window 1200 x 1400 with a mullion", 2, 2, 1200, 1400, 1, 1, false};
    ScriptedUi ui;
    bool saved = true;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      createOrder(form, ui,
                                  {QStringLiteral("3003"), QStringLiteral("Окна-Сервис"),
                                   QStringLiteral("Петров П. П."), 0, 1, 10});
                      draw(form, 1, window);
                      ui.answer(vh::ui::IdNo).answer(vh::ui::IdOk);
                      form.Action(QStringLiteral("N13"))->trigger();
                      saved = !form.ListFrm->First()->Modified;
                  }),
              0);
    EXPECT_EQ(shown(ui),
              "В конструкции присутствуют импосты с шириной полки меньше 78.\nСохранить?|Заказ не сохранен!");
    EXPECT_FALSE(saved) << "declined";
}
