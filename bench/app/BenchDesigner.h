#pragma once
#include "designer/app/tests/RunningDesigner.h"
#include "designer/app/tests/StoredOrders.h"

#include <benchmark/benchmark.h>

// The tests' running designer for a benchmark: its installation made at construction and removed
// at destruction, outside a test.
class BenchDesigner final : public RunningDesigner {
public:
    // The demo's order 1001/1, ordering that many windows; the price base is the demo copy itself
    // and the stage's planned figures are entered, as a save wants them.
    static constexpr int32_t DemoOrder = 9001;

    explicit BenchDesigner(int32_t orderedWindows)
    {
        SetUp();
        prepare({QStringLiteral("update ORDERS set WIN_NUM = %1 where ID = %2").arg(orderedWindows).arg(DemoOrder),
                 QStringLiteral("update STAGE_WINNUM set WINNUM = %1 where STAGE_ID = %2")
                     .arg(orderedWindows)
                     .arg(DemoOrder),
                 // The demo order's own planned figures are raised, the missing ones entered.
                 QStringLiteral("update STAGE_DAY_PARAMS set VAL = 100000 where STAGE_ID = %1").arg(DemoOrder),
                 QStringLiteral("insert into STAGE_DAY_PARAMS (ID, STAGE_ID, PAR_NAME, MATERIAL, FUNC, VAL) "
                                "select gen_id(GEN_STAGE_DAY_PARAMS_ID, 1), %1, P.PAR_NAME, nullif(S.MATERIAL, ' '), "
                                "3, 100000 from DAY_CLOSE_PARAMS_SETTING S join DAY_CLOSE_PARAMS P on P.ID = S.PAR_ID "
                                "where S.INSERT_PARAM = 1 and not exists (select 1 from STAGE_DAY_PARAMS V "
                                "where V.STAGE_ID = %1 and V.PAR_NAME = P.PAR_NAME "
                                "and coalesce(V.MATERIAL, ' ') = S.MATERIAL)")
                     .arg(DemoOrder)});
    }
    ~BenchDesigner() override { TearDown(); }

    using RunningDesigner::run;

    // Stores positions 1..count of the demo order, priced, single- and two-frame by turns.
    static void StorePositions(TForm1 &form, int32_t count)
    {
        for (int32_t pos = 1; pos <= count; ++pos)
            if (pos % 2)
                StoredOrders::StorePosition(form, DemoOrder, pos, {1000}, 1, true);
            else
                StoredOrders::StorePosition(form, DemoOrder, pos, {1000, 600}, 1, true);
    }

    // A message or dialog nobody answered makes the figure meaningless: the benchmark says so.
    static void FailOnMessages(benchmark::State &state, const vh::ui::ScriptedUi &ui)
    {
        if (!ui.messages().isEmpty())
            state.SkipWithError(("unexpected message: " + ui.messages().front().text).toStdString().c_str());
    }

private:
    void TestBody() override {}
};
