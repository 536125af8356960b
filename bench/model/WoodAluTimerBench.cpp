// The wood-aluminium frame's recalculation handler on a frame with a mullion and a sash on each
// side of it, on the fake wood data: the wooden profile pass, then every bar's overlay chosen
// and measured.
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/model/tests/wood/WoodFrameData.h"
#include "designer/model/wood/WAFrame.h"

#include <benchmark/benchmark.h>


namespace {

void WoodAluTimerDefinePrice(benchmark::State &state)
{
    WoodData data;
    data.Wood.Millings[0] = {.Id = 0, .Descr = {}, .WankSide = 8, .Drawing = {}};
    data.Wood.Overlays[2] = {{.Id = 201, .Descr = {}, .Gabar = 40, .Depth = 30, .Angle = 0, .DefaultFor = {1, 2}},
                             {.Id = 202, .Descr = {}, .Gabar = 40, .Depth = 20, .Angle = 0, .DefaultFor = {3}}};
    data.Wood.Overlays[5] = {{.Id = 501, .Descr = {}, .Gabar = 40, .Depth = 30, .Angle = 0, .DefaultFor = {1}}};
    TGlassDescr glass;
    glass.IsSet = 1;
    std::unique_ptr<TWAFrame> frame = TWAFrame::CreateFromContour(1500, 1400, 1, 0, 0, 1, nullptr, 1, 0, glass, 1);
    if (!AddTwoSashesAroundMullion(*frame))
        state.SkipWithError("the construction has no two sashes");
    for (auto _ : state) {
        frame->TimerDefinePrice();
        benchmark::DoNotOptimize(frame->Planes.size());
    }
    state.SetLabel("target 50 ms");
}
BENCHMARK(WoodAluTimerDefinePrice)->Unit(benchmark::kMillisecond);

} // namespace
