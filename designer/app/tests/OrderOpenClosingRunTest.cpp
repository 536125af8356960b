// Closing while an order opens, in the running designer: the opening pumps events while it shows
// its first position, and a close that arrives then must not take the order or its windows away
// from under it.
#include "designer/app/tests/RunningDesigner.h"
#include "designer/app/tests/StoredOrders.h"
#include "designer/app/tests/WatchedWindows.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/Form2.h"
#include "platform/ui/testing/ScriptedUi.h"

#include <QAction>
#include <QCoreApplication>
#include <QList>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

using vh::ui::ScriptedUi;

constexpr int32_t ClosingOrder = 72;

class OrderOpenClosingRunTest : public RunningDesignerWithOrder {
protected:
    void prepareOrder() override
    {
        // Order 2001/1 of the demo dealer, MANAGER's, ordering the 3 windows its positions hold.
        prepare({"insert into WINORDER (ID, NUMBER) values (52, '2001')",
                 "insert into STAGE (ID, ORDERID, CUSER_MAN) values (62, 52, 'MANAGER')",
                 QStringLiteral("insert into ORDERS (ID, DEALER, NUMBER, MAN_ID, WIN_NUM, CUSER) "
                                "values (%1, 1, '2001/1', 62, 3, 'MANAGER')")
                     .arg(ClosingOrder),
                 "insert into STAGE_WINNUM (ID, STAGE_ID, MATERIAL, WINNUM) values (1, 62, 'P', 3)"});
    }
};

// The main window's close and "Выход" wait until the opening ends and then close the program as
// they would have; closing the order ("Закрыть" or the shown position's close) is refused. The
// opened order keeps its header and both windows either way.
TEST_F(OrderOpenClosingRunTest, ACloseDuringTheOpeningLeavesTheOrderWhole)
{
    const struct {
        const char *name;
        std::function<void(TForm1 &)> close;
        bool programCloses;
    } cases[] = {
        {"the main window's close", [](TForm1 &form) { form.close(); }, true},
        {"Выход", [](TForm1 &form) { form.Action(QStringLiteral("N20"))->trigger(); }, true},
        {"Заказ > Закрыть", [](TForm1 &form) { form.Action(QStringLiteral("N22"))->trigger(); }, false},
        {"the shown position's close",
         [](TForm1 &form) {
             if (QMdiSubWindow *shown = form.MdiArea->activeSubWindow())
                 shown->close();
             else
                 form.Action(QStringLiteral("btClose"))->trigger();
         },
         false},
    };
    bool firstCase = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(firstCase, false))
            freshOrder();
        ScriptedUi ui;
        bool fired = false;
        int32_t orderId = -1;
        QString caption;
        int opened = 0, alive = 0;
        bool visibleAfterOpening = false, visibleAfterEvents = true;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          StoredOrders::StorePosition(form, ClosingOrder, 1, {1000}, 2);
                          StoredOrders::StorePosition(form, ClosingOrder, 2, {800});
                          // Runs in the first events the opening pumps.
                          QTimer::singleShot(0, &form, [&] {
                              fired = true;
                              c.close(form);
                          });
                          StoredOrders::OpenCommandLineOrder(form, ClosingOrder);
                          orderId = form.State.OrderId;
                          caption = form.windowTitle();
                          const QList<QPointer<TForm2>> windows = WatchWindows(form);
                          opened = int(windows.size());
                          visibleAfterOpening = form.isVisible();
                          // The waiting close runs, and what any close left to delete goes.
                          alive = AliveAfterEvents(windows);
                          visibleAfterEvents = form.isVisible();
                      }),
                  0);
        EXPECT_TRUE(fired) << "the close came while the order was opening";
        EXPECT_EQ(orderId, ClosingOrder);
        EXPECT_EQ(caption, QStringLiteral("Заказ № 2001/1"));
        EXPECT_EQ(opened, 2);
        EXPECT_EQ(alive, 2);
        EXPECT_TRUE(visibleAfterOpening);
        EXPECT_EQ(visibleAfterEvents, !c.programCloses);
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}

} // namespace
