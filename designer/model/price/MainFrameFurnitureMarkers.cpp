// The hinge and handle markers of a sash, laid out by its kind: rebuilt whole, or moved by hand
// to a clicked bar.
#include "designer/geometry/Points.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"

#include <algorithm>
#include <optional>

namespace {

// The marker layout of a kind: position flags of the hinge and handle bars (0 none) and the two
// hinge markers' kinds and anchor codes, A at P8 towards b, B at P7 towards e.
struct TKitLayout {
    uint8_t HingeBar;
    uint8_t KindA, CodeA, KindB, CodeB;
    uint8_t HandleBar;
};

// Kinds without markers give nullopt, on which both public builders return false. In the rows the
// hinge and handle bars lie opposite each other: TiltTurnL has hinges on Left with kinds 1 and 2,
// and its handle on Right.
std::optional<TKitLayout> LayoutOf(TFrameKind kind)
{
    using namespace PosFlag;
    switch (kind) {
    case TFrameKind::TurnL: return TKitLayout{Left, 1, 6, 1, 18, Right};
    case TFrameKind::TurnR: return TKitLayout{Right, 1, 17, 1, 5, Left};
    case TFrameKind::TiltTurnL: return TKitLayout{Left, 1, 6, 2, 18, Right};
    case TFrameKind::TiltTurnR: return TKitLayout{Right, 2, 17, 1, 5, Left};
    case TFrameKind::StulpR: return TKitLayout{Right, 1, 6, 1, 18, 0};
    case TFrameKind::StulpL: return TKitLayout{Left, 1, 6, 1, 18, 0};
    case TFrameKind::Transom: return TKitLayout{Bottom, 1, 6, 1, 18, Top};
    case TFrameKind::Sliding1: return TKitLayout{0, 0, 0, 0, 0, Right};
    case TFrameKind::Sliding2: return TKitLayout{0, 0, 0, 0, 0, Left};
    default: return std::nullopt;
    }
}

// The hardware system's default handle mode, else 0.
uint8_t DefaultHandleMode(const TMainFrame &sash)
{
    // A missing hardware module and a module without a default both come out as -1, and so as mode
    // 0.
    const int32_t byDefault = sash.FurDM ? sash.FurDM->GetDefaultHandle(sash.FurSysId) : -1;
    return byDefault == -1 ? 0 : static_cast<uint8_t>(byDefault);
}

// Stulp leaves, transoms and sliding sashes take their settings once before their markers, the
// first two with the handle mode their kind forces; the others with each handle.
void TakeSettingsBeforeMarkers(TMainFrame &sash)
{
    // A break leads on to TakeKitSettings below, while the default case leaves without it. The
    // forced mode is stored first, so it is already in place when the settings are taken.
    switch (sash.KindCode) {
    case TFrameKind::StulpR:
    case TFrameKind::StulpL: sash.HandleMode = TFittings::ModeFixed; break;
    case TFrameKind::Transom: sash.HandleMode = TFittings::ModeMiddle; break;
    case TFrameKind::Sliding1:
    case TFrameKind::Sliding2: break;
    default: return;
    }
    sash.TakeKitSettings();
}

} // namespace

// The kind must have a layout, since the optional is read without a test; both callers check it
// beforehand. Markers are appended to what the bar holds, so clearing the old ones is also the
// caller's part.
void TMainFrame::PlaceHingeMarkers(TImpost *bar)
{
    const TKitLayout layout = *LayoutOf(KindCode);
    TFittings *a = bar->Fittings.append(std::make_unique<TFittings>(bar));
    a->Setup(layout.KindA, UnitVector(bar->e, bar->b), bar->PointByIndex(8), layout.CodeA, Scale);
    TFittings *b = bar->Fittings.append(std::make_unique<TFittings>(bar));
    b->Setup(layout.KindB, UnitVector(bar->b, bar->e), bar->PointByIndex(7), layout.CodeB, Scale);
}

// The marker is given the address of the bar's own HandlePnt, not of a local point, so the point
// lives as long as the bar. HandleH is kept in drawing units; BuildFurniture multiplies it by the
// bar's scale when it reads it back.
void TMainFrame::PlaceTransomHandle(TImpost *bar)
{
    TFittings *marker = bar->Fittings.append(std::make_unique<TFittings>(bar));
    bar->HandlePnt = bar->Mid;
    marker->PosMode = TFittings::ModeMiddle;
    bar->HandleH = PntDistance(bar->Mid, bar->b);
    marker->Setup(TFittings::Handle, UnitVector(bar->b, bar->e), &bar->HandlePnt, TFittings::AtCentre, Scale);
    bar->HandleMode = TFittings::ModeMiddle;
}

// Reads what has to survive from the old markers, clears them all, then places new ones by the
// layout of the kind. With keep set, the old handle's mode carries over, and its height too if the
// mode was free. The result tells whether the handle was placed, or the hinges for a kind that has
// no handle.
bool TMainFrame::BuildFurniture(bool keep, bool explicitHeight, double height, bool addW2)
{
    uint8_t mode = DefaultHandleMode(*this);
    double remembered = 0;
    const TImpost *handleBar = nullptr, *hingeBar = nullptr;
    for (TImpost *bar : Bars) {
        for (const TFittings *marker : bar->Fittings) {
            if (keep && marker->MarkerKind == TFittings::Handle) {
                mode = marker->PosMode;
                if (mode == TFittings::ModeFree)
                    remembered = bar->HandleH * bar->Scale;
                // Old bars are reused only for opening shape 0. For other shapes both pointers
                // stay null and the bars are found by their position flags.
                if (OpeningShape == 0)
                    handleBar = bar;
            }
            if (keep && OpeningShape == 0 && marker->IsHinge())
                hingeBar = bar;
        }
        // Clearing destroys the markers, so the mode, height and bar must have been read by now.
        // It also happens before the layout is known, so a kind without one ends up with no
        // markers.
        bar->Fittings.clear();
    }

    const std::optional<TKitLayout> layout = LayoutOf(KindCode);
    if (!layout)
        return false;
    TakeSettingsBeforeMarkers(*this);
    bool placed = false;
    // A remembered bar is the only one to get hinges; without it each bar with the layout's
    // position flag gets a pair.
    if (layout->HingeBar)
        for (TImpost *bar : Bars)
            if (hingeBar ? bar == hingeBar : (bar->PosFlags & layout->HingeBar) != 0) {
                PlaceHingeMarkers(bar);
                // Hinges alone count as success only where the layout has no handle bar: StulpL
                // returns true here, TurnL still needs its handle.
                placed = placed || !layout->HandleBar;
            }
    if (layout->HandleBar)
        for (TImpost *bar : Bars)
            if (handleBar ? bar == handleBar : (bar->PosFlags & layout->HandleBar) != 0) {
                if (KindCode == TFrameKind::Transom)
                    PlaceTransomHandle(bar);
                else
                    PlaceHandleMarker(bar, mode, explicitHeight ? std::optional<double>(height) : std::nullopt, addW2,
                                      remembered);
                placed = true;
            }
    return placed;
}

// A what of 0 moves the handle, any other value the hinges. The given bar is used as it is,
// without a test of its position flags, and the handle starts from the system's default mode with
// no remembered height.
bool TMainFrame::PlaceHandleOrHinges(TImpost *bar, uint8_t what)
{
    const uint8_t mode = DefaultHandleMode(*this);
    const bool handle = what == 0;
    for (TImpost *x : Bars) {
        const bool holds = std::any_of(x->Fittings.begin(), x->Fittings.end(), [handle](const TFittings *m) {
            return handle ? m->MarkerKind == TFittings::Handle : m->IsHinge();
        });
        // Lists are emptied whole, on the target bar and on each bar that held a marker of the
        // moved sort. This happens before the checks below, so a false result still leaves those
        // bars without markers.
        if (x == bar || holds)
            x->Fittings.clear();
    }
    const std::optional<TKitLayout> layout = LayoutOf(KindCode);
    if (!layout)
        return false;
    TakeSettingsBeforeMarkers(*this);
    if (!handle) {
        // Sliding sashes have no hinge bar and stulp leaves no handle bar, so these requests are
        // refused.
        if (!layout->HingeBar)
            return false;
        PlaceHingeMarkers(bar);
        return true;
    }
    if (!layout->HandleBar)
        return false;
    if (KindCode == TFrameKind::Transom)
        PlaceTransomHandle(bar);
    else
        PlaceHandleMarker(bar, mode, std::nullopt, false, 0);
    return true;
}
