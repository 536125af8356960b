// Opening the installation of an order with 60 saved window positions of 20 chosen operations
// each (a fifth priced by quantity bands), then repricing all of it, on the demo database.
#include "bench/hardware/DemoModules.h"
#include "designer/orders/montage/MntgStore.h"
#include "platform/db/Statement.h"

#include <benchmark/benchmark.h>

namespace {

// The SQL texts in FillDatabase spell this 7 out, so a change here has to be made there too.
constexpr int32_t Order = 7;
constexpr int Positions = 60;
constexpr int Operations = 20;
// The operations take the IDs 100 to 119, and the MONTAGE rows refer to them by the same sum.
constexpr int FirstCost = 100;

void Run(vh::db::Transaction &tr, const QString &sql)
{
    vh::db::Statement st(tr, sql);
    st.execute();
}

// Twenty priced operations for a rectangular window in a brick house, and the order's saved
// installation using all of them at every position.
void FillDatabase(TOVBase &base)
{
    vh::db::Transaction &tr = base.TrW;
    Run(tr, QStringLiteral("insert into STAGE (ID, UNLOADDATE) values (70, null)"));
    Run(tr, QStringLiteral("insert into ORDERS (ID, MAN_ID) values (7, 70)"));
    // The remainders spread the operations over four OPER values, three types and eight units.
    // INTABLE is 'Y' for i = 0, 5, 10 and 15, which makes the fifth priced by bands.
    for (int i = 0; i < Operations; ++i)
        Run(tr, QStringLiteral("insert into MON_COSTS (ID, OPER, MON_TYPE_ID, GROUP_SETTED_ID, HOUSE_TP, UNIT, COST, "
                               "COST_ZAKUP, INTABLE, USE, HAND, MON_PROV_ID) values (%1, %2, %3, 2, 1, %4, %5, %6, "
                               "'%7', 1, 0, 1)")
                    .arg(FirstCost + i)
                    .arg(3 + i % 4)
                    .arg(1 + i % 3)
                    .arg(1 + i % 8)
                    .arg(100 + i)
                    .arg(60 + i)
                    .arg(i % 5 == 0 ? QStringLiteral("Y") : QStringLiteral("N")));
    for (int p = 1; p <= Positions; ++p) {
        TMObj obj(QStringLiteral("WIN"));
        // M_GROUP gets 2, equal to GROUP_SETTED_ID of the operations, and the other names get 1.
        // The test looks at the first letter alone, so another name starting with M would get 2 as
        // well.
        for (const char *name : {"M_GROUP", "WinTp", "GeoTp", "HouseTp", "Provider"})
            obj.SetParam(QLatin1String(name), TObjValue::Integer(name[0] == 'M' ? 2 : 1));
        obj.SetParam(QStringLiteral("NumPos"), TObjValue::Integer(p));
        obj.SetParam(QStringLiteral("COUNT"), TObjValue::Integer(1 + p % 3));
        obj.SetParam(QStringLiteral("DESCR"), TObjValue::Text(QStringLiteral("Окно %1").arg(p)));
        // The five sizes of a position are equal and cycle with p through 2.5, 3.5, 4.5 and 1.5.
        for (const char *name : {"prm1", "prm2", "prm3", "prm4", "prm5"})
            obj.SetParam(QLatin1String(name), TObjValue::Double(1.5 + p % 4));
        // Saving returns the key that the MONTAGE rows below store as MONTAGE_SET_ID, so the
        // object has to be saved before them.
        const int32_t set = obj.SaveToDb(tr, Order);
        // 60 positions of 20 operations make 1200 rows. Their costs start at 0.
        for (int i = 0; i < Operations; ++i)
            Run(tr, QStringLiteral("insert into MONTAGE (ORD_ID, POS, MON_COSTS_ID, MONTAGE_SET_ID, COST, COST_ZCUP) "
                                   "values (7, %1, %2, %3, 0, 0)")
                        .arg(p)
                        .arg(FirstCost + i)
                        .arg(set));
    }
    tr.commit();
}

void BM_LoadOrderAndRecalc(benchmark::State &state)
{
    DemoModules modules;
    FillDatabase(*modules.base);
    TMntgStore store(*modules.base, *modules.furDM);
    // Opened once before the loop, so this is not part of the measured time.
    store.OpenLookups(true);
    for (auto _ : state) {
        store.LoadOrder(Order);
        store.RecalcAll();
        benchmark::DoNotOptimize(store.GetTotalCost(1));
    }
    // One record more than the saved positions is expected. As the check comes after repeated
    // loads of the same order, it would also notice rows piling up from one load to the next.
    if (store.PosDS.recordCount() != Positions + 1)
        state.SkipWithError("the positions did not load");
    state.SetLabel("target 300 ms");
}
BENCHMARK(BM_LoadOrderAndRecalc)->Unit(benchmark::kMillisecond);

} // namespace
