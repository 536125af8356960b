#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"

#include <QDeadlineTimer>
#include <QThread>
#include <cstdio>
#include <poll.h>

// shared_writer FILE FIRST COUNT OTHER: the second program of the shared-access tests. Inserts the
// PARAM_GROUPS rows FIRST .. FIRST+COUNT-1, each in a transaction of its own; halfway it waits
// until a row of the other writer (OTHER .. OTHER+COUNT-1) is committed, or a line on its input
// lets it go on, so both write at the same time. Prints "open" once connected; ends with 3 when
// the connection is refused, 1 on any other failure.
using namespace vh::db;

namespace {

constexpr int kRefused = 3;

bool toldToGoOn()
{
    pollfd input{0, POLLIN, 0};
    return ::poll(&input, 1, 0) > 0;
}

void insertRow(Database &db, int id)
{
    Transaction tr(db);
    Statement st(tr, QStringLiteral("insert into PARAM_GROUPS (ID, DESCR) values (:ID, 'Общая запись')"));
    st.setParam(QStringLiteral("ID"), id);
    st.execute();
    tr.commit();
}

bool otherHasWritten(Database &db, int other, int count)
{
    Transaction tr(db);
    Statement st(tr, QStringLiteral("select count(*) from PARAM_GROUPS where ID >= :LO and ID < :HI"));
    st.setParam(QStringLiteral("LO"), other);
    st.setParam(QStringLiteral("HI"), other + count);
    st.execute();
    st.fetch();
    return st.value(0).asInt64() > 0;
}
} // namespace

int main(int argc, char **argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: shared_writer FILE FIRST COUNT OTHER\n");
        return 2;
    }
    const int first = std::atoi(argv[2]);
    const int count = std::atoi(argv[3]);
    const int other = std::atoi(argv[4]);
    Database db;
    db.setDatabaseName(QString::fromLocal8Bit(argv[1]));
    db.setParams({QStringLiteral("user_name=SYSDBA"), QStringLiteral("lc_ctype=WIN1251")});
    try {
        db.open();
    } catch (const DbError &e) {
        std::fprintf(stderr, "shared_writer: %s\n", e.message().toLocal8Bit().constData());
        return kRefused;
    }
    std::puts("open");
    std::fflush(stdout);
    try {
        for (int i = 0; i < count; ++i) {
            if (i == count / 2) {
                QDeadlineTimer deadline(60000);
                while (!otherHasWritten(db, other, count) && !toldToGoOn()) {
                    if (deadline.hasExpired()) {
                        std::fprintf(stderr, "shared_writer: the other writer wrote nothing\n");
                        return 1;
                    }
                    QThread::msleep(10);
                }
            }
            insertRow(db, first + i);
        }
        db.close();
    } catch (const DbError &e) {
        std::fprintf(stderr, "shared_writer: %s\n", e.message().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
