/*
 * Runs ProcessKiller against real child processes, copies of system programs started under names
 * that hold this test's process id. The tests cover matching by name, a name that nothing runs
 * under, and a process that has to be ended by more than a termination request.
 */
#include "StandIn.h"
#include "libs/selfswap/ProcessKiller.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace vh::selfswap;
using namespace std::chrono_literals;

namespace {

// Names of this test run alone, so parallel runs never end each other's stand-ins.
QString uniqueName(const char *stem)
{
    return QStringLiteral("%1-%2.exe").arg(QLatin1String(stem)).arg(::getpid());
}

} // namespace

TEST(ProcessKiller, EndsEveryProcessOfThatFileNameAndNoOther)
{
    QTemporaryDir first, second;
    const QString name = uniqueName("updater");
    StandIn one(first.path(), name);
    StandIn two(second.path(), name);
    StandIn other(first.path(), uniqueName("other"));

    // The upper-case name must still match: comparison ignores case.
    const auto found = ProcessKiller::FindProcesses(name.toUpper());
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->size(), 2u);

    ProcessKiller killer({2s, 2s, 10ms});
    EXPECT_TRUE(killer.KillProcessByName(name.toUpper()));
    EXPECT_FALSE(one.running());
    EXPECT_FALSE(two.running());
    EXPECT_TRUE(other.running());
}

TEST(ProcessKiller, NothingRunningIsSuccess)
{
    ProcessKiller killer({100ms, 100ms, 10ms});
    EXPECT_TRUE(killer.KillProcessByName(uniqueName("absent")));
}

TEST(ProcessKiller, KillsAProcessThatIgnoresTermination)
{
    QTemporaryDir folder;
    const QString name = uniqueName("stubborn");
    StandIn stubborn(folder.path(), name, {QStringLiteral("-c"), QStringLiteral("trap '' TERM; while :; do sleep 0.05; done")},
                     QStringLiteral("/bin/sh"));
    std::this_thread::sleep_for(200ms); // let the shell set its trap

    ProcessKiller killer({300ms, 2s, 10ms});
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(killer.KillProcessByName(name));
    // The shell ignores SIGTERM, so the first wait of 300 ms has to run out before stronger means
    // end it.
    EXPECT_GE(std::chrono::steady_clock::now() - start, 300ms);
    EXPECT_FALSE(stubborn.running());
}
