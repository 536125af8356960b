// Scaling and moving the drawing of a whole frame tree.
#include "designer/geometry/Points.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/muntin/Shpros.h"
#include "designer/model/opening/VentValve.h"

void TMainFrame::SetScale(TGeoPoint centre, double scale, bool muntins)
{
    if (!(scale > 0) || !(Scale > 0))
        return;
    if (PntDistance(OuterBoxCorner, centre) != 0)
        OuterBoxCorner = PntAdd(centre, PntScale(PntSub(OuterBoxCorner, centre), Scale / scale));
    Scale = scale;
    for (TImpost *bar : Bars)
        bar->Rescale(centre, scale);
    // The copies a picture numbers the bars over follow the bars they stand for.
    for (TImpost *bar : StandInBars())
        bar->Rescale(centre, scale);
    for (TSizeLine *line : SizeLines)
        line->Rescale(centre, scale);
    for (TMainFrame *sash : Sashes)
        sash->SetScale(centre, scale, false);
    for (TShpros *layout : Shpros)
        layout->SetOrigin(centre, scale, muntins);
    // After the sashes: a valve may be measured along a sash bar.
    for (TVentValve *valve : VentValves)
        valve->CalcRect();
}

void TMainFrame::Move(TGeoPoint v)
{
    PntAddAssign(OuterBoxCorner, v);
    for (TImpost *bar : Bars)
        bar->TransformPoints(v);
    for (TImpost *bar : StandInBars())
        bar->TransformPoints(v);
    for (TSizeLine *line : SizeLines)
        line->MoveBy(v.X, v.Y);
    for (TShpros *layout : Shpros)
        layout->Move(v);
    for (TMainFrame *sash : Sashes)
        sash->Move(v);
}

QList<TImpost *> TMainFrame::StandInBars() const
{
    QList<TImpost *> standIns = NumberingBars();
    standIns.removeIf([this](TImpost *bar) { return Bars.contains(bar); });
    return standIns;
}
