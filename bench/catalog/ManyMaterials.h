#pragma once
#include "platform/db/Statement.h"
#include "testsupport/DbFixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

// How many materials the price benchmarks add.
inline constexpr int ManyMaterials = 20000;

// A copy of the demo database in dir, connected through db, with count more materials (IDs from
// 100000, prices growing by one) whose names carry describe's text.
inline void PlaceManyMaterials(const QTemporaryDir &dir, vh::db::Database &db, int count, const QString &describe)
{
    const QString database = dir.filePath(QStringLiteral("demo.fdb"));
    if (!QFile::rename(vh::test::freshDatabaseCopy(), database))
        throw std::runtime_error("cannot place the demo database");
    db.setDatabaseName(database);
    db.setParams(vh::test::testConnectionParams());
    db.open();
    vh::db::Transaction tr(db);
    vh::db::Statement insert(tr, QStringLiteral("insert into PROFILE (ID, SYS, PURP, ART, DESCR, GABAR, COLOR_ID, "
                                                "COST_ZKUP, COST_PROD) values (:ID, 1, 'SHTP', :ART, :DESCR, 62, "
                                                "1, :ZKUP, :PROD)"));
    for (int i = 0; i < count; ++i) {
        insert.setParam(QStringLiteral("ID"), 100000 + i);
        insert.setParam(QStringLiteral("ART"), QStringLiteral("A%1").arg(i));
        insert.setParam(QStringLiteral("DESCR"), describe.arg(i));
        insert.setParam(QStringLiteral("ZKUP"), 100.25 + i);
        insert.setParam(QStringLiteral("PROD"), 150.5 + i);
        insert.execute();
    }
    tr.commit();
}
