#include "StandIn.h"
#include "libs/selfswap/UpdaterSwap.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <csignal>
#include <thread>

#include <unistd.h>

using namespace vh::selfswap;
using namespace std::chrono_literals;

// Readable texts in failure reports.
static void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
static void PrintTo(const QStringList &texts, std::ostream *out)
{
    PrintTo(texts.join(QLatin1Char('|')), out);
}

namespace {

// The new updater notes how it was started: its argument count and working folder.
const QByteArray newUpdater = "#!/bin/sh\necho \"$# $(pwd)\" > started\n";

QByteArray readFile(const QString &path)
{
    // A file that can't be opened reads as a marker text, so a comparison fails visibly instead of
    // matching an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the calling test, and needs a void function.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A killer whose signals never arrive: the updater it is asked to end keeps running.
class DeafKiller : public ProcessKiller {
public:
    DeafKiller() : ProcessKiller({100ms, 100ms, 10ms}) {}

protected:
    // Reports success without sending anything, so the caller can learn only from the process
    // itself that it still runs.
    bool SendSignal(pid_t, int) override { return true; }
};

// A swap whose renames of one given file fail as a read-only folder would make them.
class FailingRenameSwap : public UpdaterSwap {
public:
    using UpdaterSwap::UpdaterSwap;
    std::string failingSource;

protected:
    std::error_code RenameFile(const std::filesystem::path &from, const std::filesystem::path &to) override
    {
        // Compares the source's file name alone; renames of other files really happen.
        if (from.filename() == failingSource)
            return std::make_error_code(std::errc::read_only_file_system);
        return UpdaterSwap::RenameFile(from, to);
    }
};

class UpdaterSwapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        program = folder.filePath(name);
        download = program + QStringLiteral(".$$$");
        // Only the download exists after this; a test that needs an old program creates it itself.
        writeFile(download, newUpdater);
    }

    UpdaterSwap::MessageSink recorder()
    {
        return [this](const QString &text) { messages << text; };
    }

    int run(UpdaterSwap &swap)
    {
        // Names unique to this run keep the killer away from real updaters, and zero waits keep
        // the tests quick.
        swap.programName = name.toStdString();
        swap.downloadName = (name + QStringLiteral(".$$$")).toStdString();
        swap.waits = {0ms, 0ms};
        return swap.Run();
    }

    int run(ProcessKiller &used)
    {
        UpdaterSwap swap(folder.path().toStdString(), used, recorder());
        return run(swap);
    }

    QString fileNames() const
    {
        return QDir(folder.path()).entryList(QDir::Files, QDir::Name).join(QLatin1Char(' '));
    }

    QString startedNote() const
    {
        const QString note = folder.filePath(QStringLiteral("started"));
        // The new updater runs on its own after the swap returns, so its note is awaited for up to
        // 200 times 10 ms, about 2 seconds.
        for (int i = 0; i < 200 && !QFile::exists(note); ++i)
            std::this_thread::sleep_for(10ms);
        // The shell creates the file before echo writes into it; the short pause lets the text
        // arrive.
        std::this_thread::sleep_for(20ms);
        return QString::fromUtf8(readFile(note)).trimmed();
    }

    QTemporaryDir folder;
    const QString name = QStringLiteral("patchfetch-%1.exe").arg(::getpid());
    QString program;
    QString download;
    QStringList messages;
    ProcessKiller killer{{2s, 2s, 10ms}};
};

} // namespace

TEST_F(UpdaterSwapTest, WithoutADownloadEndsAtOnceAndSilently)
{
    StandIn updater(folder.path(), name);
    const QByteArray old = readFile(program);
    QFile::remove(download);

    // With no download the swap must stop before it touches the running updater or its file.
    EXPECT_EQ(run(killer), -1);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_TRUE(updater.running());
    EXPECT_EQ(readFile(program), old);
}

TEST_F(UpdaterSwapTest, SwapsAndStartsTheNewUpdater)
{
    struct Case {
        const char *name;
        bool oldProgram;
        bool running;
    } cases[] = {
        {"running updater", true, true},
        {"no updater running", true, false},
        {"old program missing", false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one folder, so each one first restores the download and removes what the
        // case before left.
        writeFile(download, newUpdater);
        QFile::remove(program);
        QFile::remove(folder.filePath(QStringLiteral("started")));
        // StandIn copies the program file itself, so copyProgram is needed only for the case where
        // nothing runs.
        std::optional<StandIn> updater;
        if (c.running)
            updater.emplace(folder.path(), name);
        else if (c.oldProgram)
            copyProgram(QStringLiteral("/bin/sleep"), program);

        EXPECT_EQ(run(killer), 0);
        EXPECT_EQ(messages, QStringList());
        EXPECT_TRUE(!updater || !updater->running());
        EXPECT_EQ(readFile(program), newUpdater);
        EXPECT_FALSE(QFile::exists(download));
        // The leading 0 is the argument count. The canonical path allows for a temporary folder
        // reached through a symbolic link.
        EXPECT_EQ(startedNote(), QStringLiteral("0 ") + QDir(folder.path()).canonicalPath());
        // Just the program and its note may remain, so a leftover backup file would fail here.
        EXPECT_EQ(fileNames(), name + QStringLiteral(" started"));
    }
}

TEST_F(UpdaterSwapTest, AnUpdaterThatWillNotEndLeavesBothFiles)
{
    StandIn updater(folder.path(), name);
    const QByteArray old = readFile(program);
    DeafKiller deaf;

    EXPECT_EQ(run(deaf), -1);
    EXPECT_EQ(messages, QStringList({QStringLiteral("Не закрыть")}));
    EXPECT_TRUE(updater.running());
    EXPECT_EQ(readFile(program), old);
    EXPECT_EQ(readFile(download), newUpdater);
}

TEST_F(UpdaterSwapTest, AFailedRenameKeepsTheOldUpdater)
{
    copyProgram(QStringLiteral("/bin/sleep"), program);
    const QByteArray old = readFile(program);
    const QString readOnly = QString::fromLocal8Bit(std::make_error_code(std::errc::read_only_file_system).message());

    // Each of the two renames fails in turn. Both files must then hold their old bytes under their
    // old names, with no third file beside them.
    for (const QString &failing : {name, name + QStringLiteral(".$$$")}) {
        SCOPED_TRACE(failing.toStdString());
        messages.clear();
        FailingRenameSwap swap(folder.path().toStdString(), killer, recorder());
        swap.failingSource = failing.toStdString();

        EXPECT_EQ(run(swap), -1);
        EXPECT_EQ(messages, QStringList({readOnly}));
        EXPECT_EQ(readFile(program), old);
        EXPECT_EQ(readFile(download), newUpdater);
        EXPECT_EQ(fileNames(), name + QStringLiteral(" ") + name + QStringLiteral(".$$$"));
    }
}

TEST_F(UpdaterSwapTest, ADownloadThatCannotRunIsReported)
{
    writeFile(download, "not a program");

    // The renames succeed and only the start fails: one message, -1, and the new file stays in
    // place.
    EXPECT_EQ(run(killer), -1);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(readFile(program), "not a program");
}
