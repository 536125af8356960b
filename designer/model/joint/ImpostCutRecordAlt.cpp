// The second cutting pass of a bar: the record of a bar the first pass refuses (a slanted bar,
// free handles on both sides, a frame of non-standard production) and of the frame's second
// cutting list. Everything is measured from the b end; the angle at e is written first.
#include "designer/model/bar/Impost.h"

#include "designer/core/CutRecord.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/joint/ImpostCutPass.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/wood/WImpost.h"

namespace {

int32_t SecondPassFlags(const TImpost &bar, int32_t hingeSign)
{
    const uint8_t pos = bar.PosFlags;
    int32_t flags = EndTypeBit(bar, true) | EndTypeBit(bar, false) << 1;
    if (pos & PosFlag::Horizontal)
        flags |= 64;
    if (((pos & PosFlag::Left) && hingeSign == -1) || ((pos & PosFlag::Right) && hingeSign == 1) ||
        (pos & PosFlag::Top) || pos == 0 || bar.Kind == TBarKind::Impost)
        flags |= 128;
    if (bar.IsArc())
        flags |= TCutRecord::ArcFlag;
    else if ((pos & (PosFlag::Vertical | PosFlag::Horizontal)) == 0)
        flags |= 1024;
    if (bar.Kind == TBarKind::SashBar)
        flags |= 4;
    if (bar.Kind == TBarKind::FrameBar || bar.Kind == TBarKind::DoorFrameBar)
        flags |= 8;
    return flags;
}

// Fixed handles (the last one gives the offset) and the span of a free one, from P1.
void FillHandles(const TCutPass &pass, TCutRecord &r)
{
    const TImpost &bar = *pass.Bar;
    const QList<TFittings *> handles = HandleMarkers(bar);
    for (const TFittings *marker : handles) {
        if (marker->PosMode != TFittings::ModeFixed)
            continue;
        r.Flags |= 32;
        r.FrameOption = static_cast<uint8_t>(bar.Owner->ReverseHandle);
        r.HandleHeight = bar.Owner->GetHandleMarkerHeight();
        r.HandleOffset = pass.Distance(pass.Project(marker->Centre)) + pass.D1 + pass.Burn;
    }
    if (!handles.isEmpty() &&
        (handles.first()->PosMode == TFittings::ModeFree || handles.first()->PosMode == TFittings::ModeMiddle)) {
        r.FreeSpanEnd = pass.Distance(pass.P2) + pass.D1 + pass.Burn;
        r.FreeSpanStart = pass.D1 + pass.Burn;
        r.FreeSpanSet = 1;
    }
}

} // namespace

void TImpost::FillCutRecordAlt(TCutBar &out)
{
    TCutRecord r;
    TCutPass pass;
    pass.Bar = this;
    pass.Scale = Scale;
    pass.Sign = Owner ? Owner->HingeSign : 1;
    pass.Burn = Prof.BURN;
    pass.SecondPass = true;
    pass.Horizontal = (PosFlags & PosFlag::Horizontal) != 0;
    pass.D1 = EndWeldDelta(*this, true);
    pass.D2 = EndWeldDelta(*this, false);
    // The profile type is not looked at here, unlike the first pass.
    if (Kind == TBarKind::Impost && Ends.JointB.ConnectorId != 0)
        pass.A1 = Prof.TECHN;

    r.IronLength = ReinforcementLength();
    r.ZT = Prof.ZT;
    r.IronId = CutReinforcementId(*this);
    r.Length = StoredLength;
    r.ProfId = Prof.ID;
    r.PaintFlags = ColorMode;
    if (Owner) {
        r.WinTp = static_cast<int8_t>(Owner->OpeningType);
        r.DrainageMode = static_cast<uint8_t>(Owner->DrainageMode);
    }
    r.Flags = SecondPassFlags(*this, pass.Sign);
    r.ConnectorB = Ends.JointB.ConnectorId;
    r.ConnectorE = Ends.JointE.ConnectorId;
    r.CoverStrip = CutCoverStripMark(*this);

    TCutArc arc;
    if (IsArc() && be) {
        GetArcParams(arc.Radius, arc.Height, arc.Chord);
        FillArcBlankData(*this, arc);
    }

    // An arc bar keeps its hole and sash lists empty.
    TPosList handlePositions, sashNumbers;
    if (!IsArc()) {
        pass.P1 = GetEndExtent(true);
        pass.P2 = GetEndExtent(false);
        pass.U = UnitVector(pass.P1, pass.P2);
        if (Owner) {
            FillHandles(pass, r);
            FillCutSashes(pass, r, handlePositions, sashNumbers);
        }
        FillCutHolesAlt(pass, r);
    }

    r.FirstPass = 0;
    out.Record = std::move(r);
    out.Arc = arc;
    out.Handles = std::move(handlePositions);
    out.Sashes = std::move(sashNumbers);
    out.Angle1 = EndCutAngleDeg(false);
    out.Angle2 = EndCutAngleDeg(true);
}
