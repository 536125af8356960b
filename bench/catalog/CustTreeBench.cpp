// Rebuilding the customers tree of 5,050 customers on three levels: 50 dealers with 20 sub-dealers
// each, every sub-dealer with 4 customers.
#include "catalog/business/CustFrame.h"
#include "catalog/data/CatalogDM.h"
#include "catalog/data/tests/FakeCatalogWindow.h"
#include "designer/data/UserDM.h"
#include "platform/db/Statement.h"
#include "platform/win/Registry.h"
#include "testsupport/DbFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <stdexcept>

namespace {

// 50 dealers, 50 * 20 = 1,000 sub-dealers and 1,000 * 4 = 4,000 customers make the 5,050 rows.
constexpr int Dealers = 50, SubDealers = 20, Customers = 4;

// Fills the copy over a connection of its own and commits in one transaction, before the data
// module is created on the same file.
void FillCustomers(const QString &path)
{
    vh::db::Database db;
    db.setDatabaseName(path);
    db.setParams(vh::test::testConnectionParams());
    db.open();
    vh::db::Transaction tr(db);
    vh::db::Statement insert(tr, QStringLiteral("insert into S_CUSTOMERS (ID, LINK, \"SORT\", DESCR) "
                                                "values (:ID, :LINK, :SORT, :DESCR)"));
    // Raised before use, so the first dealer gets 1001, the ID the benchmark passes to
    // RefreshData. A dealer with its branch takes 1 + 20 * 5 = 101 IDs, which makes the second
    // dealer 1102.
    int32_t id = 1000;
    // Returns the new row's ID, which the caller passes as LINK of the level below; dealers get
    // LINK 0. A parent is therefore inserted before its children.
    const auto add = [&](int32_t link, int sort, const QString &descr) {
        insert.setParam(QStringLiteral("ID"), ++id);
        insert.setParam(QStringLiteral("LINK"), link);
        insert.setParam(QStringLiteral("SORT"), sort);
        insert.setParam(QStringLiteral("DESCR"), descr);
        insert.execute();
        return id;
    };
    for (int d = 0; d < Dealers; ++d) {
        const int32_t dealer = add(0, d % 7, QStringLiteral("Дилер %1").arg(d));
        for (int s = 0; s < SubDealers; ++s) {
            const int32_t sub = add(dealer, 0, QStringLiteral("Субдилер %1").arg(s));
            for (int c = 0; c < Customers; ++c)
                add(sub, 0, QStringLiteral("Заказчик %1").arg(c));
        }
    }
    tr.commit();
}

void BM_CustomersRefreshData(benchmark::State &state)
{
    // Declared first and so destroyed last: the folder with the database and the registry file
    // outlives the data module and the frame.
    QTemporaryDir dir;
    qputenv("ORV_REGISTRY_FILE", QFile::encodeName(dir.filePath(QStringLiteral("registry.ini"))));
    const QString path = dir.filePath(QStringLiteral("demo.fdb"));
    if (!QFile::rename(vh::test::freshDatabaseCopy(), path))
        throw std::runtime_error("cannot place the demo database");
    FillCustomers(path);
    vh::win::Registry reg;
    reg.OpenKey(QStringLiteral("\\SOFTWARE\\Orvell\\Dealer"), true);
    // The data module is handed no path, so the copy's path is stored here before DataModuleCreate
    // runs.
    reg.WriteString(QStringLiteral("DataBase"), path);
    CurrentLogin = QStringLiteral("manager");
    CurrentPassword = QStringLiteral("any");
    FakeCatalogWindow window;
    TDM dm(window, TDMHooks{});
    dm.DataModuleCreate();
    TCustF frame(dm);
    for (auto _ : state)
        frame.RefreshData(1001);
    // At least 50 children are asked for, not exactly 50, because the demo copy may hold customers
    // of its own.
    if (frame.tvDealers->topLevelItem(0)->childCount() < Dealers)
        state.SkipWithError("the dealers did not load");
    state.SetLabel("target 200 ms");
}
BENCHMARK(BM_CustomersRefreshData)->Unit(benchmark::kMillisecond);

} // namespace
