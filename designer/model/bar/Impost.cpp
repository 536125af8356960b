/*
 * Builds a bar in four ways (a new one by profile, one with an opening type and section letter, a
 * copy, one from a saved record) and takes it down again. Each constructor first resets the fields
 * and binds the shared reference data, then binds the owner frame, whose lookups replace the
 * shared ones. The profile is read next, and only after it the row in the element list and the
 * drawing widths, because both depend on it. The widths combine the millimetre profile with the
 * owner's scale and are refreshed when that scale changes.
 */
#include "designer/model/bar/Impost.h"

#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Arcs.h"
#include "designer/util/BufData.h"
#include "designer/util/DescrUtils.h"
#include "designer/geometry/Lines.h"
#include "designer/util/MessageUtils.h"
#include "designer/geometry/Points.h"
#include "designer/model/DataModules.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/dimension/Fittings.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/model/MainWindowLink.h"
#include "libs/designreader/SvFrame.h"
#include "platform/ui/MessageBox.h"

namespace {

const QString NoCompatListText =
    QStringLiteral("Для выбранной системы профиля не заполнен список совместимости для импостов и перемычек!");

// Copies only radius, centre and middle; the polyline is made anew between the given end points,
// so the new arc ends on the points of the bar it is made for. The caller passes the centre so
// that outline arcs can share that of the axis arc.
std::unique_ptr<TGeoArc> CopyArcThrough(const TGeoArc &source, TGeoPoint centre, const TGeoPoint *start,
                                        const TGeoPoint *end)
{
    auto arc = std::make_unique<TGeoArc>();
    arc->Radius = source.Radius;
    arc->Centre = centre;
    arc->Middle = source.Middle;
    ArcMakePolyline(start, end, *arc, true);
    return arc;
}

} // namespace

std::unique_ptr<TImpost> TImpost::CreateByProfile(TMainFrame *owner, uint8_t profType, int32_t profSys,
                                                  int32_t colorId)
{
    // The constructors are protected, so std::make_unique cannot reach them and the pointer is
    // wrapped by hand.
    return std::unique_ptr<TImpost>(new TImpost(owner, profType, profSys, colorId));
}

std::unique_ptr<TImpost> TImpost::CreateByProfileEx(TMainFrame *owner, uint8_t profType, int32_t openingType,
                                                    int32_t profSys, int32_t colorId, const QString &zt)
{
    return std::unique_ptr<TImpost>(new TImpost(owner, profType, openingType, profSys, colorId, zt));
}

std::unique_ptr<TImpost> TImpost::CreateCopy(const TImpost &source)
{
    return std::unique_ptr<TImpost>(new TImpost(&source));
}

std::unique_ptr<TImpost> TImpost::CreateFromSaved(TMainFrame *owner, TSaveImpost &saved)
{
    return std::unique_ptr<TImpost>(new TImpost(owner, saved));
}

TImpost::TImpost()
{
    InitFields();
}

TImpost::TImpost(TMainFrame *owner, uint8_t profType, int32_t profSys, int32_t colorId)
{
    InitFields();
    ProfSys = profSys;
    BindOwner(owner);
    // Without an owner the caller has opened the compatibility list.
    bool hasRows = true;
    if (owner) {
        hasRows = OVBase && OVBase->GetCompatProfile(profSys, profType, true, false, -1, colorId,
                                                     static_cast<int32_t>(owner->OpeningType));
        if (!hasRows)
            ShowMsg(NoCompatListText, vh::ui::MbOk);
    }
    // Without compatible rows Prof keeps its defaults, and the bar is still made with them.
    if (hasRows && OVBase)
        OVBase->GetProfileParamsShort(Prof);
    ProfId = Prof.ID;
    ProfColor = Prof.COLOR_ID;
    ProfType = profType;
    if (owner)
        ApplyParamString(owner->PaintText, owner->PaintParam);
    // The row's profile text is looked up by ProfId through the bound owner, so both must be set
    // by now.
    AddOrUpdateListItem();
    Pointer.SetGrabbed(false);
    WidthFromProfile();
    Mid = PntMidpoint(b, e);
}

TImpost::TImpost(TMainFrame *owner, uint8_t profType, int32_t openingType, int32_t profSys, int32_t colorId,
                 const QString &zt)
{
    InitFields();
    ProfSys = profSys;
    // The check runs on the application's reference data, before the owner is bound.
    TProfileLookup *lookup = OVBase;
    const bool hasRows = lookup && lookup->GetCompatProfile(profSys, profType, true, false, -1, colorId, openingType);
    if (!hasRows)
        ShowMsg(NoCompatListText, vh::ui::MbOk);
    // Binding may replace OVBase with the owner's lookup. The parameters below are therefore read
    // through the local pointer, the same object whose compatibility list was just filled.
    BindOwner(owner);
    if (hasRows) {
        // Only the first character of zt is used: "TL" asks for the same section as "T".
        if (zt.isEmpty())
            lookup->GetProfileParamsShort(Prof);
        else
            lookup->GetProfileParams(Prof, zt.at(0).toLatin1(), false, -1);
    }
    ProfId = Prof.ID;
    ProfColor = Prof.COLOR_ID;
    ProfType = profType;
    AddOrUpdateListItem();
    Pointer.SetGrabbed(false);
    if (owner)
        ApplyParamString(owner->PaintText, owner->PaintParam);
    WidthFromProfile();
    Mid = PntMidpoint(b, e);
}

TImpost::TImpost(const TImpost *source)
{
    InitFields();
    const TImpost &src = *source;
    b = src.b;
    e = src.e;
    Mid = src.Mid;
    b1 = src.b1;
    b2 = src.b2;
    e1 = src.e1;
    e2 = src.e2;
    OverlapB2 = src.OverlapB2;
    OverlapE1 = src.OverlapE1;
    OverlapB1 = src.OverlapB1;
    OverlapE2 = src.OverlapE2;
    HandlePnt = src.HandlePnt;
    // A source switched off only by its frame gives a copy that carries the exclusion in its own
    // flag.
    Excluded = src.IsExcluded() ? 1 : 0;
    Links.LinkB = src.Links.LinkB;
    Links.LinkE = src.Links.LinkE;
    Shape = src.Shape;
    PosFlags = src.PosFlags;
    Kind = src.Kind;
    ProfType = src.ProfType;
    Ends.JointKindB = src.Ends.JointKindB;
    Ends.JointKindE = src.Ends.JointKindE;
    Ends.JointB = src.Ends.JointB;
    Ends.JointE = src.Ends.JointE;
    Links.NbSideB = src.Links.NbSideB;
    Links.NbSideE = src.Links.NbSideE;
    ProfSys = src.ProfSys;
    ProfId = src.ProfId;
    ProfColor = src.ProfColor;
    HandleH = src.HandleH;
    ColorText = src.ColorText;
    ColorMode = src.ColorMode;
    GlassB1.Assign(src.GlassB1);
    GlassB2.Assign(src.GlassB2);
    GlassE1.Assign(src.GlassE1);
    GlassE2.Assign(src.GlassE2);
    // The copy is drawn at the source's scale until the owner gives another.
    Scale = src.Scale;

    BindOwner(src.Owner);
    // The profile is read again instead of being copied from the source, whose GABAR has already
    // lost its overlap; WidthFromProfile below would take the overlap off a second time.
    if (OVBase)
        OVBase->GetProfDescr(ProfId, Prof);
    // Comes after the profile is read, because it overwrites Prof.ID and Prof.ZT.
    if (src.LineOnly)
        SetLineOnly(true);
    if (IsArc() && src.be) {
        // The end points passed are the copy's own. The outline arcs take the centre of the new
        // axis arc, so all three are concentric.
        be = CopyArcThrough(*src.be, src.be->Centre, &b, &e);
        if (src.b1e2)
            b1e2 = CopyArcThrough(*src.b1e2, be->Centre, &b1, &e2);
        if (src.e1b2)
            e1b2 = CopyArcThrough(*src.e1b2, be->Centre, &e1, &b2);
    }
    if (!LineOnly)
        AddOrUpdateListItem();
    Pointer.SetGrabbed(false);
    // Only this bar's side of the links is set here; these assignments do not enter the copy in
    // the neighbours' own lists.
    Links.NeighbourB = src.Links.NeighbourB;
    Links.NeighbourE = src.Links.NeighbourE;
    Links.Abutting = src.Links.Abutting;
    SashBars = src.SashBars;
    ParentBars = src.ParentBars;
    if (LineOnly)
        MeasureLineWidth();
    else
        WidthFromProfile();
    CopyMarkersFrom(src);
    Bound = 1;
}

TImpost::TImpost(TMainFrame *owner, TSaveImpost &saved)
{
    InitFields();
    // The record stores its points in PointByIndex order. Renumbering that method would put the
    // points of existing records in the wrong places.
    for (int i = 0; i < 12; ++i)
        *PointByIndex(i) = saved.Points[i];
    Shape = static_cast<TBarShape>(saved.Shape);
    PosFlags = saved.PosFlags;
    Kind = static_cast<TBarKind>(saved.Kind);
    ProfType = saved.ProfType;
    Ends.JointKindB = static_cast<TJointKind>(saved.JointKindB);
    Ends.JointKindE = static_cast<TJointKind>(saved.JointKindE);
    Ends.JointB = saved.JointB;
    Ends.JointE = saved.JointE;
    Links.NbSideB = saved.NbSideB;
    Links.NbSideE = saved.NbSideE;
    // System 3 was merged into system 2.
    if (saved.ProfSys == 3)
        saved.ProfSys = 2;
    ProfSys = saved.ProfSys;
    ProfId = saved.ProfId;
    ProfColor = saved.ColorId;
    HandleH = saved.HandleH;
    if (saved.Flags & TSaveImpost::LineOnlyFlag)
        SetLineOnly(true);
    if (saved.Flags & TSaveImpost::AddedFlag)
        Added = 1;
    if (saved.Flags & TSaveImpost::AlignedFlag)
        Aligned = 1;
    // Needs Shape from above, since the arc flags are read for an arc bar only.
    ReadSavedExtras(saved.Extras);

    BindOwner(owner);
    if (OVBase)
        OVBase->GetProfDescr(ProfId, Prof);
    if (!LineOnly)
        AddOrUpdateListItem();
    Pointer.SetGrabbed(false);
    if (owner)
        ApplyParamString(owner->PaintText, owner->PaintParam);
    if (LineOnly)
        MeasureLineWidth();
    else
        WidthFromProfile();
    Bound = 1;
    if (IsArc()) {
        ArcMid = saved.ArcMid;
        // The axis arc is not taken from the record but rebuilt through b, ArcMid and e. The
        // outline arcs are not made here.
        be = std::make_unique<TGeoArc>();
        ArcBy3Points(&b, &e, ArcMid, *be);
    }
    // Runs after BindOwner because it reaches the parent frame through Owner.
    RestoreLinks(saved);
}

TImpost::~TImpost()
{
    if (!MainFormClosing())
        RemoveListItem();
    // Runs even while the main form is closing, since other objects hold the addresses of this bar
    // and its points.
    Unlink();
}

void TImpost::InitFields()
{
    Inserted = 1;
    NotifyLen = 1;
    SetLineOnly(false);
    // Binding no owner selects the shared lookups, so OVBase can be used before a frame is bound.
    BindOwner(nullptr);
}

// Runs before the owner is bound, so it reads only what concerns the bar itself; keys 10 to 13
// wait for RestoreLinks. Flags are only set here, and a missing key leaves the default.
void TImpost::ReadSavedExtras(const QByteArray &extras)
{
    if (extras.isEmpty())
        return;
    const TBufData buf(extras);
    uint8_t flag = 0;
    if (buf.GetByte(14, flag) && flag == 1)
        Excluded = 1;
    QByteArray ops;
    if (buf.GetBlob(15, ops))
        for (const TImpostManualSettedOperation &op : TImpostManualSettedOperation::ReadList(ops))
            AddManualOperation(op);
    if (IsArc()) {
        uint8_t *const arcFlags[] = {&ArcFlag1, &ArcFlag2, &ArcFlag3};
        // Keys 17, 18 and 19 belong to the three flags in order, and any non-zero byte counts as
        // 1: a 5 under key 18 sets ArcFlag2 to 1.
        for (int i = 0; i < 3; ++i)
            if (buf.GetByte(17 + i, flag) && flag != 0)
                *arcFlags[i] = 1;
    }
}

// The stored indexes refer to the parent frame's bar list, so that list must already be filled in
// its saved order.
void TImpost::RestoreLinks(const TSaveImpost &saved)
{
    if (!Owner || !Owner->ParentFrame || saved.Extras.isEmpty())
        return;
    const TBufData buf(saved.Extras);
    const TOwnedList<TImpost> &parentBars = Owner->ParentFrame->Bars;
    // Turns a bar index and a point index into the address of the parent bar's point. With 2 under
    // key 10 and 0 under key 11, LinkB becomes point 0 of parent bar 2. A missing key, a negative
    // index or a bar index past the end gives null, and the link stays as it was.
    auto link = [&](int32_t barKey, int32_t pointKey) -> TGeoPoint * {
        int32_t bar = -1;
        int32_t point = -1;
        if (!buf.GetInt(barKey, bar) || !buf.GetInt(pointKey, point) || bar < 0 || point < 0 ||
            bar >= parentBars.size())
            return nullptr;
        return parentBars[bar]->PointByIndex(point);
    };
    if (TGeoPoint *p = link(10, 11))
        Links.LinkB = p;
    if (TGeoPoint *p = link(12, 13))
        Links.LinkE = p;
}

// Sets only this bar's pointers; it does not enter the bar in the frame's list.
void TImpost::BindOwner(TMainFrame *owner)
{
    Owner = owner;
    if (owner) {
        FurDM = owner->FurDM;
        OVBase = owner->OVBase;
        ColorDM = owner->ColorDM;
        WoodDM = owner->WoodDM;
    } else {
        FurDM = GlobalDataModules.FurDM;
        OVBase = GlobalDataModules.OVBase;
        ColorDM = GlobalDataModules.ColorDM;
        WoodDM = GlobalDataModules.WoodDM;
    }
}

// Turning the mode off clears the flag alone: the section letter and profile ID it replaced are
// not brought back, so the profile must be read again.
void TImpost::SetLineOnly(bool lineOnly)
{
    LineOnly = lineOnly ? 1 : 0;
    if (!lineOnly)
        return;
    ProfDrawId = -1;
    ZT = 'L';
    Prof.ID = -1;
    Prof.ZT = 'L';
    if (ListItem) {
        QStringList subItems = ListItem->SubItems();
        if (!subItems.isEmpty()) {
            subItems[0] = QStringLiteral("-");
            ListItem->SetSubItems(subItems);
        }
    }
}

// Expects the text and mode as the frame holds them. Feeding back the stored, already exchanged
// values would exchange them again.
void TImpost::ApplyParamString(const QString &text, int32_t value)
{
    ColorText = text;
    ColorMode = value;
    if (!Owner)
        return;
    // The faces are named from the construction's side; a frame turned by the T sections above
    // it sees them the other way round.
    const uint8_t side = GetRootFrame(Owner)->SideFlag;
    const bool mirrored = Owner->IsMirroredByT();
    // The faces are exchanged for side 0 without mirroring and for side 1 with it; in the other
    // cases the values stored above stand.
    if (!((side == 0 && !mirrored) || (side == 1 && mirrored)))
        return;
    QString first, second, third;
    SplitDescr3(text, first, second, third);
    ColorText = second + u'@' + first + u'@' + third;
    // Swaps bit 0 with bit 1 and bit 2 with bit 3 and keeps the higher bits: 0x15 becomes 0x1A.
    ColorMode =
        (value & ~0xF) | ((value & 0x1) << 1) | ((value & 0x2) >> 1) | ((value & 0x4) << 1) | ((value & 0x8) >> 1);
}

// The root frame has one such mark for its whole tree, so a constructor that resets its own tool
// clears the root's mark too.
void TBarPointerTool::SetGrabbed(bool grabbed)
{
    Grabbed = grabbed ? 1 : 0;
    if (Bar.Owner)
        GetRootFrame(Bar.Owner)->Grabbed = Grabbed;
}

bool TImpost::IsExcluded() const
{
    return Excluded != 0 || IsExcludedInFrame();
}

// Forgets a row held before without deleting it, so an existing row has to be removed first.
bool TImpost::AddListItem()
{
    ListItem = nullptr;
    if (IsExcluded() || !Owner || !Owner->GetOwnerForm())
        return false;
    TListItem *item = Owner->GetOwnerForm()->AddElementItem(this);
    if (!item)
        return false;
    item->SetCaption(GetCaption());
    // A scratch record receives the parameters; passing Prof would overwrite the visible width
    // kept in it.
    TProfileRecord record;
    item->SetSubItems({OVBase ? OVBase->GetProfDescr(ProfId, record) : QString()});
    ListItem = item;
    return true;
}

void TImpost::AddOrUpdateListItem()
{
    if (ListItem)
        ListItem->SetCaption(GetCaption());
    else
        AddListItem();
}

void TImpost::RemoveListItem()
{
    if (!Owner || !Owner->GetActiveForm() || !ListItem)
        return;
    ListItem->Delete();
    ListItem = nullptr;
}

QString TImpost::GetCaption() const { return ElemDisplayName(static_cast<int>(Kind), PosFlags, IsArc() ? 1 : 0); }

// Changes Prof.GABAR in place, so it must run exactly once after each reading of the profile. With
// GABAR 80 and W2 20, a T section gives 40, an L section 60 and type 2, whatever its letter, 80.
void TImpost::WidthFromProfile()
{
    // The visible width: a T section loses its overlap on both sides, an L section on one side,
    // an additional profile (type 2) keeps its full width.
    int k = 2;
    if (Prof.ZT == 'L')
        k = 1;
    if (ProfType == 2)
        k = 0;
    Prof.GABAR -= k * Prof.W2;
    if (Owner)
        Scale = Owner->Scale;
    SetDrawWidths();
    ZT = Prof.ZT;
}

void TImpost::MeasureLineWidth()
{
    // A line has no profile: its width is the distance of its sides across the midpoint.
    if (Owner)
        Scale = Owner->Scale;
    // The direction turned by 90 degrees gives a line square to the axis. For a horizontal axis
    // with sides 3 units above and below it, the crossings lie 6 apart; at scale 10, GABAR becomes
    // 60.
    const TGeoPoint d = UnitVector(b, e);
    const TGeoLine across = LineByPoints(Mid, PntAdd(Mid, TGeoPoint{d.Y, -d.X}));
    TGeoPoint x1;
    TGeoPoint x2;
    LinesCross(across, LineByPoints(b1, e2), x1);
    LinesCross(across, LineByPoints(b2, e1), x2);
    Width = static_cast<double>(PntDistance(x1, x2));
    Prof.GABAR = Width * Scale;
    W1 = W2 = W3 = 0;
}

void TImpost::SetDrawWidths()
{
    // Without a scale (a bar outside any frame) there is nothing to convert to.
    if (Scale == 0) {
        Width = W1 = W2 = W3 = 0;
        return;
    }
    // Scale is millimetres per drawing unit: a GABAR of 70 at scale 5 is drawn 14 wide.
    Width = Prof.GABAR / Scale;
    W1 = Prof.W1 / Scale;
    W2 = Prof.W2 / Scale;
    W3 = Prof.W3 / Scale;
}

// Starts from the GABAR already reduced by the overlap, so it can be repeated after each change of
// scale.
void TImpost::RefreshWidths()
{
    if (Owner)
        Scale = Owner->Scale;
    SetDrawWidths();
    if (IsArc())
        return;
    const TGeoPoint *const points[] = {&b, &e, &Mid, &b1, &b2, &e1, &e2, &OverlapB2, &OverlapE1,
                                       &DimPntB, &DimPntE, &OverlapB1, &OverlapE2};
    // The array order fixes the slots of PointsMm. The dimension points keep their places 9 and 10
    // but are not converted, so those two slots are left untouched.
    for (int i = 0; i < 13; ++i)
        if (points[i] != &DimPntB && points[i] != &DimPntE)
            PointsMm[i] = PntScale(*points[i], Scale);
}
