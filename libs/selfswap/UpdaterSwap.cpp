/*
 * Replaces the updater by two renames inside one folder and starts the new copy. Run ends the old
 * process first, moves its file aside, moves the download in and starts it; the first of these
 * steps that fails ends the run through Fail, which shows the reason and gives -1.
 */
#include "libs/selfswap/UpdaterSwap.h"

#include <QProcess>

#include <thread>

namespace fs = std::filesystem;

namespace vh::selfswap {

namespace {

// A download arrives as a plain file; whoever may read it may also run it.
std::error_code makeRunnable(const fs::path &file)
{
    std::error_code error;
    const fs::perms current = fs::status(file, error).permissions();
    if (error)
        return error;
    // Execute follows read: a file with mode 0644 becomes 0755, and one with 0640 becomes 0750.
    fs::perms run = fs::perms::owner_exec;
    if ((current & fs::perms::group_read) != fs::perms::none)
        run |= fs::perms::group_exec;
    if ((current & fs::perms::others_read) != fs::perms::none)
        run |= fs::perms::others_exec;
    fs::permissions(file, run, fs::perm_options::add, error);
    return error;
}

} // namespace

UpdaterSwap::UpdaterSwap(fs::path folder, ProcessKiller &killer, MessageSink showMessage)
    : m_folder(std::move(folder)), m_killer(killer), m_showMessage(std::move(showMessage))
{
}

int UpdaterSwap::Run()
{
    const fs::path program = m_folder / programName;
    const fs::path download = m_folder / downloadName;
    // The old program waits here until the new one is in place, so a failed swap can put it back.
    const fs::path aside = m_folder / (programName + ".old");

    std::error_code error;
    // Without a download the run ends here with no message, before any process is touched.
    if (!fs::exists(download, error))
        return -1;
    if (!m_killer.KillProcessByName(QString::fromStdString(programName)))
        return Fail(QStringLiteral("Не закрыть"));
    std::this_thread::sleep_for(waits.afterKill);

    if ((error = makeRunnable(download)))
        return Fail(error);
    // symlink_status looks at a link itself, so a link whose target is gone still counts and is
    // moved aside.
    const bool hadProgram = fs::exists(fs::symlink_status(program, error));
    if (hadProgram && (error = RenameFile(program, aside)))
        return Fail(error);
    std::this_thread::sleep_for(waits.afterMoveAside);

    if ((error = RenameFile(download, program))) {
        if (hadProgram)
            RenameFile(aside, program);
        return Fail(error);
    }
    if (hadProgram)
        fs::remove(aside, error);

    if (const QString failure = StartProgram(program); !failure.isEmpty())
        return Fail(failure);
    return 0;
}

// On POSIX a rename replaces an existing file, so an ".old" left from an earlier run does not
// block the move.
std::error_code UpdaterSwap::RenameFile(const fs::path &from, const fs::path &to)
{
    std::error_code error;
    fs::rename(from, to, error);
    return error;
}

// Started detached, so the new program goes on running after this one ends.
QString UpdaterSwap::StartProgram(const fs::path &program)
{
    QProcess process;
    process.setProgram(QString::fromStdString(program.string()));
    process.setWorkingDirectory(QString::fromStdString(m_folder.string()));
    if (!process.startDetached())
        return process.errorString();
    return {};
}

int UpdaterSwap::Fail(const QString &text)
{
    m_showMessage(text);
    return -1;
}

int UpdaterSwap::Fail(const std::error_code &error)
{
    return Fail(QString::fromLocal8Bit(error.message()));
}

} // namespace vh::selfswap
