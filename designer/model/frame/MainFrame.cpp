/*
 * Holds the life cycle and shared state of a frame in the tree of an outer frame and its sashes.
 * Edits anywhere in the tree reach the root through SetModified, which restarts a single-shot
 * style delay on the root's timer and marks the windows concerned. The other methods query the
 * contour formed by the bars, bind data modules and profile, and keep settings and additional
 * items in step with the frame.
 */
#include "designer/model/frame/MainFrame.h"

#include "designer/core/ProfileLookup.h"
#include "designer/core/SystemParams.h"
#include "designer/geometry/Points.h"
#include "designer/model/AdditionalItems.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/MainWindowLink.h"
#include "designer/model/opening/Plane.h"
#include "designer/model/dimension/SizeLine.h"
#include "designer/model/opening/VentValve.h"
#include "platform/ui/Application.h"

TMainFrame::TMainFrame()
{
    SetDataModules(nullptr);
    OwnNet = MN_SHTULP == 0 ? 1 : 0;
    SubProf.ID = -1;
    RecalcTimer = std::make_unique<QTimer>();
    // Each new mark restarts this delay, so a run of edits less than half a second apart leads to
    // one recalculation after the last of them.
    RecalcTimer->setInterval(500);
    // An exception of the recalculation goes to the exception box; the program goes on.
    QObject::connect(RecalcTimer.get(), &QTimer::timeout, [this] { vh::ui::runGuarded([this] { OnRecalcTimer(); }); });
    ClearSettingsBlock(&SettingsBlock);
}

TMainFrame::~TMainFrame()
{
    // Set before anything is released: a SetModified call made during the teardown then returns at
    // once and does not reach the timer, which is gone after the next line.
    Destroying = 1;
    RecalcTimer.reset();
    InsertedBar = nullptr;
    InsertedBarHolder.reset();
    // In this order, so that a bar that goes finds the lines, valves, sashes and bars it is
    // unlinked from still in place or already gone, never half destroyed.
    SizeLines.clear();
    VentValves.clear();
    Planes.clear();
    OuterPlanes.clear();
    OwnPlane.reset();
    Sashes.clear();
    Bars.clear();
    // The window forgets the frame, unless the whole program is going.
    if (OwnerForm && !MainFormClosing())
        OwnerForm->RemoveFrame(this);
}

TImpost *TMainFrame::FindCrossingImpost(const TImpost *bar, bool atBegin) const
{
    for (TImpost *x : Bars) {
        if (x->IsDecor || !bar->IsCornerNeighbourOf(x))
            continue;
        const int touch = bar->EndTouchedBy(x);
        if (touch == 0)
            continue;
        const TBarLinks &l = x->Links;
        // The end asked for does not matter when x has one and the same link as B1 and E2, or as
        // B2 and E1, and bar is its B1 or B2. Otherwise a touch at the begin (1) counts only with
        // atBegin, and one at the end (2) only without it.
        const bool bothSides = (l.NeighbourB1 == l.NeighbourE2 || l.NeighbourB2 == l.NeighbourE1) &&
                               (l.NeighbourB1 == bar || l.NeighbourB2 == bar);
        if (bothSides || (touch == 1 && atBegin) || (touch == 2 && !atBegin))
            return x;
    }
    return nullptr;
}

TContour TMainFrame::CollectOuterPoints() const
{
    TContour contour;
    for (const TImpost *bar : Bars) {
        if (bar->Kind == TBarKind::Impost)
            continue;
        TPrimInf seg;
        seg.Start = bar->b;
        seg.End = bar->e;
        // Without its be data an arc bar goes in with just its two end points and the default
        // segment kind.
        if (bar->IsArc() && bar->be) {
            seg.Kind = 1;
            seg.Radius = static_cast<double>(bar->be->Radius);
            seg.Centre = bar->be->Centre;
            seg.Middle = bar->be->Middle;
        }
        contour.Segs.push_back(seg);
    }
    if (!contour.Segs.empty())
        ChainContour(&contour);
    return contour;
}

bool TMainFrame::ContainsPoint(TGeoPoint p) const
{
    // The contour is built from the bars on each call, so the answer follows bar edits without a
    // cache to refresh. A frame with no contour bars contains no point.
    const TContour contour = CollectOuterPoints();
    return !contour.Segs.empty() && ContourToRegion(&contour).contains(PntToTPoint(p));
}

TMainFrame *GetRootFrame(TMainFrame *frame)
{
    while (frame->ParentFrame)
        frame = frame->ParentFrame;
    return frame;
}

void TMainFrame::SetModified(bool modified)
{
    if (Destroying)
        return;
    if (ParentFrame) {
        // The root is given true whatever the argument was; the flag is cleared by a call on the
        // root itself.
        GetRootFrame(this)->SetModified(true);
        return;
    }
    if (modified)
        RecalcTimer->start(); // restarts the count of a running timer
    Modified = modified ? 1 : 0;
    TDesignWindow *active = GetActiveForm();
    if (!active || Building)
        return;
    active->SetModified(true);
    active->SetBlockModified();
    // The active window may be the block window the construction is shown in, so the owning window
    // is marked separately, but not twice when they are the same.
    if (OwnerForm && OwnerForm != active) {
        OwnerForm->SetModified(true);
        OwnerForm->SetBlockModified();
    }
}

void TMainFrame::RemoveAdditionalItems()
{
    for (TMainFrame *sash : Sashes)
        sash->RemoveAdditionalItems();
    if (!AdditionalItems)
        return;
    // An id of -1 means that there is no item. Resetting it after the deletion keeps a second call
    // from deleting the same item again.
    for (int32_t *id : {&MosNetItemId, &SubProfItemId}) {
        if (*id != -1)
            AdditionalItems->DeleteItem(*id);
        *id = -1;
    }
    for (TVentValve *valve : VentValves) {
        if (valve->DopId != -1)
            AdditionalItems->DeleteItem(valve->DopId);
        valve->DopId = -1;
    }
}

void TMainFrame::SetSettingsBlock(const TFurGrpHE *block)
{
    if (!block || *block == SettingsBlock)
        return;
    SettingsBlock = *block;
    // FurGroup points into this frame's own copy, so later changes to the caller's block do not
    // reach it. It stays null until a block that differs from the cleared one arrives.
    FurGroup = &SettingsBlock;
}

TFurGrpHE *ClearSettingsBlock(TFurGrpHE *block)
{
    *block = {};
    return block;
}

void TMainFrame::UpdateNeighbourJoints(TImpost *bar)
{
    for (TImpost *x : Bars)
        if (x != bar && x->Kind == TBarKind::Impost && AreNotMutualNeighbours(bar, x) && bar->HasCornersOf(x))
            x->RestoreManualCorners();
}

void TMainFrame::SetOwnerForm(TDesignWindow *form)
{
    if (form == OwnerForm)
        return;
    OwnerForm = form;
    // Only this frame's own lines are moved; the sashes are not visited.
    for (TSizeLine *line : SizeLines)
        line->SetForm(form);
}

void TMainFrame::SetDataModules(const TDataModuleSet *set)
{
    const TDataModuleSet given = set ? *set : TDataModuleSet{};
    // The choice is made per member: a set naming just ColorDM supplies that one, and the other
    // three come from the global modules.
    OVBase = given.OVBase ? given.OVBase : GlobalDataModules.OVBase;
    FurDM = given.FurDM ? given.FurDM : GlobalDataModules.FurDM;
    ColorDM = given.ColorDM ? given.ColorDM : GlobalDataModules.ColorDM;
    WoodDM = given.WoodDM ? given.WoodDM : GlobalDataModules.WoodDM;
    ModuleTag = given.Tag;
}

void TMainFrame::SetFrameProfile(int32_t profId, uint8_t windowType)
{
    WindowType = windowType;
    if (OVBase)
        OVBase->GetProfDescr(profId, FrameProf);
    FrameColorId = FrameProf.COLOR_ID;
    if (ParentFrame)
        HingeSign = SashHingeSign(*ParentFrame);
    // With GABAR 70 and W2 20, an L section leaves 50 and any other letter leaves 30.
    FrameProf.GABAR -= (FrameProf.ZT == 'L' ? 1 : 2) * FrameProf.W2;
}
