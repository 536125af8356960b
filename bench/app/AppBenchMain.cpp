#include "testsupport/RunLockFolder.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The designer runs under a widget application (offscreen), on the staged price panel and the
// prebuilt demo database, its engine's lock files in a folder of this run.
int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("ORV_STAGE_DIR"))
        qputenv("ORV_STAGE_DIR", ORV_STAGE_DIR_DEFAULT);
    if (!qEnvironmentVariableIsSet("ORV_TEST_DB_DIR"))
        qputenv("ORV_TEST_DB_DIR", ORV_TEST_DB_DIR_DEFAULT);
    const vh::test::RunLockFolder lockFolder;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
