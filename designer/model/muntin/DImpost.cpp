// The decorative bar: its constructors, side and overlay profiles, width, texts, picture record
// and what it adds to its snapshot record.
#include "designer/model/muntin/DImpost.h"

#include "designer/core/ColorLookup.h"
#include "designer/core/PictureStream.h"
#include "designer/core/ProfileLookup.h"
#include "designer/geometry/Points.h"
#include "designer/model/DesignWindow.h"
#include "designer/model/bar/PictureTransform.h"
#include "designer/model/frame/MainFrame.h"
#include "designer/util/BufData.h"
#include "designer/util/DescrUtils.h"
#include "libs/designreader/SvFrame.h"
#include "platform/binary/BinaryIO.h"

namespace {

// The side bits of a bar record's flag byte, and the extras keys of the width.
constexpr uint8_t SavedInsideFlag = 8;
// This bit is tested before SavedInsideFlag on reading, so a record that carries both bits becomes
// a bar on both faces.
constexpr uint8_t SavedBothFlag = 16;
constexpr int32_t WidthFixedKey = 8;
constexpr int32_t WidthKey = 9;

} // namespace

std::unique_ptr<TDImpost> TDImpost::Create(TMainFrame *owner, int32_t role, int32_t profSys, int32_t colorId,
                                           TDecorSide side)
{
    // The constructors are protected, so std::make_unique could not reach them.
    return std::unique_ptr<TDImpost>(new TDImpost(owner, role, profSys, colorId, side));
}

double TDImpost::NewBarWidth(TMainFrame &frame)
{
    // The temporary bar lives until the end of this statement, so its Width is copied out before
    // it is destroyed.
    return Create(&frame, DecorRole, frame.ProfSysId, frame.FrameColorId, TDecorSide::Both)->Width;
}

std::unique_ptr<TDImpost> TDImpost::CreateFromSaved(TMainFrame *owner, TSaveImpost &saved)
{
    return std::unique_ptr<TDImpost>(new TDImpost(owner, saved));
}

std::unique_ptr<TDImpost> TDImpost::CreateCopy(const TImpost &source)
{
    return std::unique_ptr<TDImpost>(new TDImpost(source));
}

// The colour comes from the frame when the side chooses the overlays; colorId names it for the
// callers that copy a bar.
TDImpost::TDImpost(TMainFrame *owner, int32_t role, int32_t profSys, int32_t /*colorId*/, TDecorSide side)
{
    // The owner is bound first because InitDecorFields derives OnWoodAluFrame from it.
    BindOwner(owner);
    InitDecorFields();
    // Both values are provisional: when SetSide finds the profiles, it replaces them with the
    // owner's system and DecorRole.
    ProfSys = profSys;
    ProfType = role;
    if (owner)
        Scale = owner->Scale;
    // InitDecorFields left Side at None, so any real side counts as a change here and loads the
    // profiles. Passing None returns at once and loads nothing.
    SetSide(side);
    ProfId = Prof.ID;
    ProfColor = Prof.COLOR_ID;
    ListItem = nullptr;
    if (owner)
        ApplyParamString(owner->PaintText, owner->PaintParam);
    AddListItem();
    Pointer.SetGrabbed(false);
    // The width rule ran when the side took its profile; a second pass would make a new bar
    // narrower than the same bar read back from a snapshot.
    RefreshWidths();
    Mid = PntMidpoint(b, e);
    Shape = TBarShape::Straight;
}

TDImpost::TDImpost(TMainFrame *owner, TSaveImpost &saved) : TImpost(owner, saved)
{
    // The base constructor has already taken the common bar fields from the record; from here on
    // only the decorative part is restored. A record with neither side bit becomes an outside bar.
    InitDecorFields();
    if (saved.Flags & SavedBothFlag)
        Side = TDecorSide::Both;
    else if (saved.Flags & SavedInsideFlag)
        Side = TDecorSide::Inside;
    else
        Side = TDecorSide::Outside;
    ApplyParamString(saved.ColorText, saved.BarShort);
    OutProf.ID = saved.SpecialId1;
    InProf.ID = saved.SpecialId2;
    // The width fields must be read before ReloadProfiles, whose width rule consults WidthFixed.
    // Only a stored byte of exactly 1 fixes the width; otherwise the width read here is replaced
    // by the one computed from the profile.
    if (!saved.Extras.isEmpty()) {
        const TBufData buf(saved.Extras);
        uint8_t fixed = 0;
        if (buf.GetByte(WidthFixedKey, fixed))
            WidthFixed = fixed == 1 ? 1 : 0;
        buf.GetDouble(WidthKey, DecorWidth);
    }
    ReloadProfiles();
}

TDImpost::TDImpost(const TImpost &source) : TImpost(&source)
{
    // The defaults come first, so a copy of a bar that is not decorative stays at side None with
    // both overlay ids -1. OnWoodAluFrame and JoinedMarker are deliberately absent from the list
    // below and keep the values set here.
    InitDecorFields();
    if (const TDImpost *src = AsDecor(&source)) {
        OutProf = src->OutProf;
        InProf = src->InProf;
        GlassField = src->GlassField;
        ContourB = src->ContourB;
        ContourBCorner = src->ContourBCorner;
        ContourE = src->ContourE;
        ContourECorner = src->ContourECorner;
        Side = src->Side;
        WidthFixed = src->WidthFixed;
        DecorWidth = src->DecorWidth;
    }
}

void TDImpost::InitDecorFields()
{
    // The id -1 marks a face without overlay; the cutting lines, report rows and reloading skip
    // such a face.
    OutProf.ID = -1;
    InProf.ID = -1;
    Side = TDecorSide::None;
    WidthFixed = 0;
    DecorWidth = 0;
    JoinedMarker = 0;
    // Keeps the bar out of the frame's own profile work.
    IsDecor = 1;
    OnWoodAluFrame = Owner && Owner->WoodKind() == TWoodKind::WoodAluminium ? 1 : 0;
}

int32_t TDImpost::FaceCount() const
{
    switch (Side) {
    case TDecorSide::Outside:
    case TDecorSide::Inside:
        return 1;
    case TDecorSide::Both:
        return 2;
    default:
        return 0;
    }
}

void TDImpost::SetSide(TDecorSide side)
{
    if (side == Side)
        return;
    // The side is stored before the profiles are chosen because ChooseSideProfiles reads Side to
    // know which faces to load.
    Side = side;
    ReplaceProfile(Owner ? Owner->ProfSysId : ProfSys, Owner ? Owner->FrameColorId : 0, DecorRole, false);
}

bool TDImpost::ChooseSideProfiles()
{
    // Both the owner and the profile lookup are required, so a bar without a frame gets false here
    // even for side None.
    if (!Owner || !OVBase)
        return false;
    int32_t intr = 0, sides = 0, body = 0, extr = 0;
    if (ColorDM)
        ColorDM->GetColorParts(Owner->FrameColorId, intr, sides, body, extr);
    // With SideFlag 1 the outside overlay takes the exterior component of the frame colour and the
    // inside one the interior component; with another value the two are exchanged.
    const bool outerFirst = Owner->SideFlag == 1;
    // Finds the colour id for one component, first with 0 as the leading argument and then with 1.
    // The result is -1 when both searches fail or there is no colour lookup.
    const auto colorOf = [this](int32_t component) {
        if (!ColorDM)
            return -1;
        const int32_t id = ColorDM->FindColorBySidesExtr(0, component);
        return id != -1 ? id : ColorDM->FindColorBySidesExtr(1, component);
    };
    const int32_t outColor = colorOf(outerFirst ? extr : intr);
    const int32_t inColor = colorOf(outerFirst ? intr : extr);

    ProfType = DecorRole;
    const TProfileRecord *last = nullptr;
    // Loads one face's overlay head. GetCompatProfile must succeed first, since
    // GetProfileParamsShort takes no id and reads the row just selected. Each success moves last,
    // which decides the bar's own head.
    const auto load = [&](int32_t type, int32_t color, TProfileRecord &head) {
        if (!OVBase->GetCompatProfile(Owner->ProfSysId, type, true, false, -1, color,
                                      static_cast<int32_t>(Owner->OpeningType)))
            return false;
        OVBase->GetProfileParamsShort(head);
        last = &head;
        return true;
    };
    switch (Side) {
    case TDecorSide::None:
        OutProf.ID = -1;
        InProf.ID = -1;
        return true;
    case TDecorSide::Outside:
        // ReplaceProfile writes its role argument over this type afterwards; the special type
        // matters here for the lookup.
        if (OnWoodAluFrame)
            ProfType = WoodAluOutsideType;
        InProf.ID = -1;
        if (!load(ProfType, outColor, OutProf))
            return false;
        break;
    case TDecorSide::Inside:
        OutProf.ID = -1;
        if (!load(DecorRole, inColor, InProf))
            return false;
        break;
    case TDecorSide::Both:
        // The outside face is loaded first, so that with both faces covered last ends on InProf.
        // ProfType is still DecorRole at this point, which makes the inside lookup use the
        // ordinary type.
        if (!load(OnWoodAluFrame ? WoodAluOutsideType : DecorRole, outColor, OutProf) ||
            !load(ProfType, inColor, InProf))
            return false;
        break;
    }
    if (last)
        Prof = *last;
    return true;
}

void TDImpost::ShowDescription(const QString &descr)
{
    if (!ListItem)
        return;
    // The description is the first sub-item; the list is copied, changed and set back whole so
    // that the other columns stay as they were.
    QStringList subItems = ListItem->SubItems();
    if (subItems.isEmpty())
        subItems.append(descr);
    else
        subItems[0] = descr;
    ListItem->SetSubItems(subItems);
}

void TDImpost::SetProfile(int32_t profId, int32_t role, const TCompatRow &row)
{
    // The role has to be stored before ApplyWidthRule runs, because role 2 switches the deduction
    // off.
    ProfId = profId;
    Prof = row.Prof;
    ProfType = role;
    if (ListItem && !ListItem->SubItems().isEmpty())
        ShowDescription(profId == -1 || !OVBase ? QStringLiteral("-") : row.Descr);
    ProfId = Prof.ID;
    ProfColor = Prof.COLOR_ID;
    ApplyWidthRule();
}

bool TDImpost::ReplaceProfile(int32_t profSys, int32_t /*colorId*/, int32_t role, bool /*keepProfile*/)
{
    // On failure the system, the profile id, the width and the connector flags keep their values.
    // The choice itself goes by the owner's system and colour; profSys is merely recorded after
    // success.
    if (!ChooseSideProfiles())
        return false;
    ProfSys = profSys;
    ProfId = Prof.ID;
    ProfColor = Prof.COLOR_ID;
    ProfType = role;
    ApplyWidthRule();
    // The connector marks of both ends are cleared, as they were set while the bar had its earlier
    // profile.
    Ends.JointB.Flags &= ~JointFlag::ConnectorChosen;
    Ends.JointE.Flags &= ~JointFlag::ConnectorChosen;
    // OVBase needs no test here, because ChooseSideProfiles returns false without it.
    ShowDescription(Prof.ID == -1 ? QStringLiteral("-") : OVBase->GetCompatDescr());
    return true;
}

bool TDImpost::CanReplaceProfile(int32_t /*profSys*/, int32_t /*role*/)
{
    // Runs the real selection as a trial and then puts back the four fields it writes: Prof,
    // OutProf, InProf and ProfType. If ChooseSideProfiles starts to write another field, that
    // field must be saved here as well.
    const TProfileRecord prof = Prof, outProf = OutProf, inProf = InProf;
    const int32_t profType = ProfType;
    const bool found = ChooseSideProfiles();
    Prof = prof;
    OutProf = outProf;
    InProf = inProf;
    ProfType = profType;
    return found;
}

void TDImpost::ReloadProfiles()
{
    QString descr;
    if (OVBase) {
        // The order outside, inside makes the inside head the bar's own when both exist, as in
        // ChooseSideProfiles. The description shown comes from the same last head.
        for (TProfileRecord *head : {&OutProf, &InProf})
            if (head->ID != -1) {
                descr = OVBase->GetProfDescr(head->ID, *head);
                Prof = *head;
            }
    }
    ProfId = Prof.ID;
    ProfColor = Prof.COLOR_ID;
    ApplyWidthRule();
    if (!descr.isEmpty())
        ShowDescription(Prof.ID == -1 ? QStringLiteral("-") : descr);
}

void TDImpost::ApplyWidthRule()
{
    // k counts how many times W2 is taken off GABAR. With GABAR 26 and W2 2, an L section gives
    // 24, other sections 22, and role 2 keeps 26.
    int k = 2;
    if (ProfType == 2)
        k = 0;
    else if (Prof.ZT == 'L')
        k = 1;
    // The deduction changes Prof in place, so a second pass over the same head would subtract
    // again. The callers therefore copy a fresh head into Prof first; OutProf and InProf keep
    // their full GABAR.
    Prof.GABAR -= k * Prof.W2;
    if (WidthFixed)
        Prof.GABAR = DecorWidth;
    // DecorWidth ends up equal to the width in use whether it was fixed or computed, and this is
    // the value a snapshot stores.
    DecorWidth = Prof.GABAR;
    RefreshWidths();
    ZT = Prof.ZT;
}

double TDImpost::OverlayWidth(bool outside) const
{
    // DecorWidth is shared by both faces, while the height belongs to the face asked for. A width
    // of 20 and a height of 8 give 56.
    return 2 * DecorWidth + 2 * static_cast<double>(FaceProf(outside).P_PROF_HEIGHT);
}

void TDImpost::GetSideColors(QString &outside, QString &inside) const
{
    outside.clear();
    inside.clear();
    // A text of the bare marker names no colour, so both results stay empty.
    if (ColorText == QStringLiteral("@@"))
        return;
    QString first, second, third;
    SplitDescr3(ColorText, first, second, third);
    // Without an owner the first part counts as the outside colour. The third part of the text is
    // not used.
    const bool firstOutside = !Owner || Owner->SideFlag == 1;
    outside = firstOutside ? first : second;
    inside = firstOutside ? second : first;
}

QString TDImpost::GetDescription() const
{
    QString text;
    switch (Side) {
    case TDecorSide::Outside:
        text = QStringLiteral("Наружный ");
        break;
    case TDecorSide::Inside:
        text = QStringLiteral("Внутренний ");
        break;
    case TDecorSide::Both:
        text = QStringLiteral("Двухсторонний ");
        break;
    case TDecorSide::None:
        break;
    }
    // For a bar on both faces with outside colour A and inside colour B the text ends in
    // "A@@,B@@". A face without an overlay adds no colour.
    QString outside, inside;
    GetSideColors(outside, inside);
    if (OutProf.ID != -1 && !outside.isEmpty())
        text += outside + QStringLiteral("@@");
    if (InProf.ID != -1 && !inside.isEmpty()) {
        if (Side == TDecorSide::Both)
            text += u',';
        text += inside + QStringLiteral("@@");
    }
    return text;
}

void TDImpost::WritePictureLine(vh::bin::BinaryWriter &stream, const TPictureTransform &transform) const
{
    // Bars of another kind write nothing at all, not even a record head.
    if (Kind != TBarKind::Impost)
        return;
    // The count 2 in the head must match the number of points the loop writes.
    WritePicturePointsHead(stream, TPictureRecord::Segments, 2);
    for (const TGeoPoint p : {PntMidpoint(b1, b2), PntMidpoint(e1, e2)}) {
        const auto [x, y] = transform.Map(p);
        WritePicturePoint(stream, {x, y});
    }
}

void TDImpost::WriteSavedFields(TSaveImpost &saved) const
{
    // Both side bits are cleared first, so a record that is reused cannot keep an earlier side;
    // the other bits of the flag byte are left alone. The constructor that takes a saved record
    // reads these fields back.
    saved.Flags &= static_cast<uint8_t>(~(SavedInsideFlag | SavedBothFlag));
    if (Side == TDecorSide::Both)
        saved.Flags |= SavedBothFlag;
    else if (Side == TDecorSide::Inside)
        saved.Flags |= SavedInsideFlag;
    saved.SpecialId1 = OutProf.ID;
    saved.SpecialId2 = InProf.ID;
    // Starting from the extras already in the record lets the two width keys join what is stored
    // there instead of replacing it.
    TBufData buf(saved.Extras);
    buf.SetByte(WidthFixedKey, WidthFixed);
    buf.SetDouble(WidthKey, DecorWidth);
    saved.Extras = buf.Serialize();
}
