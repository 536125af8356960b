#include "StandIn.h"

#include "libs/selfswap/ProcessKiller.h"

#include <QFile>
#include <stdexcept>

void copyProgram(const QString &original, const QString &target)
{
    QFile::remove(target);
    if (!QFile::copy(original, target)
        || !QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        throw std::runtime_error("cannot copy " + original.toStdString());
}

StandIn::StandIn(const QString &folder, const QString &fileName, const QStringList &arguments, const QString &original)
{
    const QString program = folder + QLatin1Char('/') + fileName;
    copyProgram(original, program);
    process_.start(program, arguments);
    if (!process_.waitForStarted())
        throw std::runtime_error("cannot start " + program.toStdString());
}

StandIn::~StandIn()
{
    process_.kill();
    process_.waitForFinished();
}

bool StandIn::running() const
{
    return !vh::selfswap::HasEnded(static_cast<pid_t>(process_.processId()));
}
