// The price export of 20,000 materials: the sheet written from the materials query and saved as a
// workbook file.
#include "catalog/exchange/PriceKinds.h"
#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

constexpr int Materials = 20000;

void BM_ExportMaterials(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString database = dir.filePath(QStringLiteral("demo.fdb"));
    if (!QFile::rename(vh::test::freshDatabaseCopy(), database))
        throw std::runtime_error("cannot place the demo database");
    vh::db::Database db;
    db.setDatabaseName(database);
    db.setParams(vh::test::testConnectionParams());
    db.open();
    vh::db::Transaction tr(db);
    vh::db::Statement insert(tr, QStringLiteral("insert into PROFILE (ID, SYS, PURP, ART, DESCR, GABAR, COLOR_ID, "
                                                "COST_ZKUP, COST_PROD) values (:ID, 1, 'SHTP', :ART, :DESCR, 62, "
                                                "1, :ZKUP, :PROD)"));
    for (int i = 0; i < Materials; ++i) {
        insert.setParam(QStringLiteral("ID"), 100000 + i);
        insert.setParam(QStringLiteral("ART"), QStringLiteral("A%1").arg(i));
        insert.setParam(QStringLiteral("DESCR"), QStringLiteral("Материал %1###Описание материала %1").arg(i));
        insert.setParam(QStringLiteral("ZKUP"), 100.25 + i);
        insert.setParam(QStringLiteral("PROD"), 150.5 + i);
        insert.execute();
    }
    tr.commit();
    const QString path = dir.filePath(QStringLiteral("prices.xlsx"));
    int rows = 0;
    for (auto _ : state) {
        vh::xlsx::Workbook book;
        TExportBook sheets(book);
        ExportPriceKind(tr, sheets, MaterialsKind(), [] { return true; }, {{QStringLiteral("USED_ONLY"), 0}});
        vh::xlsx::writeWorkbook(book, path);
        rows = book.sheets[0].lastRow() - 1;
        tr.commit();
    }
    if (rows < Materials)
        state.SkipWithError("the materials did not export");
    state.SetLabel("target 2 s");
}
BENCHMARK(BM_ExportMaterials)->Unit(benchmark::kMillisecond);

} // namespace
