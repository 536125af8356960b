#pragma once
#include "designer/data/DataModuleLinks.h"
#include "designer/data/OVBase.h"
#include "designer/data/OVBaseCaches.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "platform/db/DbError.h"

#include <QMap>
#include <memory>

namespace vh::test {

// The hardware module's profile parameters, read from PROF_PARAMS; counts the questions and can
// be told to fail like a lost connection.
class FakeHardware : public TProfParamLookup {
public:
    // The statement is bound to the caller's transaction, which must outlive this object.
    explicit FakeHardware(vh::db::Transaction &tr) : Query(tr, QStringLiteral(
        "select VAL_I, VAL_F, VAL_S from PROF_PARAMS where PROF_ID = :ID and PAR_NAME = :PRM")) {}

    bool GetProfParam(int32_t profId, const QString &name, QVariant &value) override
    {
        // Counted before anything can fail, so a question that ends in an exception is included.
        ++Asked[profId];
        if (FailNext) {
            // Cleared before the throw, so exactly one question fails and a retry goes through to
            // the database.
            FailNext = false;
            throw vh::db::DbError(QStringLiteral("connection lost"));
        }
        Query.setParam(QStringLiteral("ID"), profId);
        Query.setParam(QStringLiteral("PRM"), name);
        Query.execute();
        const bool found = Query.fetch();
        // The first column that is not null wins, in the order integer, float, string. A row with
        // all three null still counts as found but leaves the caller's value untouched, as a
        // missing row does.
        if (found)
            for (const char *column : {"VAL_I", "VAL_F", "VAL_S"})
                if (!Query.isNull(QLatin1String(column))) {
                    value = Query.value(QLatin1String(column)).toVariant();
                    break;
                }
        Query.close();
        return found;
    }

    QMap<int32_t, int> Asked; // questions per profile
    bool FailNext = false;

private:
    vh::db::Statement Query;
};

// The colour module's queries as it words them, on the reference module's connection.
class FakeColors : public TColorLookup {
public:
    explicit FakeColors(TOVBase &ov) : Parts(ov.Tr1), Find(ov.Tr1)
    {
        bind(ColorsQuery, ov, QStringLiteral(
            "SELECT COLORS.ID, COLORS.DESCR FROM COLORS\n"
            "   INNER JOIN PROF_SYS_COLORS ON (COLORS.ID = PROF_SYS_COLORS.COLOR_ID)\n"
            "WHERE PROF_SYS_COLORS.PROF_SYS_ID = :PROF_SYS and PROF_SYS_COLORS.MAIN = :MAIN and COLORS.SIDES = :SIDES\n"
            "order by COLORS.ID"));
        bind(InfoQuery, ov, QStringLiteral(
            "SELECT CS_INTR.RGB RGB_I, CS_EXTR.RGB RGB_E, COLORS.DESCR FROM COLORS\n"
            "left join COL_SIMPLE CS_INTR on CS_INTR.ID = COLORS.INTR left join COL_SIMPLE CS_EXTR on CS_EXTR.ID = COLORS.EXTR\n"
            "WHERE COLORS.ID = :ID"));
        // Counts openings of the list, not rows. The handler holds this object's address, so the
        // object must stay where it was built.
        ColorsQuery.afterOpen = [this](vh::db::DataSet &) { ++ColorListsRead; };
        Parts.setSql(QStringLiteral("select INTR, SIDES, BODY, EXTR from COLORS where ID = :ID"));
        Find.setSql(QStringLiteral("select ID from COLORS where SIDES = :S and EXTR = :E and BODY = :B and INTR = :I "
                                   "order by ID"));
    }

    void GetColorParts(int32_t colorId, int32_t &intr, int32_t &sides, int32_t &body, int32_t &extr) override
    {
        Parts.setParam(QStringLiteral("ID"), colorId);
        Parts.execute();
        // For an unknown colour the four outputs keep what the caller put in them.
        if (Parts.fetch()) {
            intr = Parts.value(QStringLiteral("INTR")).asInt();
            sides = Parts.value(QStringLiteral("SIDES")).asInt();
            body = Parts.value(QStringLiteral("BODY")).asInt();
            extr = Parts.value(QStringLiteral("EXTR")).asInt();
        }
        Parts.close();
    }
    int32_t FindColor(int32_t sides, int32_t extr, int32_t body, int32_t intr) override
    {
        Find.setParam(QStringLiteral("S"), sides);
        Find.setParam(QStringLiteral("E"), extr);
        Find.setParam(QStringLiteral("B"), body);
        Find.setParam(QStringLiteral("I"), intr);
        Find.execute();
        // With several matching colours the order by makes the lowest id win; without a match the
        // result is -1.
        const int32_t id = Find.fetch() ? Find.value(0).asInt() : -1;
        Find.close();
        return id;
    }
    // Not asked by the reference data module.
    int32_t FindColorBySidesExtr(int32_t, int32_t) override { return -1; }
    int32_t GetSameSidesColor(int32_t) override { return 0; }
    int32_t GetWhiteColor() override { return -1; }
    vh::db::DbDataSet &Colors() override { return ColorsQuery; }
    vh::db::DbDataSet &ColorInfo() override { return InfoQuery; }

    int ColorListsRead = 0;

private:
    // Ties a data set to the module's connection and read transaction but does not open it; that
    // is left to its user.
    static void bind(vh::db::QueryDataSet &query, TOVBase &ov, const QString &sql)
    {
        query.setDatabase(&ov.IBDatabase1);
        query.setTransaction(&ov.Tr1);
        query.setSql(sql);
    }

    vh::db::QueryDataSet ColorsQuery;
    vh::db::QueryDataSet InfoQuery;
    vh::db::Statement Parts;
    vh::db::Statement Find;
};

// A connected reference module with its caches, linked to the fake hardware and colour modules.
class LookupFixture : public OVBaseFixture {
protected:
    void SetUp() override
    {
        OVBaseFixture::SetUp();
        profHash = NewProfHash();
        profSysHash = NewProfSysHash();
        colorHash = NewColorHash();
        irnHash = NewIrnHash();
        // The globals only borrow the caches. They are set before linked creates the module, so
        // its lookups find them from the start.
        ProfHash = profHash.get();
        ProfSysHash = profSysHash.get();
        ColorHash = colorHash.get();
        IrnHash = irnHash.get();
    }
    void TearDown() override
    {
        // The fakes hold statements on the module's Tr1, so they go before the base class tears
        // down. The global pointers are cleared after that, and the caches themselves live until
        // the fixture object is destroyed.
        hardware.reset();
        colors.reset();
        OVBaseFixture::TearDown();
        ProfHash = nullptr;
        ProfSysHash = nullptr;
        ColorHash = nullptr;
        IrnHash = nullptr;
    }

    TOVBase &linked()
    {
        TOVBase &ov = create();
        // Both fakes work on the new module's Tr1, hence the order: module, fakes, link.
        // SetDataModules receives plain pointers, and ownership stays with the fixture.
        hardware = std::make_unique<FakeHardware>(ov.Tr1);
        colors = std::make_unique<FakeColors>(ov);
        ov.SetDataModules({hardware.get(), colors.get()});
        return ov;
    }

    // Runs statements in the module's write transaction and commits them.
    void write(const QStringList &statements)
    {
        // The statements share one commit: if one throws, the commit is not reached. Each
        // statement object is gone before the transaction ends.
        for (const QString &sql : statements) {
            vh::db::Statement st(base->TrW, sql);
            st.execute();
        }
        base->TrW.commit();
    }

    std::unique_ptr<TProfHash> profHash;
    std::unique_ptr<TProfSysHash> profSysHash;
    std::unique_ptr<TColorHash> colorHash;
    std::unique_ptr<TIrnHash> irnHash;
    std::unique_ptr<FakeHardware> hardware;
    std::unique_ptr<FakeColors> colors;
};

} // namespace vh::test
