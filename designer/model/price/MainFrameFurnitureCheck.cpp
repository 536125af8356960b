// Checking the kits of a construction's sashes: each sash is asked of the hardware module when
// what its kit depends on changed since the last answer, and its stored kit is priced otherwise.
#include "designer/model/DesignWindow.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "platform/text/Numbers.h"

#include <utility>

// Goes down the sashes recursively. The first sash whose kit is refused ends the check at this
// level with false, leaving the sashes after it unchecked.
bool TMainFrame::CheckFurniture(bool pricePass, bool ignoreSwitches)
{
    const bool root = !ParentFrame;
    if (root)
        LogFrame(this, QStringLiteral("CheckFurniture начало"));
    // The stulp leaves first: their kit decides the stulp id the active leaf's kit needs. Each
    // sash is checked once, its own sashes right after it.
    for (const bool firstPass : {true, false})
        for (TMainFrame *sash : Sashes) {
            if (IsStulpKind(sash->KindCode) != firstPass)
                continue;
            if (!sash->CheckSashKit(firstPass, pricePass, ignoreSwitches))
                return false;
            // A refusal among them ends only their own check.
            sash->CheckFurniture(pricePass, ignoreSwitches);
        }
    if (root)
        LogFrame(this, QStringLiteral("CheckFurniture конец"));
    return true;
}

// Answers true when there is nothing to ask, when the stored kit still fits or when a new one was
// taken, and false when the hardware module refuses. The extents are settled first, because both
// the comparison key and the request are made from them.
bool TMainFrame::CheckSashKit(bool firstPass, bool pricePass, bool ignoreSwitches)
{
    if (IsKitManual(pricePass) || !FurDM)
        return true;
    TSashExtents extents;
    GetExtents(extents, 0);
    OpeningShape = OwnPlane ? OwnPlane->ShapeKind() : 0;
    TakeKitSettings();
    // A transom is asked for with its sides exchanged: Bottom 1200 and HandleSide 500 become
    // Bottom 500 and HandleSide 1200.
    if (KindCode == TFrameKind::Transom) {
        std::swap(extents.HandleSide, extents.Bottom);
        std::swap(extents.HingeSide, extents.Top);
    }
    if (OpeningShape == 0)
        FitLengthsToMarkers(extents);

    const TKitKey key = SashKitKey(extents);
    const auto handleHeight = static_cast<int32_t>(key.HandleHeight);
    const int32_t stulpId = key.StulpId;
    const bool passive = key.Passive != 0, active = key.Active != 0;
    // An equal key means nothing the kit depends on has changed. The price pass then just adds the
    // stored kit's prices and skips the request.
    if (KitKeyEquals(key, KitKey)) {
        if (pricePass) {
            AddKitPrices();
            return true;
        }
        // Without a handle or its height the answer is incomplete: ask again.
        if (key.HandleId != 0 && handleHeight != 0)
            return true;
    }
    LogFrame(this, firstPass ? QStringLiteral("CheckFurniture получение комплекта для штульпов")
                             : QStringLiteral("CheckFurniture получение комплекта"));
    // Stored before the request, so it records what was last asked, whatever the answer.
    KitKey = key;
    RemoveFurInfo();

    TSashHardwareRequest request;
    request.Group = FurGroup;
    // The casts drop fractions of a millimetre, 1250.8 becoming 1250.
    request.BottomLength = static_cast<int32_t>(extents.Bottom);
    request.HandleSideLength = static_cast<int32_t>(extents.HandleSide);
    request.TopLength = static_cast<int32_t>(extents.Top);
    request.HingeSideLength = static_cast<int32_t>(extents.HingeSide);
    request.HandleHeight = handleHeight;
    // In the first pass the handle mode and the stulp link go out as 0, since the stulp leaf's own
    // answer is what supplies that link.
    request.HandleMode = firstPass ? 0 : HandleMode;
    request.Sides = GetFrameKindSides(KindCode);
    request.ProfileId = FrameProf.ID;
    request.Spare = passive ? 1 : 0;
    request.Stulp = active ? 1 : 0;
    request.Link = firstPass ? 0 : stulpId;
    request.SpareValue = ExtraColorId;
    request.Color = OverlayColorId;
    request.HandleListProfile = FrameProf.ID;
    request.HandleId = HandleId;
    request.Material = GetMaterialCode();
    request.Backset = GetSashBackset();
    TSashHardwareResult result;
    // Goes in holding the present stulp id, which the answer may replace.
    result.StulpGearbox = stulpId;
    if (!FurDM->CalcSashFurnitura(request, result)) {
        // A refusal empties the kit lines together with their zones and the info lines with their
        // components, so no part of the previous kit stays beside the error message.
        FurLines.clear();
        FurLineZones.clear();
        InfoLines.clear();
        InfoLineComponents.clear();
        SetFurInfo(result.Message, true);
        if (firstPass) {
            LogFrame(this, QStringLiteral("CheckFurniture для штульпов комплект получить не удалось конец"));
        } else {
            LogFrame(this, QStringLiteral("CheckFurniture комплект получить не удалось конец"));
            LogFrame(this, QString::asprintf("TopID=%d, width1=%0.2f, height1=%0.2f, width2=%0.2f, height2=%0.2f/n, "
                                             "handle_height=%d, HType=%d, open_type=%s, id_prof=%d ,pr1=%d, pr2=%d, "
                                             "stulp_id=%d, id_c_dop=%d, id_c_nakl=%d, handle_id=%d",
                                             static_cast<int32_t>(reinterpret_cast<quintptr>(FurGroup)), extents.Bottom,
                                             extents.HandleSide, extents.Top, extents.HingeSide, handleHeight,
                                             int32_t(HandleMode), request.Sides.toLatin1().constData(), FrameProf.ID,
                                             int32_t(passive), int32_t(active), request.Link, ExtraColorId,
                                             OverlayColorId, HandleId));
        }
        return false;
    }

    TDesignWindow *window = GetActiveForm();
    // When the module answers with another handle height, the furniture is rebuilt at that height
    // and the drawing refreshed. Otherwise the fixed-height marks are cleared, and a redraw
    // follows just when one was set. There may be no active window, so it is tested each time.
    if (result.HandleHeight != handleHeight) {
        BuildFurniture(true, true, result.HandleHeight, false);
        if (window)
            window->RedrawConstruction();
    } else {
        bool wasSet = false;
        for (TImpost *bar : Bars) {
            // The old mark has to be collected before the next line clears it.
            wasSet = wasSet || bar->HandleHFixed;
            bar->HandleHFixed = 0;
        }
        if (wasSet && window)
            window->RedrawConstruction();
    }
    TakeKitFromResult(result, ignoreSwitches);
    if (result.Message.isEmpty())
        RemoveFurInfo();
    else
        SetFurInfo(result.Message, false);
    // Hands the gearbox found for the stulp leaf to the strip; this is why the stulp leaves are
    // checked before the others.
    if (firstPass && StulpStrip)
        StulpStrip->StulpId = result.StulpGearbox;
    // Outside the price pass the kit is taken over but the root's price is left alone.
    if (pricePass)
        AddToRootPrice(result.SaleTotal, result.DealerTotal);
    return true;
}

// Replaces the hinge and handle side lengths with the inner lengths of the bars that carry those
// markers, and sets the handle height by the marker's mode. Each bar's first fitting alone is
// looked at.
void TMainFrame::FitLengthsToMarkers(TSashExtents &extents)
{
    int32_t count = 0;
    const TImpost *hingeBar = nullptr, *handleBar = nullptr;
    for (const TImpost *bar : Bars) {
        if (bar->Kind == TBarKind::Impost)
            continue;
        // Counted before the test for fittings, so that bars without a marker are included in the
        // number of sides.
        ++count;
        if (bar->Fittings.isEmpty())
            continue;
        const TFittings *marker = bar->Fittings.first();
        const double length = bar->InnerLength();
        if (marker->IsHinge()) {
            extents.HingeSide = length;
            hingeBar = bar;
        } else if (marker->MarkerKind == TFittings::Handle) {
            extents.HandleSide = length;
            handleBar = bar;
            // The free height is turned into millimetres and reduced by the profile's W2: HandleH
            // 50 at Scale 10 with W2 60 gives 440. The middle mode on a length of 1300 gives 650;
            // the remaining modes ask the hardware module, or take 0 without one.
            if (marker->PosMode == TFittings::ModeFree)
                extents.HandleHeight = bar->HandleH * Scale - bar->Prof.W2;
            else if (marker->PosMode == TFittings::ModeMiddle)
                extents.HandleHeight = length / 2;
            else
                extents.HandleHeight =
                    static_cast<double>(FurDM ? FurDM->GetHandleHeight(FurGroup, static_cast<int32_t>(length)) : 0);
        }
    }
    // With three sides, one hinged and one with the handle, a single bar is left over.
    if (count != 3 || !hingeBar || !handleBar)
        return;
    for (const TImpost *bar : Bars)
        if (bar->Kind != TBarKind::Impost && bar != hingeBar && bar != handleBar) {
            // That bar serves as both bottom and top, so an inner length of 900 fills both; for
            // other side counts they keep the values passed in.
            extents.Bottom = extents.Top = bar->InnerLength();
            break;
        }
}
