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

// The snap points of 500 squares apart, 2000 segments that meet only at their own corners: the
// items that can cross are few, so the rebuild must not look at the 2 million pairs.
static void BM_RebuildSnapPointsOf500SquaresApart(benchmark::State &state)
{
    TestSketch sketch(SketchItemKinds());
    for (int i = 0; i < 500; ++i) {
        const Extended x = 30 * (i % 25), y = 30 * (i / 25);
        const TGeoPoint corners[] = {{x, y}, {x + 20, y}, {x + 20, y + 20}, {x, y + 20}};
        for (int side = 0; side < 4; ++side)
            sketch.AddSegment(corners[side], corners[(side + 1) % 4], false);
    }
    for (auto _ : state) {
        sketch.Drawing.RebuildSnapPoints();
        benchmark::DoNotOptimize(sketch.Drawing.SnapPoints().data());
    }
    if (sketch.Drawing.SnapPoints().size() != 4 * 500)
        state.SkipWithError("the corners are not the snap points");
    state.SetLabel("target 5 ms");
}
BENCHMARK(BM_RebuildSnapPointsOf500SquaresApart)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
