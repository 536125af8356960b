// The hardware of a construction of ten sashes of mixed sizes on the demo database, once the
// caches and the prepared statements are warm.
#include "bench/hardware/DemoModules.h"

#include <benchmark/benchmark.h>

namespace {

void TenSashes(benchmark::State &state)
{
    DemoModules modules;
    TFurDM &fd = *modules.furDM;
    TFurGrpHE groups;
    groups.Condition = QStringLiteral("WIN RTFL CNS BOX STD WD=700 HD=1400");
    groups.FurSystem = 1;
    groups.Groups = QStringLiteral("1,2");
    // Widths and heights of a row of windows and a balcony door's leaves.
    const int32_t sizes[10][2] = {{700, 1400}, {500, 1400}, {900, 1500},  {1500, 1500}, {2000, 1400},
                                  {600, 600},  {800, 2100}, {1100, 1300}, {450, 900},   {1200, 1700}};
    TSashHardwareResult result;
    const auto calculateAll = [&] {
        for (const auto &size : sizes) {
            TSashHardwareRequest request;
            request.Group = &groups;
            request.BottomLength = request.TopLength = size[0];
            request.HandleSideLength = request.HingeSideLength = size[1];
            request.Sides = QStringLiteral("L");
            request.ProfileId = request.HandleListProfile = 3;
            request.Color = 1;
            request.HandleId = 1;
            if (!fd.CalcSashFurnitura(request, result))
                throw std::runtime_error(result.Message.toStdString());
            benchmark::DoNotOptimize(result.SaleTotal);
        }
    };
    calculateAll();
    for (auto _ : state)
        calculateAll();
    state.SetLabel("target 20 ms");
}
BENCHMARK(TenSashes)->Unit(benchmark::kMillisecond);

} // namespace
