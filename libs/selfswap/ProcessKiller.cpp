/*
 * Finds processes by the program file behind their /proc entry and ends them one after another,
 * first with SIGTERM and then, if one outlasts its wait, with SIGKILL. The outcome is judged by
 * polling /proc and not by the signal calls, since a delivered signal does not mean that the
 * process has finished.
 */
#include "libs/selfswap/ProcessKiller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <thread>

#include <unistd.h>

namespace vh::selfswap {

namespace {

// The program file's name; a replaced or deleted file shows as "name (deleted)".
QString programFileName(const QString &procEntry)
{
    QString target = QFileInfo(procEntry + QStringLiteral("/exe")).symLinkTarget();
    if (target.endsWith(QStringLiteral(" (deleted)")))
        target.chop(10);
    return QFileInfo(target).fileName();
}

} // namespace

ProcessKiller::ProcessKiller(KillTiming timing)
    : m_timing(timing)
{
}

std::optional<std::vector<pid_t>> ProcessKiller::FindProcesses(const QString &fileName)
{
    const QDir proc(QStringLiteral("/proc"));
    if (!proc.exists())
        return std::nullopt;
    const QString wanted = fileName.toUpper();
    // The calling process is left out, or a program with the wanted name would end itself.
    const pid_t self = ::getpid();
    std::vector<pid_t> found;
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool isPid = false;
        const auto pid = static_cast<pid_t>(entry.toInt(&isPid));
        if (isPid && pid != self && programFileName(proc.filePath(entry)).toUpper() == wanted)
            found.push_back(pid);
    }
    return found;
}

bool ProcessKiller::KillProcessByName(const QString &fileName)
{
    const auto processes = FindProcesses(fileName);
    if (!processes)
        return false;
    // Every one is tried, and the answer holds only when none is left running.
    bool allEnded = true;
    // EndProcess stands left of &&, so it runs even after an earlier failure; the other way round,
    // the rest would be skipped.
    for (const pid_t pid : *processes)
        allEnded = EndProcess(pid) && allEnded;
    return allEnded;
}

bool ProcessKiller::SendSignal(pid_t pid, int signal)
{
    return ::kill(pid, signal) == 0;
}

bool ProcessKiller::EndProcess(pid_t pid)
{
    if (HasEnded(pid))
        return true;
    if (SendSignal(pid, SIGTERM) && WaitForEnd(pid, m_timing.termWait))
        return true;
    // The process may have gone by itself between the first look and the signal, which makes the
    // signal fail although the goal is reached.
    if (HasEnded(pid))
        return true;
    return SendSignal(pid, SIGKILL) && WaitForEnd(pid, m_timing.killWait);
}

bool ProcessKiller::WaitForEnd(pid_t pid, std::chrono::milliseconds limit) const
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!HasEnded(pid)) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(m_timing.poll);
    }
    return true;
}

bool HasEnded(pid_t pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return true;
    // "pid (command) S ...": the state follows the last parenthesis, as the command may hold any.
    const QByteArray line = stat.readAll();
    // For "12 (a) b) S 1" the last parenthesis is the one after b, and two places further stands
    // S.
    const auto close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return true;
    const char state = line.at(close + 2);
    return state == 'Z' || state == 'X';
}

} // namespace vh::selfswap
