/*
 * Sets up the order form over a freshly made order on a test database, for other test files to
 * build on. SetUp() makes the order, make() builds a form over it without showing it, so that a
 * test can still set fields, and show() also runs FormShow(). Statements run through execute() are
 * committed at once, which lets the form read their results.
 */
#pragma once
#include "designer/core/SystemParams.h"
#include "designer/data/ModulePlugIns.h"
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/forms/NewOrder2Full.h"
#include "designer/orders/tests/FakeOrderHost.h"
#include "platform/db/Statement.h"

#include <memory>

namespace vh::test {

// Records which forms the module plug-ins were bound to and released from.
class RecordingPlugIns : public TModulePlugIns {
public:
    bool AttachToForm(QObject *, const QString &, const QString &, const QString &) override { return false; }
    bool AttachToOrderForm(QObject *form) override
    {
        Attached << form->metaObject()->className();
        return true;
    }
    void DetachFromForm(QObject *form) override { Detached << form->metaObject()->className(); }
    void Apply(int32_t) override {}
    void OpenStageData(int32_t) override {}
    void SaveStageData(int32_t) override {}
    void GetPriceData(QVector<TPriceItem> &) override {}
    void GetPropData(vh::bin::BinaryWriter &) override {}
    bool SetPropData(vh::bin::BinaryReader &) override { return true; }

    QStringList Attached, Detached;
};

// The form over an order just made by CREATE_NEW_ORDER on the demo database, synchronisation off.
class NewOrder2FullTest : public vh::test::OVBaseFixture {
protected:
    void SetUp() override
    {
        OVBaseFixture::SetUp();
        create();
        SyncMode = 0;
        MODE_DNP = 1;
        newOrder();
    }
    void TearDown() override
    {
        // The form uses the database's transactions, so it goes before the base class cleans up.
        form.reset();
        MODE_DNP = 0;
        OVBaseFixture::TearDown();
    }

    // Another order made by CREATE_NEW_ORDER, which the next form shows.
    void newOrder()
    {
        // The old form belongs to the previous order and is dropped before the number changes.
        form.reset();
        vh::db::Statement st(base->TrW, QStringLiteral("execute procedure CREATE_NEW_ORDER"));
        st.execute();
        order = st.value(QStringLiteral("ID")).asInt();
        base->TrW.commit();
    }

    TFNewOrder2Full &make()
    {
        form = std::make_unique<TFNewOrder2Full>(host, base->Tr1, base->TrW, *base, &plugIns);
        form->OrderId = order;
        return *form;
    }
    TFNewOrder2Full &show()
    {
        make().FormShow();
        return *form;
    }

    void execute(const QString &sql)
    {
        vh::db::Statement st(base->TrW, sql);
        // The text runs as it stands, trigger bodies included, without a search for parameters.
        st.setParamCheck(false);
        st.execute();
        base->TrW.commit();
    }

    TPriceStruct price() { return host.GetPriceStruct(); }

    FakeOrderHost host;
    RecordingPlugIns plugIns;
    int32_t order = 0;
    // Declared after host and plugIns, which it uses, and so destroyed before them.
    std::unique_ptr<TFNewOrder2Full> form;
};

} // namespace vh::test
