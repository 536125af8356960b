// Saving and closing an open commercial offer in the running designer, and what an opened offer
// rebuilds: its block windows, its glass-unit menu and its window counts.
#include "designer/app/tests/DemoOrderRows.h"
#include "designer/app/tests/OfferRunFixture.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/orders/forms/CustInfoFull.h"
#include "designer/orders/forms/OpenWinDlg.h"
#include "designer/orders/forms/SelVarSaveFrm.h"
#include "designer/ui/design/SpeedPos.h"
#include "designer/ui/design/WinParamsStream.h"
#include "designer/util/BufData.h"
#include "platform/text/DateDouble.h"

#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

using namespace offer_run;

namespace {

using vh::ui::ScriptedUi;

const QString StoredText = QStringLiteral("Данные сохранены в базе.");

class OfferClosingRunTest : public OfferRunFixture {
protected:
    // "Как предложение" chosen, then the offer information confirmed with that number, then the
    // confirmation of the store.
    static void answerStore(ScriptedUi &ui, const QString &number)
    {
        ui.answerModal(vh::ui::mrOk, [](QObject *form) { ASSERT_TRUE(qobject_cast<TSelVarSaveFrm *>(form)); });
        ui.answerModal(vh::ui::mrOk, [number](QObject *form) {
            auto *dialog = qobject_cast<TfmCustInfoFull *>(form);
            ASSERT_TRUE(dialog);
            dialog->edNumber->setText(number);
        });
        ui.answer(vh::ui::IdOk);
    }

    static QStringList texts(const ScriptedUi &ui)
    {
        QStringList all;
        for (const vh::ui::MessageRequest &m : ui.messages())
            all << m.text;
        return all;
    }

    // A construction of the demo's glazing, in block 1 at (x, 0) with the block window's parameters
    // and its revision, or in no block.
    static TSaveFrame blockMember(TForm1 &form, double width, int32_t block, double x)
    {
        TDesignParams params;
        params.Mat = 1;
        params.IdProfSys = 1;
        params.IdShtpStyle = 1;
        TForm2 source(&form, params);
        const TGlassDescr glass = demoPricedGlass();
        TSaveFrame record =
            TMainFrame::CreateFromContour(width, 1200, 1, 0, 0, 1, &source, 1, 1, glass, 1)->SaveToSvFrame();
        if (block == 0)
            return record;
        TWinParams stored;
        stored.Mat = 1;
        stored.IdProfSys = 1;
        stored.IdClr = 1;
        stored.DescrProfSys = QStringLiteral("Система");
        TBufData extras(record.Extras);
        extras.SetBlob(KeyWindowParams, WriteWinParams(stored));
        extras.SetDouble(KeyBlockItemX, x);
        extras.SetDouble(KeyBlockItemY, 0);
        extras.SetInt(KeyBlockValue, 2);
        extras.SetInt(KeyBlockValue2, block);
        record.Extras = extras.Serialize();
        return record;
    }
};

} // namespace

// "Заказ" > "Сохранить", "Предложение" > "Сохранить" and the tool button "Сохранение всего
// заказа/предложения" save the open offer as the user chooses: the first appends its PROPOSAL
// row, the others store the same row again.
TEST_F(OfferClosingRunTest, TheSaveCommandsStoreTheOpenOffer)
{
    ScriptedUi ui;
    QStringList rows;
    bool open = false;
    EXPECT_EQ(run(ui,
                  [&](TForm1 &form) {
                      ownChain(form);
                      ASSERT_TRUE(form.LoadOfferStream(WriteOfferStream(offer(form))));
                      int n = 0;
                      for (const char *command : {"N13", "SaveCommProp", "ToolButton7"}) {
                          SCOPED_TRACE(command);
                          answerStore(ui, QStringLiteral("C-%1").arg(++n));
                          QAction *action = form.Action(QLatin1String(command));
                          ASSERT_TRUE(action->isEnabled());
                          action->trigger();
                          rows << committed("select trim(NUMBER) from PROPOSAL order by ID").join(',');
                      }
                      open = form.State.OfferOpen;
                  }),
              0);
    EXPECT_EQ(rows, (QStringList{"C-1", "C-2", "C-3"}));
    EXPECT_EQ(texts(ui).count(StoredText), 3) << texts(ui).join('\n').toStdString();
    EXPECT_TRUE(open) << "saving keeps the offer open";
}

// Closing an offer with a changed position: Yes stores it through the offer save and closes, a
// cancelled save choice or Cancel keeps it open, No closes without storing. Closed, the window
// is as after start-up with today's calculation date.
TEST_F(OfferClosingRunTest, ClosingAChangedOffer)
{
    const QString question = QStringLiteral("Позиция заказа № 1 не сохранена!!! Сохранить изменения?");
    const struct {
        const char *name;
        int answer;
        bool storeChosen; // the save choice answered with "Как предложение", else cancelled
        bool closed;
        int rows;
    } cases[] = {
        {"yes stores", vh::ui::IdYes, true, true, 1},
        {"yes, the save choice cancelled", vh::ui::IdYes, false, false, 0},
        {"no", vh::ui::IdNo, false, true, 0},
        {"cancel", vh::ui::IdCancel, false, false, 0},
    };
    const double today = vh::text::dateToDouble(QDate::currentDate());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        writeSettledSettings();
        ScriptedUi ui;
        bool closed = !c.closed, open = c.closed;
        int32_t windows = -1;
        double calcDate = 0;
        QString caption;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          ownChain(form);
                          TOfferStream o = offer(form);
                          o.CalcDate = today - 40;
                          ASSERT_TRUE(form.LoadOfferStream(WriteOfferStream(o)));
                          form.ListFrm->FindByNumber(1)->SetModified(true);
                          ui.answer(c.answer);
                          if (c.storeChosen)
                              answerStore(ui, QStringLiteral("Z-1"));
                          else if (c.answer == vh::ui::IdYes)
                              ui.answerModal(vh::ui::mrCancel);
                          closed = form.CheckUnsavedChanges(nullptr);
                          open = form.State.OfferOpen;
                          windows = form.ListFrm->Count();
                          calcDate = form.State.CalcDate;
                          caption = form.windowTitle();
                      }),
                  0);
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(open, !c.closed);
        ASSERT_FALSE(ui.messages().empty());
        EXPECT_EQ(ui.messages().front().text, question);
        EXPECT_EQ(committed("select count(*) from PROPOSAL").value(0).toInt(), c.rows);
        if (c.closed) {
            EXPECT_EQ(windows, 0);
            EXPECT_EQ(calcDate, today);
            EXPECT_EQ(caption, QStringLiteral("Нет открытых заказов"));
        } else {
            EXPECT_EQ(windows, 2);
            EXPECT_EQ(calcDate, today - 40);
        }
    }
}

// An opened offer rebuilds the block of its positions 1 and 2 as a block window "Б1" holding both
// constructions, fills the order's glass-unit menu with its one glazing and shows every window the
// designed and the ordered count.
TEST_F(OfferClosingRunTest, AnOpenedOfferRebuildsItsBlocksGlassMenuAndCounts)
{
    ScriptedUi ui;
    QStringList blockButtons, glassItems, counts;
    QList<int32_t> blockFrames, blockNumbers;
    bool blockShown = false;
    EXPECT_EQ(
        run(ui,
            [&](TForm1 &form) {
                ownChain(form);
                TOfferStream o = offer(form);
                o.Positions = {
                    {.ItemCount = 1, .Number = 1, .Frames = {blockMember(form, 1000, 1, 0)}, .Price = 0, .Marking = ""},
                    {.ItemCount = 1,
                     .Number = 2,
                     .Frames = {blockMember(form, 600, 1, 1100)},
                     .Price = 0,
                     .Marking = ""},
                    {.ItemCount = 2, .Number = 3, .Frames = {blockMember(form, 800, 0, 0)}, .Price = 0, .Marking = ""}};
                ASSERT_TRUE(form.LoadOfferStream(WriteOfferStream(o)));
                for (TSpeedPos *b : form.PnlBlkPosBtn->findChildren<TSpeedPos *>())
                    blockButtons << b->text();
                for (TForm2 *w : form.ListFrm->BlockWindows())
                    blockFrames << int32_t(w->BlockManager->Frames().size());
                for (TForm2 *w = form.ListFrm->FirstByNumber(); w; w = form.ListFrm->NextByNumber()) {
                    blockNumbers << w->BlockNumber;
                    counts << w->Label12->text() + '/' + w->Label14->text();
                }
                blockShown = form.PnlBlkPosBtn->isVisibleTo(&form);
                if (QMenu *menu = form.GlassChoiceMenu(true)) {
                    // The menu is filled by the opening's background refresh.
                    QElapsedTimer clock;
                    clock.start();
                    while (clock.elapsed() < 5000 && menu->actions().isEmpty())
                        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
                    for (const QAction *item : menu->actions())
                        glassItems << item->text();
                }
            }),
        0);
    EXPECT_EQ(blockButtons, QStringList{"Б1"});
    EXPECT_EQ(blockFrames, QList<int32_t>{2});
    EXPECT_EQ(blockNumbers, (QList<int32_t>{1, 1, 0}));
    EXPECT_TRUE(blockShown);
    EXPECT_EQ(glassItems.size(), 1) << glassItems.join('\n').toStdString();
    EXPECT_EQ(counts, (QStringList{"4/1000", "4/1000", "4/1000"}));
}

// While an offer's positions load, the windows already made keep the status bar's prices as they
// were: each recalculation would be redone for every later position. Once loaded, they show again.
TEST_F(OfferClosingRunTest, AnOfferLoadingHoldsBackItsWindowsPrices)
{
    ScriptedUi ui;
    QStringList whileLoading, afterLoading;
    bool suppressedAfter = true;
    const QString untouched = QStringLiteral("-");
    // Asks every loaded window for its prices and notes what the position price panel shows.
    const auto showPrices = [&](TForm1 &form, QStringList &shown) {
        for (TForm2 *w : form.findChildren<TForm2 *>()) {
            if (!w->BlockManager || w->BlockManager->Frames().isEmpty())
                continue;
            form.SetStatusPanel(5, untouched);
            w->BlockManager->UpdatePrices();
            shown << form.Panels[5]->text();
        }
    };
    EXPECT_EQ(
        run(ui,
            [&](TForm1 &form) {
                ownChain(form);
                TOfferStream o = offer(form);
                o.Positions = {
                    {.ItemCount = 1, .Number = 1, .Frames = {blockMember(form, 1000, 0, 0)}, .Price = 0, .Marking = ""},
                    {.ItemCount = 1, .Number = 2, .Frames = {blockMember(form, 800, 0, 0)}, .Price = 0, .Marking = ""},
                    {.ItemCount = 2, .Number = 3, .Frames = {blockMember(form, 600, 0, 0)}, .Price = 0, .Marking = ""}};
                // The loading lets events through between positions; this looks in each time.
                QTimer probe;
                QObject::connect(&probe, &QTimer::timeout, [&] {
                    // Until the last position's window exists, the positions are still loading.
                    if (form.findChildren<TForm2 *>().size() < o.Positions.size())
                        showPrices(form, whileLoading);
                });
                probe.start(0);
                ASSERT_TRUE(form.LoadOfferStream(WriteOfferStream(o)));
                probe.stop();
                suppressedAfter = form.DrawingSuppressed();
                showPrices(form, afterLoading);
            }),
        0);
    ASSERT_FALSE(whileLoading.isEmpty());
    for (const QString &text : whileLoading)
        EXPECT_EQ(text, untouched);
    EXPECT_FALSE(suppressedAfter);
    ASSERT_EQ(afterLoading.size(), 3);
    for (const QString &text : afterLoading)
        EXPECT_TRUE(text.startsWith(QStringLiteral("Цена позиции"))) << text.toStdString();
}

// "Как заказ" saves the offer's positions into the order chosen in the order list, which stays
// open; an order with designed windows asks first, and one with a position in production
// refuses before anything changes.
TEST_F(OfferClosingRunTest, AnOfferSavedIntoAnOrder)
{
    const QString inProduction =
        QStringLiteral("Выбранный заказ №1001/1 находится в производстве!\r\n Сохранение не ВОЗМОЖНО!");
    const QString designed =
        QStringLiteral("Выбранный заказ №1001/1 имеет спроектированные окна!\r\n Изменить содержание заказа?");
    const struct {
        const char *name;
        const char *storedWindow; // a window row the order holds already, or none
        int answer;               // to the one message shown, if any
        bool saved;
        QStringList messages;
    } cases[] = {
        {"an order without windows", nullptr, 0, true, {}},
        {"an order with windows, changed", "null", vh::ui::IdOk, true, {designed}},
        {"an order with windows, kept", "null", vh::ui::IdCancel, false, {designed}},
        {"an order in production", "1100", vh::ui::IdOk, false, {inProduction}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        writeSettledSettings();
        prepare(demoOrderRows());
        if (c.storedWindow)
            prepare({QStringLiteral("insert into WINS (ID, \"ORDER\", POS, STATE) values (9001, 81, 7, %1)")
                         .arg(QLatin1String(c.storedWindow))});
        ScriptedUi ui;
        bool saved = !c.saved, offerOpen = c.saved;
        int32_t orderId = 0;
        QString caption, offerCaption;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          ownChain(form);
                          TOfferStream o = offer(form);
                          o.Positions[0].Frames = {blockMember(form, 1000, 0, 0)};
                          ASSERT_TRUE(form.LoadOfferStream(WriteOfferStream(o)));
                          offerCaption = form.windowTitle();
                          ui.answerModal(vh::ui::mrYes);
                          ui.answerModal(vh::ui::mrOk, [](QObject *f) { ASSERT_TRUE(qobject_cast<TOpenWinDlg *>(f)); });
                          if (!c.messages.isEmpty())
                              ui.answer(c.answer);
                          saved = form.SaveOffer(false);
                          offerOpen = form.State.OfferOpen;
                          orderId = form.State.OrderId;
                          caption = form.windowTitle();
                      }),
                  0);
        EXPECT_EQ(saved, c.saved) << texts(ui).join('\n').toStdString();
        EXPECT_EQ(offerOpen, !c.saved);
        EXPECT_EQ(texts(ui), c.messages);
        EXPECT_EQ(orderId, c.saved ? 81 : -1);
        EXPECT_EQ(caption, c.saved ? QStringLiteral("Заказ № 1001/1") : offerCaption);
        const QStringList rows =
            committed("select POS, count(*) from WINS where \"ORDER\" = 81 group by POS order by POS");
        if (c.saved) {
            EXPECT_TRUE(rows.contains("1|2")) << "a row per item";
            EXPECT_TRUE(rows.contains("3|1"));
        } else {
            EXPECT_FALSE(rows.contains("3|1")) << "nothing of the offer is written";
        }
    }
}
