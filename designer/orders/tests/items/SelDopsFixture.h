#pragma once
#include "designer/data/OVBaseCaches.h"
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/orders/items/SelDopsStore.h"
#include "designer/orders/tests/FakeOrderHost.h"

#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

namespace vh::test {

// The item store of order 7 on a fresh demo database, with the reference and hardware modules and
// the profile and attached-item caches the reference module reads through.
template <typename Store = TSelDopsStore>
class SelDopsFixtureOf : public FurDMFixture {
protected:
    void SetUp() override
    {
        FurDMFixture::SetUp();
        host.Order = 7;
        profHash = NewProfHash();
        ProfHash = profHash.get();
        irnHash = NewIrnHash();
        IrnHash = irnHash.get();
    }
    void TearDown() override
    {
        store.reset();
        FurDMFixture::TearDown();
        ProfHash = nullptr;
        IrnHash = nullptr;
    }

    Store &createStore()
    {
        TFurDM &fd = createFurDM();
        TOVBaseDataModules links = base->DataModules();
        links.FurDM = &fd;
        base->SetDataModules(links);
        store = std::make_unique<Store>(*base, fd, host);
        store->LoadPurposes();
        return *store;
    }

    // Appends a DopInf line with these values and posts it; its LOC_ID.
    int32_t addLine(std::initializer_list<std::pair<const char *, QVariant>> values)
    {
        vh::db::MemDataSet &rows = store->DopInf;
        rows.append();
        for (const auto &[name, value] : values)
            rows.fieldByName(QLatin1String(name)).setValue(vh::db::Value::fromVariant(value));
        rows.post();
        return rows.fieldByName(QStringLiteral("LOC_ID")).asInteger();
    }

    FakeOrderHost host;
    std::unique_ptr<Store> store;
    std::unique_ptr<TProfHash> profHash;
    std::unique_ptr<TIrnHash> irnHash;
};

using SelDopsFixture = SelDopsFixtureOf<>;

} // namespace vh::test
