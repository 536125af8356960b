#include "designer/core/LocalSettings.h"
#include "designer/core/StartupFlags.h"
#include "designer/data/UserDM.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/MainForm.h"
#include "designer/ui/PrgrFrm.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/FakeSelDops.h"
#include "designer/ui/dialogs/SetKoeffFrm.h"
#include "designer/ui/tests/MainWindowFixture.h"
#include "designer/util/ModulePlugIn.h"
#include "designer/util/PublishedMethods.h"
#include "platform/ui/Application.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

using vh::ui::ScriptedUi;

// A construction that notes where the progress window stood when it was priced, and whose
// pricing fails on request.
class ProbeFrame final : public TMainFrame {
public:
    // A bare construction: no bars to look up, its pricing runs all the same.
    static std::unique_ptr<TMainFrame> Make(std::vector<double> *seen)
    {
        auto frame = std::make_unique<ProbeFrame>();
        frame->Seen = seen;
        return frame;
    }
    void CalcDrainage(double &purchase, double &sale, bool ignoreSwitches) override
    {
        Seen->push_back(PrgrFrm ? PrgrFrm->Position : -1);
        if (Marks)
            Marks->SetModified(true);
        if (Fails)
            throw std::runtime_error("the drainage rows cannot be read");
        TMainFrame::CalcDrainage(purchase, sale, ignoreSwitches);
    }

    std::vector<double> *Seen = nullptr;
    bool Fails = false;
    TForm2 *Marks = nullptr; // a window its pricing marks modified

};

const char *const NoPanel = "Не найден модуль ценовой панели.\nПрограмма будет завершена.";

// The main window of MANAGER on a demo copy, bound to the price panel the build staged.
class PricePanelBridgeTest : public MainWindowFixture {
protected:
    void TearDown() override
    {
        vh::ui::clearTerminationRequest();
        OrderFromCommandLine = false;
        MainWindowFixture::TearDown();
    }

    TPriceStruct block() { return form->GetPriceStruct(); }

    // The panel's own list sent back to the main window, as its "Рассчитать цену" does.
    void panelSendsItsList() { form->PricePanelLibrary.Api().FillPriceInfo(); }
};

} // namespace

// The first "*.fpl" by name is the panel; one without every export, a file that is no library or
// no file at all leaves the program without a panel: it says so and asks to end.
TEST_F(PricePanelBridgeTest, OnlyTheFirstCompletePanelLibraryBinds)
{
    struct Case {
        const char *name;
        QStringList files; // "good" or "partial" under these names
        QStringList kinds;
        bool bound;
    } cases[] = {
        {"the staged panel", {}, {}, true},
        {"no library", {"-"}, {}, false},
        {"an export missing", {"pricepanel.fpl"}, {"partial"}, false},
        {"complete first", {"a.fpl", "b.fpl"}, {"good", "partial"}, true},
        {"partial first", {"a.fpl", "b.fpl"}, {"partial", "good"}, false},
        {"not a library", {"a.fpl"}, {"text"}, false},
    };
    form.reset();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        startAgain();
        if (!c.files.isEmpty())
            QFile::remove(installFolder + "/pricepanel.fpl");
        for (int i = 0; i < c.kinds.size(); ++i) {
            const QString target = installFolder + "/" + c.files[i];
            if (c.kinds[i] == "good")
                ASSERT_TRUE(QFile::link(qEnvironmentVariable("ORV_STAGE_DIR") + "/pricepanel.fpl", target));
            else if (c.kinds[i] == "partial")
                ASSERT_TRUE(QFile::copy(PRICEPANEL_WITHOUT_SET_DATE_PRICE_FILE, target));
            else
                writeInstallFile(c.files[i], "not a library");
        }
        ScriptedUi ui;
        if (!c.bound)
            ui.answer(vh::ui::IdOk);
        form = std::make_unique<TForm1>(QStringList());
        EXPECT_EQ(form->PricePanelLibrary.IsLoaded(), c.bound);
        EXPECT_EQ(!form->PricePanel.isNull(), c.bound);
        EXPECT_EQ(vh::ui::terminationRequested(), !c.bound);
        if (!c.bound) {
            ASSERT_EQ(ui.messages().size(), 1);
            EXPECT_EQ(ui.messages()[0].text, QString::fromUtf8(NoPanel));
            EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::Error);
        } else {
            EXPECT_TRUE(ui.messages().isEmpty());
            EXPECT_FALSE(form->PricePanel->isVisible()) << "the panel starts hidden";
            EXPECT_TRUE(form->PricePanel->windowFlags() & Qt::WindowStaysOnTopHint);
        }
        QPointer<QWidget> panel = form->PricePanel;
        form.reset();
        EXPECT_TRUE(panel.isNull()) << "the panel's window goes with the main window";
        vh::ui::clearTerminationRequest();
    }
}

// What the main window sends comes back from the panel: two-decimal and plain amounts exact, a
// hand value in its hand slot, the window price without its hand flag as the constructions' price.
TEST_F(PricePanelBridgeTest, ThePriceBlockMakesTheRoundTripThroughThePanel)
{
    ASSERT_TRUE(form->PricePanelLibrary.IsLoaded());
    TPriceStruct b = block();
    b.Set(TPriceAmount::winprice, 1234.5f);
    b.Set(TPriceAmount::al_win, 1234.5f);
    b.Set(TPriceAmount::charge_kons, 10.25f);
    b.Set(TPriceAmount::dop, 500);
    b.Set(TPriceFlag::is_change_dop_price, true);
    b.Set(TPriceAmount::winprice_kons, 77);
    form->SendPriceToPanel();
    b.Clear();
    b.Set(TPriceAmount::winprice_kons, 3); // never taken from the panel
    panelSendsItsList();
    EXPECT_FLOAT_EQ(b.Get(TPriceAmount::winprice), 77) << "not set by hand: the constructions' price";
    EXPECT_FLOAT_EQ(b.Get(TPriceAmount::al_win), 1234.5f);
    EXPECT_FLOAT_EQ(b.Get(TPriceAmount::charge_kons), 10.25f);
    EXPECT_FLOAT_EQ(b.Get(TPriceAmount::dop), 500);
    EXPECT_FLOAT_EQ(b.Get(TPriceAmount::dop_kons), 0);
    EXPECT_TRUE(b.Get(TPriceFlag::is_change_dop_price));
    EXPECT_FLOAT_EQ(b.Get(TPriceAmount::winprice_kons), 3);

    form->ClearPriceBlock();
    panelSendsItsList();
    EXPECT_EQ(form->State.PriceBlock, QByteArray(TPriceStruct::Size, '\0')) << "a cleared block reaches the panel";
}

// The panel's "Рассчитать цену" while a design window holds the calculation token only says so;
// with the token free and a document open the full recalculation runs.
TEST_F(PricePanelBridgeTest, ThePanelsCalculationWaitsForTheCalculationToken)
{
    TForm2 *w = window(1);
    form->ListFrm->Add(w);
    auto *calc = form->PricePanel->findChild<QPushButton *>("B_CalcPrice");
    ASSERT_NE(calc, nullptr);
    struct Case {
        bool tokenTaken;
        bool document;
        bool refused;
        bool recalculated; // the trace emptied, the window modified, the order's price shown
    } cases[] = {{true, true, true, false}, {false, false, false, false}, {false, true, false, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.tokenTaken << c.document);
        form->SetNoDocumentState(!c.document);
        form->State.CalcToken = !c.tokenTaken;
        form->State.OrderLog = {TOrderLogItem{}};
        w->Modified = 0;
        w->BlockManager->PricesOutOfDate = 0;
        form->Panels[3]->setText("Цена заказа:");
        ScriptedUi ui;
        if (c.refused)
            ui.answer(vh::ui::IdOk);
        calc->click();
        ASSERT_EQ(ui.messages().size(), c.refused ? 1 : 0);
        if (c.refused) {
            EXPECT_EQ(ui.messages()[0].text, "Повторите расчет цены позже!");
            EXPECT_EQ(ui.messages()[0].icon(), vh::ui::Icon::None);
        }
        EXPECT_EQ(form->State.OrderLog.isEmpty(), c.recalculated);
        EXPECT_EQ(w->Modified != 0, c.recalculated);
        EXPECT_EQ(form->Panels[3]->text() != "Цена заказа:", c.recalculated);
    }
}

// The panel shows itself where the main window's calls put it: after the progress unless the splash
// is there, after the bars are laid out unless the order came from the command line, and whole by
// "Панель расчета цены".
TEST_F(PricePanelBridgeTest, ThePanelComesToTheTopWhenTheMainWindowSaysSo)
{
    form->show();
    QWidget *panel = form->PricePanel;
    ASSERT_NE(panel, nullptr);
    struct Case {
        const char *name;
        std::function<void()> act;
        bool shown;
    } cases[] = {
        {"progress closed under the splash",
         [&] {
             form->CreateProgress(2);
             form->CloseProgress();
         },
         false},
        {"bars laid out for an order from the command line",
         [&] {
             OrderFromCommandLine = true;
             form->RelayoutPositionBars();
             OrderFromCommandLine = false;
         },
         false},
        {"bars laid out", [&] { form->RelayoutPositionBars(); }, true},
        {"progress closed",
         [&] {
             form->FreeStartFrm();
             form->CreateProgress(2);
             form->CloseProgress();
         },
         true},
        {"no progress to close", [&] { form->CloseProgress(); }, false},
        {"the menu command, a document open",
         [&] {
             form->SetNoDocumentState(false);
             form->Action("N101")->trigger();
         },
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        panel->hide();
        c.act();
        EXPECT_EQ(panel->isVisible(), c.shown);
    }
    int bottom = 0;
    const QPoint top = form->GetPosMax(bottom);
    EXPECT_EQ(panel->pos(), top) << "the whole panel hangs from the upper limit";
    EXPECT_EQ(bottom, form->GetPosMin().y());
    EXPECT_LT(top.y(), bottom);
}

// A module plug-in finds the main window's price methods by name and reads the live values.
TEST_F(PricePanelBridgeTest, ModulesFindThePublishedPriceMethods)
{
    QObject *component = nullptr;
    PlugInMethodCode code = nullptr;
    FindPublishedMethod("TForm1", "GetPriceStruct", component, code);
    ASSERT_EQ(component, form.get());
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(reinterpret_cast<PriceStructMethod>(code)(component), form->State.PriceBlock.data());

    form->State.Markup = 4.5;
    form->State.Discount = 12.25;
    FindPublishedMethod("TForm1", "GetPriceCurrentSkidki", component, code);
    ASSERT_NE(code, nullptr);
    double markup = 0, discount = 0;
    reinterpret_cast<PriceCurrentSkidkiMethod>(code)(component, &markup, &discount);
    EXPECT_EQ(markup, 4.5);
    EXPECT_EQ(discount, 12.25);
}

// The panel's period choice: the same period changes nothing, another one makes every window's
// prices stale.
TEST_F(PricePanelBridgeTest, ANewPricePeriodMakesThePricesStale)
{
    TForm2 *w = window(1);
    form->ListFrm->Add(w);
    form->State.PricePeriod = 7;
    struct Case {
        int32_t period;
        bool stale;
    } cases[] = {{7, false}, {8, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.period);
        w->Modified = 0;
        w->BlockManager->PricesOutOfDate = 0;
        form->SetCurrentPeriodOut(c.period);
        EXPECT_EQ(form->State.PricePeriod, c.period);
        EXPECT_EQ(w->Modified != 0, c.stale);
        EXPECT_EQ(w->BlockManager->PricesOutOfDate != 0, c.stale);
    }
}

// The offer's commands follow the offer-open state; the workshop command always chooses none.
TEST_F(PricePanelBridgeTest, OfferStateAndWorkshopCommands)
{
    form->SetNoDocumentState(false);
    const char *offerCommands[] = {"ToolButton20",     "ToolButton21",    "SaveCommProp",  "miSaveCommPropAsOrd",
                                   "miSaveCommPropAs", "miCommPropPrint", "miCommPropInfo"};
    for (bool open : {true, false}) {
        form->SetOfferOpen(open);
        EXPECT_EQ(form->IsCommPropOpen(), open);
        for (const char *name : offerCommands)
            EXPECT_EQ(form->Command(name)->wanted(), open) << name;
    }
    form->State.WorkshopId = 12;
    form->Action("nOrdWShop")->trigger();
    EXPECT_EQ(form->State.WorkshopId, 0);
}

// A new mark-up re-prices the additional items with the whole order; the mark-up the order already
// has, or one set without recalculation, re-prices nothing.
TEST_F(PricePanelBridgeTest, ANewMarkupRepricesTheAdditionalItems)
{
    FakeSelDops items;
    form->SetNoDocumentState(false);
    form->State.Markup = 10;
    const struct {
        bool recalculate;
        double markup;
        int repriced;
    } cases[] = {{true, 10, 0}, {true, 12.5, 1}, {false, 15, 0}, {true, 15, 0}, {true, 5, 1}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.markup);
        items.RepricedAll = 0;
        form->SetMarkup(c.recalculate, c.markup);
        EXPECT_EQ(form->State.Markup, c.markup);
        EXPECT_EQ(items.RepricedAll, c.repriced);
    }
}

// The discount button: the same discount again re-prices nothing; a new one is shown and re-prices
// the order.
TEST_F(PricePanelBridgeTest, OnlyANewDiscountRepricesTheOrder)
{
    FakeSelDops items;
    ScriptedUi ui;
    form->SetNoDocumentState(false);
    form->State.Discount = 5;
    form->State.MAX_RED = 20;
    form->ShowDiscount();
    const struct {
        double entered;
        int repriced;
        const char *label;
    } cases[] = {{5, 0, "Скидка : 5,00%"}, {7.5, 1, "Скидка : 7,50%"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entered);
        items.RepricedAll = 0;
        ui.answerModal(vh::ui::mrOk, [&](QObject *dialog) { qobject_cast<TSetKoeffFrm *>(dialog)->Value = c.entered; });
        form->ButtSkidkaClick();
        EXPECT_EQ(items.RepricedAll, c.repriced);
        EXPECT_EQ(form->Label1->text(), QString::fromUtf8(c.label));
    }
}

// Panel 2 of the status bar toggles "В" and "И" for a user with right 7 and re-prices the order
// unless prices are entered by hand ("HandPrice"); for a user without it the status bar does
// nothing.
TEST_F(PricePanelBridgeTest, PanelTwoSwitchesTheMarkupOnItems)
{
    FakeSelDops items;
    TLocalSettings settings(QStringLiteral("handprice"));
    settings.NewSettingsDocument();
    TLocalSettings *const previous = LocalSettings;
    LocalSettings = &settings;
    form->SetNoDocumentState(false);
    const int panelTwo = form->Panels[0]->width() + form->Panels[1]->width() + 5;
    const struct {
        bool right;
        const char *handPrice;
        bool toggled;
        int repriced;
    } cases[] = {{true, "N", true, 1}, {true, "Y", true, 0}, {false, "N", false, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.right << c.handPrice);
        form->State.HasRight7 = c.right;
        settings.SetUsrsText(QStringLiteral("HandPrice"), QLatin1String(c.handPrice));
        form->SetMarkupOnItems(true);
        items.RepricedAll = 0;
        form->StatusBar1MouseDown(panelTwo);
        EXPECT_EQ(form->Panels[2]->text(), c.toggled ? "И" : "В");
        EXPECT_EQ(form->State.MarkupOnItems, !c.toggled);
        EXPECT_EQ(items.RepricedAll, c.repriced);
    }
    LocalSettings = previous;
}

// A block window adds nothing to the order's price or area: with no position window in the main
// mode and the remnants' costing off the bar shows no price and an area of 0; a position's window
// adds its price, which the price block keeps rounded.
TEST_F(PricePanelBridgeTest, ABlockWindowAddsNothingToTheOrderTotals)
{
    TForm2 *block = window(1, true);
    ASSERT_TRUE(block->BlockManager);
    block->BlockManager->SaleTotal = 500;
    form->ListFrm->Add(block);
    form->ShowOrderTotals();
    EXPECT_EQ(form->Panels[3]->text(), "Цена заказа: нет");
    EXPECT_EQ(form->Panels[4]->text(), "S:0,00");

    TForm2 *plain = window(2);
    plain->BlockManager->SaleTotal = 300.4;
    form->ListFrm->Add(plain);
    form->ShowOrderTotals();
    EXPECT_EQ(form->Panels[3]->text(), "Цена заказа: 300,4");
    EXPECT_EQ(form->GetPriceStruct().Get(TPriceAmount::winprice_kons), 300);
}

// The recalculation prices the active window last, so that the status bar shows its position's
// price; for an active product window that is its base window. The order's price sums them all.
TEST_F(PricePanelBridgeTest, TheRecalculationPricesTheActiveWindowLast)
{
    const auto priced = [&](int32_t number, const char *price, TForm2 *base = nullptr) {
        TForm2 *w = window(number, false, base);
        w->Unprojected = 1;
        w->ePrice->setText(QString::fromLatin1(price));
        form->ListFrm->Add(w);
        form->ListFrm->MakeMdiChild(w);
        return w;
    };
    TForm2 *first = priced(1, "100");
    TForm2 *second = priced(2, "250");
    priced(3, "40");
    TForm2 *product = priced(4, "999", first);
    const struct {
        TForm2 *active;
        const char *shown;
    } cases[] = {{second, "250"}, {first, "100"}, {product, "100"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.shown);
        form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(c.active->parentWidget()));
        ASSERT_TRUE(form->RecalcPrices(false));
        EXPECT_TRUE(form->Panels[5]->text().contains(QLatin1String(c.shown))) << form->Panels[5]->text().toStdString();
        EXPECT_EQ(form->Panels[3]->text(), "Цена заказа: 390");
    }
}

// With n counted windows the progress window takes n + 1 steps: one before the first window and
// one after each window priced, the active one last; a block window is neither priced nor counted.
// The window is closed afterwards and the cursor restored.
TEST_F(PricePanelBridgeTest, TheRecalculationStepsTheProgressOncePerWindowAndOnceBefore)
{
    ScriptedUi ui;
    std::vector<double> seen;
    double afterLast = -1;
    const auto probed = [&](int32_t number, bool block = false) {
        TForm2 *w = window(number, block);
        w->BlockManager->AddFrame(ProbeFrame::Make(&seen));
        w->BlockManager->PricesOutOfDate = 1;
        form->ListFrm->Add(w);
        form->ListFrm->MakeMdiChild(w);
        return w;
    };
    probed(1);
    probed(2, true);
    TForm2 *active = probed(3);
    probed(4);
    form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(active->parentWidget()));
    // Read when the totals are recomputed, after the last window.
    QTimer::singleShot(0, form.get(), [&] { afterLast = PrgrFrm ? PrgrFrm->Position : -2; });
    ASSERT_TRUE(form->RecalcPrices(false));
    ASSERT_EQ(seen.size(), 3u) << "the block window is not priced";
    EXPECT_DOUBLE_EQ(seen[0], 25);
    EXPECT_DOUBLE_EQ(seen[1], 50);
    EXPECT_DOUBLE_EQ(seen[2], 75) << "the active window last";
    EXPECT_DOUBLE_EQ(afterLast, 100);
    EXPECT_TRUE(ui.messages().isEmpty());
    EXPECT_EQ(PrgrFrm, nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A window whose pricing throws makes the recalculation answer false without a message; the
// progress window still closes and the cursor comes back, whichever window failed.
TEST_F(PricePanelBridgeTest, AWindowWhosePricingThrowsMakesTheRecalculationFail)
{
    std::vector<double> seen;
    std::vector<TForm2 *> windows;
    std::vector<ProbeFrame *> probes;
    for (int32_t number : {1, 2}) {
        TForm2 *w = window(number);
        std::unique_ptr<TMainFrame> frame = ProbeFrame::Make(&seen);
        probes.push_back(static_cast<ProbeFrame *>(frame.get()));
        w->BlockManager->AddFrame(std::move(frame));
        form->ListFrm->Add(w);
        form->ListFrm->MakeMdiChild(w);
        windows.push_back(w);
    }
    form->MdiArea->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(windows[1]->parentWidget()));
    const struct {
        const char *name;
        int failing; // index of the failing window, -1 for none
        bool done;
    } cases[] = {{"none fails", -1, true}, {"another window", 0, false}, {"the active window", 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (size_t i = 0; i < windows.size(); ++i) {
            probes[i]->Fails = int(i) == c.failing;
            windows[i]->BlockManager->PricesOutOfDate = 1;
        }
        ScriptedUi ui;
        EXPECT_EQ(form->RecalcPrices(false), c.done);
        EXPECT_TRUE(ui.messages().isEmpty());
        EXPECT_EQ(PrgrFrm, nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// Recalculating after an order has been opened keeps each window's modified flag, also of one
// its pricing marked modified; a failed recalculation leaves the flags as it left them.
TEST_F(PricePanelBridgeTest, TheRecalculationAfterOpeningKeepsTheModifiedFlags)
{
    std::vector<double> seen;
    std::vector<TForm2 *> windows;
    std::vector<ProbeFrame *> probes;
    for (int32_t number : {1, 2, 3}) {
        TForm2 *w = window(number);
        std::unique_ptr<TMainFrame> frame = ProbeFrame::Make(&seen);
        probes.push_back(static_cast<ProbeFrame *>(frame.get()));
        probes.back()->Marks = w;
        w->BlockManager->AddFrame(std::move(frame));
        form->ListFrm->Add(w);
        form->ListFrm->MakeMdiChild(w);
        windows.push_back(w);
    }
    const struct {
        const char *name;
        bool fails;
        bool done;
        std::vector<uint8_t> after;
    } cases[] = {{"priced", false, true, {1, 0, 1}}, {"the last window fails", true, false, {1, 1, 1}}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const uint8_t before[] = {1, 0, 1};
        for (size_t i = 0; i < windows.size(); ++i) {
            windows[i]->SetModified(before[i]);
            windows[i]->BlockManager->PricesOutOfDate = 1;
        }
        probes.back()->Fails = c.fails;
        EXPECT_EQ(form->RecalcAllKeepModified(), c.done);
        std::vector<uint8_t> after;
        for (TForm2 *w : windows)
            after.push_back(w->Modified);
        EXPECT_EQ(after, c.after);
    }
}
