// The record of a bar in a frame snapshot.
#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"

namespace {

// Extras keys of a bar's record.
enum : int32_t {
    KeySourceBarB = 10,
    KeySourcePointB = 11,
    KeySourceBarE = 12,
    KeySourcePointE = 13,
    KeyExcluded = 14,
    KeyManualOps = 15,
    KeyArcFlag1 = 17,
};

// The bar's index in the frame's bar list; -1 for none or a bar not in it.
int32_t IndexIn(const TMainFrame *frame, const TImpost *bar)
{
    return frame && bar ? static_cast<int32_t>(frame->Bars.indexOf(bar)) : -1;
}

// The corner-neighbour word, byte 0 for b1: each neighbour's index in the bar list, 255 for an
// empty slot or an index beyond the byte. A neighbour that is not in the bar list fills its byte
// and every higher one with 255, as stored words always have.
uint32_t CornerNeighbourWord(const TMainFrame *frame, const TImpost *const (&corners)[4])
{
    uint32_t word = 0;
    for (int i = 0; i < 4; ++i) {
        const int32_t index = IndexIn(frame, corners[i]);
        if (corners[i] && index < 0)
            return word | (0xFFFFFFFFu << (8 * i));
        const uint32_t byte = index >= 0 && index < TSaveImpost::NoCornerNb ? uint32_t(index) : TSaveImpost::NoCornerNb;
        word |= byte << (8 * i);
    }
    return word;
}

// A sash bar's source point: the parent bar that holds it and the point's index on that bar.
void SaveSourcePoint(TBufData &extras, const TMainFrame &parent, const TGeoPoint *point, int32_t barKey,
                     int32_t pointKey)
{
    int32_t barIndex = -1;
    int32_t pointIndex = -1;
    for (qsizetype i = 0; point && i < parent.Bars.size(); ++i)
        if (const int index = parent.Bars[i]->IndexOfPoint(point); index >= 0) {
            barIndex = static_cast<int32_t>(i);
            pointIndex = index;
            break;
        }
    extras.SetInt(barKey, barIndex);
    extras.SetInt(pointKey, pointIndex);
}

TSaveConnection SaveMarker(const TImpost &bar, const TFittings &marker)
{
    TSaveConnection c;
    c.Mode = marker.PosMode;
    c.Point = marker.Centre;
    c.MarkerKind = marker.MarkerKind;
    c.Point2 = marker.Dir;
    c.PointIndex = bar.IndexOfPoint(marker.Anchor);
    c.Flags = marker.AnchorCode;
    if (marker.MarkerKind == TFittings::Handle)
        c.Flags = uint8_t((c.Flags & ~TSaveConnection::HandleModeMask) |
                          ((marker.PosMode << TSaveConnection::HandleModeShift) & TSaveConnection::HandleModeMask));
    c.Value1 = static_cast<int32_t>(marker.MarkW);
    c.Value2 = static_cast<int32_t>(marker.MarkL);
    return c;
}

} // namespace

void TImpost::SaveToSvFrame(TSaveImpost &s) const
{
    const TGeoPoint *const points[] = {&b,  &e,         &Mid,       &b1,      &b2,      &e1,
                                       &e2, &OverlapB2, &OverlapE1, &DimPntB, &DimPntE, &HandlePnt};
    for (int i = 0; i < 12; ++i)
        s.Points[i] = *points[i];
    s.NbB = IndexIn(Owner, Links.NeighbourB);
    s.NbE = IndexIn(Owner, Links.NeighbourE);
    if (IsArc() && be) {
        s.ArcRadius = be->Radius;
        s.ArcCenter = be->Centre;
        s.ArcMid = be->Points[ArcPointCount / 2];
    }
    s.Neighbours.clear();
    for (const TImpost *bar : Links.Abutting)
        s.Neighbours.push_back(IndexIn(Owner, bar));
    s.Reserved.clear();
    s.ParentBars.clear();
    const TMainFrame *parent = Owner ? Owner->ParentFrame : nullptr;
    if (parent)
        for (const TImpost *bar : ParentBars)
            s.ParentBars.push_back(IndexIn(parent, bar));
    s.Shape = static_cast<int32_t>(Shape);
    s.PosFlags = PosFlags;
    s.Kind = static_cast<int32_t>(Kind);
    s.ProfType = ProfType;
    s.JointKindB = static_cast<int32_t>(Ends.JointKindB);
    s.JointKindE = static_cast<int32_t>(Ends.JointKindE);
    s.JointB = Ends.JointB;
    s.JointE = Ends.JointE;
    s.ProfSys = ProfSys;
    s.ProfId = Prof.ID;
    s.ColorId = ProfColor;
    s.NbSideB = Links.NbSideB;
    s.NbSideE = Links.NbSideE;
    s.HandleH = HandleH;
    s.Flags = 0;
    if (LineOnly)
        s.Flags |= TSaveImpost::LineOnlyFlag;
    if (Added)
        s.Flags |= TSaveImpost::AddedFlag;
    if (Aligned)
        s.Flags |= TSaveImpost::AlignedFlag;
    s.ColorText = ColorText;
    s.SpecialId1 = -1;
    s.SpecialId2 = -1;

    TBufData extras;
    if (parent) {
        SaveSourcePoint(extras, *parent, Links.LinkB, KeySourceBarB, KeySourcePointB);
        SaveSourcePoint(extras, *parent, Links.LinkE, KeySourceBarE, KeySourcePointE);
    }
    extras.SetByte(KeyExcluded, IsExcluded() ? 1 : 0);
    if (!ManualOps.empty())
        extras.SetBlob(KeyManualOps, TImpostManualSettedOperation::WriteList(ManualOps));
    if (IsArc()) {
        const uint8_t arcFlags[] = {ArcFlag1, ArcFlag2, ArcFlag3};
        for (int i = 0; i < 3; ++i)
            if (arcFlags[i])
                extras.SetByte(KeyArcFlag1 + i, 1);
    }
    s.Extras = extras.Serialize();

    const TImpost *const corners[] = {Links.NeighbourB1, Links.NeighbourB2, Links.NeighbourE1, Links.NeighbourE2};
    s.CornerNbs = CornerNeighbourWord(Owner, corners);

    s.Connections.clear();
    for (const TFittings *marker : Fittings)
        s.Connections.push_back(SaveMarker(*this, *marker));
    SaveOwnToSvFrame(s);
}
