// The recalculation of all bar geometry of the reference construction: one outer frame with four
// imposts and ten sashes, five of them inside the others.
#include "designer/model/tests/ReferenceConstruction.h"

#include <benchmark/benchmark.h>

namespace {

void RecalcBars(benchmark::State &state)
{
    ReferenceConstruction reference;
    for (auto _ : state) {
        reference.Frame->RecalcBars();
        benchmark::DoNotOptimize(reference.Frame->Planes.size());
    }
    state.SetLabel("target 5 ms");
}
BENCHMARK(RecalcBars)->Unit(benchmark::kMillisecond);

} // namespace
