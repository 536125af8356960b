#include "testsupport/RunLockFolder.h"

#include <QApplication>
#include <benchmark/benchmark.h>

// The design window is a widget: the benchmarks run under a widget application (offscreen), their
// databases' lock files in a folder of this run.
int main(int argc, char **argv)
{
    const vh::test::RunLockFolder lockFolder;
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
