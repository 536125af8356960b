// The price export of 20,000 materials: the sheet written from the materials query and saved as a
// workbook file.
#include "catalog/exchange/PriceKinds.h"
#include "bench/catalog/ManyMaterials.h"

#include <benchmark/benchmark.h>

namespace {

// The materials are inserted once, outside the timing. Each iteration fills a new workbook and
// writes it over the same file.
void BM_ExportMaterials(benchmark::State &state)
{
    QTemporaryDir dir;
    vh::db::Database db;
    PlaceManyMaterials(dir, db, ManyMaterials, QStringLiteral("Материал %1###Описание материала %1"));
    vh::db::Transaction tr(db);
    const QString path = dir.filePath(QStringLiteral("prices.xlsx"));
    int rows = 0;
    for (auto _ : state) {
        vh::xlsx::Workbook book;
        TExportBook sheets(book);
        ExportPriceKind(tr, sheets, MaterialsKind(), [] { return true; }, {{QStringLiteral("USED_ONLY"), 0}});
        vh::xlsx::writeWorkbook(book, path);
        // Read inside the loop because the workbook lives for one iteration; the check below sees
        // the last count.
        rows = book.sheets[0].lastRow() - 1;
        // Part of the measured time, like the query and the file.
        tr.commit();
    }
    if (rows < ManyMaterials)
        state.SkipWithError("the materials did not export");
    state.SetLabel("target 2 s");
}
BENCHMARK(BM_ExportMaterials)->Unit(benchmark::kMillisecond);

} // namespace
