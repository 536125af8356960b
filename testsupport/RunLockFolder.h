#pragma once
#include <QFile>
#include <QTemporaryDir>

namespace vh::test {

// The engine fixes a process's lock folder at its first connection, beside that database by
// default; test databases live in temporary folders that go before the program ends, so a test or
// benchmark program and the programs it starts share one folder that lasts as long as this object
// (made first thing in main). FIREBIRD_LOCK set by the caller is kept.
class RunLockFolder {
public:
    RunLockFolder()
    {
        if (!qEnvironmentVariableIsSet("FIREBIRD_LOCK"))
            qputenv("FIREBIRD_LOCK", QFile::encodeName(m_folder.path()));
    }

private:
    QTemporaryDir m_folder;
};

} // namespace vh::test
