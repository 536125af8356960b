#pragma once
#include <QProcess>
#include <QString>
#include <QStringList>

// A copy of a system program under another file name, running as a child of the test.
class StandIn {
public:
    StandIn(const QString &folder, const QString &fileName, const QStringList &arguments = {QStringLiteral("60")},
            const QString &original = QStringLiteral("/bin/sleep"));
    ~StandIn();

    bool running() const;
    qint64 pid() const { return m_process.processId(); }

private:
    QProcess m_process;
};

// Copies a system program into the folder under the given name, ready to run.
void copyProgram(const QString &original, const QString &target);
