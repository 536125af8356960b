#include <QApplication>
#include <benchmark/benchmark.h>

// The design window is a widget: the benchmarks run under a widget application (offscreen).
int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
