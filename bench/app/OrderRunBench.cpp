// The demo order in the running designer: opened and fully re-priced ("Полный перерасчет цены")
// with 50 and 200 stored positions (the cost grows linearly), and saved with 200 changed positions
// in one transaction.
#include "bench/app/BenchDesigner.h"
#include "designer/ui/design/Form2.h"
#include "designer/ui/ListFrm.h"
#include "designer/ui/design/block/BlockManager.h"

#include <QAction>
#include <benchmark/benchmark.h>

namespace {

// The positions are stored once, ahead of the loop. Each iteration then opens the order, triggers
// the re-price and closes the order again, so the next one opens it anew; counting and closing
// stay outside the measured time.
void OpenAndPriceOrder(benchmark::State &state)
{
    const auto positions = static_cast<int32_t>(state.range(0));
    BenchDesigner designer(positions);
    vh::ui::ScriptedUi ui;
    int32_t windows = 0;
    designer.run(ui, [&](TForm1 &form) {
        BenchDesigner::StorePositions(form, positions);
        for (auto _ : state) {
            StoredOrders::OpenCommandLineOrder(form, BenchDesigner::DemoOrder);
            form.Action(QStringLiteral("miRecalcPrice"))->trigger();
            state.PauseTiming();
            // Taken while the order is still open, as N22Click closes it below. Each iteration
            // overwrites the count, so the check after the run judges the last one.
            windows = form.ListFrm->Count();
            // Re-priced windows count as changed; closed without the question.
            for (TForm2 *window = form.ListFrm->First(); window; window = form.ListFrm->Next()) {
                window->SetModified(false);
                window->BlockManager->ChangeFlags = 0;
            }
            form.N22Click();
            state.ResumeTiming();
        }
    });
    // The count starts at 0, so a run that never reached the counting is reported here too.
    if (windows != positions)
        state.SkipWithError("the positions did not open");
    BenchDesigner::FailOnMessages(state, ui);
    state.SetLabel(positions == 200 ? "target 1 s" : "target 0.3 s");
}
BENCHMARK(OpenAndPriceOrder)->Arg(50)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

void SaveChangedOrder(benchmark::State &state)
{
    constexpr int32_t Positions = 200;
    BenchDesigner designer(Positions);
    vh::ui::ScriptedUi ui;
    bool saved = true;
    designer.run(ui, [&](TForm1 &form) {
        BenchDesigner::StorePositions(form, Positions);
        StoredOrders::OpenCommandLineOrder(form, BenchDesigner::DemoOrder);
        for (auto _ : state) {
            state.PauseTiming();
            // The windows are marked anew before each save, so the second and third save also have
            // 200 changed positions whatever the one before did to the marks.
            for (TForm2 *window = form.ListFrm->First(); window; window = form.ListFrm->Next()) {
                window->BlockManager->ChangeFlags |= TBlockChange::Position;
                window->SetModified(true);
            }
            state.ResumeTiming();
            // SaveOrder stands left of the && so that it runs even after an earlier save failed;
            // the other way round the remaining iterations would time nothing.
            saved = form.SaveOrder() && saved;
        }
        form.N22Click();
    });
    if (!saved)
        state.SkipWithError("the order was not saved");
    BenchDesigner::FailOnMessages(state, ui);
    state.SetLabel("target 0.5 s");
}
BENCHMARK(SaveChangedOrder)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
