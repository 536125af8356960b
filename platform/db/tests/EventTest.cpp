/*
 * Checks that an event posted on one connection reaches a listener on another, and that closing
 * the listening connection ends the registration. The fixture opens a second connection to the
 * same database file; post() fires an event there and ends its transaction, and pumpUntil() runs
 * the Qt event loop while the test waits for the listener's signal. What arrived is gathered in
 * local lists that the connected lambda fills.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include "platform/db/DbError.h"
#include "platform/db/EventListener.h"
#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

using namespace vh::db;

namespace {

class EventTest : public vh::test::DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        poster.setDatabaseName(path);
        poster.setParams(vh::test::testConnectionParams());
        poster.open();
    }

    void post(const QString &name, bool commit)
    {
        // The name is pasted into the SQL text, so it must hold no single quote.
        Statement st(posterTr, "execute block as begin post_event '" + name + "'; end");
        st.setParamCheck(false);
        st.execute();
        if (commit)
            posterTr.commit();
        else
            posterTr.rollback();
    }

    void pumpUntil(const std::function<bool()> &done, int ms)
    {
        QElapsedTimer clock;
        clock.start();
        // The condition is tested first, so one already met processes nothing. A timeout isn't
        // reported; callers must check the result themselves.
        while (!done() && clock.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }

    Database poster;
    // Declared after poster, so it is destroyed before the connection it refers to.
    Transaction posterTr{poster};
};

} // namespace

TEST_F(EventTest, EventPostedByOneConnectionReachesAnotherOnTheMainThread)
{
    EventListener listener(db);
    listener.setEvents({"VODOTL_UPDATED", "OTHER_EVENT"});
    QList<QPair<QString, int>> received;
    QList<QThread *> threads;
    QObject::connect(&listener, &EventListener::eventReceived, [&](const QString &name, int count) {
        received.append({name, count});
        threads << QThread::currentThread();
    });
    listener.registerEvents();
    EXPECT_TRUE(listener.isRegistered());
    pumpUntil([] { return false; }, 300); // the first answer only sets the counts

    post("UNREGISTERED", true);
    post("VODOTL_UPDATED", false); // rolled back: never delivered
    post("VODOTL_UPDATED", true);
    pumpUntil([&] { return !received.isEmpty(); }, 5000);
    // Exactly one delivery also shows that neither the unregistered name nor the rolled back post
    // came through.
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received[0].first, "VODOTL_UPDATED");
    EXPECT_EQ(received[0].second, 1);
    EXPECT_EQ(threads[0], QCoreApplication::instance()->thread());

    // Listening goes on after a delivery.
    post("OTHER_EVENT", true);
    pumpUntil([&] { return received.size() > 1; }, 5000);
    ASSERT_EQ(received.size(), 2);
    EXPECT_EQ(received[1].first, "OTHER_EVENT");

    listener.unregisterEvents();
    EXPECT_FALSE(listener.isRegistered());
    post("VODOTL_UPDATED", true);
    pumpUntil([] { return false; }, 300);
    EXPECT_EQ(received.size(), 2);
}

TEST_F(EventTest, ClosingTheConnectionEndsListening)
{
    EventListener listener(db);
    listener.setEvents({"VODOTL_UPDATED"});
    listener.registerEvents();
    pumpUntil([] { return false; }, 200);
    db.close();
    EXPECT_FALSE(listener.isRegistered());
    EXPECT_THROW(listener.setEvents(QStringList(16, "E")), DbError);
}
