/*
 * Times one whole document run per pass: TDocumentRun draws positions from the fake source and
 * hands the report to PreparingOutput, which prepares it instead of opening a window. Building the
 * fifty windows and filling the source happen before the timed loop, so they don't count.
 */
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/reports/documents/DocumentRun.h"
#include "designer/reports/tests/DocumentFakes.h"

#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The document "Заказ" prepared as the preview would show it.
struct PreparingOutput final : TDocumentOutput {
    int Pages = 0;
    void LoadTemplate(TReport &report, const QString &, const QString &file) override { report.LoadTemplate(file); }
    bool PictureSize(TReport &, const QString &, int &height, int &width) override
    {
        height = width = 188; // the template's 50 mm picture
        return true;
    }
    // False goes with height and width left unassigned.
    bool BlockPictureSize(TReport &, const QString &, int &, int &) override { return false; }
    void ShowPreview(TReport &report, const QString &, const QString &) override { Pages = report.Prepare().PageCount(); }
    void PrintDirect(TReport &report, const QString &caption, const QString &file) override
    {
        ShowPreview(report, caption, file);
    }
};

// An order of 50 positions, each a window of two sashes, run into the prepared order document.
void RunFiftyPositions(benchmark::State &state)
{
    // The source is given raw Frame pointers, so the windows are declared before it and outlive
    // it; unique_ptr keeps each address fixed while the vector grows.
    std::vector<std::unique_ptr<ReferenceConstruction>> windows;
    FakeDocSource source;
    for (int i = 0; i < 50; ++i) {
        windows.push_back(std::make_unique<ReferenceConstruction>(1400, 1400, std::initializer_list<Extended>{700}, false));
        // Numbers start at 1 and prices at 1000, so the last position is 50 at 1049.
        source.AddPosition(i + 1, windows.back()->Frame.get()).PriceValue = 1000 + i;
    }
    const QString file = QStringLiteral(ORV_TEMPLATES_DIR "/Заказ.vhrep");
    PreparingOutput output;
    for (auto _ : state)
        benchmark::DoNotOptimize(TDocumentRun(source, output).Run(QStringLiteral("Заказ"), file, true));
    state.SetLabel("target 2 s");
}
BENCHMARK(RunFiftyPositions)->Unit(benchmark::kMillisecond);

} // namespace
