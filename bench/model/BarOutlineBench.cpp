// The outline geometry of the bars of an arch-topped frame: the axes from the contour and the end
// extents the cut lengths are measured between.
#include "designer/model/tests/ModelTestSupport.h"

#include <benchmark/benchmark.h>

namespace {

// The arch frame of the model tests, joined, with its outline arcs and its edge points.
struct MeasuredArch : ArchFrame {
    MeasuredArch()
    {
        JoinAll();
        BuildArchOutline();
        for (TImpost *bar : Frame.Bars) {
            TGeoPoint *atB, *atE;
            bar->DimensionPoints(atB, atE);
        }
    }
};

void AxisFromContour(benchmark::State &state)
{
    MeasuredArch f;
    for (auto _ : state) {
        for (TImpost *bar : f.Frame.Bars) {
            bar->AxisFromContour();
            benchmark::DoNotOptimize(bar->b);
            benchmark::DoNotOptimize(bar->e);
        }
    }
}
BENCHMARK(AxisFromContour);

// The base class's rule, as the cut record asks it of every bar at both ends.
void GetEndExtent(benchmark::State &state)
{
    MeasuredArch f;
    for (auto _ : state) {
        for (TImpost *bar : f.Frame.Bars) {
            benchmark::DoNotOptimize(bar->TImpost::GetEndExtent(true));
            benchmark::DoNotOptimize(bar->TImpost::GetEndExtent(false));
        }
    }
}
BENCHMARK(GetEndExtent);

} // namespace

BENCHMARK_MAIN();
