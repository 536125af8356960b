// The wooden frame's constructors: the plain frame's bodies with wooden bars and sashes, then
// the corner joints of wood.
#include "designer/model/wood/WFrame.h"

#include "designer/model/bar/Impost.h"
#include "designer/model/wood/WImpost.h"
#include "designer/model/wood/WSepImpost.h"

namespace {

// The frame a plain body returned, back as the wooden frame it was made as.
std::unique_ptr<TWFrame> Wooden(std::unique_ptr<TMainFrame> frame)
{
    // The cast is unchecked, so it holds only for a frame that was created as a TWFrame. Ownership
    // passes straight through, and a null frame stays null.
    return std::unique_ptr<TWFrame>(static_cast<TWFrame *>(frame.release()));
}

void SetEveryAxis(TMainFrame &frame)
{
    for (TImpost *bar : frame.Bars)
        bar->SetAxis(bar->b, bar->e);
}

} // namespace

std::unique_ptr<TWFrame> TWFrame::CreateRect(double width, double height, const QString &templateFile,
                                             TSaveFrame *saved, TDesignWindow *owner, TMainFrame *parent,
                                             const QString &marking, uint8_t flag)
{
    std::unique_ptr<TWFrame> frame = Wooden(
        CreateRectOn(std::make_unique<TWFrame>(), width, height, templateFile, saved, owner, parent, marking, flag));
    // A failed build is passed on as null before FinishRect could touch it.
    if (!frame)
        return nullptr;
    frame->FinishRect();
    return frame;
}

void TWFrame::FinishRect()
{
    // The joints are set before the axes, and the openings are rebuilt last, from bars that are
    // already placed.
    SetInitialJoints();
    SetEveryAxis(*this);
    RebuildPlanes();
}

std::unique_ptr<TWFrame> TWFrame::CreateSash(TFrameKind kind, TPlane *opening, TDesignWindow *owner, TMainFrame *parent,
                                             double scale, int32_t profSys, int32_t colorId, TOpeningType openingType,
                                             const QString &zt)
{
    auto sash = std::make_unique<TWFrame>();
    sash->BuildSash(kind, opening, owner, parent, scale, profSys, colorId, openingType, zt);
    return sash;
}

void TWFrame::BuildSash(TFrameKind kind, TPlane *opening, TDesignWindow *owner, TMainFrame *parent, double scale,
                        int32_t profSys, int32_t colorId, TOpeningType openingType, const QString &zt)
{
    InitSash(kind, opening, owner, parent, scale, profSys, colorId, openingType, zt);
    // The colours are taken over from the parent; a sash without one keeps the set it was
    // constructed with.
    if (parent)
        SetWoodColors(parent->GetWoodColors());
    SetInitialJoints();
    // Has to follow SetInitialJoints, because it also fills in the ends that are still without a
    // kind.
    SetSashCornerKinds();
    SetEveryAxis(*this);
    RebuildPlanes();
}

std::unique_ptr<TWFrame> TWFrame::MakeSash(TFrameKind kind, TPlane *opening, TOpeningType openingType,
                                           const QString &zt)
{
    // This frame becomes the parent, so the sash shares its scale, profile system and colour, and
    // BuildSash copies its wood colours as well.
    return CreateSash(kind, opening, OwnerForm, this, Scale, ProfSysId, FrameColorId, openingType, zt);
}

std::unique_ptr<TWFrame> TWFrame::CreateFromContour(double width, double height, double scale, Extended x, Extended y,
                                                    uint8_t windowType, TDesignWindow *owner, int32_t profSys,
                                                    int32_t colorId, const TGlassDescr &glass, uint8_t openingType)
{
    // FinishRect is not called on this path; the joints of contour bars are the business of
    // ContourBarsLinked.
    return Wooden(CreateFromContourOn(std::make_unique<TWFrame>(), width, height, scale, x, y, windowType, owner,
                                      profSys, colorId, glass, openingType));
}

std::unique_ptr<TWFrame> TWFrame::CreateFromPoints(const TShapeContour &contour, double scale, uint8_t windowType,
                                                   TDesignWindow *owner, int32_t profSys, int32_t colorId)
{
    return Wooden(CreateFromPointsOn(std::make_unique<TWFrame>(), contour, scale, windowType, owner, profSys, colorId));
}

// Defined here and not in the header, where TWImpost is only declared: destroying the unique_ptr
// elements of CutBarCopies needs the complete type.
TWFrame::~TWFrame() = default;

std::unique_ptr<TImpost> TWFrame::NewBarFromSaved(TSaveImpost &saved)
{
    // The saved flag alone decides the class, so a split impost comes back with its split data and
    // not as a plain wooden bar.
    if (saved.Flags & TSplitRecord::BarFlag)
        return TWSepImpost::CreateFromSaved(this, saved);
    return TWImpost::CreateFromSaved(this, saved);
}

std::unique_ptr<TImpost> TWFrame::NewBarByProfile(uint8_t profType, int32_t profSys, int32_t colorId)
{
    return TWImpost::CreateByProfile(this, profType, profSys, colorId);
}

std::unique_ptr<TImpost> TWFrame::NewBarByProfileEx(uint8_t profType, int32_t openingType, int32_t profSys,
                                                    int32_t colorId, const QString &zt)
{
    return TWImpost::CreateByProfileEx(this, profType, openingType, profSys, colorId, zt);
}

// The frame is only default-constructed; none of the joint, axis or opening steps of the Create
// functions have run on it.
std::unique_ptr<TMainFrame> TWFrame::NewEmptyFrame() const { return std::make_unique<TWFrame>(); }

std::unique_ptr<TImpost> TWFrame::CopyBar(const TImpost &bar) const
{
    // The wooden copy is tried first; a bar that is not wooden falls back to the plain frame's
    // copying.
    if (const TWImpost *wood = AsWooden(&bar))
        return TWImpost::CreateCopy(*wood);
    return TMainFrame::CopyBar(bar);
}

void TWFrame::ContourBarsLinked()
{
    // A contour bar starts as a lug and ends as a pin until the rules below decide.
    for (TImpost *bar : Bars) {
        // Where one bar's end meets the next one's begin, a pin thus meets a lug. The assignment
        // replaces the whole flag word, so earlier bits are lost.
        bar->Ends.JointKindB = bar->Ends.JointKindE = TJointKind::Mechanical;
        bar->Ends.JointB.Flags = WoodJoint::Lug;
        bar->Ends.JointE.Flags = WoodJoint::Pin;
    }
    // Runs after the loop, since the loop would otherwise overwrite the joints decided here.
    SetInitialJoints();
}

void TWFrame::FinishNewOuterFrame()
{
    // Joints and bar order are settled before the profiles are chosen, and the recalculation comes
    // last so that it works with those profiles. Both arguments are false: nothing is reselected
    // and no stored choice is kept.
    FixBottomTopFrameJoints();
    SortImposts();
    SelectImpostProfile(false, false);
    RunOwnRecalcHandler();
}
