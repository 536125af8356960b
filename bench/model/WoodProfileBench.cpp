// The wooden frame's profile pass on a wooden construction: frame, mullion and a sash on each side
// of it, on the fake wood data.
#include "designer/model/opening/Plane.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/model/tests/wood/WoodFrameData.h"
#include "designer/model/wood/WFrame.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

void WoodSelectImpostProfile(benchmark::State &state)
{
    WoodData data;
    TGlassDescr glass;
    glass.IsSet = 1;
    std::unique_ptr<TWFrame> frame = TWFrame::CreateFromContour(1500, 1400, 1, 0, 0, 1, nullptr, 1, 0, glass, 1);
    const auto byY = [](const TImpost *a, const TImpost *b) { return a->Mid.Y < b->Mid.Y; };
    TImpost *top = *std::min_element(frame->Bars.begin(), frame->Bars.end(), byY);
    TImpost *bottom = *std::max_element(frame->Bars.begin(), frame->Bars.end(), byY);
    AddImpostBetween(*frame, top, bottom, {750, top->b.Y}, {750, bottom->b.Y});
    frame->RebuildPlanes();
    for (const bool left : {true, false}) {
        frame->DeselectPlanesExcept(nullptr);
        for (TPlane *plane : frame->Planes)
            if ((plane->GetBoxCentre().X < 750) == left)
                plane->Selected = 1;
        frame->AddSash(left ? TFrameKind::TurnL : TFrameKind::TiltTurnR, TOpeningType::WindowSash, QString(), 0);
    }
    if (frame->Sashes.size() != 2)
        state.SkipWithError("the construction has no two sashes");
    for (auto _ : state) {
        frame->SelectImpostProfile(true, false);
        benchmark::DoNotOptimize(frame->Planes.size());
    }
    state.SetLabel("target 3 ms");
}
BENCHMARK(WoodSelectImpostProfile)->Unit(benchmark::kMillisecond);

} // namespace
