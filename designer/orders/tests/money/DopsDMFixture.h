#pragma once
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/orders/money/DopsDM.h"
#include "designer/orders/tests/FakeOrderHost.h"

#include <QtEndian>
#include <memory>
#include <utility>
#include <vector>

namespace vh::test {

// The money sheet module on a fresh demo database, over a main window of its own.
class DopsDMFixture : public OVBaseFixture {
protected:
    void TearDown() override
    {
        dops.reset();
        OVBaseFixture::TearDown();
    }

    TDopsDM &createDops()
    {
        TOVBase &ov = base ? *base : create();
        dops = std::make_unique<TDopsDM>(ov, host);
        dops->DataModuleCreate();
        return *dops;
    }

    TPriceStruct record() { return host.GetPriceStruct(); }

    // A KOEFF blob literal of the pairs, k then b as little-endian doubles.
    static QString KoeffLiteral(const std::vector<std::pair<double, double>> &pairs)
    {
        QByteArray bytes;
        for (const auto &[k, b] : pairs)
            for (double v : {k, b}) {
                char le[8];
                qToLittleEndian(v, le);
                bytes.append(le, 8);
            }
        return QStringLiteral("x'%1'").arg(QString::fromLatin1(bytes.toHex()));
    }

    FakeOrderHost host;
    std::unique_ptr<TDopsDM> dops;
};

} // namespace vh::test
