// The designer started with the login given and "b <id>" on the demo order 1001/1 with stored
// positions: the time from the start to the main window shown with the order open.
#include "bench/app/BenchDesigner.h"
#include "designer/ui/ListFrm.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

void StartWithOrderOpen(benchmark::State &state)
{
    constexpr int32_t Positions = 5;
    BenchDesigner designer(Positions);
    vh::ui::ScriptedUi ui;
    designer.run(ui, [](TForm1 &form) { BenchDesigner::StorePositions(form, Positions); });
    const QStringList args{QStringLiteral("b"), QString::number(BenchDesigner::DemoOrder)};
    int32_t opened = Positions;
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        double seconds = 0;
        designer.run(ui, [&](TForm1 &form) {
            seconds = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            opened = std::min(opened, form.State.OrderId == BenchDesigner::DemoOrder ? form.ListFrm->Count() : 0);
        }, args);
        state.SetIterationTime(seconds);
    }
    if (opened != Positions)
        state.SkipWithError("the order did not open with its positions");
    BenchDesigner::FailOnMessages(state, ui);
    state.SetLabel("target 1.5 s");
}
BENCHMARK(StartWithOrderOpen)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
