#include "designer/sketch/tests/SketchFixtures.h"

#include <benchmark/benchmark.h>

// The snap points of a sketch of 300 segments that all cross each other: every end and the
// 44,850 crossings, collected and sorted anew.
static void BM_RebuildSnapPointsOf300CrossingSegments(benchmark::State &state)
{
    TestSketch sketch(SketchItemKinds());
    AddCrossingSegments(sketch, 300);
    for (auto _ : state) {
        sketch.Drawing.RebuildSnapPoints();
        benchmark::DoNotOptimize(sketch.Drawing.SnapPoints().data());
    }
    if (sketch.Drawing.SnapPoints().size() < 600 + 40000)
        state.SkipWithError("crossings are missing");
    state.SetLabel("target 20 ms");
}
BENCHMARK(BM_RebuildSnapPointsOf300CrossingSegments)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
