// The wooden reference construction (frame, mullion and a sash on each side of it, on the fake
// wood data): the wooden frame's profile pass, and an undo step that rebuilds it from its
// snapshot without a window.
#include "bench/model/RebuildLoop.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/model/tests/wood/WoodFrameData.h"
#include "designer/model/wood/WFrame.h"

#include <benchmark/benchmark.h>


namespace {

// None unless both sashes went in.
std::unique_ptr<TWFrame> WoodenReference()
{
    TGlassDescr glass;
    glass.IsSet = 1;
    std::unique_ptr<TWFrame> frame = TWFrame::CreateFromContour(1500, 1400, 1, 0, 0, 1, nullptr, 1, 0, glass, 1);
    if (!AddTwoSashesAroundMullion(*frame))
        frame.reset();
    return frame;
}

void WoodSelectImpostProfile(benchmark::State &state)
{
    WoodData data;
    std::unique_ptr<TWFrame> frame = WoodenReference();
    if (!frame) {
        state.SkipWithError("the construction has no two sashes");
        return;
    }
    for (auto _ : state) {
        frame->SelectImpostProfile(true, false);
        benchmark::DoNotOptimize(frame->Planes.size());
    }
    state.SetLabel("target 3 ms");
}
BENCHMARK(WoodSelectImpostProfile)->Unit(benchmark::kMillisecond);

void WoodRebuildFromSnapshot(benchmark::State &state)
{
    WoodData data;
    data.Lookup.Profiles[101] = data.Lookup.CompatRows[0]; // the rebuild reads the profile by its id
    std::unique_ptr<TWFrame> reference = WoodenReference();
    if (!reference) {
        state.SkipWithError("the construction has no two sashes");
        return;
    }
    reference->SelectImpostProfile(false, true);
    const TSaveFrame snapshot = reference->SaveToSvFrame();
    std::unique_ptr<TMainFrame> frame = RebuildEachIteration(state, snapshot);
    if (!frame || !AsWoodenFrame(frame.get()))
        state.SkipWithError("the snapshot did not come back wooden");
    frame.reset();
    state.SetLabel("target 5 ms");
}
BENCHMARK(WoodRebuildFromSnapshot)->Unit(benchmark::kMillisecond);

} // namespace
