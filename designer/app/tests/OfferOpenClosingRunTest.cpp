// Closing while an offer opens, in the running designer: the offer's loader pumps events before
// each position, and a close that arrives then must not take the offer or its windows away.
#include "designer/app/tests/OfferRunFixture.h"
#include "designer/app/tests/WatchedWindows.h"

#include <QAction>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <functional>

using namespace offer_run;

namespace {

using OfferOpenClosingRunTest = OfferRunFixture;

} // namespace

// The main window's close waits until the offer is open and then closes the program; "Заказ" >
// "Закрыть" is refused. The offer keeps its number and both windows either way.
TEST_F(OfferOpenClosingRunTest, ACloseDuringTheLoadLeavesTheOfferWhole)
{
    const struct {
        const char *name;
        const char *command; // none: the main window's close
        bool programCloses;
    } cases[] = {
        {"the main window's close", nullptr, true},
        {"Заказ > Закрыть", "N22", false},
    };
    bool firstCase = true;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!std::exchange(firstCase, false)) {
            startAgain();
            writeSettledSettings();
        }
        vh::ui::ScriptedUi ui;
        bool fired = false, loaded = false, visibleAfterEvents = true;
        OfferShown shown;
        int alive = 0;
        EXPECT_EQ(run(ui,
                      [&](TForm1 &form) {
                          ownChain(form);
                          const QByteArray stream = WriteOfferStream(offer(form));
                          // Runs in the first events the loader pumps.
                          QTimer::singleShot(0, &form, [&] {
                              fired = true;
                              if (c.command)
                                  form.Action(QLatin1String(c.command))->trigger();
                              else
                                  form.close();
                          });
                          loaded = form.LoadOfferStream(stream);
                          shown = offerShown(form);
                          const QList<QPointer<TForm2>> windows = WatchWindows(form);
                          // The waiting close runs, and what any close left to delete goes.
                          alive = AliveAfterEvents(windows);
                          visibleAfterEvents = form.isVisible();
                      }),
                  0);
        EXPECT_TRUE(fired) << "the close came while the offer was loading";
        EXPECT_TRUE(loaded);
        EXPECT_TRUE(shown.offerOpen);
        EXPECT_EQ(shown.number, QStringLiteral("П-17"));
        EXPECT_EQ(shown.windows, (QList<int32_t>{1, 3}));
        EXPECT_EQ(alive, 2);
        EXPECT_EQ(visibleAfterEvents, !c.programCloses);
        EXPECT_TRUE(ui.messages().isEmpty());
    }
}
