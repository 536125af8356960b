// The wood-aluminium frame: its constructors over the wooden ones, its bars and sashes of its own
// material, the overlay colour it hands on and its snapshot key.
#include "designer/model/wood/WAFrame.h"

#include "designer/model/muntin/DImpost.h"
#include "designer/model/wood/WAImpost.h"
#include "designer/model/wood/WSepImpost.h"
#include "designer/util/BufData.h"
#include "libs/designreader/SvFrame.h"

namespace {

// Passes ownership on under the derived type. The cast is unchecked, so the frame must really be a
// TWAFrame; the callers here see to that by handing a new one to the wooden builders. Null stays
// null.
std::unique_ptr<TWAFrame> WoodAlu(std::unique_ptr<TMainFrame> frame)
{
    return std::unique_ptr<TWAFrame>(static_cast<TWAFrame *>(frame.release()));
}

} // namespace

std::unique_ptr<TWAFrame> TWAFrame::CreateRect(double width, double height, const QString &templateFile,
                                               TSaveFrame *saved, TDesignWindow *owner, TMainFrame *parent,
                                               const QString &marking, uint8_t flag)
{
    std::unique_ptr<TWAFrame> frame = WoodAlu(
        CreateRectOn(std::make_unique<TWAFrame>(), width, height, templateFile, saved, owner, parent, marking, flag));
    // The builder's result may be null, in which case the finishing step is skipped and the caller
    // receives null.
    if (frame)
        frame->FinishRect();
    return frame;
}

std::unique_ptr<TWAFrame> TWAFrame::CreateSash(TFrameKind kind, TPlane *opening, TDesignWindow *owner,
                                               TMainFrame *parent, double scale, int32_t profSys, int32_t colorId,
                                               TOpeningType openingType, const QString &zt)
{
    auto sash = std::make_unique<TWAFrame>();
    sash->BuildSash(kind, opening, owner, parent, scale, profSys, colorId, openingType, zt);
    // This has to follow BuildSash, because SetOverlayColor reaches just the bars and sashes that
    // exist when it runs. Without a parent there is no colour to inherit.
    if (parent)
        sash->SetOverlayColor(parent->OverlayColorText());
    return sash;
}

std::unique_ptr<TWAFrame> TWAFrame::CreateFromContour(double width, double height, double scale, Extended x, Extended y,
                                                      uint8_t windowType, TDesignWindow *owner, int32_t profSys,
                                                      int32_t colorId, const TGlassDescr &glass, uint8_t openingType)
{
    return WoodAlu(CreateFromContourOn(std::make_unique<TWAFrame>(), width, height, scale, x, y, windowType, owner,
                                       profSys, colorId, glass, openingType));
}

std::unique_ptr<TWAFrame> TWAFrame::CreateFromPoints(const TShapeContour &contour, double scale, uint8_t windowType,
                                                     TDesignWindow *owner, int32_t profSys, int32_t colorId)
{
    return WoodAlu(
        CreateFromPointsOn(std::make_unique<TWAFrame>(), contour, scale, windowType, owner, profSys, colorId));
}

std::unique_ptr<TWFrame> TWAFrame::MakeSash(TFrameKind kind, TPlane *opening, TOpeningType openingType,
                                            const QString &zt)
{
    // Passing this frame as the parent is what makes CreateSash hand the overlay colour on; scale,
    // profile system and colour id come from here too.
    return CreateSash(kind, opening, OwnerForm, this, Scale, ProfSysId, FrameColorId, openingType, zt);
}

std::unique_ptr<TImpost> TWAFrame::NewBarFromSaved(TSaveImpost &saved)
{
    // The saved flag alone decides the class: with BarFlag set the bar comes back as a split
    // impost, otherwise as a wood-aluminium bar, whatever else the record holds.
    if (saved.Flags & TSplitRecord::BarFlag)
        return TWSepImpost::CreateFromSaved(this, saved);
    return TWAImpost::CreateFromSaved(this, saved);
}

std::unique_ptr<TImpost> TWAFrame::NewBarByProfile(uint8_t profType, int32_t profSys, int32_t colorId)
{
    // The concrete type is kept until the return, since OverlayColor is set through it. An empty
    // frame colour leaves the bar with what CreateByProfile gave it.
    std::unique_ptr<TWAImpost> bar = TWAImpost::CreateByProfile(this, profType, profSys, colorId);
    // A bar added to a frame that has its overlay colour carries it, as its other bars do.
    if (!OverlayColor.isEmpty())
        bar->OverlayColor = OverlayColor;
    return bar;
}

std::unique_ptr<TImpost> TWAFrame::NewBarByProfileEx(uint8_t profType, int32_t openingType, int32_t profSys,
                                                     int32_t colorId, const QString &zt)
{
    return TWAImpost::CreateByProfileEx(this, profType, openingType, profSys, colorId, zt);
}

std::unique_ptr<TMainFrame> TWAFrame::NewEmptyFrame() const { return std::make_unique<TWAFrame>(); }

std::unique_ptr<TImpost> TWAFrame::CopyBar(const TImpost &bar) const
{
    // A split impost stays what it is; any other wooden bar becomes a wood-aluminium one.
    if (const TWImpost *wood = AsWooden(&bar); wood && !dynamic_cast<const TWSepImpost *>(wood)) {
        // The source is passed as a plain wooden bar, so its overlay colour is carried over
        // separately. It comes from the source bar, not from this frame; a source that is not
        // wood-aluminium has none to give.
        std::unique_ptr<TWAImpost> copy = TWAImpost::CreateCopy(*wood);
        if (const TWAImpost *wa = AsWoodAlu(&bar))
            copy->OverlayColor = wa->OverlayColor;
        return copy;
    }
    // Split imposts and bars that are not wooden end up here and are copied by the wooden frame's
    // rules.
    return TWFrame::CopyBar(bar);
}

// Unlike CopyBar, this does turn a split impost into a wood-aluminium bar. The colour is taken
// from this frame, not from the split one.
std::unique_ptr<TWImpost> TWAFrame::MakeJoinedImpost(const TWImpost &split) const
{
    std::unique_ptr<TWAImpost> bar = TWAImpost::CreateCopy(split);
    bar->OverlayColor = OverlayColor;
    return bar;
}

// Stores the colour for bars added later and overwrites it on the present ones, including any that
// had a different colour. An empty text is passed down in the same way and so clears them.
void TWAFrame::SetOverlayColor(const QString &text)
{
    OverlayColor = text;
    for (TImpost *bar : Bars)
        if (TWAImpost *wa = AsWoodAlu(bar))
            wa->OverlayColor = text;
    // The call recurses, so sashes within sashes get the colour as well. A sash of another
    // material is skipped together with everything below it.
    for (TMainFrame *sash : Sashes)
        if (TWAFrame *wa = AsWoodAluFrame(sash))
            wa->SetOverlayColor(text);
}

bool TWAFrame::StartVertImpost()
{
    // The base call comes first because InsertedBar is read after it. If it refuses to start, no
    // bar is touched and the refusal is passed on.
    if (!TWFrame::StartVertImpost())
        return false;
    if (TWAImpost *bar = AsWoodAlu(InsertedBar))
        bar->OverlayColor = OverlayColor;
    return true;
}

bool TWAFrame::StartHorImpost()
{
    if (!TWFrame::StartHorImpost())
        return false;
    // The new bar gets the frame's colour even when that is empty, unlike in NewBarByProfile.
    if (TWAImpost *bar = AsWoodAlu(InsertedBar))
        bar->OverlayColor = OverlayColor;
    return true;
}

// Leaves the list as it was passed in, so this frame contributes no merged bars; the cast merely
// marks the parameter as unused.
void TWAFrame::CollectCollinearBars(std::vector<std::unique_ptr<TDImpost>> &merged) { (void)merged; }

void TWAFrame::RestoreOwnBarFields(const TSaveFrame &saved)
{
    TWFrame::RestoreOwnBarFields(saved);
    // Runs after the base class has restored the bars' own fields. Bars without the pending mark
    // keep the overlay they have.
    for (TImpost *bar : Bars)
        if (TWAImpost *wa = AsWoodAlu(bar); wa && wa->ChooseOverlayPending) {
            // Clearing the mark makes the choice a one-time step, so a later call does not choose
            // again for the same bar.
            wa->SelectOverlay();
            wa->ChooseOverlayPending = false;
        }
}

void TWAFrame::SaveOwnToSvFrame(TBufData &extras) const
{
    TWFrame::SaveOwnToSvFrame(extras);
    // A frame with a parent writes no colour of its own, so the key appears in the extras of the
    // outermost frame.
    if (!ParentFrame)
        extras.SetString(OverlayColorKey, OverlayColor);
}

void TWAFrame::RebuiltFromSnapshot(const TSaveFrame &saved)
{
    // With empty extras the present colour stays. The key must be the one SaveOwnToSvFrame writes,
    // or the colour is lost between saving and rebuilding.
    if (!saved.Extras.isEmpty()) {
        const TBufData extras(saved.Extras);
        extras.GetString(OverlayColorKey, OverlayColor);
    }
    // Only the overlay ids are stored: their depths, angles and fixing counts are looked up again
    // before the lengths that depend on them.
    if (!ParentFrame) {
        // Both steps are limited to a frame without a parent, the same condition under which the
        // colour is saved.
        SelectOverlays();
        CalcOverlayLengths();
    }
}
