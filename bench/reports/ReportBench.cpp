/*
 * Times preparing a master-detail report together with writing it as PDF. Two in-memory data sets
 * are filled and registered with a TReport, the template text is loaded once, and each pass then
 * prepares the pages afresh and writes them out. Filling and loading stay outside the timed loop.
 */
#include "designer/reports/engine/Report.h"
#include "designer/reports/engine/ReportPainter.h"
#include "platform/dataset/MemDataSet.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// 250 orders of 3 lines each, 1,000 rows over about 20 pages.
const char Template[] = R"(<report name="Заказы">
  <pageheader height="8"><text width="190" height="6" bold="yes">Заказы, лист [Page]</text></pageheader>
  <masterdata name="Orders" dataset="frxOrders" height="6">
    <text width="100" height="5" bold="yes">Заказ [frxOrders."ID"]: [frxOrders."NAME"]</text>
    <detaildata name="Lines" dataset="frxLines" keys="ORDER_ID=ID" height="4.8">
      <text left="10" width="120" height="4.5">[frxLines."DESCR"]</text>
      <text left="130" width="60" height="4.5" align="right" format="#,##0.00">[frxLines."PRICE"]</text>
    </detaildata>
  </masterdata>
  <summary height="8"><text width="190" height="6">Итого: [SUM(frxLines."PRICE", Lines)]</text></summary>
</report>)";

void PrepareAndWritePdf(benchmark::State &state)
{
    // Both data sets are declared before the report, which is given their addresses, so they
    // outlive it.
    vh::db::MemDataSet orders;
    orders.addFieldDef("ID", vh::db::FieldType::Integer);
    orders.addFieldDef("NAME", vh::db::FieldType::VarChar, 100);
    orders.createDataSet();
    vh::db::MemDataSet lines;
    lines.addFieldDef("ORDER_ID", vh::db::FieldType::Integer);
    lines.addFieldDef("DESCR", vh::db::FieldType::VarChar, 100);
    lines.addFieldDef("PRICE", vh::db::FieldType::Double);
    lines.createDataSet();
    for (int id = 1; id <= 250; ++id) {
        orders.appendRecord({id, QStringLiteral("Заказчик %1").arg(id)});
        for (int line = 1; line <= 3; ++line)
            lines.appendRecord({id, QStringLiteral("Окно %1.%2").arg(id).arg(line), id * 10.5 + line});
    }
    TReport report;
    // These names must equal the dataset attributes in the template.
    report.AddDataSet("frxOrders", &orders);
    report.AddDataSet("frxLines", &lines);
    // A result that tests true means failure here; after SkipWithError the timed loop runs no pass
    // and pages stays 0.
    if (report.LoadTemplateText(Template))
        state.SkipWithError("the template does not load");
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        const TPreparedReport prepared = report.Prepare();
        pages = prepared.PageCount();
        benchmark::DoNotOptimize(WritePreparedPdf(prepared, dir.filePath("bench.pdf")));
    }
    state.counters["pages"] = pages;
    state.SetLabel("target 1 s");
}
BENCHMARK(PrepareAndWritePdf)->Unit(benchmark::kMillisecond);

} // namespace
