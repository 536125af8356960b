// A new sash inside an opening of its parent frame: its profile, its contour of sash bars moved
// in from the opening, and its ties to the parent's bars.
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Arcs.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/HardwareLookup.h"
#include "designer/model/bar/Impost.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/opening/Plane.h"
#include "designer/core/WoodColors.h"

#include <algorithm>

namespace {

// The sash profile: of the letter when one is given, else the list's default; narrowed by twice
// W2.
void LoadSashProfile(TMainFrame &sash, int32_t colorId, const QString &zt)
{
    // Without a lookup the profile stays as it was, but the colour and the narrowing below are
    // still taken from it.
    TProfileLookup *lookup = sash.OVBase;
    if (lookup) {
        // Positions the list; the caller ran the same check with its message already.
        lookup->CheckProfileCompat(sash.ProfSysId, 3, false, zt == QLatin1String("T"), colorId,
                                   static_cast<int32_t>(sash.OpeningType));
        // Only the first character of the letter counts, and it may be read only because the text
        // is known not to be empty here.
        if (zt.isEmpty())
            lookup->GetProfileParamsShort(sash.FrameProf);
        else
            lookup->GetProfileParams(sash.FrameProf, zt.at(0).toLatin1(), false, colorId);
    }
    // The sash takes the colour of the profile it got, which need not be the colour asked for.
    sash.FrameColorId = sash.FrameProf.COLOR_ID;
    // A GABAR of 70 with a W2 of 8 becomes 54. The subtraction works on the stored value, so it
    // must run once per loaded profile.
    sash.FrameProf.GABAR -= 2 * sash.FrameProf.W2;
}

// The parent bar a side of the opening lies on: the first bar holding both its vertices, else
// the side bar of its first vertex.
TImpost *ParentBarOf(const TMainFrame &parent, const TPlaneVertex &from, const TPlaneVertex &to)
{
    // Both corners are dereferenced, so the caller checks them for null first. Where several bars
    // hold both points, the list order decides.
    for (TImpost *bar : parent.Bars)
        if (bar->ContainsPoint(*from.Corner) && bar->ContainsPoint(*to.Corner))
            return bar;
    return from.SideBar;
}

// A sash bar along one offset side, arced when the side is.
std::unique_ptr<TImpost> SashBarOf(TMainFrame &sash, const TOffsetSide &side, int32_t colorId, const QString &zt)
{
    std::unique_ptr<TImpost> bar =
        sash.NewBarByProfileEx(3, static_cast<int32_t>(sash.OpeningType), sash.ProfSysId, colorId, zt);
    bar->Kind = TBarKind::SashBar;
    bar->Bound = 1;
    bar->Ends.JointKindB = bar->Ends.JointKindE = TJointKind::Welded;
    bar->b = side.Start;
    bar->e = side.End;
    bar->Mid = PntMidpoint(bar->b, bar->e);
    if (side.Arc) {
        // Radius, centre and middle are filled in before the polyline is made, because it is built
        // from this arc and the two ends already set above.
        bar->be = std::make_unique<TGeoArc>();
        bar->be->Radius = side.Radius;
        bar->be->Centre = side.Centre;
        bar->be->Middle = side.Middle;
        ArcMakePolyline(&bar->b, &bar->e, *bar->be, true);
        bar->Shape = TBarShape::Arc;
        bar->ArcMid = side.Middle;
    }
    return bar;
}

} // namespace

std::unique_ptr<TMainFrame> TMainFrame::CreateSash(TFrameKind kind, TPlane *opening, TDesignWindow *owner,
                                                   TMainFrame *parent, double scale, int32_t profSys, int32_t colorId,
                                                   TOpeningType openingType, const QString &zt)
{
    // The new sash belongs to the caller and is not yet in the parent's list of sashes while it is
    // being built.
    auto sash = std::make_unique<TMainFrame>();
    sash->InitSash(kind, opening, owner, parent, scale, profSys, colorId, openingType, zt);
    return sash;
}

void TMainFrame::InitSash(TFrameKind kind, TPlane *opening, TDesignWindow *owner, TMainFrame *parent, double scale,
                          int32_t profSys, int32_t colorId, TOpeningType openingType, const QString &zt)
{
    // Stays set for the whole build and is cleared on the last line, so an early return added in
    // between would leave the frame marked as building.
    Building = 1;
    // These ties come first: LoadSashProfile reads the profile system and the opening type, and
    // TakeParentGlass needs the parent. Neither the parent nor the opening may be null.
    ParentFrame = parent;
    ProfSysId = profSys;
    OpeningType = openingType;
    PaintedSides = parent->PaintedSides;
    WindowType = 3;
    LoadSashProfile(*this, colorId, zt);
    HingeSign = SashHingeSign(*parent);
    PaintText = parent->PaintText;
    PaintParam = parent->PaintParam;
    EditMode = parent->EditMode;
    Scale = scale;
    ToolActive = 0;
    // The sash keeps its own copy of the opening; FitSashToPlane later fits the contour to this
    // copy.
    OwnPlane = TPlane::CreateCopy(*opening);
    KindCode = kind;
    SetOwnerForm(owner);
    HandleMode = 0;
    OpeningShape = opening->ShapeKind();
    // Without an owner window the bead and hardware ids are not taken over and no kit is chosen
    // here.
    if (owner) {
        BeadId = parent->BeadId;
        BeadStyleId = parent->BeadStyleId;
        BeadResId = parent->BeadResId;
        FurSysId = parent->FurSysId;
        SubFurId = parent->SubFurId;
        ChooseCommonKit();
    }

    int32_t orientation = 0;
    const std::vector<TOffsetSide> sides = BuildOffsetContour(opening, orientation);
    const QList<TPlaneVertex> &vertices = opening->Vertices;
    std::vector<std::unique_ptr<TImpost>> made;
    // Sides and vertices are paired by index: side i runs from vertex i to the next one. With four
    // vertices, side 3 runs from vertex 3 back to vertex 0. Sides beyond the vertex count get no
    // links and no parent bar.
    for (size_t i = 0; i < sides.size(); ++i) {
        std::unique_ptr<TImpost> bar = SashBarOf(*this, sides[i], colorId, zt);
        if (static_cast<qsizetype>(i) < vertices.size()) {
            const TPlaneVertex &from = vertices[qsizetype(i)];
            const TPlaneVertex &to = vertices[(qsizetype(i) + 1) % vertices.size()];
            // The links are pointers, not copies of the points. FitSashToPlane compares them with
            // the opening's corners to find the side a bar came from.
            bar->Links.LinkB = from.Corner;
            bar->Links.LinkE = to.Corner;
            if (TImpost *parentBar = from.Corner && to.Corner ? ParentBarOf(*parent, from, to) : nullptr) {
                // The tie is kept on both sides: AddSashImpost searches SashBars, while the cover
                // strip tests read ParentBars. The raw pointer stays good because only the owning
                // pointer moves afterwards, not the bar.
                parentBar->SashBars.append(bar.get());
                bar->ParentBars.append(parentBar);
            }
        }
        made.push_back(std::move(bar));
    }
    // Turned only after the links are set, since the pairing above relies on the order of the
    // sides. Just the sequence of the bars changes here, not their ends.
    if (orientation == 1)
        std::reverse(made.begin(), made.end());
    std::vector<TImpost *> ring;
    for (std::unique_ptr<TImpost> &bar : made)
        ring.push_back(Bars.append(std::move(bar)));
    LinkRing(ring);
    // A second pass, so that the whole ring is linked before any axis is set.
    for (TImpost *bar : ring) {
        bar->SetAxis(bar->b, bar->e);
        RefreshListItem(*bar);
    }
    RebuildPlanes();
    TakeParentGlass();
    RefreshOwnerWindow();
    ApplyKitDescription();
    BuildFurniture();
    if (FurDM) {
        const char material = GetMaterialCode();
        // Only material 'W' takes the parent's wood colours; any other material passes a default
        // set.
        const TWoodColors colors = material == 'W' ? parent->GetWoodColors() : TWoodColors();
        OverlayColorId = FurDM->GetOverlayColor(&SettingsBlock, FrameColorId, material, colors,
                                                static_cast<char>(FrameProf.ZT), PaintText);
    }
    SortImposts();
    // One above the highest number found: after 3 comes 4.
    SashNumber = GetMaxSashNumber() + 1;
    Building = 0;
}

void TMainFrame::RefreshListItem(TImpost &bar)
{
    if (!bar.ListItem)
        return;
    bar.ListItem->SetCaption(bar.GetCaption());
    QStringList subItems = bar.ListItem->SubItems();
    // Entry 0 is written below, so it must exist; further entries keep their text.
    if (subItems.isEmpty())
        subItems.append(QString());
    TProfileRecord scratch; // the lookup copies the described profile into it
    subItems[0] = FrameProf.ID != -1 && OVBase ? OVBase->GetProfDescr(FrameProf.ID, scratch) : QStringLiteral("-");
    bar.ListItem->SetSubItems(subItems);
}

void TMainFrame::TakeParentGlass()
{
    // The tests run in this order because each one makes the next dereference possible.
    if (!ParentFrame || !OwnPlane || OwnPlane->Vertices.isEmpty() || !OwnPlane->Vertices[0].Corner)
        return;
    const TGlassDescr *parentGlass = ParentFrame->GetPlaneGlass(OwnPlane->Vertices[0].Corner);
    if (!parentGlass)
        return;
    // Works on a copy, so choosing the sash's bead leaves the parent's glass as it is.
    TGlassDescr glass = *parentGlass;
    // When no bead is found the copy is unchanged, the frame keeps its bead ids, and the glass is
    // still set below.
    if (SelectBeadForGlass(glass)) {
        BeadId = glass.IdShtp;
        BeadResId = glass.IdShtpRes;
    }
    SetGlassForAll(glass);
}
