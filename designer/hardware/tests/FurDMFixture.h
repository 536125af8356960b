#pragma once
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/hardware/FurCaches.h"
#include "designer/hardware/FurDM.h"

#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace vh::test {

// Price pairs of a test, the same for every price part.
class FixedPricePairs : public TPricePairs {
public:
    TPricePair Base, Current;
    TPricePair BasePair(int32_t) const override { return Base; }
    TPricePair CurrentPair(int32_t) const override { return Current; }
};

// The reference data module and the hardware module on a fresh demo database named as the demo
// database is, in a folder of its own, with a settings file of its own.
class FurDMFixture : public OVBaseFixture {
protected:
    void SetUp() override
    {
        path = copyAs(QStringLiteral("demo.fdb"));
        qputenv("ORV_REGISTRY_FILE", QFile::encodeName(dir.filePath(QStringLiteral("registry.ini"))));
    }
    void TearDown() override
    {
        furDM.reset();
        OVBase = nullptr;
        OVBaseFixture::TearDown();
        qunsetenv("ORV_REGISTRY_FILE");
    }

    // A fresh copy of the demo database under a name in the fixture's folder.
    QString copyAs(const QString &name)
    {
        const QString target = dir.filePath(name);
        const QString copy = freshDatabaseCopy();
        if (!QFile::rename(copy, target))
            throw std::runtime_error("cannot place the test database");
        return target;
    }

    // Runs statements on another database, each committed.
    static void run(const QString &database, const QStringList &statements)
    {
        vh::db::Database db;
        db.setDatabaseName(database);
        db.setParams(vh::test::testConnectionParams());
        db.open();
        vh::db::Transaction tr(db);
        for (const QString &sql : statements) {
            vh::db::Statement st(tr, sql);
            st.execute();
            tr.commit();
        }
    }

    // The reference data module as the program-wide one, then the hardware module with the
    // fixture's caches.
    TFurDM &createFurDM()
    {
        OVBase = &create();
        furDM = std::make_unique<TFurDM>();
        furDM->DataModuleCreate();
        furDM->Caches = &caches;
        return *furDM;
    }

    // Changes the database through the module's write transaction, as another user would.
    void write(const QString &sql)
    {
        vh::db::Statement st(base->TrW, sql);
        st.execute();
        base->TrW.commit();
    }

    // A value read through the price-base connection.
    QVariant priceScalar(const QString &sql) { return scalar(furDM->OldCostTr, sql); }

    QTemporaryDir dir;
    TFurCaches caches;
    std::unique_ptr<TFurDM> furDM;
};

} // namespace vh::test
