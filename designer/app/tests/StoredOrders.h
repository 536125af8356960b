#pragma once
#include "designer/app/tests/RunningDesigner.h"
#include "designer/data/OVBase.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/stream/DesignStreamWriter.h"
#include "designer/ui/design/DesignParams.h"
#include "designer/ui/design/Form2.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"

#include <QVector>
#include <initializer_list>
#include <vector>

// Positions written as the position store writes them, and orders opened as the start-up opens
// "b <id>": shared by the running-designer tests and the benchmarks of the open order.
namespace StoredOrders {

// A position of the order whose window rows carry that design stream.
inline void StoreStream(int32_t order, int32_t pos, const QByteArray &stream, int32_t rows = 1, bool infoOnly = false,
                        int32_t block = 0)
{
    QVector<TWindowSave> windows(rows);
    for (TWindowSave &w : windows) {
        w.Values.OrderId = order;
        w.Values.Pos = pos;
        w.Values.W = 1000;
        w.Values.H = 1200;
        w.Values.InfoOnly = infoOnly;
        w.Values.BlockNum = block;
        w.Unprojected = infoOnly;
        w.Design = stream;
    }
    OVBase->SavePositionWindows(order, pos, windows, TBarPricing{});
    OVBase->TrW.commit();
}

// A position of the demo's system 1 with constructions of these widths (1200 high) and its count
// of window rows; a priced one has the demo's bead, gasket and its supplier's 4-16-4 unit, so that
// the order's save can price it.
inline void StorePosition(TForm1 &form, int32_t order, int32_t pos, std::initializer_list<double> widths,
                          int32_t rows = 1, bool priced = false)
{
    TDesignParams params;
    params.Mat = 1;
    params.IdProfSys = 1;
    params.IdShtpStyle = priced ? 1 : 0;
    TForm2 source(&form, params);
    std::vector<TSaveFrame> records;
    TGlassDescr glass;
    glass.IdShtpClr = 1;
    if (priced)
        glass = RunningDesigner::demoPricedGlass();
    for (double width : widths)
        records.push_back(
            TMainFrame::CreateFromContour(width, 1200, 1, 0, 0, 1, &source, 1, 1, glass, 1)->SaveToSvFrame());
    QByteArray stream;
    vh::bin::BinaryWriter out(&stream);
    WriteSvFrameBlock(records, out);
    StoreStream(order, pos, stream, rows);
}

// The order list on one order, as the start-up loader leaves it for "b <id>".
inline void SelectOrder(int32_t id)
{
    vh::db::QueryDataSet &orders = OVBase->LocOrders;
    orders.close();
    orders.setParam(QStringLiteral("ORD_BY"), QStringLiteral("SINGLE"));
    orders.setParam(QStringLiteral("ARCH"), 1);
    orders.setParam(QStringLiteral("ORD_ID"), id);
    orders.open();
}

// What the start-up does for "b <id>": the order list on that order, then the opening.
inline void OpenCommandLineOrder(TForm1 &form, int32_t id)
{
    SelectOrder(id);
    OrderFromCommandLine = true;
    form.SetNoDocumentState(false);
    form.State.PositionToShow = 1;
    form.OpenOrder(nullptr);
    OrderFromCommandLine = false;
}

} // namespace StoredOrders
