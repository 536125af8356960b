// An undo step on the reference construction: the old frame freed and the frame rebuilt from its
// snapshot without a window, on the fake reference and hardware data.
#include "bench/model/RebuildLoop.h"
#include "designer/model/tests/ReferenceConstruction.h"

#include <benchmark/benchmark.h>

namespace {

void RebuildFromSnapshot(benchmark::State &state)
{
    ReferenceConstruction reference;
    reference.Lookup.Profiles[101] = Profile(101, 80, 10, 'L');
    const TSaveFrame snapshot = reference.Frame->SaveToSvFrame();
    std::unique_ptr<TMainFrame> frame = RebuildEachIteration(state, snapshot);
    frame.reset();
    state.SetLabel("target 2 ms");
}
BENCHMARK(RebuildFromSnapshot)->Unit(benchmark::kMillisecond);

} // namespace
