// The price import of 20,000 materials: a workbook of their sheet read back, each row's prices
// written into the write transaction.
#include "catalog/exchange/PriceImport.h"
#include "catalog/exchange/PriceKinds.h"
#include "bench/catalog/ManyMaterials.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ImportMaterials(benchmark::State &state)
{
    QTemporaryDir dir;
    vh::db::Database db;
    PlaceManyMaterials(dir, db, ManyMaterials, QStringLiteral("Материал %1"));
    vh::db::Transaction tr(db);
    vh::xlsx::Workbook book;
    TExportBook sheets(book);
    ExportPriceKind(tr, sheets, MaterialsKind(), [] { return true; }, {{QStringLiteral("USED_ONLY"), 0}});
    tr.commit();
    const QString path = dir.filePath(QStringLiteral("prices.xlsx"));
    vh::xlsx::writeWorkbook(book, path);
    for (auto _ : state) {
        vh::db::Transaction tr2(db);
        TPriceImport import(tr, tr2, path, {});
        import.Run({true});
        tr2.rollback(); // each run starts from the same prices
        tr.commitIfActive();
        if (import.ErrorCount != 0)
            state.SkipWithError("rows were refused");
    }
    state.SetLabel("target 5 s");
}
BENCHMARK(BM_ImportMaterials)->Unit(benchmark::kMillisecond);

} // namespace
