#pragma once
#include "designer/hardware/tests/FurDMFixture.h"
#include "designer/orders/montage/MntgStore.h"

#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>

namespace vh::test {

// The installation of a fresh demo database: the reference and hardware modules, installation
// prices through fixed pairs (k 1, b 0 unless a test changes them), and order 7 of stage 70.
template <typename Store = TMntgStore>
class MntgFixtureOf : public FurDMFixture {
protected:
    static constexpr int32_t Order = 7;

    void TearDown() override
    {
        store.reset();
        FurDMFixture::TearDown();
    }

    Store &createStore()
    {
        TFurDM &fd = createFurDM();
        fd.Prices = &pairs;
        write(QStringLiteral("insert into STAGE (ID, UNLOADDATE) values (70, null)"));
        write(QStringLiteral("insert into ORDERS (ID, MAN_ID) values (7, 70)"));
        store = std::make_unique<Store>(*base, fd);
        store->OpenLookups(true);
        return *store;
    }

    // The store with order 7 loaded and provider 1 chosen (its first house type).
    Store &openOrder()
    {
        createStore();
        store->LoadOrder(Order);
        store->SelectProvider(1);
        return *store;
    }

    // The positions' values of one field, first to last.
    QVariantList column(vh::db::DataSet &rows, const char *name)
    {
        QVariantList values;
        for (rows.first(); !rows.eof(); rows.next())
            values << rows.fieldByName(QLatin1String(name)).value().toVariant();
        return values;
    }

    // Makes the position with the LOC_ID current.
    void gotoPosition(int32_t locId) { ASSERT_TRUE(store->PosDS.locate(QStringLiteral("LOC_ID"), locId)); }

    // Makes the current position's operation with the cost id current.
    void gotoOperation(int32_t costId) { ASSERT_TRUE(store->OperDS.locate(QStringLiteral("ID"), costId)); }

    // Appends a position with these values and posts it; its LOC_ID.
    int32_t addPosition(std::initializer_list<std::pair<const char *, QVariant>> values)
    {
        vh::db::MemDataSet &rows = store->PosDS;
        rows.append();
        for (const auto &[name, value] : values)
            rows.fieldByName(QLatin1String(name)).setValue(vh::db::Value::fromVariant(value));
        rows.post();
        return rows.fieldByName(QStringLiteral("LOC_ID")).asInteger();
    }

    FixedPricePairs pairs;
    std::unique_ptr<Store> store;
};

using MntgFixture = MntgFixtureOf<>;

} // namespace vh::test
