// The sizes of a sash that its hardware is chosen by, and the size records of the sashes.
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "platform/text/Numbers.h"

#include <algorithm>

namespace {

// Which side holds the handle of a sash kind: left, right or none measured (kinds 0, 8, 9).
enum class THandleSide : uint8_t { None, Left, Right };

// Measures sashes for the choice of hardware. GetExtents turns the side lengths of one sash into
// handle side, hinge side and handle height, with GetSlopedTopLength standing in where no bar is
// flagged as the top. It also leaves the cover strip it found in StulpStrip, and it reads
// HandleMode, SettingsBlock and FurDM, which must be set beforehand. FillSashSizes writes a record
// for each nested sash into the caller's array, and GetHandleMarkerHeight reads the height from a
// handle marker instead.
THandleSide HandleSideOf(TFrameKind kind)
{
    switch (kind) {
    case TFrameKind::TurnL:
    case TFrameKind::TiltTurnL:
    case TFrameKind::Sliding1:
    case TFrameKind::StulpL:
        return THandleSide::Right;
    case TFrameKind::TurnR:
    case TFrameKind::TiltTurnR:
    case TFrameKind::Sliding2:
    case TFrameKind::StulpR:
    case TFrameKind::Transom:
        return THandleSide::Left;
    default:
        return THandleSide::None;
    }
}

// Looks at the first parent bar only. Null is accepted because GetExtents may have found no bar on
// the handle side.
TImpost *FirstParentCoverStrip(const TImpost *bar)
{
    if (!bar || bar->ParentBars.isEmpty())
        return nullptr;
    TImpost *parent = bar->ParentBars.first();
    return parent->IsCoverStrip() ? parent : nullptr;
}

} // namespace

// The output and StulpStrip are reset first, so a kind without a handle side returns an empty
// record and no strip. Bit 2 in flags leaves the handle height unset.
void TMainFrame::GetExtents(TSashExtents &out, int32_t flags)
{
    out = {};
    StulpStrip = nullptr;
    const THandleSide handleSide = HandleSideOf(KindCode);
    if (handleSide == THandleSide::None)
        return;
    const bool stulp = IsStulpKind(KindCode);
    double left = 0, right = 0;
    const TImpost *leftBar = nullptr, *rightBar = nullptr;
    bool hasTop = false;
    for (TImpost *bar : Bars) {
        if (bar->Kind == TBarKind::Impost)
            continue;
        const double length = bar->InnerLength();
        // The flags are tested independently, so one bar may supply several sides; if two bars
        // share a flag, the later one wins.
        if (bar->PosFlags & PosFlag::Left) {
            left = length;
            leftBar = bar;
        }
        if (bar->PosFlags & PosFlag::Right) {
            right = length;
            rightBar = bar;
        }
        if (bar->PosFlags & PosFlag::Bottom)
            out.Bottom = length;
        if (bar->PosFlags & PosFlag::Top) {
            out.Top = length;
            hasTop = true;
        }
        if (TImpost *strip = FirstParentCoverStrip(bar); strip && stulp)
            StulpStrip = strip;
    }
    if (!hasTop)
        GetSlopedTopLength(out.Top);
    const TImpost *handleBar = handleSide == THandleSide::Left ? leftBar : rightBar;
    out.HandleSide = handleSide == THandleSide::Left ? left : right;
    // TurnL has its handle on the right: with left 1200 and right 1100, HandleSide becomes 1100
    // and HingeSide 1200.
    out.HingeSide = handleSide == THandleSide::Left ? right : left;
    out.Right = right;
    // Stulp sashes stop here without a handle height; their strip was picked up from the bars in
    // the loop.
    if (stulp) {
        out.Stulp = 1.0;
        return;
    }
    if (KindCode == TFrameKind::Transom) {
        // The handle of a transom sits at the middle of its top: a top of 800 gives 400.
        if (!(flags & 2))
            out.HandleHeight = out.Top * 0.5;
        return;
    }
    // For the other kinds only the bar on the handle side is checked for a strip.
    if (TImpost *strip = FirstParentCoverStrip(handleBar)) {
        out.CoverStrip = 1.0;
        StulpStrip = strip;
    }
    if (!handleBar || (flags & 2))
        return;
    switch (HandleMode) {
    case TFittings::ModeFree:
        // HandleH is in drawing units, so it is scaled before the profile width comes off: 50 at
        // Scale 10 with W2 20 gives 480.
        out.HandleHeight = handleBar->HandleH * Scale - handleBar->Prof.W2;
        break;
    case TFittings::ModeMiddle:
        out.HandleHeight = out.HandleSide * 0.5;
        break;
    default:
        // The lookup takes whole units, so a handle side of 1199.8 is passed as 1199. Without
        // hardware data the height is 0.
        out.HandleHeight =
            FurDM ? static_cast<double>(FurDM->GetHandleHeight(&SettingsBlock, static_cast<int32_t>(out.HandleSide)))
                  : 0;
        break;
    }
}

// Takes the first bar, other than an impost, that has none of the four side flags. If there is
// none, length keeps the caller's value.
void TMainFrame::GetSlopedTopLength(double &length) const
{
    for (const TImpost *bar : Bars) {
        if (bar->Kind == TBarKind::Impost ||
            (bar->PosFlags & (PosFlag::Left | PosFlag::Right | PosFlag::Bottom | PosFlag::Top)))
            continue;
        if (!bar->IsArc())
            length = static_cast<double>(PntDistance(bar->b2, bar->e1) * bar->Scale);
        else
            length = bar->e1b2 ? static_cast<double>(ArcLength(*bar->e1b2) * bar->Scale) : 0;
        return;
    }
}

// The index is shared through the whole recursion, so records follow the tree with each sash ahead
// of those inside it. Filling stops when the array is full.
void TMainFrame::FillSashSizes(std::span<TSashSizeRec> sizes, qsizetype &index)
{
    for (TMainFrame *sash : Sashes) {
        if (index < 0 || index >= qsizetype(sizes.size()))
            return;
        TSashSizeRec &rec = sizes[size_t(index)];
        rec = {};
        // A default for stulp sashes; a handle marker found on a bar below replaces it.
        if (IsStulpKind(sash->KindCode))
            rec.HandleCode = -4;
        for (TImpost *bar : sash->Bars) {
            if (bar->Kind == TBarKind::SashBar) {
                // The two edges of a bar can differ in length, so the longer one counts as the
                // size.
                const double l = static_cast<double>(
                    std::max(PntDistance(bar->b1, bar->e2), PntDistance(bar->b2, bar->e1)) * bar->Scale);
                if (bar->PosFlags & PosFlag::Vertical)
                    rec.Height = l;
                if (bar->PosFlags & PosFlag::Horizontal)
                    rec.Width = l;
            }
            for (const TFittings *marker : bar->Fittings) {
                if (marker->MarkerKind != TFittings::Handle)
                    continue;
                bar->SetAxis(bar->b, bar->e);
                switch (marker->PosMode) {
                case TFittings::ModeFixed:
                    rec.HandleCode = -1;
                    break;
                case TFittings::ModeFree:
                    // A free handle stores its height cut to whole units, 525.7 as 525, without
                    // taking off W2 as GetHandleMarkerHeight does. The other modes store negative
                    // codes.
                    rec.HandleCode = static_cast<int32_t>(vh::text::trunc(bar->HandleH * bar->Scale));
                    break;
                case TFittings::ModeMiddle:
                    rec.HandleCode = -2;
                    break;
                default:
                    rec.HandleCode = -3;
                    break;
                }
            }
        }
        // Advanced before the recursion, or the first nested sash would overwrite this record.
        ++index;
        sash->FillSashSizes(sizes, index);
    }
}

// The first handle marker found in this frame's own bars decides, and 0 means there is none.
// Halves round to the even number: 480.5 gives 480, 481.5 gives 482.
int32_t TMainFrame::GetHandleMarkerHeight() const
{
    for (const TImpost *bar : Bars)
        for (const TFittings *marker : bar->Fittings)
            if (marker->MarkerKind == TFittings::Handle)
                return static_cast<int32_t>(vh::text::roundHalfEven(bar->HandleH * Scale - bar->Prof.W2));
    return 0;
}
