/*
 * Turns a live frame tree into save records by walking bars, openings and nested sashes. Pointers
 * between objects become list indices, so records must be written in the same order as the frame's
 * own lists. The walk recurses into sashes and only reads the model.
 */
#include "designer/model/tests/SnapshotRecords.h"

#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

namespace {

// Gives -1 when there is no frame or no bar, as for the missing neighbour of a free end.
int32_t IndexIn(const TMainFrame *frame, const TImpost *bar)
{
    return frame && bar ? static_cast<int32_t>(frame->Bars.indexOf(bar)) : -1;
}

TSaveImpost BarRecord(const TMainFrame &frame, const TImpost &bar)
{
    TSaveImpost s;
    // PointByIndex is not callable on a const bar, hence the cast; the points are only copied.
    for (int i = 0; i < 12; ++i)
        s.Points[i] = *const_cast<TImpost &>(bar).PointByIndex(i);
    s.NbB = IndexIn(&frame, bar.Links.NeighbourB);
    s.NbE = IndexIn(&frame, bar.Links.NeighbourE);
    for (const TImpost *n : bar.Links.Abutting)
        s.Neighbours.push_back(IndexIn(&frame, n));
    // These indices count in the parent frame's bar list, unlike the neighbours above, which count
    // in the bar's own frame.
    for (const TImpost *p : bar.ParentBars)
        s.ParentBars.push_back(IndexIn(frame.ParentFrame, p));
    s.Shape = static_cast<int32_t>(bar.Shape);
    s.Kind = static_cast<int32_t>(bar.Kind);
    s.JointKindB = static_cast<int32_t>(bar.Ends.JointKindB);
    s.JointKindE = static_cast<int32_t>(bar.Ends.JointKindE);
    s.ProfSys = bar.ProfSys;
    s.ProfId = bar.Prof.ID;
    s.ColorId = bar.ProfColor;
    s.ProfType = bar.ProfType;
    s.HandleH = bar.HandleH;
    s.CornerNbs = 0xFFFFFFFF;
    for (const TFittings *m : bar.Fittings) {
        TSaveConnection c;
        c.Mode = m->PosMode;
        c.Point = m->Centre;
        c.MarkerKind = m->MarkerKind;
        c.Point2 = m->Dir;
        // The anchor is a pointer to one of the bar's points and is stored as that point's index.
        c.PointIndex = bar.IndexOfPoint(m->Anchor);
        c.Flags = m->AnchorCode;
        // The mode goes into the top two bits of the flag byte: mode 2 adds 128, mode 3 adds 192.
        // The cast drops anything higher, so only modes 0 to 3 survive.
        if (m->MarkerKind == TFittings::Handle)
            c.Flags |= uint8_t(m->PosMode << 6);
        // The casts cut off any fraction instead of rounding.
        c.Value1 = static_cast<int32_t>(m->MarkW);
        c.Value2 = static_cast<int32_t>(m->MarkL);
        s.Connections.push_back(c);
    }
    return s;
}

} // namespace

TSaveFrame RecordsOf(const TMainFrame &frame)
{
    TSaveFrame s;
    s.Scale = frame.Scale;
    s.DispFlags = frame.DisplayFlags;
    // Stays -1 for a root frame, or when no opening of the parent shares vertices with this one.
    // The loop does not stop at a match, so the last one counts.
    s.ParentPlane = -1;
    if (frame.ParentFrame && frame.OwnPlane)
        for (qsizetype i = 0; i < frame.ParentFrame->Planes.size(); ++i)
            if (frame.OwnPlane->SharesVertices(frame.ParentFrame->Planes[i]))
                s.ParentPlane = static_cast<int32_t>(i);
    s.HingeSign = frame.HingeSign;
    s.WindowType = frame.WindowType;
    s.ProfSys = frame.ProfSysId;
    s.FrameProfId = frame.FrameProf.ID;
    s.FrameColorId = frame.FrameColorId;
    s.Kind = static_cast<int32_t>(frame.KindCode);
    s.OpenType = static_cast<int32_t>(frame.OpeningType);
    s.FurSys = frame.FurSysId;
    s.KitName = frame.KitName;
    s.HandleId = frame.HandleId;
    s.SashNumber = frame.SashNumber;
    s.SubProfId = frame.SubProf.ID;
    // The value is 8 without a net of the frame's own and 24 with one.
    s.Flags = 8 | (frame.OwnNet ? 16 : 0);
    s.SideFlag = frame.SideFlag;
    for (const TImpost *bar : frame.Bars)
        s.Imposts.push_back(BarRecord(frame, *bar));
    for (const TPlane *plane : frame.Planes) {
        TSavePlane p;
        for (const TPlaneVertex &v : plane->Vertices) {
            TSavePlane::TInfPnt pnt;
            pnt.Point = *v.Corner;
            // The lookup goes by the address of the frame's own corner, so the copy in pnt would
            // not do. Where no glass is found, the record keeps its initial glass values.
            if (const TGlassDescr *glass = frame.GetPlaneGlass(v.Corner)) {
                pnt.Glass = *glass;
                pnt.IdGlass = glass->IdGlass;
            }
            pnt.HasGlass = 1;
            p.Vertices.push_back(pnt);
        }
        s.Planes.push_back(p);
    }
    // Each sash looks up its ParentPlane in this frame's opening list, whose order the records
    // above follow.
    for (const TMainFrame *sash : frame.Sashes)
        s.Sashes.push_back(RecordsOf(*sash));
    return s;
}
