// The check of a construction with eight sashes against a profile system that defines every
// condition, with values it passes, so every group runs in full on the parameter cache.
#include "designer/data/ProfSysPrm.h"
#include "designer/model/tests/ChkCondTestSupport.h"
#include "platform/db/Database.h"
#include "platform/db/Statement.h"
#include "platform/db/Transaction.h"
#include "testsupport/DbFixture.h"

#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// The parameter rows, the frame's root and the requested conditions must all carry this same
// number, or the check would not meet the rows stored here.
constexpr int32_t System = 50;

// A name is no key: FURN_SYS_ENABLE stands twice in the list, and each entry becomes a database
// row with its own ID.
struct TRow {
    const char *Name;
    QVariant Value; // by the name's type
};

// A passing value of every condition: forbidding ones 0, generous maxima, small minima.
const TRow Rows[] = {
    {"PACK_SZ_SQUARE", 10.0},
    {"PROF_SZ_IMPOST", 3000.0},
    {"TRNS_WIN", 0},
    {"TRNS_WIN_POV", 0},
    {"TRNS_WIN_OTK_POV", 0},
    {"TRNS_WIN_OTK", 0},
    {"TRNS_WIN_SDV", 0},
    {"TRNS_WIN_SHTULP", 0},
    {"TRNS_WIN_SZ_WIDTH", 2000.0},
    {"TRNS_WIN_SZ_HEIGHT", 2500.0},
    {"TRNS_BDOOR", 0},
    {"TRNS_BDOOR_POV", 0},
    {"TRNS_BDOOR_OTK_POV", 0},
    {"TRNS_BDOOR_OTK", 0},
    {"TRNS_BDOOR_SDV", 0},
    {"TRNS_BDOOR_SHTULP", 0},
    {"TRNS_BDOOR_SZ_WIDTH", 1200.0},
    {"TRNS_BDOOR_SZ_HEIGHT", 2600.0},
    {"TRNS_LDOOR", 0},
    {"TRNS_EDOOR", 0},
    {"TRNS_SZ_SQUARE", 5000000.0},
    {"GEOM_RIGHT", 0},
    {"GEOM_TRAP", 0},
    {"GEOM_ARC", 0},
    {"GEOM_OBLIQUE", 0},
    {"PROF_LAMIN_KRAS", 0},
    {"FURN_SYS_ENABLE", 1},
    {"FURN_SYS_ENABLE", 2},
    {"FURN_SYS_DISABLE", 9},
    {"PACK_PROV_ENABLE", 1},
    {"TRNS_WIN_SZ_MIN_WIDTH", "300"},
    {"TRNS_WIN_SZ_MIN_HEIGHT", "300"},
    {"TRNS_BDOOR_SZ_MIN_WIDTH", "400"},
    {"TRNS_BDOOR_SZ_MIN_HEIGHT", "400"},
};

// A copy of the demo database with those rows, and the parameter module loaded from it.
struct LoadedParams {
    // The members are already built when this body runs, so the path is known and the transaction
    // is attached to the database before it opens. The rows are committed before the parameter
    // module is connected.
    LoadedParams()
    {
        db.setDatabaseName(path);
        db.setParams(vh::test::testConnectionParams());
        db.open();
        int32_t id = 5000;
        for (const TRow &row : Rows) {
            vh::db::Statement insert(tr, QStringLiteral("insert into PROF_SYS_PARAMS (ID, PROF_SYS, PAR_NAME, VAL_I, "
                                                        "VAL_F, VAL_S) values (:ID, :SYS, :NM, :I, :F, :S)"));
            insert.setParam(QStringLiteral("ID"), ++id);
            insert.setParam(QStringLiteral("SYS"), System);
            insert.setParam(QStringLiteral("NM"), QString::fromLatin1(row.Name));
            // Only an int reaches VAL_I, while VAL_F and VAL_S take the converted value of each
            // row: 3000.0 is stored as 0, 3000 and "3000", and the text "300" as 0, 300 and "300".
            insert.setParam(QStringLiteral("I"), row.Value.typeId() == QMetaType::Int ? row.Value.toInt() : 0);
            insert.setParam(QStringLiteral("F"), row.Value.toDouble());
            insert.setParam(QStringLiteral("S"), row.Value.toString());
            insert.execute();
        }
        tr.commit();
        params.Connect(&db, &tr);
    }
    ~LoadedParams()
    {
        // Closed by hand because the members are destroyed only after this body, and the file
        // should be released before it is removed.
        db.close();
        QFile::remove(path);
    }

    // The order of these members matters: the transaction is built on the database, so db must
    // stand before tr.
    QString path = vh::test::freshDatabaseCopy();
    vh::db::Database db;
    vh::db::Transaction tr{db};
    TdmProfSysPrm params;
};

void CheckEightSashes(benchmark::State &state)
{
    // Must outlive conds, which keeps working on a pointer to its params.
    LoadedParams loaded;
    TChkConds conds(&loaded.params);
    TChkCond &cond = conds.Get(System);
    ConditionFrame f(TOpeningType::WindowSash);
    f.Root.ProfSysId = System;
    // Even sashes are TurnR with 1 as the last argument, odd ones TiltTurnL with 2; both numbers
    // are listed under FURN_SYS_ENABLE. The sizes 700 and 1400 lie between the window rows' minima
    // of 300 and maxima of 2000 and 2500.
    for (int i = 0; i < 8; ++i)
        f.AddSash(i % 2 ? TFrameKind::TiltTurnL : TFrameKind::TurnR, 700, 1400, 1 + i % 2);
    f.AddImpost(f.Root, 1500);
    QStringList reasons;
    // One check runs ahead of the timing, so a construction that fails is reported instead of
    // measured, and the work of a first call stays out of the figure.
    if (cond.Groups != 31 || !cond.Check(&f.Root, reasons)) {
        state.SkipWithError("the construction does not pass every condition");
        return;
    }
    for (auto _ : state) {
        // Emptied each time so that reasons cannot pile up from one check to the next.
        reasons.clear();
        benchmark::DoNotOptimize(cond.Check(&f.Root, reasons));
    }
    state.SetLabel("target 100 us");
}
BENCHMARK(CheckEightSashes)->Unit(benchmark::kMicrosecond);

} // namespace
