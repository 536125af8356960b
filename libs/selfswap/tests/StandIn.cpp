/*
 * Copies a system program to a chosen file name and keeps it running as a child until the object
 * goes.
 */
#include "StandIn.h"

#include "libs/selfswap/ProcessKiller.h"

#include <QFile>
#include <stdexcept>

void copyProgram(const QString &original, const QString &target)
{
    // QFile::copy refuses to overwrite, so an earlier target goes first.
    QFile::remove(target);
    if (!QFile::copy(original, target)
        || !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error("cannot copy " + original.toStdString());
}

StandIn::StandIn(const QString &folder, const QString &fileName, const QStringList &arguments, const QString &original)
{
    const QString program = folder + QLatin1Char('/') + fileName;
    copyProgram(original, program);
    m_process.start(program, arguments);
    if (!m_process.waitForStarted())
        throw std::runtime_error("cannot start " + program.toStdString());
}

StandIn::~StandIn()
{
    m_process.kill();
    m_process.waitForFinished();
}

bool StandIn::running() const
{
    // Asks the system, since QProcess notices an ended child only while handling events.
    return !vh::selfswap::HasEnded(static_cast<pid_t>(m_process.processId()));
}
