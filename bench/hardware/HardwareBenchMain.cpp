#include "testsupport/RunLockFolder.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

// The benchmarks over databases: their lock files in a folder of this run.
int main(int argc, char **argv)
{
    const vh::test::RunLockFolder lockFolder;
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
