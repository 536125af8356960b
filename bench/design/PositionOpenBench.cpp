// Opening a stored position into a new design window: the reference construction (one frame
// with ten sashes) read from its stored row, built, fitted and painted once offscreen.
#include "bench/hardware/DemoModules.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/model/stream/SnapshotKeys.h"
#include "designer/model/tests/ReferenceConstruction.h"
#include "designer/ui/design/canvas/DirectDraw.h"
#include "designer/ui/design/block/BlockManager.h"
#include "designer/ui/design/tests/DesignTestSupport.h"
#include "platform/binary/BinaryIO.h"
#include "platform/db/Statement.h"
#include "platform/zip/Archive.h"

#include <benchmark/benchmark.h>

namespace {

// Order 1 with position 1 stored: one window row holding the reference construction.
QByteArray StorePosition(TOVBase &base, const TSaveFrame &frame)
{
    QByteArray design;
    vh::bin::BinaryWriter out(&design);
    WriteSvFrameBlock({&frame, 1}, out);
    vh::zip::Archive archive(vh::zip::NameCodePage::Cp1251);
    archive.add(QStringLiteral("WINDATA"), design);
    vh::db::Statement(base.TrW, QStringLiteral("insert into ORDERS (ID, NUMBER) values (1, '1')")).execute();
    vh::db::Statement row(base.TrW, QStringLiteral("insert into WINS (ID, \"ORDER\", POS, GRAPH, DESCR, COST_PROD) "
                                                   "values (1, 1, 1, :GRAPH, 'М1', 1000)"));
    row.setParam(QStringLiteral("GRAPH"), archive.bytes());
    row.execute();
    base.TrW.commit();
    // The order, the position and its row current, as the order opening leaves them.
    base.LocOrders.setParam(QStringLiteral("ORD_BY"), QStringLiteral("SINGLE"));
    base.LocOrders.setParam(QStringLiteral("ARCH"), 1);
    base.LocOrders.setParam(QStringLiteral("ORD_ID"), 1);
    base.LocOrders.open();
    base.OpenPositions(1);
    return base.LoadPositionWindows(1, 1).Design;
}

void OpenStoredPosition(benchmark::State &state)
{
    ReferenceConstruction reference;
    // The rebuilt bars look their profile up by id.
    reference.Lookup.Profiles[101] = Profile(101, 80, 10, 'L');
    TSaveFrame saved = reference.Frame->SaveToSvFrame();
    saved.Flags |= SavedFlag::Pvc; // made without a window, which would have set it
    DemoModules modules;
    FurDM = modules.furDM.get();
    const QByteArray design = StorePosition(*modules.base, saved);
    DesignMainWindow main;
    main.NoFirst = true;
    TDirectDraw draw;
    main.Draw = &draw;
    TDesignParams params;
    params.Mat = 1;
    for (auto _ : state) {
        TForm2 window(nullptr, params);
        window.resize(1200, 800);
        if (!window.BlockManager->OpenFrames(design)) {
            state.SkipWithError("the position did not load");
            break;
        }
        window.FormPaint();
        benchmark::DoNotOptimize(window.RenderCount);
    }
    FurDM = nullptr;
    state.SetLabel("target 100 ms");
}
BENCHMARK(OpenStoredPosition)->Unit(benchmark::kMillisecond);

} // namespace
