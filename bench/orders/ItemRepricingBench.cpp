// Re-pricing 300 additional items of an order (sills, drips, nets, painted profiles, glass units
// with glazing bars, slopes) when its price basis changes, on the demo database.
#include "bench/hardware/DemoModules.h"
#include "designer/data/OVBaseCaches.h"
#include "designer/orders/items/DopBlobs.h"
#include "designer/orders/items/SelDopsStore.h"
#include "designer/orders/tests/FakeOrderHost.h"
#include "designer/orders/tests/items/DemoGlass.h"
#include "platform/db/Statement.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Lines = 300;

// Articles by the metre and by the piece, with painting prices.
void FillArticles(TOVBase &base)
{
    // The articles and their painting prices go in through one transaction, committed once at the
    // end.
    vh::db::Transaction &tr = base.TrW;
    const auto run = [&tr](const QString &sql) {
        vh::db::Statement st(tr, sql);
        st.execute();
    };
    const struct {
        int id;
        const char *purp;
        int units;
    } articles[] = {{9101, "PDKM", 1000}, {9104, "OTLV", 1000}, {9105, "OTLS", 1000},
                    {9106, "PROF", 1000}, {9108, "PROF", 1},    {9109, "OTKS", 1000}};
    for (const auto &a : articles) {
        run(QStringLiteral("insert into PROFILE (ID, DESCR, PURP, COST_PROD, COST_PROD_DOP, COST_ZKUP, COST_GROUP, "
                               "UNITS, NORM, COLOR_ID, ZAGLEN) values (%1, 'Артикул %1', '%2', 50, 60, 30, 1, %3, 0, 1, "
                               "0)")
                    .arg(a.id)
                    .arg(QLatin1String(a.purp))
                    .arg(a.units));
        // The painting prices are stored under the ID of the article they belong to.
        run(QStringLiteral("insert into S_KRAS_LAMIN (ID, KRAS_NARUZ_ZKUP, KRAS_NARUZ_PROD, KRAS_VNUT_ZKUP, "
                               "KRAS_VNUT_PROD, KRAS_FALC_ZKUP, KRAS_FALC_PROD, KRAS_RAZN, KRAS_SAMPLE, KL_DIFF, "
                               "LAMIN_ZKUP, LAMIN_PROD, LAMIN_VNUT_ZKUP, LAMIN_VNUT_PROD, LAMIN_RAZN, LAMIN_SAMPLE) "
                               "values (%1, 1, 10, 1, 8, 1, 3, 0, 1, 0, 1, 20, 1, 16, 1, 1)")
                    .arg(a.id));
    }
    tr.commit();
}

// Adds one item straight to the store's in-memory rows. The count is 2 for all lines, and a width
// of 0 is passed for the kinds that are given none. The blobs default to empty, and an empty one
// leaves its field unset.
void AddLine(TSelDopsStore &store, int32_t id, const char *purp, int32_t width, int32_t length, const QString &colour,
             const QByteArray &glass = {}, const QByteArray &bars = {})
{
    vh::db::MemDataSet &rows = store.DopInf;
    rows.append();
    rows.fieldByName(QStringLiteral("ID")).setAsInteger(id);
    rows.fieldByName(QStringLiteral("PURP")).setAsString(QLatin1String(purp));
    rows.fieldByName(QStringLiteral("CNT")).setAsInteger(2);
    rows.fieldByName(QStringLiteral("W")).setAsInteger(width);
    rows.fieldByName(QStringLiteral("L")).setAsInteger(length);
    rows.fieldByName(QStringLiteral("KRAS")).setAsString(colour);
    rows.fieldByName(QStringLiteral("GLS_GEO")).setAsInteger(1);
    if (!glass.isEmpty())
        rows.fieldByName(QStringLiteral("GLS_DESC")).setValue(vh::db::Value(glass));
    if (!bars.isEmpty())
        rows.fieldByName(QStringLiteral("SH_DESC")).setValue(vh::db::Value(bars));
    // Completes the appended row; the fields have to be set between append and post.
    rows.post();
}

void BM_RepriceAllItems(benchmark::State &state)
{
    DemoModules modules;
    FillArticles(*modules.base);
    const std::unique_ptr<TProfHash> profHash = NewProfHash();
    // The global is a plain pointer to an object owned by this function, so it is valid just as
    // long as profHash lives. The same holds for IrnHash below.
    ProfHash = profHash.get();
    const std::unique_ptr<TIrnHash> irnHash = NewIrnHash();
    IrnHash = irnHash.get();
    // The links are taken, changed in one place and set back, so the other modules stay linked as
    // they were.
    TOVBaseDataModules links = modules.base->DataModules();
    links.FurDM = modules.furDM.get();
    modules.base->SetDataModules(links);
    FakeOrderHost host;
    host.Order = 7;
    TSelDopsStore store(*modules.base, *modules.furDM, host);
    store.LoadPurposes();

    // Both blobs are built once and shared by all the glass lines, which keeps their encoding out
    // of the timed loop.
    const QByteArray glassBlob = GlassDescBlob(vh::test::DemoGlassUnit());
    const QByteArray barsBlob = ShprDescBlob(vh::test::DemoGlassBars());
    for (int i = 0; i < Lines; ++i) {
        // Lengths run from 800 to 1290 in steps of 10 and repeat after 50 lines. The kinds repeat
        // after 7, so a pair of kind and length would first recur after 350 lines, and the 300
        // here are all different.
        const int32_t length = 800 + 10 * (i % 50);
        // 300 = 42 * 7 + 6, so the first six kinds get 43 lines and the last one 42.
        switch (i % 7) {
        case 0:
            AddLine(store, 9101, "PDKM", 300, length, QString());
            break;
        case 1:
            AddLine(store, 9104, "OTLV", 200, length, QString());
            break;
        case 2:
            AddLine(store, 9105, "OTLS", 0, length, QString());
            break;
        case 3:
            // Uses ID 1, which is not among the articles inserted by FillArticles.
            AddLine(store, 1, "MSKO", 800, length, QString());
            break;
        case 4:
            // The one kind with a colour, so that painting prices take part in the repricing.
            AddLine(store, 9106, "PROF", 0, length, QStringLiteral("9016@9016"));
            break;
        case 5:
            // This kind names no article, its ID being 0, and is described by its two blobs
            // instead.
            AddLine(store, 0, "GLSP", 1000, length, QString(), glassBlob, barsBlob);
            break;
        default:
            AddLine(store, 9109, "OTKS", 300, length, QString());
            break;
        }
    }
    // The same 300 rows are repriced in each iteration; adding them is not timed.
    for (auto _ : state) {
        store.RepriceAll();
        double purchase = 0, sale = 0;
        store.SumAll(purchase, sale);
        benchmark::DoNotOptimize(sale);
    }
    // Checked after the loop, so the comparison costs no measured time; a wrong number of rows
    // marks the run as failed.
    if (store.DopInf.recordCount() != Lines)
        state.SkipWithError("the lines were not added");
    state.SetLabel("target 300 ms");
    // Both globals are cleared before the hashes they point to are destroyed at the end of the
    // function.
    ProfHash = nullptr;
    IrnHash = nullptr;
}
BENCHMARK(BM_RepriceAllItems)->Unit(benchmark::kMillisecond);

} // namespace
