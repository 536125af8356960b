#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

using namespace vh::db;

namespace {

class SharedAccessTest : public vh::test::DbTest {
protected:
    bool withDemoData() const override { return false; }

    qint64 rowsFrom(int first, int count)
    {
        Statement st(tr, "select count(*) from PARAM_GROUPS where ID >= :LO and ID < :HI");
        st.setParam("LO", first);
        st.setParam("HI", first + count);
        st.execute();
        st.fetch();
        return st.value(0).asInt64();
    }
};

} // namespace

// Two more programs write into the embedded database this test holds open, each waiting halfway
// for a committed row of the other, so all three use the file at the same time.
TEST_F(SharedAccessTest, TwoProcessesWriteOneEmbeddedDatabaseAtOnce)
{
    constexpr int kRows = 40;
    const int firsts[2] = {1000, 2000};
    QProcess writers[2];
    for (int i = 0; i < 2; ++i) {
        writers[i].setProcessChannelMode(QProcess::MergedChannels);
        writers[i].start(SHARED_WRITER_FILE, {path, QString::number(firsts[i]), QString::number(kRows),
                                              QString::number(firsts[1 - i])});
    }
    for (QProcess &writer : writers) {
        ASSERT_TRUE(writer.waitForFinished(180000));
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 0) << writer.readAll().toStdString();
    }
    EXPECT_EQ(rowsFrom(firsts[0], kRows), kRows);
    EXPECT_EQ(rowsFrom(firsts[1], kRows), kRows);
}

TEST_F(SharedAccessTest, TheLockFolderIsPrivateToTheUser)
{
    const QByteArray folder = qgetenv("FIREBIRD_LOCK");
    ASSERT_FALSE(folder.isEmpty());
    struct stat st {};
    ASSERT_EQ(::lstat(folder.constData(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_EQ(st.st_uid, ::geteuid());
    EXPECT_EQ(st.st_mode & 077, 0u);
}
