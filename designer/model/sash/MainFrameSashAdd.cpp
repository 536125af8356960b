// Putting a sash into the selected opening of a frame, and the horizontal impost of a door leaf.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Lines.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/edit/ImpostProfType.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"

TMainFrame *TMainFrame::AddSash(TFrameKind kind, TOpeningType openingType, const QString &zt, uint8_t check)
{
    TPlane *plane = GetOwnSelectedPlane();
    if (!plane)
        return nullptr;
    // Read before the inner bars are removed and written to the sash after its creation, replacing
    // the shape InitSash read from the opening afterwards.
    const uint8_t shape = plane->ShapeKind();
    TMainFrame *partner = nullptr;
    // Only stulp kinds look for a partner leaf. The strip and the partner are found together or
    // not at all, so testing one of them is enough.
    TImpost *strip =
        IsStulpKind(kind) ? FindNeighbourSash(nullptr, plane, kind == TFrameKind::StulpR, partner) : nullptr;
    // The second leaf follows its partner's opening type, whatever the caller asked for. This must
    // precede the profile check and the creation, which both use the type.
    if (strip)
        openingType = partner->OpeningType;
    if (plane->HasInnerBars()) {
        // The bars are collected first and destroyed afterwards, so the search never runs over
        // bars that are already gone.
        QList<TImpost *> inner;
        plane->CollectInnerBars(nullptr, inner);
        for (TImpost *bar : inner)
            Bars.take(bar).reset();
    }
    // A check of 0 skips the test, as does a missing profile lookup.
    if (check != 0 && OVBase &&
        !OVBase->CheckProfileCompat(ProfSysId, 3, true, zt == QLatin1String("T"), FrameColorId,
                                    static_cast<int32_t>(openingType)))
        return nullptr;
    std::unique_ptr<TMainFrame> made =
        CreateSash(kind, plane, OwnerForm, this, Scale, ProfSysId, FrameColorId, openingType, zt);
    // Set after creation, because InitSash may choose a kit itself and the partner's kit name has
    // to stand.
    if (partner)
        made->KitName = partner->KitName;
    made->OpeningShape = shape;
    made->SetEditMode(EditMode);
    // The list takes ownership; the plain pointer remains usable for the caller.
    TMainFrame *sash = Sashes.append(std::move(made));
    ResetFrameJoints();
    if (strip) {
        // The profile is replaced first; connectors, axis and the frame's bars are then worked out
        // again for it.
        strip->ReplaceProfile(ProfSysId, FrameColorId, 6, false);
        strip->ConnectorArticles();
        strip->SetAxis(strip->b, strip->e);
        RecalcBars();
    }
    if (OwnerForm)
        OwnerForm->SetCurrentFrame(this);
    TMainFrame *root = GetRootFrame(this);
    // The root takes the highest type among its direct sashes, so this waits until the new sash is
    // in the list.
    root->OpeningType = root->GetMaxOpeningType();
    return sash;
}

void TMainFrame::AddSashImpost(TImpost *parentBar, double height, const TGlassDescr &glass)
{
    // The bottom bar of a rectangular sash; a sash of fewer bars (a two-vertex arch) has none.
    TImpost *bottom = KindCode == TFrameKind::Outer ? nullptr : Bars.value(2);
    if (!bottom)
        return;
    // Uses the tie InitSash made: the parent bar is the one whose SashBars hold this bottom bar.
    if (!parentBar && ParentFrame)
        for (TImpost *bar : ParentFrame->Bars)
            if (bar->SashBars.contains(bottom)) {
                parentBar = bar;
                break;
            }
    // A single impost is moved to the new height rather than joined by a second one. With two or
    // more the method does nothing.
    TImpost *existing = nullptr;
    int imposts = 0;
    for (TImpost *bar : Bars)
        if (bar->Kind == TBarKind::Impost) {
            ++imposts;
            existing = bar;
        }
    if (!parentBar || imposts > 1)
        return;

    // The height is measured from the parent bar's side that faces the sash.
    TGeoPoint level;
    // The height is in millimetres and is divided by the scale: 900 at a scale of 10 is 90 drawing
    // units. Both sides run from begin to end, so the same turned normal is added on one side and
    // subtracted on the other.
    if (parentBar->SideOfAxis(bottom->b) == 1) {
        const TGeoPoint normal = VecTurnedCw(UnitVector(parentBar->b1, parentBar->e2));
        level = PntAdd(parentBar->b1, PntScale(normal, height / Scale));
    } else {
        const TGeoPoint normal = VecTurnedCw(UnitVector(parentBar->b2, parentBar->e1));
        level = PntSub(parentBar->b2, PntScale(normal, height / Scale));
    }

    std::unique_ptr<TImpost> made;
    TImpost *impost = existing;
    if (impost) {
        // A reused impost is first taken off its old neighbours, otherwise they would still list
        // it after it is attached to the bars found below.
        for (TImpost *nb : {impost->Links.NeighbourB, impost->Links.NeighbourE})
            if (nb)
                nb->RemoveAbutting(impost);
    } else {
        // A bar of the frame's own material, of the type a new impost of this sash takes.
        made = NewBarByProfile(static_cast<uint8_t>(NewImpostProfType(*this)), ProfSysId, FrameColorId);
        impost = made.get();
    }
    // Only the Y of the level counts; the line through it is horizontal.
    const TGeoPoint from{bottom->Mid.X, level.Y};
    const TGeoLine line = LineByPoints(from, PntAdd(from, TGeoPoint{1, 0}));
    bool first = true;
    // Bars whose ends differ by at most 2 units in Y count as horizontal and are passed over. The
    // first bar crossed in list order gives the begin, so the begin need not be the left end.
    for (TImpost *bar : Bars) {
        TGeoPoint cross;
        if (bar == impost || GeoAbs(bar->b.Y - bar->e.Y) <= 2 || !SegLineCross(line, bar->b1, bar->e2, cross))
            continue;
        if (first) {
            impost->b = cross;
            impost->Links.NeighbourB = bar;
            first = false;
        } else {
            impost->e = cross;
            impost->Links.NeighbourE = bar;
        }
        bar->Links.Abutting.append(impost);
    }
    // Each side is judged from the impost's opposite end, so both ends must be set before this.
    if (impost->Links.NeighbourB)
        impost->Links.NbSideB = impost->Links.NeighbourB->SideOfAxis(impost->e);
    if (impost->Links.NeighbourE)
        impost->Links.NbSideE = impost->Links.NeighbourE->SideOfAxis(impost->b);
    impost->Ends.JointKindB = impost->Ends.JointKindE = TJointKind::Mechanical;
    impost->Ends.JointB.Flags = impost->Ends.JointE.Flags = 3;
    impost->Inserted = 1;
    impost->ConnectorArticles();
    impost->SetAxis(impost->b, impost->e);
    // Only a new impost is appended, and before the planes are rebuilt; a reused one is already in
    // the list.
    if (made)
        Bars.append(std::move(made));
    RebuildPlanes();
    SortImposts();
    // The filling is set only if the leaf now has at least two openings, which also makes index 1
    // valid.
    if (Planes.size() > 1) {
        TGlassDescr filling = glass;
        if (SelectBeadForGlass(filling)) {
            BeadId = filling.IdShtp;
            BeadResId = filling.IdShtpRes;
        }
        // Y grows downwards. With the impost at 300 and the corner at 500, Planes[0] lies below it
        // and takes the filling; with the corner at 0, Planes[1] takes it.
        TPlane *target = impost->b.Y < Planes[0]->CornerAt(0).Y ? Planes[0] : Planes[1];
        target->SetGlassDescr(filling);
    }
    RefreshOwnerWindow();
}
