#pragma once
#include "designer/data/tests/OVBaseFixture.h"
#include "designer/orders/days/DCL_DM.h"
#include "designer/orders/tests/FakeOrderHost.h"

#include <memory>
#include <string>
#include <vector>

namespace vh::test {

// The rows a builder of the main window would hand out.
struct FakeStatistics {
    struct Row {
        std::string Name;
        char Mat;
        double Val;
        int32_t WS = 0;
    };
    std::vector<Row> Order;    // the order's characteristics
    std::vector<Row> Estimate; // the windows not designed yet
    std::vector<bool> Details; // the detail flag of every call

    static TOrdDescr *Build(const std::vector<Row> &rows)
    {
        TOrdDescr *record = TDCL_DM::NewRecord();
        for (const Row &row : rows)
            TDCL_DM::AddParam(*record, QString::fromStdString(row.Name), row.Mat, row.WS, row.Val);
        return record;
    }
    static void BuildOrder(void *context, TOrdDescr **record, bool detail)
    {
        auto *self = static_cast<FakeStatistics *>(context);
        self->Details.push_back(detail);
        *record = Build(self->Order);
    }
    static void BuildEstimate(void *context, TOrdDescr **record)
    {
        *record = Build(static_cast<FakeStatistics *>(context)->Estimate);
    }
};

// The production-day module on a fresh demo database, over a main window of its own whose
// builders hand out the rows of stats; the check library is the one the build stages.
class DCL_DMFixture : public OVBaseFixture {
protected:
    void TearDown() override
    {
        module.reset();
        OVBaseFixture::TearDown();
    }

    TDCL_DM &createModule(const QString &libraryFolder = QStringLiteral(CAPACITYGATE_FOLDER))
    {
        TOVBase &ov = base ? *base : create();
        module = std::make_unique<TDCL_DM>(ov, host);
        module->DataModuleCreate();
        module->SetHost(libraryFolder, &FakeStatistics::BuildEstimate, &stats, &FakeStatistics::BuildOrder, &stats);
        return *module;
    }

    FakeOrderHost host;
    FakeStatistics stats;
    std::unique_ptr<TDCL_DM> module;
};

} // namespace vh::test
