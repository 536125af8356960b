// Warm lookups of the wood module on the demo database: every wooden bar asks them on every
// recalculation, so a hit must cost next to nothing.
#include "bench/hardware/DemoModules.h"
#include "designer/hardware/WoodCaches.h"
#include "designer/hardware/WoodDM.h"

#include <benchmark/benchmark.h>

namespace {

// The demo's wooden system with its module and caches, the lookups already made once.
struct WarmWood {
    WarmWood()
    {
        wood.BindReferenceData(modules.base.get());
        wood.Caches = &caches;
    }
    DemoModules modules;
    TWoodCaches caches;
    TWoodDM wood;
};

constexpr int32_t FrameSashSide = 672; // a frame bar with a sash alongside, side 1
constexpr int32_t WoodSystem = 2;

void FrezForOperHit(benchmark::State &state)
{
    WarmWood w;
    double depth = 0, glass = 0, trans = 0, impost = 0;
    int32_t id = 0, ext = 0, vod = 0;
    if (!w.wood.GetFrezForOper(FrameSashSide, WoodSystem, depth, id, ext, glass, trans, impost, vod))
        throw std::runtime_error("the demo has no milling of the frame's sash side");
    for (auto _ : state) {
        w.wood.GetFrezForOper(FrameSashSide, WoodSystem, depth, id, ext, glass, trans, impost, vod);
        benchmark::DoNotOptimize(trans);
    }
    state.SetLabel("target 200 ns");
}
BENCHMARK(FrezForOperHit);

void FrezByIdHit(benchmark::State &state)
{
    WarmWood w;
    double depth = 0, glass = 0, trans = 0, impost = 0;
    int32_t id = 0, ext = 0, vod = 0;
    w.wood.GetFrezForOper(FrameSashSide, WoodSystem, depth, id, ext, glass, trans, impost, vod);
    w.wood.GetFrezById(id, depth, ext, glass, trans, impost, vod);
    for (auto _ : state) {
        w.wood.GetFrezById(id, depth, ext, glass, trans, impost, vod);
        benchmark::DoNotOptimize(trans);
    }
    state.SetLabel("target 200 ns");
}
BENCHMARK(FrezByIdHit);

void ContrFrezHit(benchmark::State &state)
{
    WarmWood w;
    double depth = 0, glass = 0, trans = 0, impost = 0;
    int32_t id = 0, ext = 0, vod = 0, contr = 0;
    w.wood.GetFrezForOper(FrameSashSide, WoodSystem, depth, id, ext, glass, trans, impost, vod);
    if (!w.wood.GetContrFrez(id, depth, contr, ext))
        throw std::runtime_error("the demo milling has no counter-milling");
    for (auto _ : state) {
        w.wood.GetContrFrez(id, depth, contr, ext);
        benchmark::DoNotOptimize(depth);
    }
    state.SetLabel("target 200 ns");
}
BENCHMARK(ContrFrezHit);

} // namespace
