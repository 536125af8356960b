/*
 * Starts this same test program again with a gtest filter and the extra environment variables,
 * waits up to two minutes, and judges the run by both its exit and its merged output.
 */
#include "testsupport/SecondRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

namespace vh::test {

SecondRun runInSecondProcess(const QString &testCase, const QList<QPair<QString, QString>> &variables)
{
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const auto &[name, value] : variables)
        env.insert(name, value);
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::MergedChannels);
    second.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testCase});
    SecondRun run;
    const bool ended = second.waitForFinished(120000);
    run.output = second.readAll().toStdString();
    if (!ended)
        run.output += "\n(still running after two minutes)";
    else if (second.exitStatus() == QProcess::CrashExit)
        run.output += "\n(ended by a signal)";
    // A filter that matches nothing, or a skipped case, also exits with 0, so the summary must
    // name one passed test.
    run.passed = ended && second.exitStatus() == QProcess::NormalExit && second.exitCode() == 0 &&
                 run.output.find("[  PASSED  ] 1 test") != std::string::npos;
    return run;
}

} // namespace vh::test
